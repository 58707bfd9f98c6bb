/*
 * Shows the option dialog of the 3-D view as a thin layer of controls over a logic object that
 * holds all the data. PutData fills the controls from that object once, at the end of
 * construction; TakeData writes the user's choices back before the logic's apply, OK or combo
 * handler runs. The logic is looked up when the dialog is requested, not created here, and the
 * window keeps only a bare pointer, so it must outlive the window.
 */
#include "3dviewoptiondlgwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/graphic/3dviewoptiondlg.h"

namespace {

// Items are appended in order, so a combo index is also an index into the logic's vector. A
// selection outside it, such as -1, or 3 with three items, leaves the combo blank.
void FillChoice(wxChoice* pChoice, const std::vector<C3DViewOptionDlg::T_COMBO_ITEM>& items, int nSel, bool bEnabled) {
  pChoice->Clear();
  for (const auto& item : items) pChoice->Append(ToWx(item.first));
  pChoice->SetSelection(nSel >= 0 && nSel < static_cast<int>(items.size()) ? nSel : wxNOT_FOUND);
  pChoice->Enable(bEnabled);
}

}  // namespace

C3DViewOptionDlgWnd::C3DViewOptionDlgWnd(wxWindow* pParent, C3DViewOptionDlg* pLogic)
    : wxDialog(pParent, C3DViewOptionDlg::IDD, ToWx(C3DViewOptionDlg::kCaption)), m_pLogic(pLogic) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Extended style lets several rows be highlighted at once; the highlight is separate from the
  // check marks, and TakeData reads only the checks.
  m_pList = new wxCheckListBox(this, C3DViewOptionDlg::IDC_OPTION_LIST, wxDefaultPosition, wxSize(260, 260), 0,
                               nullptr, wxLB_EXTENDED);
  top->Add(m_pList, 1, wxEXPAND | wxALL, 4);
  auto row = [this, top](const char* label, wxWindow* control) {
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    s->Add(new wxStaticText(this, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    s->Add(control, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(s, 0, wxEXPAND);
  };
  m_pStory = new wxChoice(this, C3DViewOptionDlg::IDC_STORY);
  row("층변경", m_pStory);
  m_pDB = new wxChoice(this, C3DViewOptionDlg::IDC_DB);
  row("DB 변경", m_pDB);
  top->Add(new wxButton(this, C3DViewOptionDlg::IDC_COMMAND_LIST, ToWx("색상")), 0, wxALL, 4);
  m_pDmln = new wxChoice(this, C3DViewOptionDlg::IDC_DMLN_SET);
  row("최근 그리드 라인", m_pDmln);
  m_pApplyAll = new wxCheckBox(this, C3DViewOptionDlg::IDC_APPLY_ALL, ToWx("모든화면적용"));
  top->Add(m_pApplyAll, 0, wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, C3DViewOptionDlg::IDC_APPLY, ToWx("적용")), 0, wxALL, 4);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, ToWx("확인"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("취소")), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND);
  SetSizerAndFit(top);
  // Bound without an id, so OK and Cancel arrive in OnButton too and it has to skip what it does
  // not handle.
  Bind(wxEVT_BUTTON, &C3DViewOptionDlgWnd::OnButton, this);
  Bind(wxEVT_CHOICE, &C3DViewOptionDlgWnd::OnChoice, this);
  PutData();
}

// Setting a check, a selection or a value from code raises no wx command event, so filling the
// controls does not run OnChoice.
void C3DViewOptionDlgWnd::PutData() {
  m_pList->Clear();
  for (const auto& item : m_pLogic->m_list) {
    const int n = m_pList->Append(ToWx(item.text));
    m_pList->Check(n, item.bChecked);
  }
  FillChoice(m_pStory, m_pLogic->m_stories, m_pLogic->m_nStorySel, m_pLogic->m_bStoryEnabled);
  FillChoice(m_pDB, m_pLogic->m_dbs, m_pLogic->m_nDBSel, m_pLogic->m_bDBEnabled);
  FillChoice(m_pDmln, m_pLogic->m_dmlnSets, m_pLogic->m_nDmlnSel, true);
  m_pApplyAll->SetValue(m_pLogic->m_bApplyAll);
}

// Rows are matched by position, up to the shorter of the two lists. A blank combo stores
// wxNOT_FOUND (-1), which FillChoice shows as blank again.
void C3DViewOptionDlgWnd::TakeData() {
  for (unsigned i = 0; i < m_pList->GetCount() && i < m_pLogic->m_list.size(); ++i)
    m_pLogic->m_list[i].bChecked = m_pList->IsChecked(i);
  m_pLogic->m_nStorySel = m_pStory->GetSelection();
  m_pLogic->m_nDBSel = m_pDB->GetSelection();
  m_pLogic->m_nDmlnSel = m_pDmln->GetSelection();
  m_pLogic->m_bApplyAll = m_pApplyAll->GetValue();
}

void C3DViewOptionDlgWnd::OnButton(wxCommandEvent& evt) {
  switch (evt.GetId()) {
    case C3DViewOptionDlg::IDC_APPLY:
      TakeData();
      m_pLogic->OnApply();
      break;
    case C3DViewOptionDlg::IDC_COMMAND_LIST:
      m_pLogic->PrintCommandList();
      break;
    // Ends the dialog here without Skip, so the data is taken and OnOK has run before ShowModal
    // returns. Cancel goes to the default branch and wxDialog closes it with nothing taken.
    case wxID_OK:
      TakeData();
      m_pLogic->OnOK();
      EndModal(wxID_OK);
      break;
    default:
      evt.Skip();
      break;
  }
}

void C3DViewOptionDlgWnd::OnChoice(wxCommandEvent& evt) {
  // Taken first so that the logic's handlers see the new selection; a change of m_pDmln is only
  // stored.
  TakeData();
  if (evt.GetId() == static_cast<int>(C3DViewOptionDlg::IDC_STORY)) m_pLogic->OnStoryChanged();
  if (evt.GetId() == static_cast<int>(C3DViewOptionDlg::IDC_DB)) m_pLogic->OnDBChanged();
}

void Register3DViewOptionDlgWindow() {
  RegisterModalDialog("C3DViewOptionDlg", [](const ModalRequest&) -> ModalResult {
    ModalResult r;
    C3DViewOptionDlg* pLogic = C3DViewOptionDlg::GetRunning();
    // With no running logic the default result goes back and no window is made.
    if (!pLogic) return r;
    C3DViewOptionDlgWnd dlg(calyra::ui::GetDialogParent(), pLogic);
    r.code = dlg.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return r;
  });
}
