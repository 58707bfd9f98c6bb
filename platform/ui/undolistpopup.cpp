#include "undolistpopup.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

#include "platform/db/undoctrl.h"
#include "platform/db/undolistdlg.h"
#include "platform/ui/mainframewnd.h"

namespace {

wxWeakRef<CUndoListPopup>& OpenPopup() {
  static wxWeakRef<CUndoListPopup> p;
  return p;
}

}  // namespace

CUndoListPopup::CUndoListPopup(wxWindow* pParent, CUndoCtrl& ctrl, bool bUndo)
    : wxPopupTransientWindow(pParent, wxBORDER_SIMPLE), m_ctrl(ctrl), m_bUndo(bUndo) {
  wxArrayString names;
  for (const std::string& n : GetUndoListNames(ctrl, bUndo)) names.Add(wxString::FromUTF8(n));
  m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, names, wxLB_SINGLE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pList, 1, wxEXPAND);
  SetSizer(sizer);
  const int nRows = std::clamp(static_cast<int>(names.size()), 1, 12);
  const int nRowHeight = m_pList->GetCharHeight() + 4;
  m_pList->SetMinSize(wxSize(std::max(160, m_pList->GetBestSize().GetWidth()), nRows * nRowHeight + 4));
  Fit();
  m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { Choose(e.GetSelection()); });
  m_pList->Bind(wxEVT_CHAR_HOOK, &CUndoListPopup::OnKey, this);
  Bind(wxEVT_CHAR_HOOK, &CUndoListPopup::OnKey, this);
  OpenPopup() = this;
}

CUndoListPopup* CUndoListPopup::GetOpen() { return OpenPopup().get(); }

void CUndoListPopup::Close() {
  if (IsShown()) Dismiss();
  if (m_bClosing) return;
  m_bClosing = true;
  CallAfter([this] { Destroy(); });
}

void CUndoListPopup::Choose(int nIndex) {
  if (nIndex < 0 || m_bClosing) return;
  Close();
  if (m_bUndo)
    m_ctrl.Undo(nIndex + 1);
  else
    m_ctrl.Redo(nIndex + 1);
}

void CUndoListPopup::OnKey(wxKeyEvent& evt) {
  if (evt.GetKeyCode() == WXK_ESCAPE) {
    Close();
    return;
  }
  if (evt.GetKeyCode() == WXK_RETURN || evt.GetKeyCode() == WXK_NUMPAD_ENTER) {
    Choose(m_pList->GetSelection());
    return;
  }
  evt.Skip();
}

void RegisterUndoListPopup() {
  SetUndoListDlgHook([](CUndoCtrl& ctrl, bool bUndo, CWnd* /*pParent*/, int x, int y) {
    if (CUndoListPopup* pOld = CUndoListPopup::GetOpen()) pOld->Close();
    wxWindow* pParent = CMainFrameWnd::Get();
    if (!pParent || GetUndoListNames(ctrl, bUndo).empty()) return;
    auto* popup = new CUndoListPopup(pParent, ctrl, bUndo);
    popup->Position(wxPoint(x, y), wxSize(0, 0));
    popup->Popup(popup->GetList());
  });
}
