/*
 * Opens, closes and lays out bars that stack a tree over an optional detail panel. Opening makes
 * the tab or dialog first, then its window through a maker hook, then asks for a relayout. Layout
 * splits the client area, remembers the result and hands it to the placer. Closing drops the panel
 * and gives the tree the last known size.
 */
#include "wndbars.h"

#include "designdetaildlg.h"

void CNonlinearWndBar::CloseBar(MDockingControlBar* pBar) {
  if (pBar && pBar->HasWindow()) pBar->ShowControlBar(false, false, false);
}

BOOL CNonlinearWndBar::OnSysCommand(MDockingControlBar* pBar, UINT nID) {
  // Windows keeps the low four bits of a system command for its own use, so 0xF063 still counts as
  // SC_CLOSE.
  if ((nID & 0xFFF0) != SC_CLOSE) return FALSE;
  CloseBar(pBar);
  return TRUE;
}

T_DETAIL_BAR_LAYOUT CDetailPanelBar::Layout(int cx, int cy) {
  // The size is kept for PlaceTreeAlone, which is given none.
  m_cx = cx;
  m_cy = cy;
  ForgetDeadPanel();
  IDetailPaneWnd* pPanel = GetPanelWindow();
  const bool bLive = pPanel && pPanel->IsWindowValid();
  const int nInset = GetTreeInset();
  // Only a tree without inset gets a gap. For a 200 by 300 bar with a panel of 100 and a gap of 4,
  // the tree is 196 high, the gap starts at 196 and the panel at 200.
  const int nGap = bLive && nInset == 0 ? GetGapHeight() : 0;
  const int nPanelHeight = bLive ? pPanel->GetPaneHeight() : 0;
  T_DETAIL_BAR_LAYOUT layout;
  // The inset trees keep their one pixel from the left and top, and take the height down to the
  // panel (or the bar's bottom without one).
  layout.tree = {nInset, nInset, cx - 2 * nInset, cy - nPanelHeight - nGap};
  if (bLive) {
    layout.bPanel = true;
    const int nTreeBottom = layout.tree.y + layout.tree.cy;
    layout.panel = {0, nTreeBottom + (nInset ? 1 : nGap), cx, nPanelHeight};
    if (nGap > 0) layout.gap = {0, layout.tree.cy, cx, nGap};
  }
  m_layout = layout;
  if (m_fnPlace) m_fnPlace(m_layout);
  return m_layout;
}

BOOL CDetailPanelBar::PlaceTreeAlone() {
  const int nInset = GetTreeInset();
  m_layout = {};
  m_layout.tree = {nInset, nInset, m_cx - 2 * nInset, m_cy - 2 * nInset};
  if (m_fnPlace) m_fnPlace(m_layout);
  return TRUE;
}

CFigureWndBar::~CFigureWndBar() { m_pTab.reset(); }

void CFigureWndBar::OpenDetailTab() {
  if (m_pTab) {
    if (IDetailPaneWnd* pWnd = m_pTab->GetWindow()) pWnd->ShowPane();
    return;
  }
  m_pTab = std::make_unique<CFigureDetailTab>(GetTabKind());
  ++m_nTabsMade;
  if (m_fnMakeTab) m_pTab->SetWindow(m_fnMakeTab(*m_pTab));
  if (IDetailPaneWnd* pWnd = m_pTab->GetWindow()) pWnd->ShowPane();
  // Asked for last, because Layout gives room only to a panel whose window is live.
  Relayout();
}

BOOL CFigureWndBar::CloseDetailTab(BOOL bDestroyWindow) {
  if (!m_pTab) return FALSE;
  // With FALSE the window is not destroyed here, but the tab is dropped either way.
  if (bDestroyWindow && HasWindow() && m_pTab->IsAlive()) m_pTab->GetWindow()->DestroyPane();
  m_pTab.reset();
  return PlaceTreeAlone();
}

void CFigureWndBar::ForgetDeadPanel() {
  // A tab whose window the figure view already tore down is let go without touching it.
  if (m_pTab && !m_pTab->IsAlive()) m_pTab.reset();
}

// Defined here because deleting through unique_ptr needs the full CDesignDetailDlg type, which the
// header only declares.
CDesignWndBar::CDesignWndBar() = default;
CDesignWndBar::~CDesignWndBar() = default;

void CDesignWndBar::OpenDetailDlg() {
  if (m_pDlg) {
    if (m_pDlgWnd) m_pDlgWnd->ShowPane();
    return;
  }
  m_pDlg = std::make_unique<CDesignDetailDlg>();
  // The dialog is initialised before the maker receives it.
  m_pDlg->OnInitDialog();
  if (m_fnMakeDlg) m_pDlgWnd = m_fnMakeDlg(*m_pDlg);
  if (m_pDlgWnd) m_pDlgWnd->ShowPane();
  Relayout();
}

int CDesignWndBar::CloseDetailDlg() {
  if (!m_pDlg) return 0;
  if (HasWindow() && m_pDlgWnd && m_pDlgWnd->IsWindowValid()) m_pDlgWnd->DestroyPane();
  // The window goes first, since it was made from a reference to the dialog.
  m_pDlgWnd.reset();
  m_pDlg.reset();
  return PlaceTreeAlone();
}
