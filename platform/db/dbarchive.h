// Byte archive of the model file: one object both writes (storing) and reads (loading) the
// fields of a record, so a record's layout is told once, in its Serialize.
//
// Integers are little-endian, doubles are their IEEE-754 bits as a 64-bit integer, texts are
// a 32-bit byte count followed by the UTF-8 bytes. Reading never runs past the end of its
// data: a field that does not fit marks the archive failed and leaves the value alone.
//
// Besides a vector (storing) and one piece of memory (loading), an archive can go through a
// buffer of fixed size: storing hands each full buffer to a sink, loading refills it from a
// source, so a block of any length is written or read without holding all of it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/smallvec.h"

#include "platform/base/types.h"

// Takes the bytes of a storing archive that writes through a buffer.
class CDBArchiveSink {
 public:
  virtual ~CDBArchiveSink() = default;
  // The next n bytes; false fails the archive.
  virtual bool Write(const unsigned char* data, size_t n) = 0;
};

// Gives the bytes of a loading archive that reads through a buffer.
class CDBArchiveSource {
 public:
  virtual ~CDBArchiveSource() = default;
  // Fills [buf, buf + n) with the next n bytes; false fails the archive.
  virtual bool Read(unsigned char* buf, size_t n) = 0;
};

class CDBArchive {
 public:
  // Storing: fields are appended to out.
  explicit CDBArchive(std::vector<unsigned char>& out);
  // Loading: fields are read from [data, data + size).
  CDBArchive(const unsigned char* data, size_t size);
  // Storing through [buf, buf + size): full buffers go to sink; Flush hands over the rest.
  static CDBArchive ToSink(CDBArchiveSink& sink, unsigned char* buf, size_t size);
  // Loading total bytes that source gives in pieces of at most size, through [buf, buf + size).
  static CDBArchive FromSource(CDBArchiveSource& source, std::uint64_t total, unsigned char* buf, size_t size);

  bool IsStoring() const { return m_mode != Mode::Load && m_mode != Mode::LoadSource; }
  bool IsLoading() const { return !IsStoring(); }
  // TRUE once a read ran past the end, a length did not fit, or a sink or source failed.
  bool IsFailed() const { return m_bFailed; }
  void SetFailed() { m_bFailed = true; }
  // Loading records of an older layout: the version they were written in (0: the current one).
  // A record that grew reads only the fields its version had.
  std::uint32_t GetRecordVersion() const { return m_nRecordVersion; }
  void SetRecordVersion(std::uint32_t nVersion) { m_nRecordVersion = nVersion; }
  bool HasRecordVersion(std::uint32_t nVersion) const { return IsStoring() || m_nRecordVersion == 0 || m_nRecordVersion >= nVersion; }
  // Loading: bytes read so far and bytes left. Storing through a sink: bytes written so far.
  std::uint64_t GetPos() const { return m_nBase + m_nPos; }
  size_t GetRemaining() const { return static_cast<size_t>(m_nTotal - GetPos()); }
  // Storing through a sink: hands the buffered bytes to it; false when the archive failed.
  bool Flush();

  // One field, written or read according to the direction.
  void Field(std::int32_t& v) { FieldInt(v); }
  void Field(std::uint32_t& v) { FieldInt(v); }
  void Field(std::int64_t& v) { FieldInt(v); }
  void Field(std::uint64_t& v) { FieldInt(v); }
  void Field(double& v) {
    std::uint64_t u = std::bit_cast<std::uint64_t>(v);
    FieldInt(u);
    if (IsLoading() && !m_bFailed) v = std::bit_cast<double>(u);
  }
  void Field(bool& v);  // one byte, 0 or 1; anything else fails on reading
  void Field(std::string& v);
  // Count, then the values.
  void Field(std::vector<std::uint32_t>& v) { FieldU32List(v); }
  template <std::size_t N>
  void Field(CSmallVec<std::uint32_t, N>& v) {
    FieldU32List(v);
  }

  // Raw helpers, used by the file's framing.
  void PutU32(std::uint32_t v) { PutInt(v); }
  void PutU64(std::uint64_t v) { PutInt(v); }
  bool GetU32(std::uint32_t& v) { return GetInt(v); }
  bool GetU64(std::uint64_t& v) { return GetInt(v); }

 private:
  enum class Mode : unsigned char { Append, Sink, Load, LoadSource };
  CDBArchive() = default;

  bool Take(void* dst, size_t n) {
    if (!m_bFailed && n <= m_nSize - m_nPos) {
      std::memcpy(dst, m_pData + m_nPos, n);
      m_nPos += n;
      return true;
    }
    return TakeSlow(static_cast<unsigned char*>(dst), n);
  }
  void Put(const void* src, size_t n) {
    if (m_mode == Mode::Sink && n <= m_nSize - m_nPos) {
      std::memcpy(m_pBuf + m_nPos, src, n);
      m_nPos += n;
      return;
    }
    PutSlow(static_cast<const unsigned char*>(src), n);
  }
  bool TakeSlow(unsigned char* dst, size_t n);
  void PutSlow(const unsigned char* src, size_t n);

  template <class T>
  void PutInt(T v) {
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(v);
    if constexpr (std::endian::native == std::endian::little) {
      Put(&u, sizeof(u));
    } else {
      unsigned char b[sizeof(U)];
      for (size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
      Put(b, sizeof(b));
    }
  }
  template <class T>
  bool GetInt(T& v) {
    using U = std::make_unsigned_t<T>;
    unsigned char b[sizeof(U)];
    if (!Take(b, sizeof(b))) return false;
    U u = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&u, b, sizeof(u));
    } else {
      for (size_t i = 0; i < sizeof(U); ++i) u |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
    }
    v = static_cast<T>(u);
    return true;
  }
  template <class V>
  void FieldU32List(V& v) {
    if (IsStoring()) {
      PutU32(static_cast<std::uint32_t>(v.size()));
      if constexpr (std::endian::native == std::endian::little) {
        if (!v.empty()) Put(v.data(), v.size() * sizeof(std::uint32_t));
      } else {
        for (std::uint32_t x : v) PutU32(x);
      }
      return;
    }
    std::uint32_t n = 0;
    if (!GetU32(n)) return;
    if (n > GetRemaining() / 4) {
      m_bFailed = true;
      return;
    }
    V t(n);
    if constexpr (std::endian::native == std::endian::little) {
      if (n > 0) Take(t.data(), t.size() * sizeof(std::uint32_t));
    } else {
      for (auto& x : t) GetU32(x);
    }
    if (!m_bFailed) v = std::move(t);
  }
  template <class T>
  void FieldInt(T& v) {
    if (IsStoring()) {
      PutInt(v);
    } else {
      T t;
      if (GetInt(t)) v = t;
    }
  }

  Mode m_mode = Mode::Load;
  std::vector<unsigned char>* m_pOut = nullptr;  // Append
  CDBArchiveSink* m_pSink = nullptr;             // Sink
  CDBArchiveSource* m_pSource = nullptr;         // LoadSource
  unsigned char* m_pBuf = nullptr;               // Sink, LoadSource: the buffer
  size_t m_nCapacity = 0;                        // Sink, LoadSource: its size
  const unsigned char* m_pData = nullptr;        // loading: the bytes at hand
  size_t m_nSize = 0;                            // bytes at hand (storing through a sink: buffer size)
  size_t m_nPos = 0;                             // position in them
  std::uint64_t m_nBase = 0;                     // bytes before them (read, or handed to the sink)
  std::uint64_t m_nTotal = 0;                    // loading: all bytes
  bool m_bFailed = false;
  std::uint32_t m_nRecordVersion = 0;
};

// CRC-32 (IEEE 802.3, reflected, polynomial 0xEDB88320), as zlib computes it. Pass the
// previous result as crc to continue over several pieces; start with 0.
std::uint32_t DBCrc32(const void* data, size_t size, std::uint32_t crc = 0);
// The CRC-32 of A followed by B from the CRC-32 of each and the length of B.
std::uint32_t DBCrc32Combine(std::uint32_t crcA, std::uint32_t crcB, std::uint64_t lenB);
