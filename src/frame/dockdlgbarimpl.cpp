/*
 * Keeps the dialog docking bar as a function-local static and splits showing it into a docking
 * step, run once under m_bDocked, and a show and layout step that each successful call repeats.
 */
#include "dockdlgbarimpl.h"

#include "src/frame/mainframe.h"
#include "src/frame/workspacebar.h"

IMPLEMENT_DYNAMIC(CDockDlgBarImpl, CDockDlgBar)

CDockDlgBarImpl& CDockDlgBarImpl::GetInstance() {
  static CDockDlgBarImpl bar;
  return bar;
}

int CDockDlgBarImpl::DockAndShowImpl() {
  CMainFrame* pFrame = CMainFrame::Get();
  IPaneWindow* pWnd = GetPaneWindow();
  if (!pFrame || !pFrame->IsWindowAlive() || !pWnd) return 0;
  if (!m_bDocked) {
    CWorkspaceBar* pWorkspace = pFrame->GetWorkSpaceBar();
    if (IPaneWindow* pAnchor = pWorkspace ? pWorkspace->GetPaneWindow() : nullptr) {
      // An anchor in auto-hide mode is pinned before the bar joins it as a tab.
      if (pAnchor->IsAutoHideMode()) pAnchor->SetAutoHideMode(false);
      pWnd->AttachToTabWnd(pAnchor, DOCKDLGBAR_DOCK_METHOD, false);
    } else {
      pWnd->DockInFrame();
    }
    m_bDocked = TRUE;
  }
  ShowControlBar(true, false, true);
  pFrame->RecalcLayout(TRUE);
  return 1;
}
