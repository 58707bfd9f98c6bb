// Replacing a file without ever destroying the previous one: the new bytes go into a temporary
// file beside the target, which is synced and renamed over the target only when everything was
// written. The model file and the XML exchange files save this way (docs/model-file.md,
// "Writing").
#pragma once

#include <cstdint>
#include <filesystem>
#include <streambuf>
#include <string>
#include <vector>

// An output stream buffer over a file descriptor that reports every failed write and its cause.
class CFdStreamBuf : public std::streambuf {
 public:
  // nWritten: the bytes already in the file (where tellp starts).
  explicit CFdStreamBuf(int fd, std::uint64_t nWritten = 0);
  bool Failed() const { return m_bFailed; }
  // The system's error of the failed write (errno), 0 when none failed.
  int GetErrno() const { return m_nErrno; }

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;
  // Only tells the position (tellp): the bytes written so far.
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;

 private:
  bool FlushBuffer();

  int m_fd;
  std::vector<char> m_buf;
  std::uint64_t m_nFlushed;
  bool m_bFailed = false;
  int m_nErrno = 0;
};

class CSafeFileWriter {
 public:
  enum class EStatus {
    Ok,
    Failed,    // the cause is GetErrno()
    LinkLoop,  // the target is a chain of symbolic links that never reaches a file
  };

  explicit CSafeFileWriter(std::filesystem::path linkOrTarget);
  // A temporary file that was not committed is removed.
  ~CSafeFileWriter();
  CSafeFileWriter(const CSafeFileWriter&) = delete;
  CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

  // Follows a symbolic link (through a chain of links) to the file it ends in, which is the file
  // replaced and may not exist yet; with bRefuseUnwritable, a target that exists and is no
  // regular file this process may write is refused. Removes what killed saves of the same
  // target left beside it, then makes the temporary file there, locked until the rename, with
  // the target's permissions (or the usual ones of a new file).
  EStatus Open(bool bRefuseUnwritable = false);
  // The temporary file, open for writing at its start; -1 before Open.
  int GetFd() const { return m_fd; }
  // Syncs the temporary file, renames it over the target and syncs the folder. False (the
  // temporary file removed, the target untouched) when the sync or the rename fails.
  bool Commit();
  // Removes the temporary file and leaves the target as it was.
  void Abandon();

  // The system's cause of the last failure (errno), 0 when none is known.
  int GetErrno() const { return m_nErrno; }
  void SetErrno(int nErrno) { m_nErrno = nErrno; }
  // The file that is replaced (the links followed), known after Open.
  const std::filesystem::path& GetTarget() const { return m_target; }
  const std::filesystem::path& GetTempPath() const { return m_temp; }

  // The start of the names of the temporary files that saves of target make beside it:
  // ".calyra-", the CRC-32 of the target's file name as eight lower-case hexadecimal digits, "-".
  // Short, so that a target of the longest name the folder allows saves too.
  static std::string GetTempFilePrefix(const std::filesystem::path& target);

 private:
  std::filesystem::path m_link;
  std::filesystem::path m_target;
  std::filesystem::path m_dir;
  std::filesystem::path m_temp;
  int m_fd = -1;
  int m_nErrno = 0;
};
