#include "wndbars.h"

void CNonlinearWndBar::CloseBar(MDockingControlBar* pBar) {
  if (pBar && pBar->HasWindow()) pBar->ShowControlBar(false, false, false);
}

BOOL CNonlinearWndBar::OnSysCommand(MDockingControlBar* pBar, UINT nID) {
  if ((nID & 0xFFF0) != SC_CLOSE) return FALSE;
  CloseBar(pBar);
  return TRUE;
}

void CFigureWndBar::OpenDetailTab() {
  m_bDetailTab = true;
  ShowControlBar(true, false, false);
}

BOOL CFigureWndBar::CloseDetailTab(BOOL /*bDestroyWindow*/) {
  if (!m_bDetailTab) return FALSE;
  m_bDetailTab = false;
  return TRUE;
}

void CDesignWndBar::OpenDetailDlg() { m_bDetailDlg = true; }

int CDesignWndBar::CloseDetailDlg() {
  if (!m_bDetailDlg) return 0;
  m_bDetailDlg = false;
  return 1;
}
