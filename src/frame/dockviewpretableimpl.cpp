#include "dockviewpretableimpl.h"

#include "src/frame/mainframe.h"

IMPLEMENT_DYNAMIC(CDockView_PreTableImpl, CDockView_PreTable)

namespace {
// The table to join: check mode, then point detail, then member detail, the first that has
// been docked and still has its window.
IPaneWindow* ChooseAnchor(const CMainFrame& frame) {
  for (CDockView_PreTableImpl* p :
       {frame.GetDockTableChecker(), frame.GetDockTablePontDetail(), frame.GetDockTableMembDetail()}) {
    if (p && p->m_bDocked && p->GetPaneWindow()) return p->GetPaneWindow();
  }
  return nullptr;
}
}  // namespace

int CDockView_PreTableImpl::DockAndShowImpl() {
  CMainFrame* pFrame = CMainFrame::Get();
  IPaneWindow* pWnd = GetPaneWindow();
  if (!pFrame || !pFrame->IsWindowAlive() || !pWnd) return 0;
  LayOutView();
  if (!m_bDocked) {
    IPaneWindow* pAnchor = ChooseAnchor(*pFrame);
    if (pAnchor && pAnchor->IsTabbed()) {
      if (IPaneWindow* pLast = pAnchor->GetLastTabInGroup()) pAnchor = pLast;
    }
    if (pAnchor) {
      if (IPaneWindow* pTabbed = pWnd->AttachToTabWnd(pAnchor, DOCKTABLE_DOCK_METHOD, true))
        pTabbed->EnableTabSwap(true);
    } else {
      pWnd->DockInFrame();
    }
    m_bDocked = TRUE;
  }
  ShowControlBar(true, false, true);
  pFrame->RecalcLayout(TRUE);
  return 1;
}
