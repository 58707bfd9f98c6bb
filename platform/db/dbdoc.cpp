#include "dbdoc.h"

#include <sys/stat.h>

#include <future>
#include <memory>
#include <new>

#include "checkerctrl.h"
#include "classmemb.h"
#include "classpont.h"
#include "unitctrl.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/testenv.h"

const CRuntimeClass CDBDoc::classCDBDoc{"CDBDoc", RUNTIME_CLASS(CDocBase), nullptr};

CDBDoc* CDBDoc::m_pDBDoc = nullptr;

namespace {
// How many new models this process made.
unsigned g_nNewModels = 0;

CModelFile::TrailerHook& TrailerHookRef() {
  static CModelFile::TrailerHook hook;
  return hook;
}

CDBDoc::AfterReadHook& AfterReadHookRef() {
  static CDBDoc::AfterReadHook hook;
  return hook;
}

CDBDoc::ReadAheadHook& ReadAheadHookRef() {
  static CDBDoc::ReadAheadHook hook;
  return hook;
}

void ShowFileMessage(EModelFileStatus status, const std::string& path) {
  // "The open model stays as it was" only while there is one.
  const char* key = status == EModelFileStatus::Damaged && !CDBDoc::m_pDBDoc ? "IDS_DB_FILE_DAMAGED_NONE_OPEN_s"
                                                                             : CModelFile::GetMessageKey(status);
  AfxMessageBox(DBFormatMessage(CMsgDll::pfuncLoadStr(key), path), MB_OK | MB_ICONERROR);
}

// What tells one file from another, or a file from itself after a write.
struct T_FILE_IDENTITY {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  bool operator==(const T_FILE_IDENTITY& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

bool IdentityOf(const std::string& path, T_FILE_IDENTITY& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  return true;
}

// The model a check read for the open that follows it.
struct T_CHECKED_MODEL {
  std::string path;
  T_FILE_IDENTITY id;
  std::unique_ptr<DB_CDataBase> db;
  std::unique_ptr<DB_CDataBase> dbPost;
};

std::unique_ptr<T_CHECKED_MODEL>& CheckedModel() {
  static std::unique_ptr<T_CHECKED_MODEL> model;
  return model;
}

// The databases for reading a file into, made on the calling thread (their making registers the
// tables, which the program's threads share).
std::unique_ptr<T_CHECKED_MODEL> MakeCheckedModel(const std::string& path) {
  auto checked = std::make_unique<T_CHECKED_MODEL>();
  checked->path = path;
  checked->db = std::make_unique<DB_CDataBase>(DBKIND_MODEL);
  checked->dbPost = std::make_unique<DB_CDataBase>(DBKIND_POST);
  return checked;
}

// Reads the file into the databases. The identity is taken before the read: a file written
// meanwhile does not pass for the one read.
EModelFileStatus ReadCheckedModel(T_CHECKED_MODEL& checked) {
  if (!IdentityOf(checked.path, checked.id)) return EModelFileStatus::CannotOpen;
  try {
    return CModelFile::Read(checked.path, *checked.db, *checked.dbPost);
  } catch (const std::bad_alloc&) {
    return EModelFileStatus::Damaged;
  }
}

// A file read on a worker thread while the program does other work, for the check of the same
// file to take up.
struct T_READ_AHEAD {
  std::unique_ptr<T_CHECKED_MODEL> checked;  // filled by the worker until the status is ready
  std::future<EModelFileStatus> status;      // declared last: waited for before the model goes
};

std::unique_ptr<T_READ_AHEAD>& ReadAhead() {
  static std::unique_ptr<T_READ_AHEAD> ahead;
  return ahead;
}

// The read ahead, finished; null when none was started.
std::unique_ptr<T_READ_AHEAD> TakeReadAhead() {
  std::unique_ptr<T_READ_AHEAD> ahead = std::move(ReadAhead());
  if (ahead) ahead->status.wait();
  return ahead;
}

// Reads the file into two empty databases, or takes the model a check kept of the same file
// unchanged since.
EModelFileStatus ReadOrTakeChecked(const std::string& path, DB_CDataBase& db, DB_CDataBase& dbPost) {
  std::unique_ptr<T_CHECKED_MODEL> checked = std::move(CheckedModel());
  T_FILE_IDENTITY id;
  if (checked && checked->path == path && IdentityOf(path, id) && id == checked->id) {
    db.SwapContents(*checked->db);
    dbPost.SwapContents(*checked->dbPost);
    return EModelFileStatus::Ok;
  }
  checked.reset();
  return CModelFile::Read(path, db, dbPost);
}
}  // namespace

std::string DBFormatMessage(const std::string& text, const std::string& arg) { return SubstituteMsgArgs(text, {arg}); }

CDBDoc::CDBDoc() {
  m_mdb.SetDocument(this);
  m_postCtrl.SetDBPost(m_mdb.GetDBPost());
}

CDBDoc::~CDBDoc() {
  m_runCtrl.CancelAndDiscard();
  CCheckerCtrl::Release(this);
  if (m_pDBDoc == this) m_pDBDoc = nullptr;
}

BOOL CDBDoc::SetModePre() {
  SetMode(MODE_PRE);
  m_bPost3D = false;
  m_bTracer = false;
  m_bPostSlabDetail = false;
  UpdateAllViews(nullptr, UPDATE_MODELLING_MODE);
  return TRUE;
}

BOOL CDBDoc::SetModePost() {
  if (!m_postCtrl.IsPostEnable()) return FALSE;
  SetMode(MODE_POST);
  m_bPost3D = true;
  if (m_runCtrl.IsResultStale()) GMsgOutNF(CMsgDll::pfuncLoadStr("IDS_RUN_STALE_RESULTS"));
  UpdateAllViews(nullptr, UPDATE_RESULT_MODE);
  return TRUE;
}

BOOL CDBDoc::SetMode(int nMode) {
  if (nMode != MODE_PRE && nMode != MODE_POST) return FALSE;
  m_nMode = nMode;
  m_mdb.SetCurrentDB(nMode == MODE_PRE ? m_mdb.GetDB() : m_mdb.GetDBPost());
  return TRUE;
}

void CDBDoc::UpdateAllViews(CView* pSender, long lHint, CObject* pHint) {
  // A commit, undo or redo: the model may have changed.
  if (lHint == UPDATE_RECORDS_COMMITTED) m_runCtrl.GetDigest().Invalidate();
  CDocument::UpdateAllViews(pSender, lHint, pHint);
  CNotifyCtrl::NotifyUpdate(pSender, lHint, pHint);
}

void CDBDoc::DeleteContents() {
  m_runCtrl.CancelAndDiscard();
  m_mdb.GetDB()->ClearContents();
  m_mdb.GetDBPost()->ClearContents();
  m_mdb.GetDB()->GetViewCtrl()->Clear();
  m_postCtrl.ClearSelection();
  m_bExcuted = false;
  m_bPost3D = false;
  m_bTracer = false;
  m_nCheckerTable = 0;
  CCheckerCtrl::ResetOf(this);
  SetMode(MODE_PRE);
  m_runCtrl.GetDigest().Invalidate();
}

BOOL CDBDoc::OnNewDocument() {
  if (!CDocBase::OnNewDocument()) return FALSE;
  m_mdb.GetDB()->InitNewModel();
  CUnitCtrl::SetDocSettings(m_mdb.GetDB()->GetDocSettings());
  m_pDBDoc = this;
  ++g_nNewModels;
  return TRUE;
}

bool CDBDoc::MadeNewModelByFileNew(CWnd* pMainWnd) {
  if (!pMainWnd) return false;
  const unsigned nBefore = g_nNewModels;
  pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  return g_nNewModels != nBefore && m_pDBDoc;
}

void CDBDoc::SetDocSettings(const T_DOC_SETTINGS& settings) {
  if (!settings.IsValid()) return;
  m_mdb.GetDB()->SetDocSettings(settings);
  CUnitCtrl::SetDocSettings(settings);
  SetModifiedFlag(true);
}

BOOL CDBDoc::OnOpenDocument(const std::string& path) {
  DB_CDataBase db(DBKIND_MODEL);
  DB_CDataBase dbPost(DBKIND_POST);
  const EModelFileStatus status = ReadOrTakeChecked(path, db, dbPost);
  if (status != EModelFileStatus::Ok) {
    ShowFileMessage(status, path);
    return FALSE;
  }
  DeleteContents();
  m_mdb.GetDB()->SwapContents(db);
  m_mdb.GetDBPost()->SwapContents(dbPost);
  m_runCtrl.GetDigest().Invalidate();
  CUnitCtrl::SetDocSettings(m_mdb.GetDB()->GetDocSettings());
  SetModifiedFlag(false);
  m_pDBDoc = this;
  if (const AfterReadHook& hook = AfterReadHookRef()) {
    try {
      hook(path);
    } catch (...) {
    }
  }
  return TRUE;
}

BOOL CDBDoc::CheckModelFile(const std::string& path, bool bKeepModel) {
  std::unique_ptr<T_READ_AHEAD> ahead = TakeReadAhead();
  ForgetCheckedModel();
  EModelFileStatus status;
  if (!bKeepModel) {
    status = CModelFile::Check(path);
  } else {
    std::unique_ptr<T_CHECKED_MODEL> checked;
    if (ahead && ahead->checked->path == path) {
      status = ahead->status.get();
      checked = std::move(ahead->checked);
    } else {
      try {
        checked = MakeCheckedModel(path);
        status = ReadCheckedModel(*checked);
      } catch (const std::bad_alloc&) {
        status = EModelFileStatus::Damaged;
      }
    }
    if (status == EModelFileStatus::Ok) CheckedModel() = std::move(checked);
  }
  if (status == EModelFileStatus::Ok) return TRUE;
  ShowFileMessage(status, path);
  return FALSE;
}

void CDBDoc::ReadModelFileAhead(const std::string& path) {
  ForgetCheckedModel();
  try {
    auto ahead = std::make_unique<T_READ_AHEAD>();
    ahead->checked = MakeCheckedModel(path);
    T_CHECKED_MODEL* checked = ahead->checked.get();
    ahead->status = std::async(std::launch::async, [checked, hook = ReadAheadHookRef()] {
      const EModelFileStatus status = ReadCheckedModel(*checked);
      // The story indices that the first views of the model ask for, built while the main
      // thread is still busy (they go along with the records into the document), and beside
      // them the hook's work, which only reads the records as the indices do.
      if (status == EModelFileStatus::Ok) {
        const auto runHook = [&hook, checked] {
          try {
            hook(*checked->db);
          } catch (...) {
          }
        };
        std::future<void> hooked;
        if (hook) {
          try {
            hooked = std::async(std::launch::async, runHook);
          } catch (const std::exception&) {
            runHook();
          }
        }
        if (const CClassPont* pPont = checked->db->GetClassPont()) pPont->PrepareStoryIndex();
        if (const CClassMemb* pMemb = checked->db->GetClassMemb()) pMemb->PrepareStoryIndex();
        if (hooked.valid()) hooked.wait();
      }
      return status;
    });
    ReadAhead() = std::move(ahead);
  } catch (const std::exception&) {
    // No memory or no thread for it: the check reads the file then.
  }
}

bool CDBDoc::IsReadingModelAhead() { return ReadAhead() != nullptr; }

void CDBDoc::ForgetCheckedModel() {
  TakeReadAhead();
  CheckedModel().reset();
}

EModelFileStatus CDBDoc::SaveCopy(const std::string& path, bool bWithTrailer) {
  // A half-made step is never written: the step's owner commits or cancels it first.
  if (m_mdb.GetDB()->IsCmdOpen() || m_mdb.GetDBPost()->IsCmdOpen()) return EModelFileStatus::WriteFailed;
  return CModelFile::Write(path, *m_mdb.GetDB(), *m_mdb.GetDBPost(),
                           bWithTrailer ? TrailerHookRef() : CModelFile::TrailerHook());
}

BOOL CDBDoc::OnSaveDocument(const std::string& path) {
  const EModelFileStatus status = SaveCopy(path);
  if (status != EModelFileStatus::Ok) {
    ShowFileMessage(status, path);
    return FALSE;
  }
  SetModifiedFlag(false);
  return TRUE;
}

void CDBDoc::SetSaveTrailerHook(CModelFile::TrailerHook fn) { TrailerHookRef() = std::move(fn); }

const CModelFile::TrailerHook& CDBDoc::GetSaveTrailerHook() { return TrailerHookRef(); }

void CDBDoc::SetAfterReadHook(AfterReadHook fn) { AfterReadHookRef() = std::move(fn); }

void CDBDoc::SetReadAheadHook(ReadAheadHook fn) { ReadAheadHookRef() = std::move(fn); }

const CDBDoc::AfterReadHook& CDBDoc::GetAfterReadHook() { return AfterReadHookRef(); }

std::string CDBDoc::GetProgramPath() { return CProduct::GetProgramPath(); }
