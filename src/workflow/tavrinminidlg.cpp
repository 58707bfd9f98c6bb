/*
 * Keeps track of where the small window stands and brings the workflow dialog back on a click. A
 * place reported while the program is not moving the window counts as the user's and ends later
 * automatic moves.
 */
#include "tavrinminidlg.h"

#include "platform/base/msgdll.h"
#include "src/workflow/tavrin.h"

CTavrinMiniDlg* g_pCurrentTavrinMiniDlg = nullptr;

CTavrinMiniDlg::CTavrinMiniDlg(ITavrinMiniWnd* pWnd) : m_pWnd(pWnd) { g_pCurrentTavrinMiniDlg = this; }

CTavrinMiniDlg::~CTavrinMiniDlg() {
  // A newer object may have taken the pointer over, and must keep it.
  if (g_pCurrentTavrinMiniDlg == this) g_pCurrentTavrinMiniDlg = nullptr;
}

void CTavrinMiniDlg::MoveToIfUnmoved(int x, int y) {
  if (IsUserMoved() || !m_pWnd) return;
  // Covers position reports that arrive during MoveTo. The flag also starts out true, so nothing
  // is recorded before the first programmed move has ended.
  m_bMovingByProgram = true;
  m_pWnd->MoveTo(x, y);
  m_bMovingByProgram = false;
}

void CTavrinMiniDlg::OnWindowPosChanged(int x, int y) {
  if (m_bMovingByProgram) return;
  m_nSavedX = x;
  m_nSavedY = y;
}

void CTavrinMiniDlg::OnLButtonDown() {
  if (m_pWnd) m_pWnd->HideWnd();
  if (g_pCurrentTavrinDlg) OpenTavrinDlg();
}

std::string CTavrinMiniDlg::GetTooltipText() {
  const std::string key = GetTavrinHotKeyText();
  return key.empty() ? std::string("Tavrin") : FormatC("Tavrin (%s)", key.c_str());
}

bool CTavrinMiniDlg::IsDragPoint(int x, int y) {
  return x >= kDragFirst && x <= kDragLast && y >= kDragFirst && y <= kDragLast;
}
