/*
 * Shows a small modal window with two text fields for the ends of a range and hands back what was
 * typed. A modal request brings the starting texts and the position to the constructor, which
 * builds the controls and publishes the window through Shown(). OK and Enter both lead to
 * Confirm(), which stores the texts under "from" and "to" and then closes. The texts are passed on
 * as typed, without parsing.
 */
#include "selectmembstrengthwnd.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/selectmembstrengthdlg.h"
#include "src/dialogs/ui/dialogwindows.h"

namespace {

CSelectMembStrengthWnd*& Shown() {
  static CSelectMembStrengthWnd* p = nullptr;
  return p;
}

// std::stoi throws on empty, non-numeric or out-of-range text, and each of these gives 0. It stops
// at the first character that is no digit, so "12px" gives 12.
int ParamInt(const ModalRequest& req, const std::string& key) {
  try {
    return std::stoi(GetModalParam(req, key));
  } catch (...) {
    return 0;
  }
}

}  // namespace

CSelectMembStrengthWnd* CSelectMembStrengthWnd::GetShown() { return Shown(); }

CSelectMembStrengthWnd::CSelectMembStrengthWnd(wxWindow* parent, const ModalRequest& req)
    : MDlgMove(parent, 0, wxDEFAULT_DIALOG_STYLE) {
  SetTitle(ToWx(CMsgDll::pfuncLoadStr("IDS_DLG_SELECT_MEMB_STRENGTH_CAPTION")));
  SetFont(calyra::ui::GetProgramFont());
  auto* grid = new wxFlexGridSizer(2, 2, 4, 6);
  m_pFrom = new wxTextCtrl(this, wxID_ANY, ToWx(GetModalParam(req, "from")), wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
  m_pTo = new wxTextCtrl(this, wxID_ANY, ToWx(GetModalParam(req, "to")), wxDefaultPosition, wxDefaultSize,
                         wxTE_PROCESS_ENTER);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_DLG_SELECT_MEMB_STRENGTH_FROM"))), 0,
            wxALIGN_CENTER_VERTICAL);
  grid->Add(m_pFrom, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_DLG_SELECT_MEMB_STRENGTH_TO"))), 0,
            wxALIGN_CENTER_VERTICAL);
  grid->Add(m_pTo, 1, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 0, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(sizer);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Confirm(); }, wxID_OK);
  // wxWidgets sends wxEVT_TEXT_ENTER only for fields made with wxTE_PROCESS_ENTER, so the style
  // flag above and this binding belong together.
  for (wxTextCtrl* edit : {m_pFrom, m_pTo}) edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Confirm(); });
  SetInitPos(INITPOS_POINT, ParamInt(req, "posX"), ParamInt(req, "posY"));
  m_pFrom->SetFocus();
  m_pFrom->SelectAll();
  Shown() = this;
}

void CSelectMembStrengthWnd::Confirm() {
  // The texts are stored before EndModal, so they are there when the modal loop returns. After
  // Cancel the map stays empty.
  m_values = {{"from", FromWx(m_pFrom->GetValue())}, {"to", FromWx(m_pTo->GetValue())}};
  EndModal(wxID_OK);
}

void RegisterSelectMembStrengthWindow() {
  RegisterModalDialog(CCmdSelectMembStrengthDlg::kClassName,
                      [](const ModalRequest& req) { return ShowValueWindow(req, Shown()); });
}
