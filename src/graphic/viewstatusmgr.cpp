/*
 * Keeps the states in a list linked through their own m_pNext and sends view messages to its head.
 * The static relay functions pack their arguments as the window message would carry them, and
 * Relay then looks up the current document's manager, whichever view is calling. A state pushed
 * later hides the earlier ones until it is popped.
 */
#include "viewstatusmgr.h"

#include "platform/db/dbdoc.h"

CViewStatusMgr::~CViewStatusMgr() {
  while (PopStatus()) {
  }
}

CViewStatusMgr* CViewStatusMgr::GetInstance() { return GetInstance(CDBDoc::m_pDBDoc); }

CViewStatusMgr* CViewStatusMgr::GetInstance(CDBDoc* pDoc) {
  if (!pDoc) return nullptr;
  CDynModuleMgr& modules = pDoc->GetDynModuleMgr();
  // A module of another type under this name fails the cast and counts as absent.
  if (auto* p = dynamic_cast<CViewStatusMgr*>(modules.GetDynModule(kModuleName))) return p;
  auto* p = new CViewStatusMgr;
  return modules.AddDynModule(kModuleName, p) ? p : nullptr;
}

BOOL CViewStatusMgr::PushStatus(CViewStatusBase* pState) {
  if (!pState) return FALSE;
  pState->m_pNext = m_pTop;
  m_pTop = pState;
  return TRUE;
}

BOOL CViewStatusMgr::PopStatus() {
  if (!m_pTop) return FALSE;
  CViewStatusBase* p = m_pTop;
  // The list moves on before the delete, so it does not point at a state being destroyed.
  m_pTop = p->m_pNext;
  delete p;
  return TRUE;
}

void CViewStatusMgr::ForgetView(CWnd* pView) {
  // Hidden states are told too, since one lower down may have drawn in this view earlier.
  for (CViewStatusBase* p = m_pTop; p; p = p->m_pNext) p->ForgetView(pView);
}

BOOL CViewStatusMgr::Relay(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam) {
  CViewStatusMgr* pMgr = GetInstance();
  if (!pMgr || !pMgr->m_pTop) return TRUE;
  return pMgr->m_pTop->OnMessage(pView, message, wParam, lParam, 0);
}

void CViewStatusMgr::RelayEraseBkgnd(CWnd* pView) { Relay(pView, WM_ERASEBKGND, 0, 0); }

void CViewStatusMgr::RelayKeyDown(CWnd* pView, UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Repeat count in the low word, flags in the high: count 1 and flags 0x1E give 0x001E0001.
  Relay(pView, WM_KEYDOWN, nChar, static_cast<LPARAM>(((nFlags & 0xFFFF) << 16) | (nRepCnt & 0xFFFF)));
}

void CViewStatusMgr::RelayMouseMove(CWnd* pView, UINT nFlags, int x, int y) {
  Relay(pView, WM_MOUSEMOVE, nFlags, MakePointParam(x, y));
}

void CViewStatusMgr::RelayLButtonDown(CWnd* pView, UINT nFlags, int x, int y) {
  Relay(pView, WM_LBUTTONDOWN, nFlags, MakePointParam(x, y));
}

void CViewStatusMgr::RelayLButtonUp(CWnd* pView, UINT nFlags, int x, int y) {
  Relay(pView, WM_LBUTTONUP, nFlags, MakePointParam(x, y));
}

void CViewStatusMgr::RelayLButtonDblClk(CWnd* pView, UINT nFlags, int x, int y) {
  Relay(pView, WM_LBUTTONDBLCLK, nFlags, MakePointParam(x, y));
}

void CViewStatusMgr::RelayRButtonDown(CWnd* pView, UINT nFlags, int x, int y) {
  Relay(pView, WM_RBUTTONDOWN, nFlags, MakePointParam(x, y));
}

void CViewStatusMgr::RelayRButtonUp(CWnd* pView, UINT nFlags, int x, int y) {
  Relay(pView, WM_RBUTTONUP, nFlags, MakePointParam(x, y));
}

void CViewStatusMgr::RelayRButtonDblClk(CWnd* pView, UINT nFlags, int x, int y) {
  Relay(pView, WM_RBUTTONDBLCLK, nFlags, MakePointParam(x, y));
}

BOOL CViewStatusMgr::RelayMouseWheel(CWnd* pView, UINT nFlags, int nDelta, int x, int y) {
  // The cast to 16 bits keeps a negative delta's sign bits out of the higher part: -120 with flags
  // 8 gives 0xFF880008.
  const WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(nDelta)) << 16) | (nFlags & 0xFFFF);
  return Relay(pView, WM_MOUSEWHEEL, w, MakePointParam(x, y));
}
