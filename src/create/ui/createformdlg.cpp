#include "createformdlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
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

CCreateFormDlg::CCreateFormDlg(wxWindow* pParent, const std::string& title, std::vector<T_FORM_FIELD> fields,
                               const T_DLG_FIELDS& values, Validator validate)
    : wxDialog(pParent, wxID_ANY, ToWx(title)),
      m_fields(std::move(fields)),
      m_values(values),
      m_validate(std::move(validate)) {
  auto* pGrid = new wxFlexGridSizer(2, 5, 8);
  pGrid->AddGrowableCol(1);
  for (const T_FORM_FIELD& f : m_fields) {
    auto it = m_values.find(f.key);
    const std::string value = it == m_values.end() ? std::string() : it->second;
    if (f.bCheck) {
      auto* pCheck = new wxCheckBox(this, wxID_ANY, ToWx(f.label));
      pCheck->SetValue(value == "1");
      pGrid->AddSpacer(0);
      pGrid->Add(pCheck);
      m_controls.push_back(pCheck);
    } else {
      pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx(f.label)), 0, wxALIGN_CENTER_VERTICAL);
      auto* pText = new wxTextCtrl(this, wxID_ANY, ToWx(value));
      pGrid->Add(pText, 1, wxEXPAND);
      m_controls.push_back(pText);
    }
  }
  auto* pTop = new wxBoxSizer(wxVERTICAL);
  pTop->Add(pGrid, 1, wxEXPAND | wxALL, 10);
  pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(pTop);
  Bind(wxEVT_BUTTON, &CCreateFormDlg::OnOK, this, wxID_OK);
}

T_DLG_FIELDS CCreateFormDlg::GetValues() const {
  T_DLG_FIELDS out = m_values;
  for (size_t i = 0; i < m_fields.size(); ++i) {
    if (m_fields[i].bCheck)
      out[m_fields[i].key].assign(1, static_cast<wxCheckBox*>(m_controls[i])->GetValue() ? '1' : '0');
    else
      out[m_fields[i].key] = FromWx(static_cast<wxTextCtrl*>(m_controls[i])->GetValue());
  }
  return out;
}

wxTextCtrl* CCreateFormDlg::GetText(const std::string& key) const {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (!m_fields[i].bCheck && key == m_fields[i].key) return static_cast<wxTextCtrl*>(m_controls[i]);
  return nullptr;
}

wxCheckBox* CCreateFormDlg::GetCheck(const std::string& key) const {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].bCheck && key == m_fields[i].key) return static_cast<wxCheckBox*>(m_controls[i]);
  return nullptr;
}

void CCreateFormDlg::OnOK(wxCommandEvent& /*evt*/) {
  const std::string error = m_validate ? m_validate(GetValues()) : std::string();
  if (!error.empty()) {
    wxMessageDialog(this, ToWx(error), GetTitle(), wxOK | wxICON_WARNING).ShowModal();
    return;
  }
  EndModal(wxID_OK);
}

namespace {

const std::vector<T_FORM_FIELD> kSectFields = {
    {"id", "번호", false},         {"name", "이름", false},          {"kind", "재질 (1 RC, 2 철골)", false},
    {"shape", "형상", false},       {"size1", "치수 1", false},        {"size2", "치수 2", false},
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

void Register(const char* szClassName, const char* szTitle, const std::vector<T_FORM_FIELD>& fields,
              CCreateFormDlg::Validator validate) {
  RegisterModalDialog(szClassName, [=](const ModalRequest& req) {
    ModalResult r;
    CCreateFormDlg dlg(calyra::ui::GetDialogParent(), szTitle, fields, req.params, validate);
    if (dlg.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    r.values = dlg.GetValues();
    return r;
  });
}

}  // namespace

void RegisterCreateDialogs() {
  Register(CCMSectItemDlg::kClassName, "단면", kSectFields, &CSectFormDlg::Validate);
  Register(CModelPropSectListDlg::kClassName, "단면 목록", kSectFields, &CSectFormDlg::Validate);
  Register(CCMSectFounDlg::kClassName, "기초 단면", kFounFields, &CSectFormDlg::Validate);
  Register(CModelPropThikDlg::kClassName, "두께", kThikFields, &CModelPropThikDlg::Validate);
  Register(CModelPropMatlDlg::kClassName, "재료", kMatlFields, &CModelPropMatlDlg::Validate);
  Register(CCraneGirderDlg::kClassName, "크레인", kCraneFields, &CCraneGirderDlg::Validate);
  RegisterAreaPileDialogs();
  RegisterModelDialogWindows();
}
