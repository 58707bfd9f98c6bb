/*
 * Runs the grouping pane's logic: it makes and drops the design panel, divides the client area and
 * passes the button operations from the panel through the bar to the tree. The bar owns the panel
 * and the panel owns its window, while the tree pointer is borrowed. When a panel is made or
 * closed the relayout handler runs last, so a Layout call from it sees the new state.
 */
#include "groupwndbar.h"

#include "groupworksctrl.h"

// TRUE says that the id is known, even without a bar or when the operation itself returned FALSE.
BOOL CGroupDesignDlg::OnButton(UINT nID) {
  switch (nID) {
    case IDC_REDESIGN_SELECTED:
      if (m_pBar) m_pBar->RedesignSelectedGroups();
      return TRUE;
    case IDC_FIX_ALL_GROUPS:
      if (m_pBar) m_pBar->FixAllGroups();
      return TRUE;
    case IDC_FIX_ALL_RESULTS:
      if (m_pBar) m_pBar->FixAllDesignResults();
      return TRUE;
    case IDC_RELEASE_ALL:
      if (m_pBar) m_pBar->ReleaseAllDesignResults();
      return TRUE;
    default:
      return FALSE;
  }
}

void CGroupDesignDlg::InitialPlacement(int nMainRight, int nMainBottom, int nWidth, int nHeight, int& nLeft,
                                       int& nTop) {
  nLeft = nMainRight - 25 - nWidth;
  nTop = nMainBottom - 44 - nHeight;
}

// Members are destroyed in reverse order, handlers before the panel; the reset lets the panel go
// while the whole bar still stands.
CGroupWndBar::~CGroupWndBar() { m_pPanel.reset(); }

void CGroupWndBar::OpenDesignPanel() {
  if (m_pPanel) {
    if (IGroupDesignPanelWnd* pWnd = m_pPanel->GetWindow()) pWnd->ShowPanel();
    return;
  }
  m_pPanel = std::make_unique<CGroupDesignDlg>(this);
  if (m_fnMakePanel) m_pPanel->SetWindow(m_fnMakePanel(*m_pPanel));
  if (IGroupDesignPanelWnd* pWnd = m_pPanel->GetWindow()) pWnd->ShowPanel();
  if (m_fnRelayout) m_fnRelayout();
}

void CGroupWndBar::CloseDesignPanel(int nDestroy) {
  if (!m_pPanel) return;
  IGroupDesignPanelWnd* pWnd = m_pPanel->GetWindow();
  if (HasWindow() && nDestroy && pWnd && pWnd->IsWindowValid()) pWnd->DestroyPanel();
  m_pPanel.reset();
  if (m_fnRelayout) m_fnRelayout();
}

T_GROUP_BAR_LAYOUT CGroupWndBar::Layout(int nWidth, int nHeight) {
  T_GROUP_BAR_LAYOUT out;
  int nPanel = 0, nSep = 0;
  // A panel that never got a window stays, but takes no room.
  if (m_pPanel) {
    IGroupDesignPanelWnd* pWnd = m_pPanel->GetWindow();
    if (pWnd && pWnd->IsWindowValid()) {
      out.bPanel = true;
      nPanel = pWnd->GetPanelHeight();
      nSep = m_fnSeparator ? m_fnSeparator() : 0;
    } else if (pWnd) {
      // The window went away behind the bar's back.
      m_pPanel.reset();
    }
  }
  out.nTreeWidth = nWidth;
  // With a height of 600, a panel of 150 and a band of 4, the tree gets 446, the band runs from
  // 446 to 450 and the panel starts at 450.
  out.nTreeHeight = nHeight - nPanel - nSep;
  if (out.bPanel) {
    out.nPanelTop = out.nTreeHeight + nSep;
    out.nPanelWidth = nWidth;
    out.nPanelHeight = nPanel;
    out.nSepTop = out.nTreeHeight;
    out.nSepRight = nWidth;
    out.nSepBottom = out.nTreeHeight + nSep;
  }
  m_layout = out;
  return out;
}

BOOL CGroupWndBar::ExpandMembTypeBranch(int nMembType) {
  return m_pTree ? m_pTree->ExpandBranchOfMembType(nMembType) : FALSE;
}

BOOL CGroupWndBar::FixAllGroups() { return m_pTree ? m_pTree->FixAllGroups() : FALSE; }
BOOL CGroupWndBar::FixAllDesignResults() { return m_pTree ? m_pTree->FixAllDesignResults() : FALSE; }
BOOL CGroupWndBar::RedesignSelectedGroups() { return m_pTree ? m_pTree->RedesignSelectedGroups() : FALSE; }
BOOL CGroupWndBar::ReleaseAllDesignResults() { return m_pTree ? m_pTree->ReleaseAllDesignResults() : FALSE; }
