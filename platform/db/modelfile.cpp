#include "modelfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <streambuf>
#include <utility>

#include "database.h"
#include "dbarchive.h"

namespace {

// An output stream buffer over a file descriptor that reports every failed write.
class CFdStreamBuf : public std::streambuf {
 public:
  explicit CFdStreamBuf(int fd) : m_fd(fd), m_buf(64 * 1024) { setp(m_buf.data(), m_buf.data() + m_buf.size()); }
  bool Failed() const { return m_bFailed; }

 protected:
  int_type overflow(int_type ch) override {
    if (!FlushBuffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override { return FlushBuffer() ? 0 : -1; }
  // Only tells the position (tellp): the bytes written so far.
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
    if (off != 0 || dir != std::ios_base::cur || !(which & std::ios_base::out)) return pos_type(off_type(-1));
    return pos_type(static_cast<off_type>(m_nFlushed + static_cast<std::uint64_t>(pptr() - pbase())));
  }

 private:
  bool FlushBuffer() {
    const char* p = pbase();
    size_t left = static_cast<size_t>(pptr() - pbase());
    while (left > 0 && !m_bFailed) {
      const ssize_t n = ::write(m_fd, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        m_bFailed = true;
        break;
      }
      p += n;
      left -= static_cast<size_t>(n);
      m_nFlushed += static_cast<std::uint64_t>(n);
    }
    setp(m_buf.data(), m_buf.data() + m_buf.size());
    return !m_bFailed;
  }

  int m_fd;
  std::vector<char> m_buf;
  std::uint64_t m_nFlushed = 0;
  bool m_bFailed = false;
};

void PutU32At(std::vector<unsigned char>& out, size_t pos, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[pos + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A block: header (database, class id, record version, count, length, crc) and data. The crc
// covers the first 24 bytes of the header and the data.
void AppendBlock(std::vector<unsigned char>& out, std::uint32_t nDatabase, std::uint32_t nClassID,
                 std::uint32_t nVersion, std::uint32_t nCount, const std::vector<unsigned char>& data) {
  const size_t start = out.size();
  CDBArchive ar(out);
  ar.PutU32(nDatabase);
  ar.PutU32(nClassID);
  ar.PutU32(nVersion);
  ar.PutU32(nCount);
  ar.PutU64(data.size());
  std::uint32_t crc = DBCrc32(out.data() + start, 24);
  crc = DBCrc32(data.data(), data.size(), crc);
  ar.PutU32(crc);
  out.insert(out.end(), data.begin(), data.end());
}

void AppendDatabase(std::vector<unsigned char>& out, std::uint32_t nDatabase, const DB_CDataBase& db) {
  for (const CClassBase* table : db.GetClassList()) {
    std::vector<unsigned char> data;
    CDBArchive ar(data);
    table->WriteRecords(ar);
    AppendBlock(out, nDatabase, table->GetClassID(), table->GetRecordVersion(), table->GetCount(), data);
  }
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

EModelFileStatus DecodeBlocks(const unsigned char* data, size_t size, DB_CDataBase& db, DB_CDataBase& dbPost) {
  if (size < sizeof(CModelFile::kMagic))
    return (size > 0 && std::memcmp(data, CModelFile::kMagic, size) == 0) ? EModelFileStatus::Damaged
                                                                          : EModelFileStatus::NotModelFile;
  if (std::memcmp(data, CModelFile::kMagic, sizeof(CModelFile::kMagic)) != 0) return EModelFileStatus::NotModelFile;
  if (size < CModelFile::kHeaderSize) return EModelFileStatus::Damaged;
  if (ReadU32(data + 12) != DBCrc32(data, 12)) return EModelFileStatus::Damaged;
  const std::uint32_t nFormat = ReadU32(data + 8);
  if (nFormat > CModelFile::kFormatVersion) return EModelFileStatus::NewerVersion;
  if (nFormat != CModelFile::kFormatVersion) return EModelFileStatus::Damaged;

  std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
  size_t pos = CModelFile::kHeaderSize;
  for (;;) {
    // Running out of bytes before the end block is a truncated file.
    if (size - pos < CModelFile::kBlockHeaderSize) return EModelFileStatus::Damaged;
    const unsigned char* h = data + pos;
    const std::uint32_t nDatabase = ReadU32(h);
    const std::uint32_t nClassID = ReadU32(h + 4);
    const std::uint32_t nVersion = ReadU32(h + 8);
    const std::uint32_t nCount = ReadU32(h + 12);
    const std::uint64_t nLength = ReadU64(h + 16);
    const std::uint32_t nCrc = ReadU32(h + 24);
    pos += CModelFile::kBlockHeaderSize;
    if (nLength > size - pos) return EModelFileStatus::Damaged;
    const size_t len = static_cast<size_t>(nLength);
    std::uint32_t crc = DBCrc32(h, 24);
    crc = DBCrc32(data + pos, len, crc);
    if (crc != nCrc) return EModelFileStatus::Damaged;

    if (nDatabase == CModelFile::kEndBlock) {
      // Whatever follows the end block (the preview trailer) is not ours to read.
      return (nClassID == 0 && nVersion == 0 && nCount == 0 && len == 0) ? EModelFileStatus::Ok
                                                                         : EModelFileStatus::Damaged;
    }
    if (nDatabase > 1) return EModelFileStatus::Damaged;
    CClassBase* table = (nDatabase == 0 ? db : dbPost).GetClass(nClassID);
    if (!table) return EModelFileStatus::NewerVersion;
    if (!seen.insert({nDatabase, nClassID}).second) return EModelFileStatus::Damaged;
    if (nVersion > table->GetRecordVersion()) return EModelFileStatus::NewerVersion;
    if (nVersion != table->GetRecordVersion()) return EModelFileStatus::Damaged;
    // Every record holds at least its 4-byte key: a larger count cannot fit.
    if (nCount > len / 4) return EModelFileStatus::Damaged;
    CDBArchive ar(data + pos, len);
    if (!table->ReadRecords(ar, nCount) || ar.IsFailed() || ar.GetRemaining() != 0) return EModelFileStatus::Damaged;
    pos += len;
  }
}

}  // namespace

std::vector<unsigned char> CModelFile::Encode(const DB_CDataBase& db, const DB_CDataBase& dbPost) {
  std::vector<unsigned char> out(kMagic, kMagic + sizeof(kMagic));
  out.resize(kHeaderSize);
  PutU32At(out, 8, kFormatVersion);
  PutU32At(out, 12, DBCrc32(out.data(), 12));
  AppendDatabase(out, 0, db);
  AppendDatabase(out, 1, dbPost);
  AppendBlock(out, kEndBlock, 0, 0, 0, {});
  return out;
}

EModelFileStatus CModelFile::Decode(const unsigned char* data, size_t size, DB_CDataBase& db, DB_CDataBase& dbPost) {
  if (!db.IsEmpty() || !dbPost.IsEmpty()) return EModelFileStatus::Damaged;
  const EModelFileStatus status = DecodeBlocks(data, size, db, dbPost);
  if (status != EModelFileStatus::Ok) {
    db.ClearContents();
    dbPost.ClearContents();
  }
  return status;
}

EModelFileStatus CModelFile::Read(const std::filesystem::path& file, DB_CDataBase& db, DB_CDataBase& dbPost) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return EModelFileStatus::CannotOpen;
  std::ifstream in(file, std::ios::binary);
  if (!in) return EModelFileStatus::CannotOpen;
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (end < 0) return EModelFileStatus::CannotOpen;
  in.seekg(0, std::ios::beg);
  std::vector<unsigned char> bytes(static_cast<size_t>(end));
  if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), end)) return EModelFileStatus::CannotOpen;
  return Decode(bytes.data(), bytes.size(), db, dbPost);
}

EModelFileStatus CModelFile::Write(const std::filesystem::path& target, const DB_CDataBase& db,
                                   const DB_CDataBase& dbPost, const TrailerHook& hook) {
  if (target.empty() || !target.has_filename()) return EModelFileStatus::WriteFailed;
  const std::vector<unsigned char> bytes = Encode(db, dbPost);

  std::string tmpl = target.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return EModelFileStatus::WriteFailed;
  const std::filesystem::path temp = tmpl;

  // The new file gets the old file's permissions, or the usual ones for a new file.
  struct stat st {};
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0;

  {
    CFdStreamBuf buf(fd);
    std::ostream os(&buf);
    os.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (ok && os && hook) {
      try {
        ok = hook(os);
      } catch (...) {
        ok = false;
      }
    }
    os.flush();
    ok = ok && os.good() && !buf.Failed();
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return EModelFileStatus::WriteFailed;
  }
  // Make the rename itself durable; the file is in place whatever this answers.
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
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
  }
  return "IDS_DB_FILE_DAMAGED_s";
}
