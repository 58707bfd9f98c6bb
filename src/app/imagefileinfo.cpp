/*
 * Puts a preview picture at the end of a model file on save and reads it back after an open. The
 * file hooks don't call the class directly but send requests to the agency "main". Saving draws
 * the picture through the installed snapshot source, and a missing picture still gets a record,
 * with length 0. Reading goes through CPreviewTrailer, and ReadPreview keeps the result in the
 * single instance.
 */
#include "imagefileinfo.h"

#include <cstring>
#include <fstream>

#include "platform/base/services.h"
#include "platform/db/dbdoc.h"
#include "serviceagencymain.h"

namespace {
// The service requests of the model file, answered by the agency "main".
constexpr int kRequestAppendPreview = 3;
constexpr int kRequestReadPreview = 4;

// A function static is built on the first call, so the source can be set while the globals of
// other files are still being constructed.
CImageFileInfo::SnapshotSource& SnapshotSourceRef() {
  static CImageFileInfo::SnapshotSource source;
  return source;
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

  int length = 0;
  std::unique_ptr<unsigned char[]> picture = MakeSnapshot(&length);
  // Must be taken before the picture is written, while the end position in the record is taken
  // after it: 1000 bytes of model and a 200-byte picture give MakeRecord 1000, 200 and 1200.
  const std::int64_t pictureOffset = file.tellp();
  if (picture && length > 0) file.write(reinterpret_cast<const char*>(picture.get()), length);
  const Record record = CPreviewTrailer::MakeRecord(pictureOffset, length, file.tellp());
  file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  return 1;
}

BOOL CImageFileInfo::ReadTrailerRecord(std::istream& file, Record& record) {
  return CPreviewTrailer::ReadTrailerRecord(file, record);
}

bool CImageFileInfo::ReadPreviewBytes(std::istream& file, std::vector<unsigned char>& png) {
  return CPreviewTrailer::ReadPreviewBytes(file, png);
}

bool CImageFileInfo::ReadPreviewFile(const std::filesystem::path& path, std::vector<unsigned char>& png) {
  return CPreviewTrailer::ReadPreviewFile(path, png);
}

BOOL CImageFileInfo::ReadPreview(std::istream& file) {
  std::vector<unsigned char> png;
  if (!ReadPreviewBytes(file, png)) return FALSE;
  // Counted before the closing zero byte is added. An accepted record without a picture leaves
  // length 0 and one zero byte held, so GetPicture then returns a non-null pointer.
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
    // AppendPreview answers 1 even after a failed write, so the stream's state decides what the
    // save is told.
    return !os.fail();
  });
  CDBDoc::SetAfterReadHook([](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::istream* file = &in;
    CServiceHeadOffice::Instance()->Request(CServiceAgencyMain::kName, kRequestReadPreview, file, nullptr);
  });
}
