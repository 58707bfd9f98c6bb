/*
 * Carries out what the render view's commands ask of the rest of the program. Install hands the
 * views one host object and registers three dialogs with the document's dialog registry. After
 * that the views call the host, which passes each request to the command helper, the main frame,
 * the modal dialogs or the current database. The database is looked up again on each call, so a
 * change of document needs no new Install.
 */
#include "viewcmdhost.h"

#include "platform/base/modal.h"
#include "platform/base/updatebus.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "src/app/doccommandmap.h"
#include "src/app/doctargets.h"
#include "src/command/commandhelper.h"
#include "src/common/regmsgs.h"
#include "src/create/predesigndlg.h"
#include "src/graphic/kvdrawoptdlg.h"
#include "src/graphic/kvwview.h"
#include "src/graphic/viewpreview.h"
#include "src/reports/structseisreportinfodlg.h"

namespace {

// Null when no document is open; GetStories and GetStoryObjects test for that before they read a
// table.
DB_CDataBase* CurrentDB() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  return pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
}

}  // namespace

void CViewCmdHostImpl::Install() {
  // The views keep a pointer to this object, so it is static and outlives the call.
  static CViewCmdHostImpl host;
  GKVWView::SetCmdHost(&host);
  CDocTargets::Get().ownDialogs.Register("CKVDrawOptDlg", [](const T_OWN_DLG_CALL& call) -> int {
    if (call.op != EOwnDlgOp::DoModal) return 0;
    CKVDrawOptDlg dlg;
    return dlg.DoModal();
  });
  // The seismic capacity report's output options, after the check of the seismic data.
  CDocTargets::Get().ownDialogs.Register("CStructSeisReportInfoDlg", [](const T_OWN_DLG_CALL& call) -> int {
    // A call without a document falls back to the current one; if there is none either, the check
    // answers 0.
    CDBDoc* pDoc = call.pDoc ? call.pDoc : CDBDoc::m_pDBDoc;
    switch (call.op) {
      case EOwnDlgOp::Check:
        return pDoc && CStructSeisReportInfoDlg::CheckSeismicData(pDoc->GetMDBCtrl()->GetDB()) ? 1 : 0;
      case EOwnDlgOp::DoModal: {
        CStructSeisReportInfoDlg dlg;
        return dlg.DoModal();
      }
      default:
        return 0;
    }
  });
  // The preliminary design dialog of the document's command.
  CDocTargets::Get().ownDialogs.Register("CPreDesignDlg", [](const T_OWN_DLG_CALL& call) -> int {
    if (call.op != EOwnDlgOp::DoModal) return 0;
    CPreDesignDlg dlg;
    return dlg.DoModal();
  });
}

// The leading :: picks the free function; without it the method would call itself without end.
BOOL CViewCmdHostImpl::IsCmdAllowedInTrussEdit(UINT nID) { return ::IsCmdAllowedInTrussEdit(nID); }

void CViewCmdHostImpl::EndCommandCancel() {
  if (CCommandHelper* p = CCommandHelper::GetInstance()) p->EndCommand(TRUE, FALSE);
}

void CViewCmdHostImpl::RunKeyword(const std::string& keyword) {
  if (CCommandHelper* p = CCommandHelper::GetInstance()) p->OnCommandLineInput(keyword, 0);
}

void CViewCmdHostImpl::ShowMessage(const std::string& text) { AfxMessageBox(text, MB_OK); }

void CViewCmdHostImpl::PostUpdateViewMode() {
  // Posted, not sent: the call returns before the main frame handles the message.
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->PostMessage(WM_UPDATE_VIEW_MODE, 0, 0);
}

BOOL CViewCmdHostImpl::IsDBMain() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  return pDoc && pDoc->GetMDBCtrl()->IsDBMain() ? TRUE : FALSE;
}

void CViewCmdHostImpl::NotifyUpdate(long nCode) { CNotifyCtrl::NotifyUpdate(nullptr, nCode, nullptr); }

BOOL CViewCmdHostImpl::OpenDialog(const std::string& cls, bool bModeless, int nMode) {
  // FALSE means that no dialog is registered under this name. Once it is found the answer is TRUE,
  // whatever the user does in the dialog.
  if (!FindModalDialog(cls)) return FALSE;
  ModalRequest req;
  req.kind = cls;
  // Parameters travel as text, so mode 2 becomes "2". The position is the one GKVWView keeps for
  // its tools dialog.
  req.params = {{"mode", std::to_string(nMode)},
                {"x", std::to_string(GKVWView::s_nToolsDlgX)},
                {"y", std::to_string(GKVWView::s_nToolsDlgY)}};
  // The key is present only for a modeless request; a modal one leaves it out.
  if (bModeless) req.params.emplace("modeless", "1");
  RunModal(req);
  return TRUE;
}

void CViewCmdHostImpl::WriteNotAvailable(UINT nID) { WriteDocCommandNotAvailable(nID); }

BOOL CViewCmdHostImpl::AskImagePath(std::string& path) {
  return AskPngSavePath(path) ? TRUE : FALSE;
}

BOOL CViewCmdHostImpl::WriteIsoImage(IRenderViewOps& view, const std::string& path) {
  auto* pView = dynamic_cast<GKVWView*>(&view);
  if (!pView) return FALSE;
  const T3DG_VIEW_PARAM& cam = pView->GetScene().GetCamera();
  // Each side falls back on its own: a camera of 0 by 600 gives an image kPreviewWidth wide and
  // 600 high.
  const int w = cam.width > 0 ? cam.width : kPreviewWidth;
  const int h = cam.height > 0 ? cam.height : kPreviewHeight;
  // The current painter is read by swapping in null, so it must be put back at once, before the
  // test for an empty one can return.
  PngPainter painter = SetPngPainter(nullptr);
  SetPngPainter(painter);
  if (!painter) return FALSE;
  const std::vector<unsigned char> png = painter(w, h, [pView](ICanvas& dc) { pView->RenderIsoImage(dc); });
  // An empty image counts as failure and leaves the file unwritten.
  return !png.empty() && WriteFileBytes(path, png) ? TRUE : FALSE;
}

BOOL CViewCmdHostImpl::GetStories(UINT& nCur, UINT& nLower) {
  DB_CDataBase* pDB = CurrentDB();
  if (!pDB) return FALSE;
  const CClassStor* pStor = pDB->GetClassStor();
  nCur = pStor->GetCurStor();
  // Key 0 stands for no story. Without a current story both values are 0 and the result is FALSE;
  // without a database neither is touched.
  nLower = nCur ? pStor->GetLowerStory(nCur) : 0;
  return nCur ? TRUE : FALSE;
}

void CViewCmdHostImpl::GetStoryObjects(UINT nStory, std::vector<UINT>& ponts, std::vector<UINT>& membs) {
  // Cleared before the early return, so without a database or with story 0 the caller gets two
  // empty lists, not old ones.
  ponts.clear();
  membs.clear();
  DB_CDataBase* pDB = CurrentDB();
  if (!pDB || !nStory) return;
  std::vector<UINT> keys;
  const CClassPont* pPont = pDB->GetClassPont();
  pPont->GetKeyList(keys);
  for (UINT nKey : keys)
    if (const T_PONT_D* p = pPont->Find(nKey); p && p->nStorK == nStory) ponts.push_back(nKey);
  const CClassMemb* pMemb = pDB->GetClassMemb();
  pMemb->GetKeyList(keys);
  for (UINT nKey : keys)
    if (const T_MEMB_D* m = pMemb->Find(nKey); m && m->nStorK == nStory) membs.push_back(nKey);
}
