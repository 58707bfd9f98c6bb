/*
 * Carries the slow half of the archive. Put and Take in the header handle a field that fits the
 * buffer or the bytes at hand; the rest comes here, where a vector grows, a buffer is flushed or a
 * source refills it. A failure sticks, and every later read is refused.
 */
#include "dbarchive.h"

#include <zlib.h>

#include <algorithm>

CDBArchive::CDBArchive(std::vector<unsigned char>& out) : m_mode(Mode::Append), m_pOut(&out) {}

CDBArchive::CDBArchive(const unsigned char* data, size_t size) : m_pData(data), m_nSize(size), m_nTotal(size) {}

CDBArchive CDBArchive::ToSink(CDBArchiveSink& sink, unsigned char* buf, size_t size) {
  CDBArchive ar;
  ar.m_mode = Mode::Sink;
  ar.m_pSink = &sink;
  ar.m_pBuf = buf;
  ar.m_nCapacity = size;
  // When storing, m_nSize is the whole buffer, so m_nSize - m_nPos is the room left.
  ar.m_nSize = size;
  return ar;
}

CDBArchive CDBArchive::FromSource(CDBArchiveSource& source, std::uint64_t total, unsigned char* buf, size_t size) {
  CDBArchive ar;
  ar.m_mode = Mode::LoadSource;
  ar.m_pSource = &source;
  ar.m_pBuf = buf;
  ar.m_nCapacity = size;
  // m_nSize stays 0, so the first read finds nothing at hand and fills the buffer.
  ar.m_pData = buf;
  ar.m_nTotal = total;
  // With an empty buffer the refill loop would never get any further.
  if (size == 0 && total > 0) ar.m_bFailed = true;
  return ar;
}

bool CDBArchive::TakeSlow(unsigned char* dst, size_t n) {
  if (m_bFailed || n > GetRemaining() || m_mode != Mode::LoadSource) {
    m_bFailed = true;
    return false;
  }
  // What is at hand, then refills of the buffer until n bytes were taken.
  for (;;) {
    const size_t k = std::min(n, m_nSize - m_nPos);
    if (k > 0) std::memcpy(dst, m_pData + m_nPos, k);
    m_nPos += k;
    dst += k;
    n -= k;
    if (n == 0) return true;
    // The base moves past the used piece first, since the next size is worked out from it. With a
    // buffer of 8 and 20 bytes in total, the pieces are 8, 8 and 4.
    m_nBase += m_nSize;
    m_nPos = 0;
    m_nSize = static_cast<size_t>(std::min<std::uint64_t>(m_nCapacity, m_nTotal - m_nBase));
    if (!m_pSource->Read(m_pBuf, m_nSize)) {
      m_nSize = 0;
      m_bFailed = true;
      return false;
    }
  }
}

// Flushing first keeps the bytes in order. With 6 of 8 bytes used, a field of 4 sends the 6 on and
// starts the buffer anew; a field of 20 follows them straight to the sink.
void CDBArchive::PutSlow(const unsigned char* src, size_t n) {
  if (m_mode == Mode::Append) {
    m_pOut->insert(m_pOut->end(), src, src + n);
    return;
  }
  if (m_mode != Mode::Sink || m_bFailed) {
    m_bFailed = true;
    return;
  }
  // A field longer than the buffer goes to the sink as it is.
  if (!Flush()) return;
  if (n <= m_nSize) {
    std::memcpy(m_pBuf, src, n);
    m_nPos = n;
  } else if (m_pSink->Write(src, n)) {
    m_nBase += n;
  } else {
    m_bFailed = true;
  }
}

bool CDBArchive::Flush() {
  if (m_mode != Mode::Sink || m_bFailed) return !m_bFailed;
  if (m_nPos > 0 && !m_pSink->Write(m_pBuf, m_nPos)) {
    m_bFailed = true;
    return false;
  }
  m_nBase += m_nPos;
  m_nPos = 0;
  return true;
}

void CDBArchive::Field(bool& v) {
  if (IsStoring()) {
    const unsigned char b = v ? 1 : 0;
    Put(&b, 1);
    return;
  }
  unsigned char b = 0;
  if (!Take(&b, 1)) return;
  if (b > 1) {
    m_bFailed = true;
    return;
  }
  v = b != 0;
}

void CDBArchive::Field(std::string& v) {
  if (IsStoring()) {
    PutU32(static_cast<std::uint32_t>(v.size()));
    if (!v.empty()) Put(v.data(), v.size());
    return;
  }
  std::uint32_t n = 0;
  if (!GetU32(n)) return;
  // The length is checked against what is left before anything is allocated.
  if (n > GetRemaining()) {
    m_bFailed = true;
    return;
  }
  // Read into a text of its own, so v keeps its value if the bytes cannot be had.
  std::string t(n, '\0');
  if (n > 0 && !Take(t.data(), n)) return;
  v = std::move(t);
}

std::uint32_t DBCrc32(const void* data, size_t size, std::uint32_t crc) {
  const auto* p = static_cast<const Bytef*>(data);
  // zlib takes lengths of its own width: longer pieces go in parts.
  constexpr size_t kPart = 1u << 30;
  // An empty piece returns crc as it came, without calling zlib, which gives its start value for a
  // null pointer.
  while (size > 0) {
    const size_t n = std::min(size, kPart);
    crc = static_cast<std::uint32_t>(::crc32(crc, p, static_cast<uInt>(n)));
    p += n;
    size -= n;
  }
  return crc;
}

std::uint32_t DBCrc32Combine(std::uint32_t crcA, std::uint32_t crcB, std::uint64_t lenB) {
  return static_cast<std::uint32_t>(::crc32_combine(crcA, crcB, static_cast<z_off_t>(lenB)));
}
