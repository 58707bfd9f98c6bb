/*
 * Forwards the tree's requests to the truss editor, the command interpreter, the active view and
 * the dialogs. Most methods look up their target at the time of the call and keep nothing
 * themselves. Where the target is a dialog that is not registered, a not-available line with its
 * name is written to the command line instead.
 */
#include "treeworkshostimpl.h"

#include "src/print/checknotedlg.h"
#include "src/graphic/3dview.h"

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "src/app/doctargets.h"
#include "src/app/ovradoc.h"
#include "src/command/commandhelper.h"
#include "src/create/clcreatemembmanager.h"
#include "src/create/sectdlg.h"
#include "src/create/workplanedlg.h"
#include "src/frame/mainframe.h"
#include "src/truss/trusseditmemb.h"
#include "src/worktree/treeworksctrl.h"

void CTreeWorksHostImpl::Install() {
  // The static object outlives this call, so the pointer given to ITreeWorksHost stays valid.
  static CTreeWorksHostImpl host;
  ITreeWorksHost::Set(&host);
  // A model read ahead at start is counted for the tree's Members branch while the window is made.
  CDBDoc::SetReadAheadHook(&CTreeWorksCtrl::CountMembersAhead);
}

BOOL CTreeWorksHostImpl::IsTrussEditMode() { return CTrussEditMemb::GetInstance()->IsEditMode() ? TRUE : FALSE; }

BOOL CTreeWorksHostImpl::ChangeTrussMaterial(const std::vector<UINT>& membs, UINT nMatlK) {
  return CTrussEditMemb::GetInstance()->ChangeMaterial(membs, nMatlK);
}

BOOL CTreeWorksHostImpl::ChangeTrussSection(const std::vector<UINT>& membs, UINT nSectK) {
  return CTrussEditMemb::GetInstance()->ChangeSection(membs, nSectK);
}

double CTreeWorksHostImpl::GetUserWallUnitWeight() {
  return CCLCreateMembManager::GetInstance()->GetStatePtr()->dUnitWeight;
}

void CTreeWorksHostImpl::RunKeyword(const std::string& keyword) {
  if (CCommandHelper* p = CCommandHelper::GetInstance()) p->OnCommandLineInput(keyword, 0);
}

void CTreeWorksHostImpl::ToggleSlabLoadLabels() {
  // The cast gives null without a document or for one of another class, and the request is then
  // dropped.
  if (auto* pDoc = dynamic_cast<COvraDoc*>(CDBDoc::m_pDBDoc)) pDoc->OnLabelSlabLoad();
}

void CTreeWorksHostImpl::OpenRecordDialog(const std::string& cls, UINT nKey, int nMembType) {
  // The forms of the modelling records edit the record under the key.
  if (cls == "CCMSectFounDlg" || cls == "CModelPropThikDlg" || cls == "CModelPropMatlDlg") {
    RunModelPropDialogForKey(cls, nKey, nMembType);
    return;
  }
  // Another subsystem's dialog by its class name; a missing one writes the not-available line.
  if (!FindModalDialog(cls)) {
    CCommandHelper::GetInstance()->WriteNotAvailable(cls);
    return;
  }
  ModalRequest req;
  req.kind = cls;
  // The parameters travel as text: key 12 and member type 3 arrive as "12" and "3".
  req.params = {{"key", std::to_string(nKey)}, {"membType", std::to_string(nMembType)}};
  RunModal(req);
}

void CTreeWorksHostImpl::ShowDlgBarMode(int nMode, UINT /*nKey*/) {
  if (const CDlgBarModeRegistry::Fn* fn = CDocTargets::Get().dlgBarModes.Find(nMode)) {
    (*fn)(T_DLGBAR_PARAM{});
    return;
  }
  // A mode without a registered function is named by its number: mode 7 writes "DlgBarMode 7".
  CCommandHelper::GetInstance()->WriteNotAvailable("DlgBarMode " + std::to_string(nMode));
}

// The leading "::" picks the free function; without it the method would call itself without end.
// CreateCheckNote needs it for the same reason.
void CTreeWorksHostImpl::EditCheckNote(UINT nKey) { ::EditCheckNote(nKey); }

void CTreeWorksHostImpl::FocusCommandLine() {
  if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) pFrame->FocusCommandLine();
}

BOOL CTreeWorksHostImpl::IsSectionInputPending() {
  CCommandHelper* p = CCommandHelper::GetInstance();
  return p ? p->IsSectionInputPending() : FALSE;
}

void CTreeWorksHostImpl::SubmitInput(const std::string& text) {
  if (CCommandHelper* p = CCommandHelper::GetInstance()) p->SubmitInput(text);
}

BOOL CTreeWorksHostImpl::AskWorkPlane(int nX, int nY, double& dEccentricity, double& dLevel) {
  CMainWorkPlaneDlg dlg;
  dlg.SetPosition(nX, nY);
  if (dlg.DoModal() != IDOK) return FALSE;
  // The level is read only after the eccentricity has been accepted, so a FALSE answer may leave
  // dEccentricity already changed. Callers may use the two values only on TRUE.
  return dlg.GetEccentricity(dEccentricity) && dlg.GetLevel(dLevel) ? TRUE : FALSE;
}

// The active temporary 3-D view shows only the numbers switched: every other label goes.
BOOL CTreeWorksHostImpl::ToggleTemp3DViewNumbers(BOOL bMembers) {
  C3DView* pView = C3DView::GetActive();
  if (!pView) return FALSE;
  T_3DVIEW_DISP_OPTION& opt = pView->GetDispOption();
  // A pointer to the member lets one path serve both switches: member labels or point numbers.
  int T_3DVIEW_DISP_OPTION::*field = bMembers ? &T_3DVIEW_DISP_OPTION::bMembLabel1 : &T_3DVIEW_DISP_OPTION::bPointNo;
  // Read before ClearLabels, which clears this switch as well; read afterwards it would always be
  // 0 and the numbers could never be turned off. With 1 before, all labels end up off; with 0,
  // only this one is on.
  const int nWas = opt.*field;
  opt.ClearLabels();
  opt.*field = nWas ? 0 : 1;
  pView->Repaint();
  return TRUE;
}

void CTreeWorksHostImpl::CreateCheckNote() { ::CreateCheckNote(); }

void CTreeWorksHostImpl::ShowTracingMove(UINT /*nTrlnK*/, int /*nX*/, int /*nY*/) {
  CCommandHelper::GetInstance()->WriteNotAvailable("CMainTracingMoveDlg");
}

void CTreeWorksHostImpl::ShowReferenceDB() {
  const COwnDialogRegistry::Fn* fn = CDocTargets::Get().ownDialogs.Find("CRefDBMainDlg");
  if (!fn) {
    CCommandHelper::GetInstance()->WriteNotAvailable("CRefDBMainDlg");
    return;
  }
  T_OWN_DLG_CALL call;
  // The function registered for this dialog returns 0 without opening it for any operation other
  // than DoModal.
  call.op = EOwnDlgOp::DoModal;
  call.pDoc = CDBDoc::m_pDBDoc;
  (*fn)(call);
}

void CTreeWorksHostImpl::OpenCreateMembDlg(int /*nMembType*/) {
  CCommandHelper::GetInstance()->WriteNotAvailable("CCreateMembDlg2");
}
