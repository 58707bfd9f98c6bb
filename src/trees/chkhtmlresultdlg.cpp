#include "chkhtmlresultdlg.h"

namespace {

CChkHTMLResultDlg::WindowMaker& MakerSlot() {
  static CChkHTMLResultDlg::WindowMaker fn;
  return fn;
}

}  // namespace

void CChkHTMLResultDlg::SetWindowMaker(WindowMaker fn) { MakerSlot() = std::move(fn); }

CChkHTMLResultDlg::~CChkHTMLResultDlg() {
  // The window goes with the dialog, without calling back.
  m_fnClosed = nullptr;
  m_pWnd.reset();
}

BOOL CChkHTMLResultDlg::CreateInit() {
  if (m_pWnd) return TRUE;
  const WindowMaker& fn = MakerSlot();
  if (!fn) return FALSE;
  try {
    m_pWnd = fn(*this);
  } catch (...) {
    m_pWnd.reset();
  }
  return m_pWnd ? TRUE : FALSE;
}

void CChkHTMLResultDlg::PostShowNotice() {
  if (m_pWnd) m_pWnd->ShowAddress(m_strURL, m_nDlgType);
}

void CChkHTMLResultDlg::OnWindowDestroyed() {
  if (!m_pWnd) return;
  // The window's adapter goes when this returns: the window calls this last.
  std::unique_ptr<IChkHTMLResultWnd> pGone = std::move(m_pWnd);
  auto fn = std::move(m_fnClosed);
  m_fnClosed = nullptr;
  if (fn) fn();
}
