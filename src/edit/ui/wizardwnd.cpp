/*
 * Builds the modal window shared by the snow-load and wind-load wizards and registers it under
 * both class names. The registered function constructs the window from the request's fields, runs
 * it and hands the edited fields back when it closes with OK. The member sets live in m_sets, and
 * the list box is refilled from them after a change, so a list index is also an index into m_sets.
 * The member-selection and measurement buttons close with OK as well, and an extra field tells the
 * caller which of them was pressed.
 */
#include "wizardwnd.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "src/edit/editwizard.h"

namespace {

// The measurement buttons take the ids IDC_MEASURE0 + i, so the ids from 200 upwards must stay
// free for them; the fixed ids end at 104.
enum : int { IDC_SETS = 100, IDC_ADD_SET, IDC_REMOVE_SET, IDC_SELECT_MEMB, IDC_STLD, IDC_MEASURE0 = 200 };

// The measured values: two heights, then plan lengths.
std::string ValueLabel(int i) {
  // Both groups count from 1: i = 0 and 1 give heights 1 and 2, and i = 2 gives plan length 1.
  return i < 2 ? FormatC("높이 %d :", i + 1) : FormatC("평면 길이 %d :", i - 1);
}

}  // namespace

// m_values keeps a copy of the incoming fields, so those without a control here still reach the
// caller through GetValues.
CWizardWnd::CWizardWnd(wxWindow* pParent, bool bWind, const T_DLG_FIELDS& fields)
    : wxDialog(pParent, wxID_ANY, ToWx(bWind ? "풍하중 마법사" : "적설하중 마법사")), m_bWind(bWind), m_values(fields) {
  SetFont(calyra::ui::GetProgramFont());
  int nCurSet = 0;
  wizard::GetSets(fields, nCurSet, m_sets);
  auto* pTop = new wxBoxSizer(wxVERTICAL);

  auto* pSetBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("부재 그룹"));
  m_pSets = new wxListBox(pSetBox->GetStaticBox(), IDC_SETS, wxDefaultPosition, wxSize(260, 110));
  pSetBox->Add(m_pSets, 1, wxALL | wxEXPAND, 4);
  auto* pSetButtons = new wxBoxSizer(wxHORIZONTAL);
  pSetButtons->Add(new wxButton(pSetBox->GetStaticBox(), IDC_ADD_SET, ToWx("추가")), 0, wxALL, 3);
  pSetButtons->Add(new wxButton(pSetBox->GetStaticBox(), IDC_REMOVE_SET, ToWx("삭제")), 0, wxALL, 3);
  pSetButtons->Add(new wxButton(pSetBox->GetStaticBox(), IDC_SELECT_MEMB, ToWx("부재선택")), 0, wxALL, 3);
  pSetBox->Add(pSetButtons);
  pTop->Add(pSetBox, 1, wxALL | wxEXPAND, 8);
  ShowSets();
  // An index past the end selects nothing; with no sets, even index 0 becomes wxNOT_FOUND.
  m_pSets->SetSelection(nCurSet < static_cast<int>(m_sets.size()) ? nCurSet : wxNOT_FOUND);

  // m_edits and m_pStld are filled for the wind wizard alone and m_pLoad for the snow wizard
  // alone. GetValues relies on the others staying empty or null.
  if (m_bWind) {
    auto* pValueBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("측정값"));
    wxWindow* pBox = pValueBox->GetStaticBox();
    auto* pGrid = new wxFlexGridSizer(3, 4, 6);
    for (int i = 0; i < T_WIND_WIZARD_D::kValueCount; ++i) {
      pGrid->Add(new wxStaticText(pBox, wxID_ANY, ToWx(ValueLabel(i))), 0, wxALIGN_CENTER_VERTICAL);
      auto* pEdit = new wxTextCtrl(pBox, wxID_ANY, ToWx(createdlg::Get(fields, ("value" + std::to_string(i)).c_str())),
                                   wxDefaultPosition, wxSize(100, -1));
      m_edits.push_back(pEdit);
      pGrid->Add(pEdit);
      pGrid->Add(new wxButton(pBox, IDC_MEASURE0 + i, ToWx("측정")));
    }
    pValueBox->Add(pGrid, 0, wxALL, 4);
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    pRow->Add(new wxStaticText(pBox, wxID_ANY, ToWx("하중 케이스 :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pStld = new wxTextCtrl(pBox, IDC_STLD, ToWx(createdlg::Get(fields, "stld")), wxDefaultPosition, wxSize(100, -1));
    pRow->Add(m_pStld);
    pValueBox->Add(pRow, 0, wxALL, 4);
    pTop->Add(pValueBox, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  }

  if (m_bWind) {
    pTop->Add(new wxStaticText(this, wxID_ANY, ToWx("하중은 하중 라이브러리가 있을 때 생성됩니다.")), 0, wxALL, 8);
  } else {
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    pRow->Add(new wxStaticText(this, wxID_ANY, ToWx("적설하중 (kN/m²) :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pLoad = new wxTextCtrl(this, wxID_ANY, ToWx(createdlg::Get(fields, "load")), wxDefaultPosition, wxSize(100, -1));
    pRow->Add(m_pLoad);
    pTop->Add(pRow, 0, wxALL, 8);
  }
  auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->AddStretchSpacer();
  pButtons->Add(new wxButton(this, wxID_OK, ToWx("확인")), 0, wxALL, 3);
  pButtons->Add(new wxButton(this, wxID_CANCEL, ToWx("닫기")), 0, wxALL, 3);
  pTop->Add(pButtons, 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(pTop);
  SetEscapeId(wxID_CANCEL);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_sets.emplace_back();
    ShowSets();
    m_pSets->SetSelection(static_cast<int>(m_sets.size()) - 1);
  }, IDC_ADD_SET);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const int n = m_pSets->GetSelection();
    if (n == wxNOT_FOUND) return;
    m_sets.erase(m_sets.begin() + n);
    ShowSets();
    // The selection stays at the same position, or moves to the new last set: removing index 2 of
    // three sets selects min(2, 1) = 1.
    if (!m_sets.empty()) m_pSets->SetSelection(std::min(n, static_cast<int>(m_sets.size()) - 1));
  }, IDC_REMOVE_SET);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Request("select", 0); }, IDC_SELECT_MEMB);
  // m_edits is empty in the snow wizard, so no measurement handler is bound there. The index is
  // captured by value because the handler runs long after the loop.
  for (int i = 0; i < static_cast<int>(m_edits.size()); ++i)
    Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { Request("measure", i); }, IDC_MEASURE0 + i);
}

void CWizardWnd::ShowSets() {
  m_pSets->Clear();
  for (size_t i = 0; i < m_sets.size(); ++i)
    m_pSets->Append(ToWx(FormatC("그룹 %d : 부재 %d개", static_cast<int>(i) + 1, static_cast<int>(m_sets[i].size()))));
}

// Closes for a member selection (for the set chosen, a new one when there is none) or a
// measurement of one value.
void CWizardWnd::Request(const char* szField, int nTarget) {
  if (std::string(szField) == "select" && m_pSets->GetSelection() == wxNOT_FOUND) {
    m_sets.emplace_back();
    ShowSets();
    m_pSets->SetSelection(static_cast<int>(m_sets.size()) - 1);
  }
  // The request travels as a field: measuring value 3 sets "measure" to "1" and "target" to "3".
  m_values[szField] = "1";
  if (std::string(szField) == "measure") m_values["target"] = std::to_string(nTarget);
  // Closing with OK rather than Cancel makes the registered function collect GetValues, so what
  // was typed so far goes along with the request.
  EndModal(wxID_OK);
}

T_DLG_FIELDS CWizardWnd::GetValues() const {
  T_DLG_FIELDS f = m_values;
  // The old set fields are dropped before PutSets writes the current ones, as those of a removed
  // set would otherwise linger. erase returns the next iterator, which keeps the loop valid.
  for (auto it = f.begin(); it != f.end();) it = it->first.rfind("set", 0) == 0 ? f.erase(it) : std::next(it);
  // Without a selection GetSelection gives -1, which is stored as set 0.
  wizard::PutSets(f, std::max(0, m_pSets->GetSelection()), m_sets);
  for (size_t i = 0; i < m_edits.size(); ++i) f["value" + std::to_string(i)] = FromWx(m_edits[i]->GetValue());
  if (m_pStld) f["stld"] = FromWx(m_pStld->GetValue());
  if (m_pLoad) f["load"] = FromWx(m_pLoad->GetValue());
  return f;
}

void RegisterWizardWindows() {
  for (bool bWind : {false, true}) {
    RegisterModalDialog(bWind ? CWindLoadWizardDlg::kClassName : CSnowLoadWizardDlg::kClassName,
                        [bWind](const ModalRequest& req) {
                          CWizardWnd wnd(calyra::ui::GetDialogParent(), bWind, req.params);
                          ModalResult r;
                          // On Cancel the result goes back as constructed, without any values.
                          if (wnd.ShowModal() != wxID_OK) return r;
                          r.code = IDOK;
                          r.values = wnd.GetValues();
                          return r;
                        });
  }
}
