/*
 * Edits the drawing generator's path and its default-run flag, which live in a logic object that
 * is already running when the dialog is requested. Each action copies the controls into the logic,
 * runs the logic's handler and copies the result back, so the window shows whatever the handler
 * changed. The window does not own the logic.
 */
#include "kvdrawoptdlgwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/graphic/kvdrawoptdlg.h"

CKVDrawOptDlgWnd::CKVDrawOptDlgWnd(wxWindow* pParent, CKVDrawOptDlg* pLogic)
    : wxDialog(pParent, CKVDrawOptDlg::IDD, ToWx(CKVDrawOptDlg::kCaption)), m_pLogic(pLogic) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  pathRow->Add(new wxStaticText(this, wxID_ANY, ToWx("Skellan Path :")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_pPath = new wxTextCtrl(this, CKVDrawOptDlg::IDC_EDIT_PATH, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
  pathRow->Add(m_pPath, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  pathRow->Add(new wxButton(this, CKVDrawOptDlg::IDC_BROWSE, ToWx("..."), wxDefaultPosition, wxSize(32, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 4);
  top->Add(pathRow, 0, wxEXPAND);
  m_pDefault = new wxCheckBox(this, CKVDrawOptDlg::IDC_CHECK_DEFAULT, ToWx("Run with default setting"));
  top->Add(m_pDefault, 0, wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, CKVDrawOptDlg::IDC_APPLY, ToWx("Apply")), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("Close")), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND);
  SetSizerAndFit(top);
  // Catches every button of the dialog, so OnButton has to pass on what is not its own.
  Bind(wxEVT_BUTTON, &CKVDrawOptDlgWnd::OnButton, this);
  PutData();
}

void CKVDrawOptDlgWnd::TakeData() {
  m_pLogic->m_strPath = FromWx(m_pPath->GetValue());
  m_pLogic->m_bRunByDefault = m_pDefault->GetValue();
}

void CKVDrawOptDlgWnd::PutData() {
  // ChangeValue, unlike SetValue, sends no text event, so a refresh does not look like typing.
  m_pPath->ChangeValue(ToWx(m_pLogic->m_strPath));
  m_pDefault->SetValue(m_pLogic->m_bRunByDefault);
}

void CKVDrawOptDlgWnd::OnButton(wxCommandEvent& evt) {
  switch (evt.GetId()) {
    case CKVDrawOptDlg::IDC_APPLY:
      TakeData();
      m_pLogic->OnApply();
      PutData();
      break;
    case CKVDrawOptDlg::IDC_BROWSE:
      // Taken before browsing too, or the PutData below would overwrite a typed path and a fresh
      // check mark with the logic's old values.
      TakeData();
      m_pLogic->OnBrowse();
      PutData();
      break;
    // Close carries wxID_CANCEL and lands here; skipping it lets wxDialog end the modal loop.
    default:
      evt.Skip();
      break;
  }
}

void RegisterKVDrawOptDlgWindow() {
  RegisterModalDialog("CKVDrawOptDlg", [](const ModalRequest&) -> ModalResult {
    CKVDrawOptDlg* pLogic = CKVDrawOptDlg::GetRunning();
    if (!pLogic) return ModalResult{};
    CKVDrawOptDlgWnd dlg(calyra::ui::GetDialogParent(), pLogic);
    // The code of ShowModal is ignored: what was applied is already in the logic, and the result
    // is the default one either way.
    dlg.ShowModal();
    return ModalResult{};
  });
}
