#include "imagefileinfo.h"

#include <cstring>
#include <fstream>

#include "platform/base/services.h"
#include "platform/db/dbdoc.h"
#include "serviceagencymain.h"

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

// The service requests of the model file, answered by the agency "main".
constexpr int kRequestAppendPreview = 3;
constexpr int kRequestReadPreview = 4;

void PutInt32(CImageFileInfo::Record& r, size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) r[at + i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

std::int32_t GetInt32(const CImageFileInfo::Record& r, size_t at) {
  std::uint32_t u = 0;
  for (size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(r[at + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The low 32 bits of a file position, as the record stores it.
std::int32_t Low32(std::streamoff pos) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(pos)); }

CImageFileInfo::SnapshotSource& SnapshotSourceRef() {
  static CImageFileInfo::SnapshotSource source;
  return source;
}

// The size of a stream, or -1.
std::int64_t StreamSize(std::istream& file) {
  file.clear();
  if (!file.seekg(0, std::ios::end)) return -1;
  const std::streamoff end = file.tellg();
  return end < 0 ? -1 : static_cast<std::int64_t>(end);
}

bool ReadAt(std::istream& file, std::int64_t pos, unsigned char* dst, std::int64_t count) {
  file.clear();
  if (!file.seekg(static_cast<std::streamoff>(pos), std::ios::beg)) return false;
  if (count == 0) return true;
  file.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(count));
  return file.gcount() == static_cast<std::streamsize>(count);
}
}  // namespace

CImageFileInfo* CImageFileInfo::Instance() {
  static CImageFileInfo info;
  return &info;
}

CImageFileInfo::SnapshotSource CImageFileInfo::SetSnapshotSource(SnapshotSource fn) {
  SnapshotSource old = std::move(SnapshotSourceRef());
  SnapshotSourceRef() = std::move(fn);
  return old;
}

std::unique_ptr<unsigned char[]> CImageFileInfo::MakeSnapshot(int* size) {
  if (size) *size = 0;
  const SnapshotSource& source = SnapshotSourceRef();
  if (!source) return nullptr;
  std::vector<unsigned char> png;
  try {
    png = source();
  } catch (...) {
    // A picture that could not be drawn leaves the file without one; the save goes on.
    return nullptr;
  }
  if (png.empty() || static_cast<std::int64_t>(png.size()) > kMaxPictureLength) return nullptr;
  auto buffer = std::make_unique<unsigned char[]>(png.size());
  std::memcpy(buffer.get(), png.data(), png.size());
  if (size) *size = static_cast<int>(png.size());
  return buffer;
}

int CImageFileInfo::AppendPreview(std::ostream& file) {
  // Streams that cannot seek (the model file's writer) are at their end already.
  if (std::streambuf* buf = file.rdbuf()) buf->pubseekoff(0, std::ios::end, std::ios::out);

  Record record{};
  PutInt32(record, kOffType, kTypeValue);
  PutInt32(record, kOffFormat, kFormatValue);
  PutInt32(record, kOffBits, kBitsValue);
  std::memcpy(record.data() + kOffMarker, kMarker, kMarkerSize);

  int length = 0;
  std::unique_ptr<unsigned char[]> picture = MakeSnapshot(&length);
  PutInt32(record, kOffLength, length);
  PutInt32(record, kOffPicture, Low32(file.tellp()));
  if (picture && length > 0) file.write(reinterpret_cast<const char*>(picture.get()), length);
  PutInt32(record, kOffRecord, Low32(file.tellp()));
  file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  return 1;
}

BOOL CImageFileInfo::ReadTrailerRecord(std::istream& file, Record& record) {
  const std::int64_t size = StreamSize(file);
  if (size < static_cast<std::int64_t>(kRecordSize)) return FALSE;
  return ReadAt(file, size - static_cast<std::int64_t>(kRecordSize), record.data(), kRecordSize) ? TRUE : FALSE;
}

bool CImageFileInfo::ReadPreviewBytes(std::istream& file, std::vector<unsigned char>& png) {
  const std::int64_t size = StreamSize(file);
  if (size < static_cast<std::int64_t>(kRecordSize)) return false;

  unsigned char marker[kMarkerSize];
  if (!ReadAt(file, size - static_cast<std::int64_t>(kMarkerSize), marker, kMarkerSize)) return false;
  if (std::memcmp(marker, kMarker, kMarkerSize) != 0) return false;

  Record record{};
  if (!ReadTrailerRecord(file, record)) return false;

  // The record must describe exactly the bytes before it: the picture, then the record at the
  // end of the file. Nothing is sized from a field before that holds.
  const std::int64_t offset = GetInt32(record, kOffPicture);
  const std::int64_t length = GetInt32(record, kOffLength);
  const std::int64_t recordOffset = GetInt32(record, kOffRecord);
  if (offset < 0 || length < 0 || length > kMaxPictureLength) return false;
  if (recordOffset != size - static_cast<std::int64_t>(kRecordSize) || offset + length != recordOffset) return false;

  std::vector<unsigned char> bytes(static_cast<size_t>(length));
  if (!ReadAt(file, offset, bytes.data(), length)) return false;
  png = std::move(bytes);
  return true;
}

bool CImageFileInfo::ReadPreviewFile(const std::filesystem::path& path, std::vector<unsigned char>& png) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  return ReadPreviewBytes(in, png);
}

BOOL CImageFileInfo::ReadPreview(std::istream& file) {
  std::vector<unsigned char> png;
  if (!ReadPreviewBytes(file, png)) return FALSE;
  m_nLength = static_cast<int>(png.size());
  png.push_back(0);
  m_picture = std::move(png);
  return TRUE;
}

const unsigned char* CImageFileInfo::GetPicture(int* length) const {
  if (length) *length = m_nLength;
  return m_picture.empty() ? nullptr : m_picture.data();
}

void CImageFileInfo::InstallModelFileHooks() {
  CDBDoc::SetSaveTrailerHook([](std::ostream& os) {
    CServiceHeadOffice::Instance()->Request(CServiceAgencyMain::kName, kRequestAppendPreview, &os, nullptr);
    return !os.fail();
  });
  CDBDoc::SetAfterReadHook([](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::istream* file = &in;
    CServiceHeadOffice::Instance()->Request(CServiceAgencyMain::kName, kRequestReadPreview, file, nullptr);
  });
}
