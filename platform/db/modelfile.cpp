#include "modelfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <streambuf>
#include <system_error>
#include <thread>
#include <utility>

#include "classstor.h"
#include "database.h"
#include "dbarchive.h"
#include "docsettings.h"
#include "modelfilev1.h"
#include "platform/base/arena.h"
#include "platform/base/safefile.h"

namespace {

void PutU32At(unsigned char* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutU64At(unsigned char* out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t ReadU32(const unsigned char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

std::uint64_t ReadU64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

// Blocks are written and read through a buffer of this size, whatever their length.
constexpr size_t kIoBufferSize = size_t{1} << 20;

// Writes all of [data, data + size) to fd, at offset or (offset < 0) at the file position.
bool WriteAll(int fd, const unsigned char* data, size_t size, off_t offset = -1) {
  while (size > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    if (offset >= 0) offset += n;
  }
  return true;
}

// Where an encoded model file goes: its bytes in order, and fixes of bytes already written (a
// block's length and checksum, known once its data was written).
class CFileOutput {
 public:
  virtual ~CFileOutput() = default;
  virtual bool Write(const unsigned char* data, size_t n) = 0;
  virtual bool Patch(std::uint64_t pos, const unsigned char* data, size_t n) = 0;
  std::uint64_t GetSize() const { return m_nSize; }

 protected:
  std::uint64_t m_nSize = 0;
};

class CVectorOutput : public CFileOutput {
 public:
  explicit CVectorOutput(std::vector<unsigned char>& out) : m_out(out) {}
  bool Write(const unsigned char* data, size_t n) override {
    m_out.insert(m_out.end(), data, data + n);
    m_nSize += n;
    return true;
  }
  bool Patch(std::uint64_t pos, const unsigned char* data, size_t n) override {
    std::memcpy(m_out.data() + pos, data, n);
    return true;
  }

 private:
  std::vector<unsigned char>& m_out;
};

class CFdOutput : public CFileOutput {
 public:
  explicit CFdOutput(int fd) : m_fd(fd) {}
  bool Write(const unsigned char* data, size_t n) override {
    if (!WriteAll(m_fd, data, n)) return false;
    m_nSize += n;
    return true;
  }
  bool Patch(std::uint64_t pos, const unsigned char* data, size_t n) override {
    return WriteAll(m_fd, data, n, static_cast<off_t>(pos));
  }

 private:
  int m_fd;
};

// A block's data on its way to the output, counted and checksummed as it goes.
class CBlockSink : public CDBArchiveSink {
 public:
  explicit CBlockSink(CFileOutput& out) : m_out(out) {}
  bool Write(const unsigned char* data, size_t n) override {
    m_nCrc = DBCrc32(data, n, m_nCrc);
    m_nLength += n;
    return m_out.Write(data, n);
  }
  std::uint32_t GetCrc() const { return m_nCrc; }
  std::uint64_t GetLength() const { return m_nLength; }

 private:
  CFileOutput& m_out;
  std::uint32_t m_nCrc = 0;
  std::uint64_t m_nLength = 0;
};

// Writes one block: its header (database, class id, record version, count, length, crc), the
// data that fnData stores, then the length and the crc, which covers the first 24 bytes of the
// header and the data.
template <class FnData>
bool WriteBlock(CFileOutput& out, unsigned char* buf, std::uint32_t nDatabase, std::uint32_t nClassID,
                std::uint32_t nVersion, std::uint32_t nCount, FnData fnData) {
  unsigned char h[CModelFile::kBlockHeaderSize] = {};
  PutU32At(h, nDatabase);
  PutU32At(h + 4, nClassID);
  PutU32At(h + 8, nVersion);
  PutU32At(h + 12, nCount);
  const std::uint64_t pos = out.GetSize();
  if (!out.Write(h, sizeof(h))) return false;
  CBlockSink sink(out);
  CDBArchive ar = CDBArchive::ToSink(sink, buf, kIoBufferSize);
  fnData(ar);
  if (!ar.Flush()) return false;
  PutU64At(h + 16, sink.GetLength());
  PutU32At(h + 24, DBCrc32Combine(DBCrc32(h, 24), sink.GetCrc(), sink.GetLength()));
  return out.Patch(pos + 16, h + 16, 12);
}

// The model file's bytes (no trailer): header, settings block, a block per table of each
// database, end block.
bool EncodeFile(const DB_CDataBase& db, const DB_CDataBase& dbPost, CFileOutput& out) {
  unsigned char header[CModelFile::kHeaderSize];
  std::memcpy(header, CModelFile::kMagic, sizeof(CModelFile::kMagic));
  PutU32At(header + 8, CModelFile::kFormatVersion);
  PutU32At(header + 12, DBCrc32(header, 12));
  if (!out.Write(header, sizeof(header))) return false;
  const std::unique_ptr<unsigned char, void (*)(unsigned char*)> buf(static_cast<unsigned char*>(CMemArena::TakePiece(kIoBufferSize)),
                                                              [](unsigned char* p) { CMemArena::GivePiece(p, kIoBufferSize); });
  // The document settings and the current story of the modelling database.
  if (!WriteBlock(out, buf.get(), CModelFile::kSettingsBlock, 1, 1, 1, [&](CDBArchive& ar) {
        T_DOC_SETTINGS settings = db.GetDocSettings();
        settings.Serialize(ar);
        const CClassStor* pStor = db.GetClassStor();
        ar.PutU32(pStor ? pStor->GetCurStor() : 0);
      }))
    return false;
  const std::pair<std::uint32_t, const DB_CDataBase*> dbs[] = {{0, &db}, {1, &dbPost}};
  for (const auto& [nDatabase, pDB] : dbs)
    for (const CClassBase* table : pDB->GetClassList())
      if (!WriteBlock(out, buf.get(), nDatabase, table->GetClassID(), table->GetRecordVersion(), table->GetCount(),
                      [&](CDBArchive& ar) {
                        ar.PutU32(table->GetLargestKeyEver());
                        table->WriteRecords(ar);
                      }))
        return false;
  return WriteBlock(out, buf.get(), CModelFile::kEndBlock, 0, 0, 0, [](CDBArchive&) {});
}

// What reads one block's data: an archive over it, and after the archive was read to its end,
// whether it gave the bytes the block's checksum covers (Ok) or why not.
class CBlockReader {
 public:
  virtual ~CBlockReader() = default;
  virtual CDBArchive GetArchive() = 0;
  virtual EModelFileStatus Finish() { return EModelFileStatus::Ok; }
};

// Where a model file's bytes come from, front to back: memory, or a file. A block's data is
// checked against its checksum (Verify), then read (GetArchive), then Finish tells whether what
// was read is what was checked. A file source puts the check of a block longer than its buffer
// off until the block is read, so the block is read once: Finish then checks it, and Confirm
// checks it without reading it (what the reader calls before it answers anything but damage
// for a block it did not read). Such a block can also be handed to a reader of its own
// (TakeLongBlock), which reads it apart from the source, on another thread.
class CByteSource : public CBlockReader {
 public:
  // The bytes from the current position to the end.
  virtual std::uint64_t Left() const = 0;
  // The next n bytes (n <= Left(), at most a block header), valid until the next call; null
  // when they could not be read, with the reason in GetFailure().
  virtual const unsigned char* Next(size_t n) = 0;
  // Passes over the next len bytes (len <= Left()), a block's data: Ok when their crc,
  // continued from crc, is expected.
  virtual EModelFileStatus Verify(std::uint64_t len, std::uint32_t crc, std::uint32_t expected) = 0;
  // Ok when the block's data matches its checksum (reading what the archive did not).
  virtual EModelFileStatus Confirm() { return EModelFileStatus::Ok; }
  // The block that Verify passed over, when its check was put off, with a buffer of its own;
  // null when this source reads it itself.
  virtual std::unique_ptr<CBlockReader> TakeLongBlock() { return nullptr; }
  EModelFileStatus GetFailure() const { return m_failure; }

 protected:
  EModelFileStatus m_failure = EModelFileStatus::Damaged;
};

class CMemorySource : public CByteSource {
 public:
  CMemorySource(const unsigned char* data, size_t size) : m_pData(data), m_nSize(size) {}
  std::uint64_t Left() const override { return m_nSize - m_nPos; }
  const unsigned char* Next(size_t n) override {
    const unsigned char* p = m_pData + m_nPos;
    m_nPos += n;
    return p;
  }
  EModelFileStatus Verify(std::uint64_t len, std::uint32_t crc, std::uint32_t expected) override {
    m_pBlock = m_pData + m_nPos;
    m_nBlock = static_cast<size_t>(len);
    m_nPos += m_nBlock;
    return DBCrc32(m_pBlock, m_nBlock, crc) == expected ? EModelFileStatus::Ok : EModelFileStatus::Damaged;
  }
  CDBArchive GetArchive() override { return CDBArchive(m_pBlock, m_nBlock); }

 private:
  const unsigned char* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
  const unsigned char* m_pBlock = nullptr;
  size_t m_nBlock = 0;
};

struct GiveBackBuffer {
  void operator()(unsigned char* p) const { CMemArena::GivePiece(p, kIoBufferSize); }
};
using IoBuffer = std::unique_ptr<unsigned char, GiveBackBuffer>;

// Taken from the memory the model's tables use (already touched when a model was read before)
// and left uninitialised: reads fill it.
IoBuffer TakeIoBuffer() { return IoBuffer(static_cast<unsigned char*>(CMemArena::TakePiece(kIoBufferSize))); }

// Fills [buf, buf + n) from the file at pos; false with the reason in failure when it cannot.
bool ReadFileAt(int fd, std::uint64_t pos, unsigned char* buf, size_t n, EModelFileStatus& failure) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, buf + got, n - got, static_cast<off_t>(pos + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      failure = EModelFileStatus::CannotOpen;
      return false;
    }
    if (r == 0) {  // the file became shorter while it was read
      failure = EModelFileStatus::Damaged;
      return false;
    }
    got += static_cast<size_t>(r);
  }
  return true;
}

// A block of an open file longer than the buffer: decoded as it is read, its checksum taken on
// the way and compared at its end. Reads go to their own position in the file, so blocks of
// one file can be read side by side.
class CFileBlock : public CBlockReader, private CDBArchiveSource {
 public:
  CFileBlock(int fd, std::uint64_t pos, std::uint64_t len, std::uint32_t crc, std::uint32_t expected,
             unsigned char* buf)
      : m_fd(fd), m_nEnd(pos + len), m_nLen(len), m_nReadPos(pos), m_nCrc(crc), m_nExpected(expected), m_pBuf(buf) {}
  // The same block with a buffer of its own.
  CFileBlock(const CFileBlock& o, IoBuffer buf)
      : m_fd(o.m_fd),
        m_nEnd(o.m_nEnd),
        m_nLen(o.m_nLen),
        m_nReadPos(o.m_nReadPos),
        m_nCrc(o.m_nCrc),
        m_nExpected(o.m_nExpected),
        m_pBuf(buf.get()),
        m_own(std::move(buf)) {}
  CDBArchive GetArchive() override { return CDBArchive::FromSource(*this, m_nLen, m_pBuf, kIoBufferSize); }
  EModelFileStatus Finish() override {
    if (m_nReadPos != m_nEnd) return m_failure;
    return m_nCrc == m_nExpected ? EModelFileStatus::Ok : EModelFileStatus::Damaged;
  }
  // Reads what the archive did not, then Finish.
  EModelFileStatus Confirm() {
    while (m_nReadPos < m_nEnd)
      if (!Read(m_pBuf, static_cast<size_t>(std::min<std::uint64_t>(kIoBufferSize, m_nEnd - m_nReadPos))))
        return m_failure;
    return Finish();
  }

 private:
  bool Read(unsigned char* buf, size_t n) override {
    if (!ReadFileAt(m_fd, m_nReadPos, buf, n, m_failure)) return false;
    m_nCrc = DBCrc32(buf, n, m_nCrc);
    m_nReadPos += n;
    return true;
  }

  int m_fd;
  std::uint64_t m_nEnd;
  std::uint64_t m_nLen;
  std::uint64_t m_nReadPos;
  std::uint32_t m_nCrc;
  std::uint32_t m_nExpected;
  unsigned char* m_pBuf;
  IoBuffer m_own;
  EModelFileStatus m_failure = EModelFileStatus::Damaged;
};

// Reads an open regular file through one buffer of fixed size. A block that fits the buffer
// is read once, checked and decoded there; a longer one is read as a CFileBlock (the reader's
// databases are emptied when its checksum fails at its end).
class CFileSource : public CByteSource {
 public:
  CFileSource(int fd, std::uint64_t size) : m_fd(fd), m_nSize(size) {}
  std::uint64_t Left() const override { return m_nSize - m_nPos; }
  const unsigned char* Next(size_t n) override {
    if (n > sizeof(m_head) || !ReadFileAt(m_fd, m_nPos, m_head, n, m_failure)) return nullptr;
    m_nPos += n;
    return m_head;
  }
  EModelFileStatus Verify(std::uint64_t len, std::uint32_t crc, std::uint32_t expected) override {
    // The buffer is taken at the first block with data.
    if (len > 0 && !m_buf) m_buf = TakeIoBuffer();
    m_long.reset();
    m_nBlockLen = len;
    if (len > kIoBufferSize) {
      m_long.emplace(m_fd, m_nPos, len, crc, expected, m_buf.get());
      m_nPos += len;
      return EModelFileStatus::Ok;
    }
    for (std::uint64_t done = 0; done < len;) {
      const size_t n = static_cast<size_t>(std::min<std::uint64_t>(kIoBufferSize, len - done));
      if (!ReadFileAt(m_fd, m_nPos + done, m_buf.get(), n, m_failure)) return m_failure;
      crc = DBCrc32(m_buf.get(), n, crc);
      done += n;
    }
    m_nPos += len;
    return crc == expected ? EModelFileStatus::Ok : EModelFileStatus::Damaged;
  }
  CDBArchive GetArchive() override {
    if (m_long) return m_long->GetArchive();
    return CDBArchive(m_buf.get(), static_cast<size_t>(m_nBlockLen));
  }
  EModelFileStatus Confirm() override { return m_long ? m_long->Confirm() : EModelFileStatus::Ok; }
  EModelFileStatus Finish() override { return m_long ? m_long->Finish() : EModelFileStatus::Ok; }
  std::unique_ptr<CBlockReader> TakeLongBlock() override {
    if (!m_long) return nullptr;
    auto block = std::make_unique<CFileBlock>(*m_long, TakeIoBuffer());
    m_long.reset();
    m_nBlockLen = 0;
    return block;
  }

 private:
  int m_fd;
  std::uint64_t m_nSize;
  std::uint64_t m_nPos = 0;
  unsigned char m_head[CModelFile::kBlockHeaderSize] = {};
  IoBuffer m_buf;
  std::uint64_t m_nBlockLen = 0;
  std::optional<CFileBlock> m_long;
};

// A block whose data did not read: the reason the source had, when it failed to give the bytes
// again (a file that changed or could not be read while it was decoded), else damaged data.
EModelFileStatus Failed(CBlockReader& src) {
  const EModelFileStatus read = src.Finish();
  return read != EModelFileStatus::Ok ? read : EModelFileStatus::Damaged;
}

// What the reader answers for a block it stops at without reading it: status when the block
// is what was written, else why not.
EModelFileStatus Confirmed(CByteSource& src, EModelFileStatus status) {
  const EModelFileStatus checked = src.Confirm();
  return checked == EModelFileStatus::Ok ? status : checked;
}

// Reads a table's records from its block (whose layout version the table knows), then checks
// the block's data; with bKeep false the table is emptied again.
EModelFileStatus ReadTableBlock(CBlockReader& src, CClassBase& table, std::uint32_t nVersion, std::uint32_t nCount,
                                bool bFirstFormat, bool bKeep) {
  CDBArchive ar = src.GetArchive();
  ar.SetRecordVersion(nVersion);
  std::uint32_t nLargest = 0;
  if (!bFirstFormat && !ar.GetU32(nLargest)) return EModelFileStatus::Damaged;
  // Every record holds at least its 4-byte key: a larger count cannot fit.
  if (nCount > ar.GetRemaining() / 4) return EModelFileStatus::Damaged;
  if (!table.ReadRecords(ar, nCount) || ar.IsFailed() || ar.GetRemaining() != 0) return Failed(src);
  if (const EModelFileStatus read = src.Finish(); read != EModelFileStatus::Ok) return read;
  if (nLargest > table.GetLargestKeyEver()) table.SetLargestKeyEver(nLargest);
  if (!bKeep) table.ClearRecords();
  return EModelFileStatus::Ok;
}

// The long blocks of tables, each read on a thread of its own (a table's records and indices
// are its own; at most one such thread a processor) while the blocks after it are read. Every
// one of them comes before the block the reader is at, so the first of them that failed, in the
// file's order, is the reason the file is refused.
class CBlocksAside {
 public:
  CBlocksAside() = default;
  CBlocksAside(const CBlocksAside&) = delete;
  CBlocksAside& operator=(const CBlocksAside&) = delete;
  ~CBlocksAside() { Wait(); }

  void Add(std::unique_ptr<CBlockReader> reader, CClassBase& table, std::uint32_t nVersion, std::uint32_t nCount) {
    const std::shared_ptr<CBlockReader> shared(std::move(reader));
    const auto read = [shared, &table, nVersion, nCount] {
      try {
        return ReadTableBlock(*shared, table, nVersion, nCount, false, true);
      } catch (const std::bad_alloc&) {
        return EModelFileStatus::Damaged;
      }
    };
    // At most one read a processor at a time: the oldest are waited for first.
    const size_t nMost = std::max(2u, std::thread::hardware_concurrency());
    while (m_reads.size() - m_nWaited >= nMost) WaitNext();
    try {
      m_reads.push_back(std::async(std::launch::async, read));
    } catch (const std::system_error&) {
      m_reads.push_back(std::async(std::launch::deferred, read));
    }
  }
  // Once every block was read: Ok, or why the first that failed did.
  EModelFileStatus Wait() {
    while (m_nWaited < m_reads.size()) WaitNext();
    return m_status;
  }

 private:
  void WaitNext() {
    const EModelFileStatus status = m_reads[m_nWaited++].get();
    if (m_status == EModelFileStatus::Ok) m_status = status;
  }

  std::vector<std::future<EModelFileStatus>> m_reads;
  size_t m_nWaited = 0;
  EModelFileStatus m_status = EModelFileStatus::Ok;
};

// Checks a model file's bytes block by block and reads each table's records into the table of
// db or dbPost; with bKeep false a table is emptied again after its block was checked (one
// block's records at a time). Kept, the long blocks of tables are read aside.
EModelFileStatus DecodeBlocksIn(CByteSource& src, DB_CDataBase& db, DB_CDataBase& dbPost, bool bKeep,
                                CBlocksAside& aside) {
  constexpr size_t kMagicSize = sizeof(CModelFile::kMagic);
  const size_t nFirst = static_cast<size_t>(std::min<std::uint64_t>(src.Left(), CModelFile::kHeaderSize));
  const unsigned char* data = src.Next(nFirst);
  if (!data) return src.GetFailure();
  if (nFirst < kMagicSize)
    return (nFirst > 0 && std::memcmp(data, CModelFile::kMagic, nFirst) == 0) ? EModelFileStatus::Damaged
                                                                              : EModelFileStatus::NotModelFile;
  if (std::memcmp(data, CModelFile::kMagic, kMagicSize) != 0) return EModelFileStatus::NotModelFile;
  if (nFirst < CModelFile::kHeaderSize) return EModelFileStatus::Damaged;
  if (ReadU32(data + 12) != DBCrc32(data, 12)) return EModelFileStatus::Damaged;
  const std::uint32_t nFormat = ReadU32(data + 8);
  if (nFormat > CModelFile::kFormatVersion) return EModelFileStatus::NewerVersion;
  if (nFormat < 1) return EModelFileStatus::Damaged;
  // The first format had no settings block, no largest keys and other story, node and member
  // layouts (converted at the end).
  const bool bFirstFormat = nFormat == 1;
  T_MODELFILE_V1 legacy;
  T_DOC_SETTINGS settings;
  UINT nCurStor = 0;
  bool bSettings = false;

  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  for (;;) {
    // Running out of bytes before the end block is a truncated file.
    if (src.Left() < CModelFile::kBlockHeaderSize) return EModelFileStatus::Damaged;
    unsigned char h[CModelFile::kBlockHeaderSize];
    const unsigned char* p = src.Next(sizeof(h));
    if (!p) return src.GetFailure();
    std::memcpy(h, p, sizeof(h));
    const std::uint32_t nDatabase = ReadU32(h);
    const std::uint32_t nClassID = ReadU32(h + 4);
    const std::uint32_t nVersion = ReadU32(h + 8);
    const std::uint32_t nCount = ReadU32(h + 12);
    const std::uint64_t nLength = ReadU64(h + 16);
    const std::uint32_t nCrc = ReadU32(h + 24);
    // Nothing is allocated for a length the file does not hold.
    if (nLength > src.Left()) return EModelFileStatus::Damaged;
    const EModelFileStatus verified = src.Verify(nLength, DBCrc32(h, 24), nCrc);
    if (verified != EModelFileStatus::Ok) return verified;
    const std::uint64_t len = nLength;

    if (nDatabase == CModelFile::kEndBlock) {
      // Whatever follows the end block (the preview trailer) is not ours to read.
      if (nClassID != 0 || nVersion != 0 || nCount != 0 || len != 0) return EModelFileStatus::Damaged;
      if (!bFirstFormat && !bSettings) return EModelFileStatus::Damaged;
      if (const EModelFileStatus read = aside.Wait(); read != EModelFileStatus::Ok) return read;
      if (!bKeep) return EModelFileStatus::Ok;
      if (bFirstFormat) return CModelFileV1::Convert(legacy, db) ? EModelFileStatus::Ok : EModelFileStatus::Damaged;
      db.SetDocSettings(settings);
      // A saved current story that names no story counts as not set.
      CClassStor* pStor = db.GetClassStor();
      if (pStor && !pStor->SetCurStor(nCurStor)) pStor->SetCurStor(pStor->GetBaseStor());
      return EModelFileStatus::Ok;
    }
    if (nDatabase == CModelFile::kSettingsBlock && !bFirstFormat) {
      if (bSettings || nClassID != 1 || nCount != 1) return EModelFileStatus::Damaged;
      if (nVersion > 1) return EModelFileStatus::NewerVersion;
      if (nVersion != 1) return EModelFileStatus::Damaged;
      CDBArchive ar = src.GetArchive();
      settings.Serialize(ar);
      if (ar.IsFailed() || !ar.GetU32(nCurStor) || ar.GetRemaining() != 0) return Failed(src);
      if (const EModelFileStatus read = src.Finish(); read != EModelFileStatus::Ok) return read;
      bSettings = true;
      continue;
    }
    if (nDatabase > 1) return EModelFileStatus::Damaged;
    CClassBase* table = (nDatabase == 0 ? db : dbPost).GetClass(nClassID);
    if (!table) return Confirmed(src, EModelFileStatus::NewerVersion);
    if (!seen.insert({nDatabase, nClassID}).second) return EModelFileStatus::Damaged;
    if (bFirstFormat && nDatabase == 0 && CModelFileV1::IsLegacyBlock(nClassID, nVersion)) {
      CDBArchive ar = src.GetArchive();
      if (nCount > len / 4) return EModelFileStatus::Damaged;
      T_MODELFILE_V1 one;
      if (!CModelFileV1::ReadBlock(nClassID, ar, nCount, one) || ar.IsFailed() || ar.GetRemaining() != 0)
        return Failed(src);
      if (const EModelFileStatus read = src.Finish(); read != EModelFileStatus::Ok) return read;
      if (bKeep) {
        legacy.stor.merge(one.stor);
        legacy.pont.merge(one.pont);
        legacy.memb.merge(one.memb);
      }
      continue;
    }
    if (nVersion > table->GetRecordVersion()) return Confirmed(src, EModelFileStatus::NewerVersion);
    if (nVersion < table->GetOldestRecordVersion()) return EModelFileStatus::Damaged;
    if (bKeep && !bFirstFormat) {
      if (std::unique_ptr<CBlockReader> block = src.TakeLongBlock()) {
        aside.Add(std::move(block), *table, nVersion, nCount);
        continue;
      }
    }
    if (const EModelFileStatus read = ReadTableBlock(src, *table, nVersion, nCount, bFirstFormat, bKeep);
        read != EModelFileStatus::Ok)
      return read;
  }
}

EModelFileStatus DecodeBlocks(CByteSource& src, DB_CDataBase& db, DB_CDataBase& dbPost, bool bKeep) {
  CBlocksAside aside;
  const EModelFileStatus status = DecodeBlocksIn(src, db, dbPost, bKeep, aside);
  const EModelFileStatus read = aside.Wait();
  return read != EModelFileStatus::Ok ? read : status;
}

// Decodes into two empty databases; on failure (and when they are not to be kept) both are
// emptied again. Memory that runs out on the way is a file this program cannot read.
EModelFileStatus DecodeInto(CByteSource& src, DB_CDataBase& db, DB_CDataBase& dbPost, bool bKeep) {
  if (!db.IsEmpty() || !dbPost.IsEmpty()) return EModelFileStatus::Damaged;
  EModelFileStatus status;
  try {
    status = DecodeBlocks(src, db, dbPost, bKeep);
  } catch (const std::bad_alloc&) {
    status = EModelFileStatus::Damaged;
  }
  if (status != EModelFileStatus::Ok || !bKeep) {
    db.ClearContents();
    dbPost.ClearContents();
  }
  return status;
}

// Opens a regular file for reading (a pipe or device is refused without blocking on it).
int OpenForReading(const std::filesystem::path& file, std::uint64_t& size) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

EModelFileStatus ReadFile(const std::filesystem::path& file, DB_CDataBase& db, DB_CDataBase& dbPost, bool bKeep) {
  std::uint64_t size = 0;
  const int fd = OpenForReading(file, size);
  if (fd < 0) return EModelFileStatus::CannotOpen;
  CFileSource src(fd, size);
  const EModelFileStatus status = DecodeInto(src, db, dbPost, bKeep);
  ::close(fd);
  return status;
}

}  // namespace

std::vector<unsigned char> CModelFile::Encode(const DB_CDataBase& db, const DB_CDataBase& dbPost) {
  std::vector<unsigned char> out;
  CVectorOutput output(out);
  EncodeFile(db, dbPost, output);
  return out;
}

EModelFileStatus CModelFile::Decode(const unsigned char* data, size_t size, DB_CDataBase& db, DB_CDataBase& dbPost) {
  CMemorySource src(data, size);
  return DecodeInto(src, db, dbPost, true);
}

EModelFileStatus CModelFile::Read(const std::filesystem::path& file, DB_CDataBase& db, DB_CDataBase& dbPost) {
  return ReadFile(file, db, dbPost, true);
}

EModelFileStatus CModelFile::Check(const std::filesystem::path& file) {
  try {
    DB_CDataBase db(DBKIND_MODEL);
    DB_CDataBase dbPost(DBKIND_POST);
    return ReadFile(file, db, dbPost, false);
  } catch (const std::bad_alloc&) {
    return EModelFileStatus::Damaged;
  }
}

std::string CModelFile::GetTempFilePrefix(const std::filesystem::path& target) {
  return CSafeFileWriter::GetTempFilePrefix(target);
}

EModelFileStatus CModelFile::Write(const std::filesystem::path& linkOrTarget, const DB_CDataBase& db,
                                   const DB_CDataBase& dbPost, const TrailerHook& hook) {
  CSafeFileWriter file(linkOrTarget);
  switch (file.Open()) {
    case CSafeFileWriter::EStatus::Ok:
      break;
    case CSafeFileWriter::EStatus::LinkLoop:
      return EModelFileStatus::LinkLoop;
    case CSafeFileWriter::EStatus::Failed:
      return EModelFileStatus::WriteFailed;
  }
  const int fd = file.GetFd();
  // The model goes straight to the file through one buffer, block by block.
  CFdOutput output(fd);
  bool ok;
  try {
    ok = EncodeFile(db, dbPost, output);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (ok && hook) {
    CFdStreamBuf buf(fd, output.GetSize());
    std::ostream os(&buf);
    try {
      ok = hook(os);
    } catch (...) {
      ok = false;
    }
    os.flush();
    ok = ok && os.good() && !buf.Failed();
  }
  // Without a commit the temporary file goes and the target stays as it was.
  if (!ok || !file.Commit()) return EModelFileStatus::WriteFailed;
  return EModelFileStatus::Ok;
}

const char* CModelFile::GetMessageKey(EModelFileStatus status) {
  switch (status) {
    case EModelFileStatus::Ok:
      return "";
    case EModelFileStatus::CannotOpen:
      return "IDS_DB_FILE_OPEN_FAILED_s";
    case EModelFileStatus::NotModelFile:
      return "IDS_DB_FILE_NOT_MODEL_s";
    case EModelFileStatus::NewerVersion:
      return "IDS_DB_FILE_NEWER_VERSION_s";
    case EModelFileStatus::Damaged:
      return "IDS_DB_FILE_DAMAGED_s";
    case EModelFileStatus::WriteFailed:
      return "IDS_DB_FILE_SAVE_FAILED_s";
    case EModelFileStatus::LinkLoop:
      return "IDS_DB_FILE_LINK_LOOP_s";
  }
  return "IDS_DB_FILE_DAMAGED_s";
}
