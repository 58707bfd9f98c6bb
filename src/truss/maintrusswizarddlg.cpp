/*
 * Opens the wizard's start dialog and passes on to the space or plane dialog chosen there. A
 * dialog the manager already knows is shown again; otherwise a maker hook creates it. The hooks
 * and an optional manager live in function-local statics, so SetWindows has to run before a dialog
 * can be made or shown.
 */
#include "maintrusswizarddlg.h"

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "src/truss/trusswizardplate.h"
#include "src/truss/trusswizardtrussdlg.h"

namespace {

CMainTrussWizardDlg::T_WINDOWS& Windows() {
  static CMainTrussWizardDlg::T_WINDOWS windows;
  return windows;
}

// Returned by reference so that SetManager can write through it; null means that the document's
// manager is used.
CDlgModelessMgr*& GivenManager() {
  static CDlgModelessMgr* pMgr = nullptr;
  return pMgr;
}

// The open dialog of the id, or a new one from the maker.
void* FindOrMake(UINT nID, const std::function<void*()>& make) {
  CDlgModelessMgr* mgr = CMainTrussWizardDlg::GetManager();
  if (!mgr) return nullptr;
  void* dlg = mgr->GetDlg(nID);
  if (!dlg && make) dlg = make();
  return dlg;
}

void Show(UINT nID, void* dlg) {
  if (dlg && Windows().show) Windows().show(nID, dlg);
}

}  // namespace

void CMainTrussWizardDlg::SetWindows(T_WINDOWS windows) { Windows() = std::move(windows); }

void CMainTrussWizardDlg::SetManager(CDlgModelessMgr* pMgr) { GivenManager() = pMgr; }

CDlgModelessMgr* CMainTrussWizardDlg::GetManager() {
  if (GivenManager()) return GivenManager();
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetDlgCtrl() : nullptr;
}

void* CMainTrussWizardDlg::Open() {
  void* dlg = FindOrMake(IDD, Windows().makeStart);
  Show(IDD, dlg);
  return dlg;
}

void CMainTrussWizardDlg::OpenChoice(UINT nID, int nSpaceType) {
  CDlgModelessMgr* mgr = GetManager();
  void* dlg = mgr ? mgr->GetDlg(nID) : nullptr;
  if (!dlg && mgr) {
    // Only a new space dialog takes the kind: an open one keeps the kind it was made with.
    if (nSpaceType) CTrussWizardTrussDlg::s_nTrussType = nSpaceType;
    // The kind also selects the maker: 0 takes the plane one, 1 to 4 the space one. Makers have no
    // arguments, so the static kind above must be set before the call.
    const std::function<void*()>& make = nSpaceType ? Windows().makeSpace : Windows().makePlane;
    if (make) dlg = make();
  }
  Show(nID, dlg);
  // The start dialog closes even when no dialog was found or made; Show ignores a null one.
  OnCancel();
}

void CMainTrussWizardDlg::OnSpaceTruss(int nType) { OpenChoice(CTrussWizardTrussDlg::IDD, nType); }

void CMainTrussWizardDlg::OnPlaneTruss() { OpenChoice(CTrussWizardPlate::IDD, 0); }

void CMainTrussWizardDlg::OnCancel() {
  if (m_destroy) m_destroy();
}
