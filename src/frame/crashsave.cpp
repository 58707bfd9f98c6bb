#include "crashsave.h"

#include <signal.h>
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

bool WriteRestoreCopy(CDBDoc& doc, const std::string& path) {
  try {
    return doc.SaveCopy(path) == EModelFileStatus::Ok;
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

std::string CCrashSave::GetDocumentsFolder() {
  auto isFolder = [](const char* psz) {
    std::error_code ec;
    return psz && *psz && fs::is_directory(psz, ec);
  };
  if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); isFolder(docs)) return docs;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  const std::string homeDocs = (fs::path(home) / "Documents").string();
  if (isFolder(homeDocs.c_str())) return homeDocs;
  if (isFolder(home)) return home;
  return {};
}

std::string CCrashSave::GetRestorePath(const CDBDoc& doc) {
  const std::string suffix = GetRestoreSuffix();
  const std::string& model = doc.GetPathName();
  if (!model.empty() && fs::path(model).has_filename()) {
    // The suffix is no extension of its own: take the extension off, then add the suffix.
    return CDBLib::MakeFileNameWithNewExt(model, "") + suffix;
  }
  std::string folder = GetDocumentsFolder();
  if (folder.empty()) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec) folder = cwd.string();
  }
  if (folder.empty()) return {};
  return (fs::path(folder) / suffix).string();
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
