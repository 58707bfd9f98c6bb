/*
 * Lays out the page that imports from an existing file and ties its controls to the CRefDBFindDlg
 * it holds. The lists reach that object through adapters handed over once they are all built,
 * while ticks and button clicks are forwarded as they happen. OK closes the surrounding dialog
 * only if the object accepts it; Cancel closes it without asking.
 */
#include "refdbfindpage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/ui/wxbridge.h"
#include "refdbwnd.h"

namespace {

// The main dialog a page belongs to (the parent of its tab control).
wxDialog* MainOf(wxWindow* page) {
  // Relies on the nesting page, tab control, dialog. A missing link, or a grandparent that is not
  // a wxDialog, gives null, and the callers then close nothing.
  wxWindow* tab = page ? page->GetParent() : nullptr;
  return tab ? dynamic_cast<wxDialog*>(tab->GetParent()) : nullptr;
}

// The check boxes row by row, as the page shows them.
constexpr int kCheckRows[3][4] = {
    {CRefDBKinds::MCD, CRefDBKinds::LCD, CRefDBKinds::DCD, 0},
    {CRefDBKinds::MATL, CRefDBKinds::SECT, CRefDBKinds::THIK, CRefDBKinds::WOPN},
    {CRefDBKinds::LOAD, CRefDBKinds::POLD, CRefDBKinds::NLCD, 0},
};

}  // namespace

CRefDBFindPage::CRefDBFindPage(wxWindow* parent) : CDlgChild(parent) {
  // The model information a searched file must match.
  auto* modelBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("적용할 모델정보"));
  auto* filterGrid = new wxFlexGridSizer(4, 4, 8);
  filterGrid->AddGrowableCol(1);
  filterGrid->AddGrowableCol(3);
  // The captions pair by position with kFilterIds and m_filters, so their order must change
  // together.
  const char* const labels[CRefDBFindDlg::FILTER_COUNT] = {"구조형식", "재료형식", "건물규모", "해석방법"};
  for (size_t i = 0; i < m_filters.size(); ++i) {
    // Controls inside the frame are children of the static box itself, not of the page.
    filterGrid->Add(new wxStaticText(modelBox->GetStaticBox(), wxID_ANY, ToWx(labels[i])), 0, wxALIGN_CENTER_VERTICAL);
    m_filters[i] = new wxChoice(modelBox->GetStaticBox(), CRefDBFindDlg::kFilterIds[i]);
    filterGrid->Add(m_filters[i], 1, wxEXPAND);
    m_filterCobx[i] = std::make_unique<CWxCobx>(m_filters[i]);
  }
  modelBox->Add(filterGrid, 0, wxALL | wxEXPAND, 4);
  auto* findButtons = new wxBoxSizer(wxHORIZONTAL);
  auto* pBrowse = new wxButton(modelBox->GetStaticBox(), CRefDBFindDlg::IDC_BROWSE, ToWx("모델에서직접가져오기..."));
  auto* pSearch = new wxButton(modelBox->GetStaticBox(), CRefDBFindDlg::IDC_SEARCH, ToWx("동일파일검색..."));
  findButtons->Add(pBrowse, 0);
  findButtons->AddStretchSpacer();
  findButtons->Add(pSearch, 0);
  modelBox->Add(findButtons, 0, wxALL | wxEXPAND, 4);
  m_pTarget = new wxComboBox(modelBox->GetStaticBox(), CRefDBFindDlg::IDC_TARGET, wxString(), wxDefaultPosition,
                             wxDefaultSize, 0, nullptr, wxCB_READONLY);
  m_targetCobx = std::make_unique<CWxRefDBCobx>(m_pTarget);
  modelBox->Add(m_pTarget, 0, wxALL | wxEXPAND, 4);

  // The kinds to import.
  auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("적용데이터"));
  auto* checkGrid = new wxGridSizer(4, 4, 8);
  for (const auto& row : kCheckRows)
    for (int nKind : row) {
      // 0 marks an empty cell. The spacer fills the fourth column, so the next row still starts at
      // the left edge.
      if (nKind == 0) {
        checkGrid->AddSpacer(0);
        continue;
      }
      // Kinds count from 1 and slots from 0: kind 1 uses slot 0. GetCheck does the same
      // subtraction.
      const size_t i = static_cast<size_t>(nKind - 1);
      m_checks[i] = new wxCheckBox(dataBox->GetStaticBox(), CRefDBFindDlg::kCheckIds[i],
                                   ToWx(CRefDBKinds::Get(nKind)->szLabel));
      checkGrid->Add(m_checks[i], 0);
      // Each click is stored at once, so OnOK does not have to read the boxes.
      m_checks[i]->Bind(wxEVT_CHECKBOX,
                        [this, nKind](wxCommandEvent& e) { m_dlg.SetChecked(nKind, e.IsChecked()); });
    }
  dataBox->Add(checkGrid, 0, wxALL | wxEXPAND, 4);

  std::array<ICobx*, CRefDBFindDlg::FILTER_COUNT> filters;
  for (size_t i = 0; i < filters.size(); ++i) filters[i] = m_filterCobx[i].get();
  // Comes after both loops, because it needs all filter adapters and the target list's adapter to
  // exist.
  m_dlg.InitFilterControls(filters, m_targetCobx.get());
  // Shows the object's starting ticks; SetValue raises no check event, so nothing is written back.
  // Each kind from 1 to kCount needs a cell in kCheckRows, since a kind left out there has a null
  // box here.
  for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind) GetCheck(nKind)->SetValue(m_dlg.IsChecked(nKind));

  pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dlg.OnBrowseFile(); });
  pSearch->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dlg.OnSearchSameFiles(); });
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* pOK = new wxButton(this, wxID_OK, ToWx("확인"));
  auto* pCancel = new wxButton(this, wxID_CANCEL, ToWx("취소"));
  buttons->Add(pOK, 0, wxRIGHT, 4);
  buttons->Add(pCancel, 0);
  // The event is not skipped, so it does not reach the dialog's own OK handling, which would close
  // it even when m_dlg refuses.
  pOK->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
  pCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });

  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(modelBox, 0, wxALL | wxEXPAND, 8);
  all->Add(dataBox, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  all->AddStretchSpacer();
  all->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(all);
}

// Defined here because the header only forward-declares CWxRefDBCobx, and destroying its
// unique_ptr needs the full type.
CRefDBFindPage::~CRefDBFindPage() = default;

void CRefDBFindPage::OnOK() {
  // A refusal leaves the dialog open with the entries as they are.
  if (!m_dlg.OnOK()) return;
  if (wxDialog* main = MainOf(this)) main->EndModal(wxID_OK);
}

void CRefDBFindPage::OnCancel() {
  if (wxDialog* main = MainOf(this)) main->EndModal(wxID_CANCEL);
}
