/*
 * Holds a package in memory as an ordered list of name and bytes, and converts it from and to zip
 * with libzip. Load fills the list, ReadXml and WriteXml reach entries through Find and Set, and
 * Save hands the result of ToZipBytes to a file writer that is committed last. No file stays open
 * between calls, so edits reach the disk only through Save.
 */
#include "ooxmlpackage.h"

#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <memory>
#include <sstream>

#include "safefile.h"

namespace {

constexpr const char* kContentTypes = "[Content_Types].xml";

// Discards instead of closing, so an early return drops the archive without writing it. The
// success path of ToZipBytes must therefore call zip_close itself and then release the pointer.
struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};

// write may take fewer bytes than asked, so the loop continues from what is done: of 10 bytes, a
// first write of 4 leaves 6 from offset 4. An interrupted call is repeated; on another failure
// errno is left for the caller.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool COoxmlPackage::Load(const std::filesystem::path& path) {
  // Cleared before anything can fail and filled only at the end from a local list, so a refused
  // file never leaves a half-read package.
  m_entries.clear();
  int err = 0;
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open(path.c_str(), ZIP_RDONLY, &err));
  if (!zip) return false;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (count < 0 || static_cast<std::size_t>(count) > kMaxEntries) return false;
  std::size_t total = 0;
  std::vector<std::pair<std::string, std::string>> entries;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
      return false;
    const std::string name = st.name;
    if (name.empty() || name.back() == '/') continue;  // a folder entry
    // Both bounds are tested before the buffer is allocated, the entry's own first, which keeps
    // the sum from overflowing. After 250 MiB, an entry of 10 MiB is refused although it is below
    // the 64 MiB limit.
    if (st.size > kMaxEntrySize || total + st.size > kMaxTotalSize) return false;
    total += st.size;
    std::string data(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(zip.get(), i, 0);
    if (!f) return false;
    const zip_int64_t n = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    if (n < 0 || static_cast<std::size_t>(n) != data.size()) return false;
    entries.emplace_back(name, std::move(data));
  }
  m_entries = std::move(entries);
  return true;
}

// The first entry of that name wins. The pointer leads into the list, so do not keep it across
// Load, Set or Remove.
const std::string* COoxmlPackage::Find(const std::string& name) const {
  for (const auto& e : m_entries)
    if (e.first == name) return &e.second;
  return nullptr;
}

void COoxmlPackage::Set(const std::string& name, std::string data) {
  for (auto& e : m_entries)
    if (e.first == name) {
      e.second = std::move(data);
      return;
    }
  m_entries.emplace_back(name, std::move(data));
}

void COoxmlPackage::Remove(const std::string& name) {
  std::erase_if(m_entries, [&](const auto& e) { return e.first == name; });
}

bool COoxmlPackage::ReadXml(const std::string& name, pugi::xml_document& doc) const {
  doc.reset();
  const std::string* data = Find(name);
  if (!data) return false;
  // parse_ws_pcdata keeps text that is only whitespace, which the default flags drop, and
  // parse_declaration keeps the XML declaration for WriteXml to write back.
  const unsigned flags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;
  return static_cast<bool>(doc.load_buffer(data->data(), data->size(), flags, pugi::encoding_utf8));
}

void COoxmlPackage::WriteXml(const std::string& name, const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  Set(name, out.str());
}

std::string COoxmlPackage::ToZipBytes() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!src) return {};
  // The archive takes over one reference when it opens; this second one keeps the buffer readable
  // after zip_close, and each later exit has to free it.
  zip_source_keep(src);
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(src, ZIP_TRUNCATE, &error));
  if (!zip) {
    // A failed open takes over no reference, so both are freed here.
    zip_source_free(src);
    zip_source_free(src);
    return {};
  }
  // The content types first, as readers of these files expect; then the others in their order.
  std::vector<const std::pair<std::string, std::string>*> order;
  for (const auto& e : m_entries)
    if (e.first == kContentTypes) order.push_back(&e);
  for (const auto& e : m_entries)
    if (e.first != kContentTypes) order.push_back(&e);
  for (const auto* e : order) {
    // The source borrows the entry's bytes without a copy, and libzip reads them during zip_close,
    // so the list must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(zip.get(), e->second.data(), e->second.size(), 0);
    if (!data) {
      zip_source_free(src);
      return {};
    }
    const zip_int64_t idx = zip_file_add(zip.get(), e->first.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      // Only a successful zip_file_add takes the source over.
      zip_source_free(data);
      zip_source_free(src);
      return {};
    }
    // A fixed time: the same package gives the same bytes.
    zip_file_set_mtime(zip.get(), static_cast<zip_uint64_t>(idx), 315532800, 0);
  }
  if (zip_close(zip.get()) != 0) {
    zip_source_free(src);
    return {};
  }
  // A successful zip_close has already freed the archive; the guard must let go or it would
  // discard it a second time.
  zip.release();
  std::string bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(src, &st) == 0 && zip_source_open(src) == 0) {
    bytes.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t n = bytes.empty() ? 0 : zip_source_read(src, bytes.data(), bytes.size());
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size()) bytes.clear();
    zip_source_close(src);
  }
  zip_source_free(src);
  return bytes;
}

bool COoxmlPackage::Save(const std::filesystem::path& path, int* pErrno) const {
  if (pErrno) *pErrno = 0;
  const std::string bytes = ToZipBytes();
  if (bytes.empty()) return false;
  CSafeFileWriter writer(path);
  if (writer.Open(true) != CSafeFileWriter::EStatus::Ok) {
    if (pErrno) *pErrno = writer.GetErrno();
    return false;
  }
  if (!WriteAll(writer.GetFd(), bytes)) {
    // Taken before Abandon, whose own system calls could overwrite errno.
    if (pErrno) *pErrno = errno;
    writer.Abandon();
    return false;
  }
  if (!writer.Commit()) {
    if (pErrno) *pErrno = writer.GetErrno();
    return false;
  }
  return true;
}
