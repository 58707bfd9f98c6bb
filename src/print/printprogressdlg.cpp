/*
 * Keeps a print run's progress texts in a map and passes each change on to a window when one
 * exists, so the dialog works the same without one. Create comes before the first Update, since it
 * makes the window that Update shows. OnCancel raises the caller's flag and drops the window,
 * after which Update changes only the kept texts.
 */
#include "printprogressdlg.h"

#include <cstdio>

namespace {

// Built on first call, so a maker can be installed even during static initialization.
CPrintProgressDlg::WindowMaker& Maker() {
  static CPrintProgressDlg::WindowMaker maker;
  return maker;
}

std::string Counter(int n, int total) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d", n, total);
  return buf;
}

}  // namespace

void CPrintProgressDlg::SetWindowMaker(WindowMaker fn) { Maker() = std::move(fn); }

CPrintProgressDlg::~CPrintProgressDlg() { DestroyWindow(); }

void CPrintProgressDlg::Create() {
  if (Maker() && !m_pWnd) m_pWnd = Maker()(*this);
  m_caption = "인쇄 중...";
  if (m_pWnd) m_pWnd->SetCaption(m_caption);
  SetText(IDC_MESSAGE, "구조계산서를 출력중입니다....");
  SetText(IDC_COPIES_LABEL, "인쇄 매수:");
  SetText(IDC_PAGES_LABEL, "인쇄 페이지:");
  SetText(IDC_COPIES, "1/1");
  SetText(IDC_PAGES, "1/1");
}

void CPrintProgressDlg::DestroyWindow() { m_pWnd.reset(); }

void CPrintProgressDlg::Update(int nCopy, int nPage) {
  if (nCopy == 1 && nPage == 1 && m_pWnd) m_pWnd->ShowAndPaint();
  SetText(IDC_COPIES, Counter(nCopy, m_nTotalCopies));
  SetText(IDC_PAGES, Counter(nPage, m_nTotalPages));
}

void CPrintProgressDlg::OnCancel() {
  m_bCancelled = true;
  if (m_pCancelFlag) *m_pCancelFlag = 1;
  DestroyWindow();
}

std::string CPrintProgressDlg::GetItemText(UINT nID) const {
  auto it = m_texts.find(nID);
  return it == m_texts.end() ? std::string() : it->second;
}

void CPrintProgressDlg::SetText(UINT nID, const std::string& text) {
  m_texts[nID] = text;
  if (m_pWnd) m_pWnd->SetItemText(nID, text);
}
