// A file of variable-length binary records, each under a nonzero 32-bit key: one 32-byte header,
// a chain of directory blocks of 20 slots, and the data, blocks and data interleaved in the order
// they were appended. A record is rewritten in place while it fits its slot, else moved; freed
// space is reused by best fit. All integers are little-endian. The check notes keep their side
// file in this form (docs/check-note-file.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/base/mapex.h"
#include "platform/base/types.h"

// The file header, at offset 0.
struct T_RFM_FILE_HDR {
  static constexpr std::uint32_t kSize = 32;
  static constexpr char kMagic[9] = "VELOR_FF";
  static constexpr std::int32_t kVersion = 1;

  char szMagic[8] = {};
  std::int32_t nVersion = 0;
  std::int32_t nRecordCount = 0;   // slots holding a record
  std::uint64_t nAllocTotal = 0;   // bytes of the data area handed to slots so far
  std::uint64_t nUsedTotal = 0;    // bytes of the stored records
};

// A directory block's header, followed directly by its slots.
struct T_RFM_BLOCK_HDR {
  static constexpr std::uint32_t kSize = 24;
  static constexpr std::uint32_t kSlots = 20;  // every block written has 20 slots

  std::uint64_t nPos = 0;       // the file offset of this header
  std::uint32_t nSlots = 0;
  std::uint32_t nReserved = 0;
  std::uint64_t nNextPos = 0;   // the next block's header; 0 ends the chain
};

// A slot. Never used: capacity 0 and key 0. Holding a record: key nonzero, used length 1 to the
// capacity. Released: key 0 and used length 0, position and capacity kept for reuse.
struct T_RFM_DATA_HDR {
  static constexpr std::uint32_t kSize = 32;

  std::uint32_t nSlot = 0;
  std::uint32_t nReserved1 = 0;
  std::uint64_t nDataPos = 0;
  std::uint32_t nCapacity = 0;
  std::uint32_t nUsed = 0;
  std::uint32_t nKey = 0;
  std::uint32_t nReserved2 = 0;
};

// A slot as the directory keeps it: where its header lies, and the header as stored.
struct T_RFM_DATA_HDR_INFO {
  std::uint64_t nHdrPos = 0;
  T_RFM_DATA_HDR hdr;
};

class CRecordFileMgr {
 public:
  // Bytes of a new file, and of each further directory block.
  static constexpr std::uint64_t kNewFileSize = T_RFM_FILE_HDR::kSize + T_RFM_BLOCK_HDR::kSize + 20 * 32;
  static constexpr std::uint64_t kBlockSize = T_RFM_BLOCK_HDR::kSize + 20 * 32;
  // Buckets of the three tables: their walk order decides ties of the best fit.
  static constexpr UINT kHashSize = 101;

  CRecordFileMgr();
  ~CRecordFileMgr();
  CRecordFileMgr(const CRecordFileMgr&) = delete;
  CRecordFileMgr& operator=(const CRecordFileMgr&) = delete;

  // Opens the file for reading and writing, held exclusively, or creates it when the path does not
  // exist. FALSE when a file is already open, when the file cannot be opened or is held by another
  // opener, and when it is not a record file or its directory does not hold together.
  BOOL Open(const std::filesystem::path& path);
  // TRUE when a file was open.
  BOOL Close();
  BOOL IsOpen() const { return m_fd >= 0 ? TRUE : FALSE; }

  // The record under the key, in a buffer of the caller; empty on FALSE.
  BOOL Read(UINT nKey, std::vector<unsigned char>& data);
  // Stores the record under the key, replacing one already there: in place while it fits the
  // slot's capacity, else in another slot. FALSE for length 0 and when writing fails.
  BOOL Write(UINT nKey, const void* pData, UINT nLen);
  // Stores a record under a key not yet present.
  BOOL Add(UINT nKey, const void* pData, UINT nLen);

 private:
  using CSlotMap = CMapEx<UINT, UINT, T_RFM_DATA_HDR_INFO, const T_RFM_DATA_HDR_INFO&>;
  using CUintMap = CMapEx<UINT, UINT, UINT, UINT>;

  void ResetTables();
  bool CreateNew();
  bool LoadDirectory();
  // The slot that a record of n bytes goes into; appends a block when no slot is left.
  bool ChooseSlot(UINT nLen, UINT& nSlot);
  bool AppendBlock(UINT& nFirstSlot);
  // Writes the data into the slot and enters the key; the key table is not asked.
  bool Store(UINT nKey, const void* pData, UINT nLen);
  bool WriteFileHeader(const T_RFM_FILE_HDR& hdr);
  bool WriteSlot(const T_RFM_DATA_HDR_INFO& info);
  bool WriteAt(std::uint64_t nPos, const void* pData, std::size_t nLen);
  bool ReadAt(std::uint64_t nPos, void* pData, std::size_t nLen);
  bool Flush();
  bool FileSize(std::uint64_t& nSize) const;

  int m_fd = -1;
  T_RFM_FILE_HDR m_fileHdr;
  T_RFM_BLOCK_HDR m_lastBlockHdr;
  UINT m_nSlotCounter = 0;
  CSlotMap m_mapDir;   // slot number -> where the slot lies and what it holds
  CUintMap m_mapKey;   // key -> slot number, for every slot holding a record
  CUintMap m_mapFree;  // slot number -> capacity, for every slot holding none
};
