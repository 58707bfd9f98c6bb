#include "wndbars.h"

void CNonlinearWndBar::CloseBar(MDockingControlBar* pBar) {
  if (pBar && pBar->HasWindow()) pBar->ShowControlBar(false, false, false);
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
