#include "crashsave.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// The guard: one restore save at a time.

std::atomic<bool> g_bSaving{false};

class CRestoreGuard {
 public:
  CRestoreGuard() {
    bool expected = false;
    m_bOwns = g_bSaving.compare_exchange_strong(expected, true);
  }
  ~CRestoreGuard() {
    if (m_bOwns) g_bSaving.store(false);
  }
  CRestoreGuard(const CRestoreGuard&) = delete;
  CRestoreGuard& operator=(const CRestoreGuard&) = delete;
  bool Owns() const { return m_bOwns; }

 private:
  bool m_bOwns = false;
};

// ---------------------------------------------------------------------------------------------
// Model changes: every committed, undone or redone step is broadcast with code 3.

class CChangeCounter : public CDBUpdateConnector {
 public:
  void OnUpdate(CView*, long lHint, CObject*) override {
    if (lHint == UPDATE_RECORDS_COMMITTED) ++m_nCount;
  }
  std::uint64_t Count() const { return m_nCount; }

 private:
  std::uint64_t m_nCount = 0;
};

CChangeCounter& Changes() {
  static CChangeCounter counter;
  return counter;
}

// What the last successful periodic save wrote, and the path whose failure was shown.
struct T_PERIODIC_STATE {
  bool bValid = false;
  const CDBDoc* pDoc = nullptr;
  std::uint64_t nChanges = 0;
  std::string strPath;
  std::string strFailureShown;
};

T_PERIODIC_STATE& Periodic() {
  static T_PERIODIC_STATE state;
  return state;
}

// ---------------------------------------------------------------------------------------------
// The copies of models without a file: "untitled-<pid>_restore.tvlq" in the state folder, and
// the lock "untitled-<pid>.lock" that the process holds from its first copy on.

constexpr const char* kUntitledPrefix = "untitled-";
constexpr const char* kLockExt = ".lock";

std::string UntitledName(long nPid, const std::string& tail) { return kUntitledPrefix + std::to_string(nPid) + tail; }

// The process id of an untitled copy's name, or -1 for any other name.
long PidOfUntitledCopy(const std::string& name) {
  const std::string prefix = kUntitledPrefix;
  const std::string suffix = CCrashSave::GetRestoreSuffix();
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return -1;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(digits);
}

// The lock this process holds; -1 until its first untitled copy.
int g_lockFd = -1;
std::string g_lockPath;

// Takes this process's lock in folder (made when missing, for the user alone).
bool HoldOwnLock(const fs::path& folder) {
  const fs::path lock = folder / UntitledName(static_cast<long>(getpid()), kLockExt);
  if (g_lockFd >= 0 && g_lockPath == lock.string()) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return false;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  if (g_lockFd >= 0) ::close(g_lockFd);
  g_lockFd = fd;
  g_lockPath = lock.string();
  return true;
}

// True when a running program holds the lock of pid's copy in folder.
bool IsLockHeld(const fs::path& folder, long nPid) {
  const fs::path lock = folder / UntitledName(nPid, kLockExt);
  const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const bool bHeld = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return bHeld;
}

bool IsUntitledCopy(const std::string& path) {
  return PidOfUntitledCopy(fs::path(path).filename().string()) == static_cast<long>(getpid());
}

// Without the preview picture when the display is gone: drawing it may need the display.
bool WriteRestoreCopy(CDBDoc& doc, const std::string& path, bool bWithPreview = true) {
  try {
    // The folder of an untitled copy is made on the first one, and the copy is locked as ours.
    if (IsUntitledCopy(path) && !HoldOwnLock(fs::path(path).parent_path())) return false;
    return doc.SaveCopy(path, bWithPreview) == EModelFileStatus::Ok;
  } catch (...) {
    return false;
  }
}

void ShowRestoreMessage(const char* key, const std::string& path, UINT type) {
  // Catalogue texts are never printf formats.
  AfxMessageBox(DBFormatMessage(CMsgDll::pfuncLoadStr(key), path), type);
}

bool IsStepOpen(CDBDoc& doc) {
  CMDBCtrl* mdb = doc.GetMDBCtrl();
  return mdb->GetDB()->IsCmdOpen() || mdb->GetDBPost()->IsCmdOpen();
}

// ---------------------------------------------------------------------------------------------
// Handlers.

std::atomic<std::thread::id> g_uiThread{};
std::atomic<std::terminate_handler> g_prevTerminate{nullptr};
std::atomic<bool> g_bInstalled{false};
std::once_flag g_installOnce;

struct T_FATAL_SIGNAL {
  int nSignal;
  const char* pszLine;
  struct sigaction old;
};

T_FATAL_SIGNAL g_signals[] = {
    {SIGSEGV, "calyra: fatal signal SIGSEGV, the program ends\n", {}},
    {SIGBUS, "calyra: fatal signal SIGBUS, the program ends\n", {}},
    {SIGILL, "calyra: fatal signal SIGILL, the program ends\n", {}},
    {SIGFPE, "calyra: fatal signal SIGFPE, the program ends\n", {}},
    {SIGABRT, "calyra: fatal signal SIGABRT, the program ends\n", {}},
};

void WriteStderr(const char* psz) {
  size_t n = 0;
  while (psz[n]) ++n;
  while (n > 0) {
    const ssize_t w = write(STDERR_FILENO, psz, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    psz += w;
    n -= static_cast<size_t>(w);
  }
}

// Only async-signal-safe calls here: say which signal it was, put the earlier action back
// (the default one when the signal was ignored) and raise the signal again.
extern "C" void OnFatalSignal(int nSignal) {
  const int savedErrno = errno;
  for (T_FATAL_SIGNAL& s : g_signals) {
    if (s.nSignal != nSignal) continue;
    WriteStderr(s.pszLine);
    struct sigaction back = s.old;
    if (!(back.sa_flags & SA_SIGINFO) && back.sa_handler == SIG_IGN) back.sa_handler = SIG_DFL;
    sigaction(nSignal, &back, nullptr);
    break;
  }
  raise(nSignal);
  errno = savedErrno;
}

void InstallOnce() {
  g_uiThread.store(std::this_thread::get_id());
  Changes();
  for (T_FATAL_SIGNAL& s : g_signals) {
    struct sigaction sa = {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    // Back to the default on entry, and not blocked while the handler raises it again.
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(s.nSignal, &sa, &s.old);
  }
  g_prevTerminate.store(std::set_terminate(SaveRestoreFileOnCrash));
  g_bInstalled.store(true);
}

}  // namespace

void CCrashSave::Install() { std::call_once(g_installOnce, InstallOnce); }

bool CCrashSave::IsInstalled() { return g_bInstalled.load(); }

bool CCrashSave::IsSaving() { return g_bSaving.load(); }

std::string CCrashSave::GetRestoreSuffix() { return FormatC("_%s%s", "restore", ".tvlq"); }

std::string CCrashSave::GetStateFolder() {
  // A relative XDG_STATE_HOME is not valid and is passed over.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return (fs::path(state) / "calyra").string();
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return (fs::path(home) / ".local" / "state" / "calyra").string();
}

std::string CCrashSave::GetRestorePath(const CDBDoc& doc) {
  const std::string suffix = GetRestoreSuffix();
  const std::string& model = doc.GetPathName();
  if (!model.empty() && fs::path(model).has_filename()) {
    // The suffix is no extension of its own: take the extension off, then add the suffix.
    return CDBLib::MakeFileNameWithNewExt(model, "") + suffix;
  }
  const std::string folder = GetStateFolder();
  if (folder.empty()) return {};
  return (fs::path(folder) / UntitledName(static_cast<long>(getpid()), suffix)).string();
}

bool CCrashSave::SaveRestoreFile(std::string* pathOut) {
  if (pathOut) pathOut->clear();
  CRestoreGuard guard;
  if (!guard.Owns()) return false;
  CDBDoc* doc = CDBDoc::m_pDBDoc;
  if (!doc) return false;
  const std::string path = GetRestorePath(*doc);
  if (path.empty()) return false;
  if (pathOut) *pathOut = path;
  const bool bSaved = WriteRestoreCopy(*doc, path);
  // The message is shown while the guard is held: a failure while it is up saves nothing more.
  if (bSaved)
    ShowRestoreMessage("IDS_MAIN_SAVE_RESTORE_FILE_BECAUSE_ERROR_s", path, MB_OK);
  else
    ShowRestoreMessage("IDS_MAIN_SAVE_RESTORE_FILE_FAILED_s", path, MB_OK | MB_ICONERROR);
  return bSaved;
}

void CCrashSave::OnRestoreTimer() {
  const std::uint64_t nChanges = Changes().Count();
  CDBDoc* doc = CDBDoc::m_pDBDoc;
  if (!doc || !doc->IsModified() || IsStepOpen(*doc)) return;
  const std::string path = GetRestorePath(*doc);
  if (path.empty()) return;
  T_PERIODIC_STATE& st = Periodic();
  if (st.bValid && st.pDoc == doc && st.nChanges == nChanges && st.strPath == path) return;
  {
    CRestoreGuard guard;
    if (!guard.Owns()) return;
    if (WriteRestoreCopy(*doc, path)) {
      st.bValid = true;
      st.pDoc = doc;
      st.nChanges = nChanges;
      st.strPath = path;
      st.strFailureShown.clear();
      return;
    }
  }
  // Shown without the guard, so that a crash while the message is up still gets its save.
  if (st.strFailureShown == path) return;
  st.strFailureShown = path;
  ShowRestoreMessage("IDS_MAIN_SAVE_RESTORE_FILE_FAILED_s", path, MB_OK | MB_ICONERROR);
}

bool CCrashSave::SaveRestoreFileOnLostDisplay() {
  CRestoreGuard guard;
  if (!guard.Owns()) return false;
  CDBDoc* doc = CDBDoc::m_pDBDoc;
  if (!doc || !doc->IsModified()) return false;
  const std::string path = GetRestorePath(*doc);
  if (path.empty()) {
    WriteStderr("calyra: the display was lost; the unsaved model has no place for a restore copy\n");
    return false;
  }
  const bool bSaved = WriteRestoreCopy(*doc, path, false);
  const std::string line = bSaved
                               ? "calyra: the display was lost; the unsaved model was written to " + path + "\n"
                               : "calyra: the display was lost; the restore copy " + path + " could not be written\n";
  WriteStderr(line.c_str());
  return bSaved;
}

void CCrashSave::RemoveOwnRestoreFile() {
  if (g_lockFd < 0) return;
  const fs::path lock = g_lockPath;
  std::error_code ec;
  fs::remove(lock.parent_path() / UntitledName(static_cast<long>(getpid()), GetRestoreSuffix()), ec);
  fs::remove(lock, ec);
  ::close(g_lockFd);
  g_lockFd = -1;
  g_lockPath.clear();
}

std::string CCrashSave::FindLeftoverRestoreFile() {
  const std::string folder = GetStateFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
  std::string newest;
  fs::file_time_type newestTime{};
  for (const fs::directory_entry& e : it) {
    const long nPid = PidOfUntitledCopy(e.path().filename().string());
    if (nPid < 0 || nPid == static_cast<long>(getpid())) continue;
    std::error_code ecEntry;
    if (!e.is_regular_file(ecEntry) || IsLockHeld(folder, nPid)) continue;
    const fs::file_time_type t = e.last_write_time(ecEntry);
    if (ecEntry) continue;
    if (newest.empty() || t > newestTime) {
      newest = e.path().string();
      newestTime = t;
    }
  }
  return newest;
}

std::string CCrashSave::ClaimLeftoverRestoreFile(const std::string& leftover) {
  const fs::path from = leftover;
  const long nPid = PidOfUntitledCopy(from.filename().string());
  if (nPid < 0) return {};
  const fs::path folder = from.parent_path();
  // The leftover's lock is held while it moves: of two programs that start together, one
  // takes it.
  const fs::path deadLock = folder / UntitledName(nPid, kLockExt);
  const int fd = ::open(deadLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return {};
  std::string claimed;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && HoldOwnLock(folder)) {
    const fs::path to = folder / UntitledName(static_cast<long>(getpid()), GetRestoreSuffix());
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) claimed = to.string();
    // Taken now, or by another program before: the lock goes either way.
    if (!ec || !fs::exists(from, ec)) fs::remove(deadLock, ec);
  }
  ::close(fd);
  return claimed;
}

void SaveRestoreFileOnCrash() {
  if (std::this_thread::get_id() == g_uiThread.load()) {
    try {
      CCrashSave::SaveRestoreFile(nullptr);
    } catch (...) {
    }
  } else {
    WriteStderr("calyra: uncaught failure outside the UI thread; no restore copy is written\n");
  }
  const std::terminate_handler prev = g_prevTerminate.load();
  if (prev && prev != &SaveRestoreFileOnCrash) prev();
  std::abort();
}
