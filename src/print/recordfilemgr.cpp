/*
 * Keeps keyed records in a single locked file and mirrors its slot directory in memory. Open
 * either writes a new file or walks the block chain, filling the tables that later calls search,
 * so Read goes to the file only for its size and the data. Storing runs in a fixed order: choose a
 * slot, write the data, write the slot header, update the tables, write the file header, flush. A
 * slot's table entry changes only after its header was written, and a slot leaves the free table
 * when it takes a record.
 */
#include "src/print/recordfilemgr.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace {

// Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void PutU32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU64(unsigned char* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t GetU32(const unsigned char* p) {
  std::uint32_t v = 0;
  // Starts at the highest byte, so each shift makes room for the next lower one.
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
std::uint64_t GetU64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Encoded field by field, so neither struct padding nor host byte order reaches the file. The
// offsets here and in DecodeFileHdr must stay in step and add up to kSize.
void EncodeFileHdr(const T_RFM_FILE_HDR& h, unsigned char* p) {
  std::memcpy(p, h.szMagic, 8);
  PutU32(p + 8, static_cast<std::uint32_t>(h.nVersion));
  PutU32(p + 12, static_cast<std::uint32_t>(h.nRecordCount));
  PutU64(p + 16, h.nAllocTotal);
  PutU64(p + 24, h.nUsedTotal);
}
T_RFM_FILE_HDR DecodeFileHdr(const unsigned char* p) {
  T_RFM_FILE_HDR h;
  std::memcpy(h.szMagic, p, 8);
  h.nVersion = static_cast<std::int32_t>(GetU32(p + 8));
  h.nRecordCount = static_cast<std::int32_t>(GetU32(p + 12));
  h.nAllocTotal = GetU64(p + 16);
  h.nUsedTotal = GetU64(p + 24);
  return h;
}

void EncodeBlockHdr(const T_RFM_BLOCK_HDR& h, unsigned char* p) {
  PutU64(p, h.nPos);
  PutU32(p + 8, h.nSlots);
  PutU32(p + 12, h.nReserved);
  PutU64(p + 16, h.nNextPos);
}
T_RFM_BLOCK_HDR DecodeBlockHdr(const unsigned char* p) {
  T_RFM_BLOCK_HDR h;
  h.nPos = GetU64(p);
  h.nSlots = GetU32(p + 8);
  h.nReserved = GetU32(p + 12);
  h.nNextPos = GetU64(p + 16);
  return h;
}

void EncodeDataHdr(const T_RFM_DATA_HDR& h, unsigned char* p) {
  PutU32(p, h.nSlot);
  PutU32(p + 4, h.nReserved1);
  PutU64(p + 8, h.nDataPos);
  PutU32(p + 16, h.nCapacity);
  PutU32(p + 20, h.nUsed);
  PutU32(p + 24, h.nKey);
  PutU32(p + 28, h.nReserved2);
}
T_RFM_DATA_HDR DecodeDataHdr(const unsigned char* p) {
  T_RFM_DATA_HDR h;
  h.nSlot = GetU32(p);
  h.nReserved1 = GetU32(p + 4);
  h.nDataPos = GetU64(p + 8);
  h.nCapacity = GetU32(p + 16);
  h.nUsed = GetU32(p + 20);
  h.nKey = GetU32(p + 24);
  h.nReserved2 = GetU32(p + 28);
  return h;
}

// A block header and its 20 slots, numbered from nFirstSlot, all else 0.
std::vector<unsigned char> NewBlock(std::uint64_t nPos, UINT nFirstSlot) {
  // The zero fill leaves nNextPos 0, so a new block ends the chain until AppendBlock links another
  // one to it.
  std::vector<unsigned char> buf(CRecordFileMgr::kBlockSize, 0);
  T_RFM_BLOCK_HDR blk;
  blk.nPos = nPos;
  blk.nSlots = T_RFM_BLOCK_HDR::kSlots;
  EncodeBlockHdr(blk, buf.data());
  for (UINT i = 0; i < T_RFM_BLOCK_HDR::kSlots; ++i) {
    T_RFM_DATA_HDR slot;
    slot.nSlot = nFirstSlot + i;
    // Slot i lies 24 + 32 * i bytes into the block: slot 2 at 88.
    EncodeDataHdr(slot, buf.data() + T_RFM_BLOCK_HDR::kSize + i * T_RFM_DATA_HDR::kSize);
  }
  return buf;
}

}  // namespace

CRecordFileMgr::CRecordFileMgr() {
  m_mapDir.InitHashTable(kHashSize);
  m_mapKey.InitHashTable(kHashSize);
  m_mapFree.InitHashTable(kHashSize);
}

CRecordFileMgr::~CRecordFileMgr() { Close(); }

// Has to run before a directory is loaded or created, because both number their slots from
// m_nSlotCounter, which must start at 0.
void CRecordFileMgr::ResetTables() {
  m_fileHdr = T_RFM_FILE_HDR();
  m_lastBlockHdr = T_RFM_BLOCK_HDR();
  m_nSlotCounter = 0;
  m_mapDir.RemoveAll();
  m_mapKey.RemoveAll();
  m_mapFree.RemoveAll();
}

BOOL CRecordFileMgr::Open(const std::filesystem::path& path) {
  if (m_fd >= 0) return FALSE;
  struct stat st {};
  const bool bExists = ::stat(path.c_str(), &st) == 0;
  // With O_EXCL the open fails if someone else created the path after the stat, so CreateNew can't
  // overwrite a file it didn't make.
  const int fd = bExists ? ::open(path.c_str(), O_RDWR | O_CLOEXEC)
                         : ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FALSE;
  // Held by one opener at a time, in this process or another.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return FALSE;
  }
  // Set before loading or creating, since ReadAt, WriteAt, Flush and FileSize work on m_fd.
  m_fd = fd;
  ResetTables();
  if (bExists ? LoadDirectory() : CreateNew()) return TRUE;
  // A file made here that could not be written in full goes again, so that the next try starts anew.
  if (!bExists) ::unlink(path.c_str());
  // Comes after the unlink, so the lock is still held while the name is removed. It also empties
  // tables that LoadDirectory had partly filled before it refused the file.
  Close();
  return FALSE;
}

// Closes without a flush, since Write and Store flush before they report success.
BOOL CRecordFileMgr::Close() {
  if (m_fd < 0) return FALSE;
  ::close(m_fd);
  m_fd = -1;
  ResetTables();
  return TRUE;
}

bool CRecordFileMgr::CreateNew() {
  std::vector<unsigned char> buf(T_RFM_FILE_HDR::kSize);
  T_RFM_FILE_HDR hdr;
  std::memcpy(hdr.szMagic, T_RFM_FILE_HDR::kMagic, 8);
  hdr.nVersion = T_RFM_FILE_HDR::kVersion;
  EncodeFileHdr(hdr, buf.data());
  const std::vector<unsigned char> block = NewBlock(T_RFM_FILE_HDR::kSize, 0);
  buf.insert(buf.end(), block.begin(), block.end());
  // Header and first block go out as one 696-byte write, and the members are set only once it has
  // been flushed.
  if (!WriteAt(0, buf.data(), buf.size()) || !Flush()) return false;

  m_fileHdr = hdr;
  m_lastBlockHdr = DecodeBlockHdr(block.data());
  for (UINT i = 0; i < T_RFM_BLOCK_HDR::kSlots; ++i) {
    T_RFM_DATA_HDR_INFO info;
    // The first block follows the 32-byte file header, so slot 0 lies at 32 + 24 = 56 and slot 1
    // at 88.
    info.nHdrPos = T_RFM_FILE_HDR::kSize + T_RFM_BLOCK_HDR::kSize + i * T_RFM_DATA_HDR::kSize;
    info.hdr.nSlot = m_nSlotCounter++;
    m_mapDir.SetAt(info.hdr.nSlot, info);
    m_mapFree.SetAt(info.hdr.nSlot, 0);
  }
  return true;
}

// Every count, length and position read here is checked against the file's size before it is
// used, so that a damaged or foreign file is refused instead of read past its end or followed in
// a loop.
bool CRecordFileMgr::LoadDirectory() {
  std::uint64_t nSize = 0;
  if (!FileSize(nSize) || nSize < T_RFM_FILE_HDR::kSize) return false;
  unsigned char head[T_RFM_FILE_HDR::kSize];
  if (!ReadAt(0, head, sizeof head)) return false;
  const T_RFM_FILE_HDR hdr = DecodeFileHdr(head);
  if (std::memcmp(hdr.szMagic, T_RFM_FILE_HDR::kMagic, 8) != 0 || hdr.nVersion != T_RFM_FILE_HDR::kVersion)
    return false;
  m_fileHdr = hdr;

  std::set<std::uint64_t> visited;
  std::uint64_t nDirBytes = 0;
  std::uint64_t nPos = T_RFM_FILE_HDR::kSize;
  // Room for a full block; a larger slot count is refused before the slots are read into it.
  unsigned char buf[T_RFM_BLOCK_HDR::kSize + T_RFM_BLOCK_HDR::kSlots * T_RFM_DATA_HDR::kSize];
  for (;;) {
    // The test against nSize comes before the subtraction, which would wrap around in unsigned
    // arithmetic if nPos were larger.
    if (nPos < T_RFM_FILE_HDR::kSize || nPos > nSize || nSize - nPos < T_RFM_BLOCK_HDR::kSize) return false;
    if (!visited.insert(nPos).second) return false;  // the chain comes back to a block
    if (!ReadAt(nPos, buf, T_RFM_BLOCK_HDR::kSize)) return false;
    const T_RFM_BLOCK_HDR blk = DecodeBlockHdr(buf);
    // A block header names its own offset, so a link that leads anywhere else is noticed here.
    if (blk.nPos != nPos || blk.nSlots > T_RFM_BLOCK_HDR::kSlots) return false;
    const std::uint64_t nSlotBytes = std::uint64_t{blk.nSlots} * T_RFM_DATA_HDR::kSize;
    if (nSize - nPos - T_RFM_BLOCK_HDR::kSize < nSlotBytes) return false;
    // Blocks that overlap would make a directory larger than the file.
    nDirBytes += T_RFM_BLOCK_HDR::kSize + nSlotBytes;
    // A file of 696 bytes leaves 664 for the directory, exactly one block of 20 slots.
    if (nDirBytes > nSize - T_RFM_FILE_HDR::kSize) return false;
    if (!ReadAt(nPos + T_RFM_BLOCK_HDR::kSize, buf + T_RFM_BLOCK_HDR::kSize, nSlotBytes)) return false;

    for (UINT i = 0; i < blk.nSlots; ++i) {
      T_RFM_DATA_HDR_INFO info;
      info.nHdrPos = nPos + T_RFM_BLOCK_HDR::kSize + std::uint64_t{i} * T_RFM_DATA_HDR::kSize;
      info.hdr = DecodeDataHdr(buf + T_RFM_BLOCK_HDR::kSize + i * T_RFM_DATA_HDR::kSize);
      const T_RFM_DATA_HDR& s = info.hdr;
      // Slots are numbered 0, 1, 2, ... along the chain; new ones continue the count.
      if (s.nSlot != m_nSlotCounter) return false;
      // A never-used slot has capacity 0 and no data position yet, so its position isn't checked.
      if (s.nCapacity > 0 &&
          (s.nDataPos < T_RFM_FILE_HDR::kSize || s.nDataPos > nSize || s.nCapacity > nSize - s.nDataPos))
        return false;
      if (s.nKey != 0 && (s.nUsed == 0 || s.nUsed > s.nCapacity)) return false;
      ++m_nSlotCounter;
      m_mapDir.SetAt(s.nSlot, info);
      if (s.nKey != 0)
        m_mapKey.SetAt(s.nKey, s.nSlot);
      else
        m_mapFree.SetAt(s.nSlot, s.nCapacity);
    }
    // Kept because AppendBlock rewrites this header to link the next block.
    m_lastBlockHdr = blk;
    if (blk.nNextPos == 0) return true;
    nPos = blk.nNextPos;
  }
}

BOOL CRecordFileMgr::Read(UINT nKey, std::vector<unsigned char>& data) {
  data.clear();
  if (m_fd < 0) return FALSE;
  UINT nSlot = 0;
  const T_RFM_DATA_HDR_INFO* pInfo = m_mapKey.Lookup(nKey, nSlot) ? m_mapDir.PLookup(nSlot) : nullptr;
  if (!pInfo || pInfo->hdr.nUsed == 0) return FALSE;
  std::uint64_t nSize = 0;
  const T_RFM_DATA_HDR& s = pInfo->hdr;
  // The size is asked again because the file may have become shorter since Open; checking before
  // the resize also keeps the buffer within the file's size.
  if (!FileSize(nSize) || s.nDataPos > nSize || s.nUsed > nSize - s.nDataPos) return FALSE;
  data.resize(s.nUsed);
  if (!ReadAt(s.nDataPos, data.data(), data.size())) {
    data.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL CRecordFileMgr::Write(UINT nKey, const void* pData, UINT nLen) {
  if (m_fd < 0 || nLen == 0 || !pData) return FALSE;
  UINT nSlot = 0;
  if (!m_mapKey.Lookup(nKey, nSlot)) return Add(nKey, pData, nLen);
  // A copy, because Store changes the directory table and the old header is still needed to
  // release the slot afterwards.
  const T_RFM_DATA_HDR_INFO old = *m_mapDir.PLookup(nSlot);

  if (old.hdr.nCapacity >= nLen) {
    // In place. A rewrite cut short here leaves this one record damaged.
    if (!WriteAt(old.hdr.nDataPos, pData, nLen)) return FALSE;
    T_RFM_DATA_HDR_INFO info = old;
    // The capacity stays as it was: a record cut from 80 to 50 bytes can grow back to 80 in place.
    info.hdr.nUsed = nLen;
    if (!WriteSlot(info)) return FALSE;
    m_mapDir.SetAt(nSlot, info);
    if (nLen != old.hdr.nUsed) {
      // The record count doesn't change here, only the byte total: with 300 bytes stored, going
      // from 80 to 50 gives 270.
      m_fileHdr.nUsedTotal = m_fileHdr.nUsedTotal - old.hdr.nUsed + nLen;
      if (!WriteFileHeader(m_fileHdr)) return FALSE;
    }
    return Flush() ? TRUE : FALSE;
  }

  // Too long for its slot: stored in another slot first, then the old slot is released (space and
  // position kept for reuse), so that a store that fails leaves the old record readable. The old
  // slot could not take the record anyway, so the choice is the one made after releasing it.
  if (!Store(nKey, pData, nLen)) return FALSE;
  // Store has already pointed the key at the new slot, so the key table needs no change while the
  // old slot is released.
  T_RFM_DATA_HDR_INFO info = old;
  info.hdr.nKey = 0;
  info.hdr.nUsed = 0;
  if (!WriteSlot(info)) return FALSE;
  m_mapDir.SetAt(nSlot, info);
  m_mapFree.SetAt(nSlot, info.hdr.nCapacity);
  // Store counted the moved record as an added one, so the old copy is taken off again: 5 records
  // become 6, then 5. Likewise 300 used bytes, with a record growing from 80 to 120, become 420,
  // then 340. nAllocTotal keeps the old slot's bytes, since the slot keeps its space.
  m_fileHdr.nRecordCount -= 1;
  m_fileHdr.nUsedTotal -= old.hdr.nUsed;
  if (!WriteFileHeader(m_fileHdr)) return FALSE;
  return Flush() ? TRUE : FALSE;
}

BOOL CRecordFileMgr::Add(UINT nKey, const void* pData, UINT nLen) {
  // Key 0 marks a slot without a record; a record of no bytes looks the same.
  if (m_fd < 0 || nKey == 0 || nLen == 0 || !pData) return FALSE;
  UINT nSlot = 0;
  if (m_mapKey.Lookup(nKey, nSlot)) return FALSE;
  return Store(nKey, pData, nLen) ? TRUE : FALSE;
}

// Works on copies of the slot and the file header, so that a failed data or slot write leaves the
// chosen slot free in the tables and the totals unchanged.
bool CRecordFileMgr::Store(UINT nKey, const void* pData, UINT nLen) {
  UINT nSlot = 0;
  if (!ChooseSlot(nLen, nSlot)) return false;
  T_RFM_DATA_HDR_INFO info = *m_mapDir.PLookup(nSlot);
  T_RFM_FILE_HDR hdr = m_fileHdr;
  if (info.hdr.nCapacity == 0) {
    // A never-used slot gets its space at the end of the file. The size must be read after
    // ChooseSlot, which may just have appended a block there. A reused slot skips this and keeps
    // its position, capacity and share of nAllocTotal.
    if (!FileSize(info.hdr.nDataPos)) return false;
    info.hdr.nCapacity = nLen;
    hdr.nAllocTotal += nLen;
  }
  // Data goes before the slot header, so a failed write here leaves the slot's header in the file
  // without the key.
  if (!WriteAt(info.hdr.nDataPos, pData, nLen)) return false;
  info.hdr.nUsed = nLen;
  info.hdr.nKey = nKey;
  if (!WriteSlot(info)) return false;
  m_mapDir.SetAt(nSlot, info);
  m_mapFree.RemoveKey(nSlot);
  // When Write moves a record, this replaces the key's entry for the old slot.
  m_mapKey.SetAt(nKey, nSlot);
  hdr.nRecordCount += 1;
  hdr.nUsedTotal += nLen;
  m_fileHdr = hdr;
  return WriteFileHeader(m_fileHdr) && Flush();
}

bool CRecordFileMgr::ChooseSlot(UINT nLen, UINT& nSlot) {
  std::vector<UINT> walk;
  m_mapFree.GetKeyList(walk);
  // Best fit: the least waste below n + 1 bytes, in walk order; a waste of at most 5 in every
  // whole hundred bytes is taken at once.
  const std::uint64_t nGoodEnough = std::uint64_t{nLen / 100} * 5;
  // Limits the waste to the record's own length: 250 bytes may go into a slot of 500 but not of
  // 501. Held in 64 bits so that the + 1 can't overflow.
  std::uint64_t nBestWaste = std::uint64_t{nLen} + 1;
  bool bFound = false;
  for (UINT s : walk) {
    const UINT nCap = *m_mapFree.PLookup(s);
    // The capacity test comes first to keep the unsigned subtraction from wrapping, and it also
    // passes over never-used slots, whose capacity is 0. With >=, the first of two equal fits is
    // kept.
    if (nCap < nLen || nCap - nLen >= nBestWaste) continue;
    nBestWaste = nCap - nLen;
    nSlot = s;
    bFound = true;
    if (nBestWaste <= nGoodEnough) break;
  }
  if (bFound) return true;
  // Else the never-used slot of the lowest number.
  for (UINT s : walk) {
    // Compares numbers because the walk follows the hash table, not the slot order.
    if (*m_mapFree.PLookup(s) == 0 && (!bFound || s < nSlot)) {
      nSlot = s;
      bFound = true;
    }
  }
  if (bFound) return true;
  return AppendBlock(nSlot);
}

// Writes the new block in full before linking it, so a failure in between leaves the chain ending
// at the old last block. Returns the first new slot, for example 20 when the file had one block.
bool CRecordFileMgr::AppendBlock(UINT& nFirstSlot) {
  std::uint64_t nPos = 0;
  if (!FileSize(nPos)) return false;
  const std::vector<unsigned char> block = NewBlock(nPos, m_nSlotCounter);
  if (!WriteAt(nPos, block.data(), block.size())) return false;
  // Changed in a copy, so m_lastBlockHdr still matches the tables if the link can't be written.
  T_RFM_BLOCK_HDR last = m_lastBlockHdr;
  last.nNextPos = nPos;
  unsigned char buf[T_RFM_BLOCK_HDR::kSize];
  EncodeBlockHdr(last, buf);
  if (!WriteAt(last.nPos, buf, sizeof buf)) return false;

  m_lastBlockHdr = DecodeBlockHdr(block.data());
  // Taken before the loop advances the counter.
  nFirstSlot = m_nSlotCounter;
  for (UINT i = 0; i < T_RFM_BLOCK_HDR::kSlots; ++i) {
    T_RFM_DATA_HDR_INFO info;
    info.nHdrPos = nPos + T_RFM_BLOCK_HDR::kSize + i * T_RFM_DATA_HDR::kSize;
    info.hdr.nSlot = m_nSlotCounter++;
    m_mapDir.SetAt(info.hdr.nSlot, info);
    m_mapFree.SetAt(info.hdr.nSlot, 0);
  }
  return true;
}

bool CRecordFileMgr::WriteFileHeader(const T_RFM_FILE_HDR& hdr) {
  unsigned char buf[T_RFM_FILE_HDR::kSize];
  EncodeFileHdr(hdr, buf);
  return WriteAt(0, buf, sizeof buf);
}

bool CRecordFileMgr::WriteSlot(const T_RFM_DATA_HDR_INFO& info) {
  unsigned char buf[T_RFM_DATA_HDR::kSize];
  EncodeDataHdr(info.hdr, buf);
  return WriteAt(info.nHdrPos, buf, sizeof buf);
}

// pwrite may write fewer bytes than asked, so the loop continues from where it stopped. An
// interrupted call is repeated; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool CRecordFileMgr::WriteAt(std::uint64_t nPos, const void* pData, std::size_t nLen) {
  const auto* p = static_cast<const unsigned char*>(pData);
  while (nLen > 0) {
    const ssize_t n = ::pwrite(m_fd, p, nLen, static_cast<off_t>(nPos));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    nPos += static_cast<std::uint64_t>(n);
    nLen -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CRecordFileMgr::ReadAt(std::uint64_t nPos, void* pData, std::size_t nLen) {
  auto* p = static_cast<unsigned char*>(pData);
  while (nLen > 0) {
    const ssize_t n = ::pread(m_fd, p, nLen, static_cast<off_t>(nPos));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 is the end of the file, so a range that isn't wholly there fails instead of
    // leaving the buffer partly filled unnoticed.
    if (n <= 0) return false;
    p += n;
    nPos += static_cast<std::uint64_t>(n);
    nLen -= static_cast<std::size_t>(n);
  }
  return true;
}

// fdatasync also writes out the file size when it has grown, which appended data needs to be
// readable later.
bool CRecordFileMgr::Flush() { return ::fdatasync(m_fd) == 0; }

// Asks the system each time instead of tracking the size, as Store and AppendBlock use the result
// as the position to append at.
bool CRecordFileMgr::FileSize(std::uint64_t& nSize) const {
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return false;
  nSize = static_cast<std::uint64_t>(st.st_size);
  return true;
}
