/*
 * Builds modal forms from lists of field descriptions and registers one under each dialog class
 * name. A request's params fill the controls; OK passes the current values to the validator, and
 * values it accepts go back as the result. Field descriptions, controls and labels are parallel
 * lists, so one index links a key to its control, and the field's flags tell which control class
 * to cast to. The section forms also offer library rows, which change the controls only and are
 * returned on OK like typed input.
 */
#include "createformdlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/create/cranegirderdlg.h"
#include "src/create/propmatldlg.h"
#include "src/create/propthikdlg.h"
#include "src/create/ui/modeldlgwnd.h"
#include "src/create/ui/pilewnd.h"

// Adds a control for each field in the order of the list. Both m_controls and m_labels must grow
// by one entry per field, or the index lookups in the other methods would reach the wrong control.
CCreateFormDlg::CCreateFormDlg(wxWindow* pParent, const std::string& title, std::vector<T_FORM_FIELD> fields,
                               const T_DLG_FIELDS& values, Validator validate, std::vector<T_SECT_LIB_ROW> library)
    : wxDialog(pParent, wxID_ANY, ToWx(title)),
      m_fields(std::move(fields)),
      m_values(values),
      m_validate(std::move(validate)),
      m_library(std::move(library)) {
  auto* pGrid = new wxFlexGridSizer(2, 5, 8);
  pGrid->AddGrowableCol(1);
  if (!m_library.empty()) {
    pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx("라이브러리")), 0, wxALIGN_CENTER_VERTICAL);
    m_pLibrary = new wxChoice(this, wxID_ANY);
    // Manual entry takes position 0, so library row i stands at position i + 1; OnLibrary
    // subtracts the 1 again.
    m_pLibrary->Append(ToWx("직접 입력"));
    for (const T_SECT_LIB_ROW& row : m_library) m_pLibrary->Append(ToWx(row.strLabel));
    m_pLibrary->SetSelection(0);
    m_pLibrary->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLibrary(); });
    pGrid->Add(m_pLibrary, 1, wxEXPAND);
  }
  for (const T_FORM_FIELD& f : m_fields) {
    auto it = m_values.find(f.key);
    // A field the request did not give starts empty.
    const std::string value = it == m_values.end() ? std::string() : it->second;
    if (f.bCheck) {
      auto* pCheck = new wxCheckBox(this, wxID_ANY, ToWx(f.label));
      pCheck->SetValue(value == "1");
      // The check box carries its own text, so the spacer fills the label column and keeps the
      // two-column grid in step. The null label does the same for the index.
      pGrid->AddSpacer(0);
      pGrid->Add(pCheck);
      m_controls.push_back(pCheck);
      m_labels.push_back(nullptr);
      continue;
    }
    auto* pLabel = new wxStaticText(this, wxID_ANY, ToWx(f.label));
    pGrid->Add(pLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_labels.push_back(pLabel);
    if (f.bShape) {
      auto* pChoice = new wxChoice(this, wxID_ANY);
      for (const std::string& shape : CSectFormDlg::GetShapeList()) pChoice->Append(ToWx(shape));
      // A shape the list does not offer (a general section) stays as it is.
      if (pChoice->FindString(ToWx(value), true) == wxNOT_FOUND && !value.empty()) pChoice->Append(ToWx(value));
      // An empty value selects the first listed shape, so the form has a shape to label the sizes
      // by and to return.
      pChoice->SetStringSelection(ToWx(value.empty() ? CSectFormDlg::GetShapeList().front() : value));
      pChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { LabelSizes(); });
      pGrid->Add(pChoice, 1, wxEXPAND);
      m_controls.push_back(pChoice);
    } else {
      auto* pText = new wxTextCtrl(this, wxID_ANY, ToWx(value));
      pGrid->Add(pText, 1, wxEXPAND);
      m_controls.push_back(pText);
    }
  }
  // The sizes are labelled before the window is fitted, so that its width allows for the real
  // labels.
  LabelSizes();
  auto* pTop = new wxBoxSizer(wxVERTICAL);
  pTop->Add(pGrid, 1, wxEXPAND | wxALL, 10);
  pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(pTop);
  // This handler takes the place of the standard OK handling, so the form closes with OK only when
  // OnOK ends it.
  Bind(wxEVT_BUTTON, &CCreateFormDlg::OnOK, this, wxID_OK);
}

// Starts from the request's values, so entries without a control, such as the key, the member type
// or the page, come back unchanged. A check box gives "1" or "0".
T_DLG_FIELDS CCreateFormDlg::GetValues() const {
  T_DLG_FIELDS out = m_values;
  for (size_t i = 0; i < m_fields.size(); ++i) {
    if (m_fields[i].bCheck)
      out[m_fields[i].key].assign(1, static_cast<wxCheckBox*>(m_controls[i])->GetValue() ? '1' : '0');
    else if (m_fields[i].bShape)
      out[m_fields[i].key] = FromWx(static_cast<wxChoice*>(m_controls[i])->GetStringSelection());
    else
      out[m_fields[i].key] = FromWx(static_cast<wxTextCtrl*>(m_controls[i])->GetValue());
  }
  return out;
}

// Gives null for an unknown key and for check box or shape fields, whose controls are of another
// class.
wxTextCtrl* CCreateFormDlg::GetText(const std::string& key) const {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (!m_fields[i].bCheck && !m_fields[i].bShape && key == m_fields[i].key)
      return static_cast<wxTextCtrl*>(m_controls[i]);
  return nullptr;
}

// Gives the control of the first field marked as a shape, or null in a form without one.
wxChoice* CCreateFormDlg::GetShape() const {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].bShape) return static_cast<wxChoice*>(m_controls[i]);
  return nullptr;
}

// Empty for an unknown key and for a check box, which has no separate label.
std::string CCreateFormDlg::GetLabel(const std::string& key) const {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (key == m_fields[i].key && m_labels[i]) return FromWx(m_labels[i]->GetLabel());
  return {};
}

void CCreateFormDlg::LabelSizes() {
  wxChoice* pShape = GetShape();
  // Forms without a shape choice keep their fixed labels. The foundation form is one of them, as
  // its shape is a plain text field.
  if (!pShape) return;
  const std::vector<std::string> labels = CSectFormDlg::GetSizeLabels(FromWx(pShape->GetStringSelection()));
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const std::string key = m_fields[i].key;
    // Only the keys "size1" to "size4" match, and their last digit picks the label: "size3" takes
    // labels[2]. The label list must therefore hold four entries for any shape.
    if (key.size() == 5 && key.compare(0, 4, "size") == 0 && key[4] >= '1' && key[4] <= '4' && m_labels[i])
      m_labels[i]->SetLabel(ToWx(labels[static_cast<size_t>(key[4] - '1')]));
  }
  // The new texts may be wider or narrower than the old ones, so the grid is arranged again.
  Layout();
}

void CCreateFormDlg::OnLibrary() {
  const int nSel = m_pLibrary ? m_pLibrary->GetSelection() : 0;
  // Choosing manual entry changes nothing, so sizes filled from an earlier row stay for editing.
  if (nSel <= 0 || static_cast<size_t>(nSel) > m_library.size()) return;
  // The row is applied over what the controls hold now, not over the request, so a number or name
  // typed before is kept.
  T_DLG_FIELDS values = GetValues();
  CSectLibrary::Apply(m_library[static_cast<size_t>(nSel - 1)], values);
  for (size_t i = 0; i < m_fields.size(); ++i) {
    // A library row does not set any check box, so these stay as the user left them.
    if (m_fields[i].bCheck) continue;
    const std::string& value = values[m_fields[i].key];
    if (m_fields[i].bShape) {
      auto* pChoice = static_cast<wxChoice*>(m_controls[i]);
      // SetStringSelection can select only a string that is in the list, so a shape known only to
      // the library is added first.
      if (pChoice->FindString(ToWx(value), true) == wxNOT_FOUND) pChoice->Append(ToWx(value));
      pChoice->SetStringSelection(ToWx(value));
    } else {
      // ChangeValue sets the text without sending a text event, unlike SetValue.
      static_cast<wxTextCtrl*>(m_controls[i])->ChangeValue(ToWx(value));
    }
  }
  // Selecting the shape in code sends no choice event, so the size labels are renewed here.
  LabelSizes();
}

wxCheckBox* CCreateFormDlg::GetCheck(const std::string& key) const {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].bCheck && key == m_fields[i].key) return static_cast<wxCheckBox*>(m_controls[i]);
  return nullptr;
}

void CCreateFormDlg::OnOK(wxCommandEvent& /*evt*/) {
  // The check runs on the same values that would be returned. An error is shown and the form stays
  // open with the input intact; without a validator any input is accepted.
  const std::string error = m_validate ? m_validate(GetValues()) : std::string();
  if (!error.empty()) {
    wxMessageDialog(this, ToWx(error), GetTitle(), wxOK | wxICON_WARNING).ShowModal();
    return;
  }
  EndModal(wxID_OK);
}

namespace {

// The first entry is the key in the field map and the list order is the order on screen. The third
// flag makes a check box, the fourth the shape choice.
const std::vector<T_FORM_FIELD> kSectFields = {
    {"id", "번호", false},         {"name", "이름", false},          {"kind", "재질 (1 RC, 2 철골)", false},
    {"shape", "형상", false, true}, {"size1", "치수 1", false},        {"size2", "치수 2", false},
    {"size3", "치수 3", false},     {"size4", "치수 4", false},        {"create", "부재 생성", true},
};
const std::vector<T_FORM_FIELD> kFounFields = {
    {"id", "번호", false},   {"name", "이름", false},    {"shape", "형상", false},
    {"size1", "치수 1", false}, {"size2", "치수 2", false},
};
const std::vector<T_FORM_FIELD> kThikFields = {
    {"id", "번호", false}, {"name", "이름", false}, {"thickness", "두께", false}};
const std::vector<T_FORM_FIELD> kMatlFields = {{"name", "이름", false},
                                               {"kind", "종류 (C 콘크리트, S 강재)", false},
                                               {"elastic", "탄성계수", false},
                                               {"poisson", "포아송비", false},
                                               {"unitWeight", "단위중량", false}};
const std::vector<T_FORM_FIELD> kCraneFields = {
    {"name", "이름", false}, {"capacity", "용량", false}, {"wheelLoads", "윤하중 (쉼표로 구분)", false}};

// Registers a function that builds a new form for each request. It captures by value, so the
// fields and validator outlive this call; of the title only the pointer is copied, so it must stay
// valid, as a literal does.
void Register(const char* szClassName, const char* szTitle, const std::vector<T_FORM_FIELD>& fields,
              CCreateFormDlg::Validator validate, bool bLibrary = false) {
  RegisterModalDialog(szClassName, [=](const ModalRequest& req) {
    ModalResult r;
    // The library is read when the form opens, so a file saved meanwhile is listed.
    CCreateFormDlg dlg(calyra::ui::GetDialogParent(), szTitle, fields, req.params, validate,
                       bLibrary ? CSectLibrary::Load() : std::vector<T_SECT_LIB_ROW>{});
    // On cancel the result goes back as it was made, without any of the edited values.
    if (dlg.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    r.values = dlg.GetValues();
    return r;
  });
}

}  // namespace

// Must run before a dialog is asked for by class name. The validators are static, so a window can
// check its fields without the dialog object that made the request. Only the two forms with a
// shape choice are given the library.
void RegisterCreateDialogs() {
  Register(CCMSectItemDlg::kClassName, "단면", kSectFields, &CSectFormDlg::Validate, true);
  Register(CModelPropSectListDlg::kClassName, "단면 목록", kSectFields, &CSectFormDlg::Validate, true);
  Register(CCMSectFounDlg::kClassName, "기초 단면", kFounFields, &CSectFormDlg::Validate);
  Register(CModelPropThikDlg::kClassName, "두께", kThikFields, &CModelPropThikDlg::Validate);
  Register(CModelPropMatlDlg::kClassName, "재료", kMatlFields, &CModelPropMatlDlg::Validate);
  Register(CCraneGirderDlg::kClassName, "크레인", kCraneFields, &CCraneGirderDlg::Validate);
  RegisterAreaPileDialogs();
  RegisterModelDialogWindows();
}
