/*
 * Builds the record that closes a model file and reads the picture before it. Reading works
 * backwards from the end: the marker first, then the record, then its offsets against the stream
 * size, and only then the picture. Reads go through ReadAt, which resets the stream state and
 * seeks from the start, so no step depends on where the one before left the position. The caller's
 * picture buffer changes only on success.
 */
#include "previewtrailer.h"

#include <cstring>
#include <fstream>

namespace {
constexpr size_t kOffType = 0;
constexpr size_t kOffFormat = 4;
constexpr size_t kOffPicture = 16;
constexpr size_t kOffLength = 20;
constexpr size_t kOffBits = 32;
constexpr size_t kOffRecord = 36;
constexpr size_t kOffMarker = 40;

constexpr std::int32_t kTypeValue = 2;
constexpr std::int32_t kFormatValue = 0x01000000;
constexpr std::int32_t kBitsValue = 256;

void PutInt32(CPreviewTrailer::Record& r, size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  // Shifts give the low byte first whatever the machine's byte order: 256 becomes 00 01 00 00.
  for (size_t i = 0; i < 4; ++i) r[at + i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

std::int32_t GetInt32(const CPreviewTrailer::Record& r, size_t at) {
  std::uint32_t u = 0;
  for (size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(r[at + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The low 32 bits of a file position, as the record stores it.
std::int32_t Low32(std::int64_t pos) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(pos)); }

bool ReadAt(std::istream& file, std::int64_t pos, unsigned char* dst, std::int64_t count) {
  // A fail flag left by an earlier short read would make the seek fail.
  file.clear();
  if (!file.seekg(static_cast<std::streamoff>(pos), std::ios::beg)) return false;
  // An empty picture needs no read, and its destination may be null, as the data of an empty
  // vector can be.
  if (count == 0) return true;
  file.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(count));
  return file.gcount() == static_cast<std::streamsize>(count);
}
}  // namespace

CPreviewTrailer::Record CPreviewTrailer::MakeRecord(std::int64_t pictureOffset, std::int32_t length,
                                                    std::int64_t recordOffset) {
  // Starts all zero, which settles the fields at 8, 12, 24 and 28 that are not written below.
  Record record{};
  PutInt32(record, kOffType, kTypeValue);
  PutInt32(record, kOffFormat, kFormatValue);
  PutInt32(record, kOffBits, kBitsValue);
  PutInt32(record, kOffPicture, Low32(pictureOffset));
  PutInt32(record, kOffLength, length);
  PutInt32(record, kOffRecord, Low32(recordOffset));
  // Copies 16 bytes, without the string's closing zero.
  std::memcpy(record.data() + kOffMarker, kMarker, kMarkerSize);
  return record;
}

std::int64_t CPreviewTrailer::StreamSize(std::istream& file) {
  file.clear();
  if (!file.seekg(0, std::ios::end)) return -1;
  const std::streamoff end = file.tellg();
  return end < 0 ? -1 : static_cast<std::int64_t>(end);
}

bool CPreviewTrailer::EndsWithMarker(std::istream& file) {
  const std::int64_t size = StreamSize(file);
  // Also catches the -1 of a stream whose size could not be found.
  if (size < static_cast<std::int64_t>(kMarkerSize)) return false;
  unsigned char marker[kMarkerSize];
  if (!ReadAt(file, size - static_cast<std::int64_t>(kMarkerSize), marker, kMarkerSize)) return false;
  return std::memcmp(marker, kMarker, kMarkerSize) == 0;
}

BOOL CPreviewTrailer::ReadTrailerRecord(std::istream& file, Record& record) {
  const std::int64_t size = StreamSize(file);
  if (size < static_cast<std::int64_t>(kRecordSize)) return FALSE;
  return ReadAt(file, size - static_cast<std::int64_t>(kRecordSize), record.data(), kRecordSize) ? TRUE : FALSE;
}

bool CPreviewTrailer::ReadPreviewBytes(std::istream& file, std::vector<unsigned char>& png) {
  if (!EndsWithMarker(file)) return false;
  Record record{};
  if (!ReadTrailerRecord(file, record)) return false;
  const std::int64_t size = StreamSize(file);

  const std::int64_t offset = GetInt32(record, kOffPicture);
  const std::int64_t length = GetInt32(record, kOffLength);
  const std::int64_t recordOffset = GetInt32(record, kOffRecord);
  // Bounds the length before the buffer below is sized from it.
  if (offset < 0 || length < 0 || length > kMaxPictureLength) return false;
  // With 1000 bytes of model data and a picture of 200, the record stands at 1200 and the size is
  // 1256: 1256 - 56 = 1200 and 1000 + 200 = 1200. The sums are 64-bit, so they cannot overflow.
  if (recordOffset != size - static_cast<std::int64_t>(kRecordSize) || offset + length != recordOffset) return false;

  std::vector<unsigned char> bytes(static_cast<size_t>(length));
  if (!ReadAt(file, offset, bytes.data(), length)) return false;
  // Handed over only after the full read, so a short file leaves png as it was.
  png = std::move(bytes);
  return true;
}

bool CPreviewTrailer::ReadPreviewFile(const std::filesystem::path& path, std::vector<unsigned char>& png) {
  std::error_code ec;
  // The overload with an error code reports a missing path as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  return ReadPreviewBytes(in, png);
}
