/*
 * Places a dialog just before its modal loop starts, routes messages sent to it into the
 * overridable OnWndMsg, and fills a notebook with pages made elsewhere.
 */
#include "dlgmove.h"

MDlgMove::MDlgMove(wxWindow* parent, UINT nIDTemplate, long style)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style), m_nIDTemplate(nIDTemplate) {
  // Escape cancels also a dialog without a Cancel button (the caption-less strips).
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // With a Cancel button present the key is skipped on, and the toolkit's own Escape handling
    // presses it.
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal() && !FindWindow(wxID_CANCEL)) {
      EndModal(wxID_CANCEL);
      return;
    }
    event.Skip();
  });
}

void MDlgMove::SetInitPos(int nMode, int x, int y) {
  m_nInitMode = nMode;
  m_initPos = wxPoint(x, y);
}

int MDlgMove::ShowModal() {
  switch (m_nInitMode) {
    case INITPOS_CENTER:
      CentreOnParent();
      break;
    case INITPOS_POINT:
      Move(m_initPos);
      break;
    default:
      break;
  }
  return wxDialog::ShowModal();
}

LRESULT MDlgMove::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return OnWndMsg(message, wParam, lParam); }

void CDlgTabCtrl::SetPlaceHolder(wxWindow* pPlaceHolder) {
  if (!pPlaceHolder) return;
  // The rectangle carries position as well as size, relative to the placeholder's parent, so both
  // controls need the same parent.
  SetSize(pPlaceHolder->GetRect());
  pPlaceHolder->Hide();
}

int CDlgTabCtrl::AddTab(CDlgChild* pPage, const wxString& title) {
  if (!pPage) return -1;
  // A notebook's pages must be its children, so this comes before AddPage.
  if (pPage->GetParent() != this) pPage->Reparent(this);
  AddPage(pPage, title);
  return static_cast<int>(GetPageCount()) - 1;
}

BOOL CDlgTabCtrl::ShowTab(int nIndex) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= GetPageCount()) return FALSE;
  // Unlike SetSelection, ChangeSelection sends no page-changing events.
  ChangeSelection(static_cast<size_t>(nIndex));
  return TRUE;
}
