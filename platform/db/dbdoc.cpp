#include "dbdoc.h"

#include "checkerctrl.h"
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

void ShowFileMessage(EModelFileStatus status, const std::string& path) {
  // "The open model stays as it was" only while there is one.
  const char* key = status == EModelFileStatus::Damaged && !CDBDoc::m_pDBDoc ? "IDS_DB_FILE_DAMAGED_NONE_OPEN_s"
                                                                             : CModelFile::GetMessageKey(status);
  AfxMessageBox(DBFormatMessage(CMsgDll::pfuncLoadStr(key), path), MB_OK | MB_ICONERROR);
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
  const EModelFileStatus status = CModelFile::Read(path, db, dbPost);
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

BOOL CDBDoc::CheckModelFile(const std::string& path) {
  const EModelFileStatus status = CModelFile::Check(path);
  if (status == EModelFileStatus::Ok) return TRUE;
  ShowFileMessage(status, path);
  return FALSE;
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

const CDBDoc::AfterReadHook& CDBDoc::GetAfterReadHook() { return AfterReadHookRef(); }

std::string CDBDoc::GetProgramPath() { return CProduct::GetProgramPath(); }
