#include "safefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

CFdStreamBuf::CFdStreamBuf(int fd, std::uint64_t nWritten) : m_fd(fd), m_buf(64 * 1024), m_nFlushed(nWritten) {
  setp(m_buf.data(), m_buf.data() + m_buf.size());
}

CFdStreamBuf::int_type CFdStreamBuf::overflow(int_type ch) {
  if (!FlushBuffer()) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int CFdStreamBuf::sync() { return FlushBuffer() ? 0 : -1; }

CFdStreamBuf::pos_type CFdStreamBuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) {
  if (off != 0 || dir != std::ios_base::cur || !(which & std::ios_base::out)) return pos_type(off_type(-1));
  return pos_type(static_cast<off_type>(m_nFlushed + static_cast<std::uint64_t>(pptr() - pbase())));
}

bool CFdStreamBuf::FlushBuffer() {
  const char* p = pbase();
  size_t left = static_cast<size_t>(pptr() - pbase());
  while (left > 0 && !m_bFailed) {
    const ssize_t n = ::write(m_fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_bFailed = true;
      m_nErrno = n < 0 ? errno : ENOSPC;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
    m_nFlushed += static_cast<std::uint64_t>(n);
  }
  setp(m_buf.data(), m_buf.data() + m_buf.size());
  return !m_bFailed;
}

namespace {

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

enum class EResolve { Ok, Failed, Loop };

// The file a save of path replaces: path itself, or what its chain of symbolic links ends in
// (which may not exist yet). A chain longer than the system follows is a loop.
EResolve ResolveLinks(const std::filesystem::path& path, std::filesystem::path& target, int& nErrno) {
  constexpr int kMaxLinks = 40;
  target = path;
  for (int i = 0;; ++i) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      // A name that does not exist yet is made; anything else cannot be saved over.
      if (errno == ENOENT) return EResolve::Ok;
      nErrno = errno;
      return errno == ELOOP ? EResolve::Loop : EResolve::Failed;
    }
    if (!S_ISLNK(st.st_mode)) return EResolve::Ok;
    if (i == kMaxLinks) return EResolve::Loop;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) {
      nErrno = n < 0 ? errno : EINVAL;
      return EResolve::Failed;
    }
    link.resize(static_cast<size_t>(n));
    const std::filesystem::path next(link);
    target = next.is_absolute() ? next : target.parent_path() / next;
    if (!target.has_filename()) {
      nErrno = EISDIR;
      return EResolve::Failed;
    }
  }
}

// Removes the temporary files of earlier saves that were killed before their rename: names of
// the save's own pattern in its folder that are plain files no running save holds.
void RemoveLeftovers(const std::filesystem::path& dir, const std::string& prefix) {
  constexpr size_t kRandomChars = 6;  // mkostemp's XXXXXX
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const int dirFd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + kRandomChars || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
      continue;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, name.c_str(), 0);
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

std::string CSafeFileWriter::GetTempFilePrefix(const std::filesystem::path& target) {
  char crc[9];
  std::snprintf(crc, sizeof(crc), "%08x", static_cast<unsigned>(Crc32(target.filename().string())));
  return std::string(".calyra-") + crc + "-";
}

CSafeFileWriter::CSafeFileWriter(std::filesystem::path linkOrTarget) : m_link(std::move(linkOrTarget)) {}

CSafeFileWriter::~CSafeFileWriter() { Abandon(); }

CSafeFileWriter::EStatus CSafeFileWriter::Open(bool bRefuseUnwritable) {
  Abandon();
  m_nErrno = 0;
  if (m_link.empty() || !m_link.has_filename()) {
    m_nErrno = EISDIR;
    return EStatus::Failed;
  }
  switch (ResolveLinks(m_link, m_target, m_nErrno)) {
    case EResolve::Ok:
      break;
    case EResolve::Loop:
      if (m_nErrno == 0) m_nErrno = ELOOP;
      return EStatus::LinkLoop;
    case EResolve::Failed:
      return EStatus::Failed;
  }
  struct stat st {};
  const bool bExists = ::stat(m_target.c_str(), &st) == 0;
  if (bRefuseUnwritable && bExists) {
    if (S_ISDIR(st.st_mode)) {
      m_nErrno = EISDIR;
      return EStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
      m_nErrno = EINVAL;
      return EStatus::Failed;
    }
    if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
      m_nErrno = errno;
      return EStatus::Failed;
    }
  }
  m_dir = m_target.parent_path();
  if (m_dir.empty()) m_dir = ".";
  const std::string prefix = GetTempFilePrefix(m_target);
  RemoveLeftovers(m_dir, prefix);

  std::string tmpl = (m_dir / (prefix + "XXXXXX")).string();
  m_fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (m_fd < 0) {
    m_nErrno = errno;
    return EStatus::Failed;
  }
  m_temp = tmpl;
  // Held until the file has its final name: a later save removes only temporary files that
  // nobody holds (a save that was killed).
  // (A folder whose file system cannot lock keeps its leftovers.)
  ::flock(m_fd, LOCK_EX | LOCK_NB);

  // The new file gets the old file's permissions, or the usual ones for a new file.
  mode_t mode;
  if (bExists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(m_fd, mode) != 0) {
    m_nErrno = errno;
    Abandon();
    return EStatus::Failed;
  }
  return EStatus::Ok;
}

bool CSafeFileWriter::Commit() {
  if (m_fd < 0) return false;
  bool ok = ::fsync(m_fd) == 0;
  if (ok) ok = ::rename(m_temp.c_str(), m_target.c_str()) == 0;
  if (!ok) {
    m_nErrno = errno;
    Abandon();
    return false;
  }
  // Closing lets go of the lock; the name is the target's by now. The data was synced, so what
  // close answers changes nothing.
  ::close(m_fd);
  m_fd = -1;
  m_temp.clear();
  // Make the rename itself durable; the file is in place whatever this answers.
  const int dfd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void CSafeFileWriter::Abandon() {
  if (m_fd < 0) return;
  // Removed before the lock goes with the close, so no other save takes it for a leftover.
  ::unlink(m_temp.c_str());
  ::close(m_fd);
  m_fd = -1;
  m_temp.clear();
}
