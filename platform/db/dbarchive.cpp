#include "dbarchive.h"

#include <array>
#include <bit>
#include <cstring>

CDBArchive::CDBArchive(std::vector<unsigned char>& out) : m_pOut(&out) {}

CDBArchive::CDBArchive(const unsigned char* data, size_t size) : m_pData(data), m_nSize(size) {}

void CDBArchive::Put(const void* src, size_t n) {
  const auto* p = static_cast<const unsigned char*>(src);
  m_pOut->insert(m_pOut->end(), p, p + n);
}

bool CDBArchive::Take(void* dst, size_t n) {
  if (m_bFailed || n > m_nSize - m_nPos) {
    m_bFailed = true;
    return false;
  }
  std::memcpy(dst, m_pData + m_nPos, n);
  m_nPos += n;
  return true;
}

void CDBArchive::PutU32(std::uint32_t v) {
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
  Put(b, 4);
}

void CDBArchive::PutU64(std::uint64_t v) {
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
  Put(b, 8);
}

bool CDBArchive::GetU32(std::uint32_t& v) {
  unsigned char b[4];
  if (!Take(b, 4)) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
  return true;
}

bool CDBArchive::GetU64(std::uint64_t& v) {
  unsigned char b[8];
  if (!Take(b, 8)) return false;
  v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
  return true;
}

void CDBArchive::Field(std::uint32_t& v) {
  if (IsStoring()) {
    PutU32(v);
  } else {
    std::uint32_t t;
    if (GetU32(t)) v = t;
  }
}

void CDBArchive::Field(std::int32_t& v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  Field(u);
  if (IsLoading() && !m_bFailed) v = static_cast<std::int32_t>(u);
}

void CDBArchive::Field(std::uint64_t& v) {
  if (IsStoring()) {
    PutU64(v);
  } else {
    std::uint64_t t;
    if (GetU64(t)) v = t;
  }
}

void CDBArchive::Field(std::int64_t& v) {
  std::uint64_t u = static_cast<std::uint64_t>(v);
  Field(u);
  if (IsLoading() && !m_bFailed) v = static_cast<std::int64_t>(u);
}

void CDBArchive::Field(double& v) {
  std::uint64_t u = std::bit_cast<std::uint64_t>(v);
  Field(u);
  if (IsLoading() && !m_bFailed) v = std::bit_cast<double>(u);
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
    Put(v.data(), v.size());
    return;
  }
  std::uint32_t n = 0;
  if (!GetU32(n)) return;
  // The length is checked against what is left before anything is allocated.
  if (n > GetRemaining()) {
    m_bFailed = true;
    return;
  }
  v.assign(reinterpret_cast<const char*>(m_pData + m_nPos), n);
  m_nPos += n;
}

void CDBArchive::Field(std::vector<std::uint32_t>& v) {
  if (IsStoring()) {
    PutU32(static_cast<std::uint32_t>(v.size()));
    for (std::uint32_t x : v) PutU32(x);
    return;
  }
  std::uint32_t n = 0;
  if (!GetU32(n)) return;
  if (n > GetRemaining() / 4) {
    m_bFailed = true;
    return;
  }
  std::vector<std::uint32_t> t(n);
  for (auto& x : t) GetU32(x);
  if (!m_bFailed) v = std::move(t);
}

namespace {
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();
}  // namespace

std::uint32_t DBCrc32(const void* data, size_t size, std::uint32_t crc) {
  const auto* p = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}
