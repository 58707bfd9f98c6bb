/*
 * Shows the export options held by a CZQK_ExportOptDlg and writes the user's changes back into it.
 * PutData copies the logic's state into the controls once at construction; TakeData copies it back
 * when the story box is clicked and on OK. The window does not own the logic object, which must
 * outlive it.
 */
#include "zqkexportoptdlgwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/foundation/zqkexportoptdlg.h"

CZQK_ExportOptDlgWnd::CZQK_ExportOptDlgWnd(wxWindow* pParent, CZQK_ExportOptDlg* pLogic)
    : wxDialog(pParent, CZQK_ExportOptDlg::IDD, ToWx(CZQK_ExportOptDlg::kCaption)), m_pLogic(pLogic) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* storyRow = new wxBoxSizer(wxHORIZONTAL);
  m_pOtherStory = new wxCheckBox(this, CZQK_ExportOptDlg::IDC_CHECK_OTHER_STORY, ToWx(CZQK_ExportOptDlg::kOtherStoryText));
  storyRow->Add(m_pOtherStory, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_pStories = new wxChoice(this, CZQK_ExportOptDlg::IDC_COMBO_STORY, wxDefaultPosition, wxSize(140, -1));
  storyRow->Add(m_pStories, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  top->Add(storyRow, 0, wxEXPAND);
  m_pStiffness = new wxCheckBox(this, CZQK_ExportOptDlg::IDC_CHECK_STIFFNESS, ToWx(CZQK_ExportOptDlg::kStiffnessText));
  top->Add(m_pStiffness, 0, wxALL, 4);
  m_pCSResult = new wxCheckBox(this, CZQK_ExportOptDlg::IDC_CHECK_CS_RESULT, ToWx(CZQK_ExportOptDlg::kCSResultText));
  top->Add(m_pCSResult, 0, wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, ToWx("OK")), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("Cancel")), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND);
  SetSizerAndFit(top);
  m_pOtherStory->Bind(wxEVT_CHECKBOX, &CZQK_ExportOptDlgWnd::OnOtherStory, this);
  Bind(wxEVT_BUTTON, &CZQK_ExportOptDlgWnd::OnOK, this, wxID_OK);
  // The controls must all exist by now, since PutData writes to each of them.
  PutData();
}

void CZQK_ExportOptDlgWnd::PutData() {
  const CCobxStor& list = m_pLogic->m_cobxStor;
  m_pStories->Clear();
  for (int i = 0; i < list.GetCount(); ++i) m_pStories->Append(ToWx(list.GetText(i)));
  // The list index equals the index in m_cobxStor because PutData appends the stories in the same
  // order; a negative index becomes wxNOT_FOUND.
  m_pStories->SetSelection(list.GetCurSel() >= 0 ? list.GetCurSel() : wxNOT_FOUND);
  m_pStories->Enable(list.IsWindowEnabled() != FALSE);
  m_pOtherStory->SetValue(m_pLogic->m_bCheckOtherStory != FALSE);
  m_pStiffness->SetValue(m_pLogic->m_bCheckStiffness != FALSE);
  m_pCSResult->SetValue(m_pLogic->m_bCheckCSResult != FALSE);
}

void CZQK_ExportOptDlgWnd::TakeData() {
  m_pLogic->m_bCheckOtherStory = m_pOtherStory->GetValue() ? TRUE : FALSE;
  // No selection is passed on as -1, which SetCurSel accepts as clearing it.
  m_pLogic->m_cobxStor.SetCurSel(m_pStories->GetSelection() == wxNOT_FOUND ? -1 : m_pStories->GetSelection());
  m_pLogic->m_bCheckStiffness = m_pStiffness->GetValue() ? TRUE : FALSE;
  m_pLogic->m_bCheckCSResult = m_pCSResult->GetValue() ? TRUE : FALSE;
}

void CZQK_ExportOptDlgWnd::OnOtherStory(wxCommandEvent&) {
  // The new tick has to reach the logic before OnSelectStoryCheck runs. Afterwards just the
  // enabled state of the story list is read back, so the other controls keep what the user
  // entered.
  TakeData();
  m_pLogic->OnSelectStoryCheck();
  m_pStories->Enable(m_pLogic->m_cobxStor.IsWindowEnabled() != FALSE);
}

void CZQK_ExportOptDlgWnd::OnOK(wxCommandEvent&) {
  // The logic takes the state as the result once the dialog answered IDOK.
  TakeData();
  EndModal(wxID_OK);
}

void RegisterZqkExportOptDlgWindow() {
  RegisterModalDialog(CZQK_ExportOptDlg::kKind, [](const ModalRequest&) -> ModalResult {
    // The window needs a running logic object to show; without one the request is answered with a
    // default result and no window opens.
    CZQK_ExportOptDlg* pLogic = CZQK_ExportOptDlg::GetRunning();
    if (!pLogic) return ModalResult{};
    CZQK_ExportOptDlgWnd dlg(calyra::ui::GetDialogParent(), pLogic);
    // The choices are not returned as values, as TakeData has already stored them in the logic
    // object.
    return ModalResult{dlg.ShowModal() == wxID_OK ? IDOK : IDCANCEL, {}, {}};
  });
}
