// Byte archive of the model file: one object both writes (storing) and reads (loading) the
// fields of a record, so a record's layout is told once, in its Serialize.
//
// Integers are little-endian, doubles are their IEEE-754 bits as a 64-bit integer, texts are
// a 32-bit byte count followed by the UTF-8 bytes. Reading never runs past the end of its
// buffer: a field that does not fit marks the archive failed and leaves the value alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CDBArchive {
 public:
  // Storing: fields are appended to out.
  explicit CDBArchive(std::vector<unsigned char>& out);
  // Loading: fields are read from [data, data + size).
  CDBArchive(const unsigned char* data, size_t size);

  bool IsStoring() const { return m_pOut != nullptr; }
  bool IsLoading() const { return m_pOut == nullptr; }
  // TRUE once a read ran past the end or a length did not fit.
  bool IsFailed() const { return m_bFailed; }
  void SetFailed() { m_bFailed = true; }
  // Loading: bytes read so far and bytes left.
  size_t GetPos() const { return m_nPos; }
  size_t GetRemaining() const { return m_nSize - m_nPos; }

  // One field, written or read according to the direction.
  void Field(std::int32_t& v);
  void Field(std::uint32_t& v);
  void Field(std::int64_t& v);
  void Field(std::uint64_t& v);
  void Field(double& v);
  void Field(bool& v);  // one byte, 0 or 1; anything else fails on reading
  void Field(std::string& v);
  void Field(std::vector<std::uint32_t>& v);  // count, then the values

  // Raw helpers, used by the file's framing.
  void PutU32(std::uint32_t v);
  void PutU64(std::uint64_t v);
  bool GetU32(std::uint32_t& v);
  bool GetU64(std::uint64_t& v);

 private:
  bool Take(void* dst, size_t n);
  void Put(const void* src, size_t n);

  std::vector<unsigned char>* m_pOut = nullptr;
  const unsigned char* m_pData = nullptr;
  size_t m_nSize = 0;
  size_t m_nPos = 0;
  bool m_bFailed = false;
};

// CRC-32 (IEEE 802.3, reflected, polynomial 0xEDB88320), as zlib computes it. Pass the
// previous result as crc to continue over several pieces; start with 0.
std::uint32_t DBCrc32(const void* data, size_t size, std::uint32_t crc = 0);
