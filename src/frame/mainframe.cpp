#include "mainframe.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/base/testenv.h"
#include "src/app/webhelpurl.h"

const CRuntimeClass CMainFrame::classCMainFrame{"CMainFrame", RUNTIME_CLASS(CMainFrameBase), nullptr};

CMainFrame::CMainFrame() = default;

CMainFrame* CMainFrame::Get() {
  CFrameWnd* p = AfxGetMainWnd();
  return (p && p->IsKindOf(RUNTIME_CLASS(CMainFrame))) ? static_cast<CMainFrame*>(p) : nullptr;
}

std::string CMainFrame::BuildTitle() {
  std::string version;
  if (CProduct::GetTestEnvValue("Hide Version") != "yes") version = FormatC(" Ver %s", "100");
  return FormatC("%s%s %s", "velor CALYRA", "", version.c_str());
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent) {
  if (!CMainFrameBase::LoadFrame(nIDResource, dwStyle, pParent)) return FALSE;
  m_strTitle = BuildTitle();
  SetWindowText(m_strTitle);
  return TRUE;
}

void CMainFrame::OnHelp() {
  // The frame itself: its resource id is its help id.
  WinHelp(HID_BASE_RESOURCE + m_nIDResource, 1);
}

void CMainFrame::WinHelp(DWORD dwData, UINT /*nCmd*/) {
  std::string url;
  if (CWebHelpURL* p = CWebHelpURL::Instance(); p && p->GetHelpURL(dwData, url)) calyra::OpenWithDesktop(url);
}

void CMainFrame::PrintMessage(int /*nReserved*/, int /*nMode*/, const std::string& /*text*/) {}

void CMainFrame::ClearMessageWnd(int /*nReserved*/) {}

BOOL CMainFrame::SetPaintPump(BOOL bOn) {
  const BOOL old = m_bPaintPump;
  m_bPaintPump = bOn;
  return old;
}

void CMainFrame::PinCommandBar() {}

void CMainFrame::RestoreCommandBar() {}

void CMainFrame::HideDockBars(BOOL /*bSaveState*/) { RecalcLayout(TRUE); }

void CMainFrame::ShowDockBars() { RecalcLayout(TRUE); }

void CMainFrame::ShowMembAttrBar(BOOL /*bShow*/, BOOL /*bForce*/) {}

void CMainFrame::PostResetSelectMode() { PostMessage(WM_COMMAND, ID_VIEW_RESET_SELECT_MODE, 0); }

BOOL CMainFrame::IsViewModeCommandOn(UINT /*nID*/) const { return FALSE; }

void CMainFrame::ApplyViewModeCommand(UINT /*nID*/, BOOL /*bOn*/) {}

int CMainFrame::DoModalVdrawDlg(int nKind, int nValue) {
  if (nKind != 4) return 1;
  ModalRequest req;
  req.kind = "CVDWallCenterDlg";
  req.params["value"] = std::to_string(nValue);
  return RunModal(req).code;
}
