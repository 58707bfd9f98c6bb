/*
 * Edits a copy of the builder's contents in a tree list and keeps the rows, the page fields and
 * that copy in step. RunOn leaves the builder and the parent in two file-level pointers and asks
 * RunModal for the dialog by its kind; the handler registered below picks the pointers up, shows
 * the dialog and applies the result on OK, so registration has to come before the first RunOn. An
 * edit goes to m_data first, and RefreshRows then writes its state back to the rows. Rows and
 * entries meet through the entry index, which a row carries as client data and m_rows maps back to
 * the row.
 */
#include "reportoptdlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>

#include <cstdlib>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "src/reports/reportfontfaces.h"
#include "src/reports/structcalcreporter2.h"

namespace report_opt_dlg_local {
namespace {

// The entry index a row carries.
class CRowData : public wxClientData {
 public:
  explicit CRowData(int nIndex) : m_nIndex(nIndex) {}
  int m_nIndex;
};

// The modal request carries only the kind, so the builder travels through this pointer. It is set
// just for the length of RunOn, and the handler takes null as "not called through RunOn".
CStructCalcReporter2* g_pBuilder = nullptr;
wxWindow* g_pParent = nullptr;

// A whole positive number, or 0.
int NumberOf(const wxString& text) {
  const std::string s = FromWx(text);
  if (s.empty()) return 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole text has to be consumed, so "12" gives 12 but "12a" gives 0. A number too long for a
  // long comes back from strtol as its limit and falls to the range test, as does anything above
  // 1000000.
  if (*end != '\0' || v <= 0 || v > 1000000) return 0;
  return static_cast<int>(v);
}

}  // namespace
}  // namespace report_opt_dlg_local

using namespace report_opt_dlg_local;

// The controls get their first values and rows before the handlers are bound at the end, so
// filling the window does not run them.
CReportOptDlg::CReportOptDlg(wxWindow* pParent, CStructCalcReporter2& builder)
    : wxDialog(pParent, IDD, ToWx("출력 옵션 설정"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_builder(builder),
      m_data(builder.GetContents()) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* edit = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx("편집 옵션"));
  edit->Add(new wxStaticText(edit->GetStaticBox(), wxID_ANY, ToWx("글꼴")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_faces = CReportFontFaces::TrueTypeFaces();
  m_pFont = new wxComboBox(edit->GetStaticBox(), IDC_FONT, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                           wxCB_DROPDOWN);
  // The faces are appended in the order of m_faces, so the index SelectByPrefix finds there also
  // serves as the combo box selection. A face that is not found is shown as typed text, which the
  // editable combo box allows.
  for (const std::string& f : m_faces) m_pFont->Append(ToWx(f));
  const std::string face = builder.GetPageOptionData().strFontFace;
  const int sel = CReportFontFaces::SelectByPrefix(m_faces, face);
  if (sel >= 0) m_pFont->SetSelection(sel);
  else m_pFont->SetValue(ToWx(face));
  edit->Add(m_pFont, 1, wxALL, 4);
  m_pShowPage = new wxCheckBox(edit->GetStaticBox(), IDC_SHOW_PAGE, ToWx("페이지 출력"));
  m_pShowTotal = new wxCheckBox(edit->GetStaticBox(), IDC_SHOW_TOTAL, ToWx("전체 페이지 출력"));
  edit->Add(m_pShowPage, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  edit->Add(m_pShowTotal, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  top->Add(edit, 0, wxEXPAND | wxALL, 6);

  auto* contents = new wxStaticBoxSizer(wxVERTICAL, this, ToWx("항목별 출력여부 선택 및 페이지 번호 재 부여"));
  m_pList = new wxTreeListCtrl(contents->GetStaticBox(), IDC_CONTENTS, wxDefaultPosition, wxSize(380, 360),
                               wxTL_SINGLE | wxTL_CHECKBOX);
  m_pList->AppendColumn("", 80);
  m_pList->AppendColumn(ToWx("번호"), 55);
  m_pList->AppendColumn(ToWx("항목"), 155);
  m_pList->AppendColumn(ToWx("시작번호"), 60, wxALIGN_RIGHT);
  contents->Add(m_pList, 1, wxEXPAND | wxALL, 4);
  auto* pages = new wxBoxSizer(wxHORIZONTAL);
  pages->Add(new wxStaticText(contents->GetStaticBox(), wxID_ANY, ToWx("시작 페이지")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_pFirst = new wxTextCtrl(contents->GetStaticBox(), IDC_FIRST_PAGE, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  pages->Add(m_pFirst, 0, wxALL, 4);
  pages->Add(new wxStaticText(contents->GetStaticBox(), wxID_ANY, "~"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  pages->Add(new wxStaticText(contents->GetStaticBox(), wxID_ANY, ToWx("끝 페이지")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_pLast = new wxTextCtrl(contents->GetStaticBox(), IDC_LAST_PAGE, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  // Display only: the last page follows from the first page and the entry's span.
  m_pLast->Disable();
  pages->Add(m_pLast, 0, wxALL, 4);
  m_pChange = new wxButton(contents->GetStaticBox(), IDC_CHANGE_PAGE, ToWx("페이지 수정"));
  pages->Add(m_pChange, 0, wxALL, 4);
  contents->Add(pages, 0, wxALL, 2);
  top->Add(contents, 1, wxEXPAND | wxALL, 6);

  auto* paper = new wxBoxSizer(wxHORIZONTAL);
  paper->Add(new wxStaticText(this, wxID_ANY, ToWx("구조평면도 출력 용지 크기")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  paper->Add(new wxComboBox(this, IDC_PAPER, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0, nullptr, wxCB_READONLY),
             0, wxALL, 4);
  top->Add(paper, 0, wxLEFT | wxRIGHT, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, ToWx("확인"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("취소")), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(top);

  m_pShowPage->SetValue(builder.m_bShowPageNum != 0);
  m_pShowTotal->SetValue(builder.m_bShowTotalPage != 0);
  m_pShowTotal->Enable(m_pShowPage->GetValue());
  // No row is selected yet, so there is no entry to renumber; OnSelected enables both for a
  // printed entry.
  m_pFirst->Disable();
  m_pChange->Disable();
  FillList();

  m_pShowPage->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnShowPageClicked(); });
  m_pList->Bind(wxEVT_TREELIST_ITEM_CHECKED, [this](wxTreeListEvent& evt) {
    const auto* pData = static_cast<const CRowData*>(m_pList->GetItemData(evt.GetItem()));
    if (!pData) return;
    // The new state has to be in m_data before OnSelected runs, since that reads bPrint to fill or
    // clear the page fields. It also makes the checked row the one that "페이지 수정" works on.
    OnChecked(pData->m_nIndex, m_pList->GetCheckedState(evt.GetItem()) == wxCHK_CHECKED ? 1 : 0);
    OnSelected(pData->m_nIndex);
  });
  m_pList->Bind(wxEVT_TREELIST_SELECTION_CHANGED, [this](wxTreeListEvent& evt) {
    if (!evt.GetItem().IsOk()) return;
    const auto* pData = static_cast<const CRowData*>(m_pList->GetItemData(evt.GetItem()));
    if (pData) OnSelected(pData->m_nIndex);
  });
  m_pFirst->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFirstPageEdited(); });
  m_pChange->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangePage(); });
  CentreOnParent();
}

// PrepareTree gives a parent per entry: -2 for no row, -1 for the top level, otherwise the index
// of the parent entry. A parent has to come before its children, as its row is looked up in
// m_rows. With parents -1, 1, -2, 3 for entries 1 to 4, entry 1 is at the top, 2 goes under it, 3
// has no row and 4 is left out because row 3 is unset. Entry 0 is not shown.
void CReportOptDlg::FillList() {
  const std::vector<int> parents = m_data.PrepareTree();
  const std::vector<T_CONTENT_D>& c = m_data.Contents();
  m_rows.assign(c.size(), wxTreeListItem());
  for (size_t i = 1; i < c.size(); ++i) {
    const int parent = parents[i];
    if (parent == -2) continue;
    wxTreeListItem under = m_pList->GetRootItem();
    if (parent >= 0) {
      if (!m_rows[static_cast<size_t>(parent)].IsOk()) continue;
      under = m_rows[static_cast<size_t>(parent)];
    }
    // The tree list takes ownership of the CRowData and deletes it with the row.
    m_rows[i] = m_pList->AppendItem(under, wxEmptyString, -1, -1, new CRowData(static_cast<int>(i)));
    m_pList->SetItemText(m_rows[i], 2, ToWx(c[i].strTitle));
  }
  RefreshRows();
  for (size_t i = 1; i < c.size(); ++i)
    if (m_rows[i].IsOk() && parents[i] == -1) m_pList->Expand(m_rows[i]);
}

// Rewrites all rows and not just the edited one, so whatever m_data changed in other entries shows
// too. The title in column 2 is set once in FillList and stays.
void CReportOptDlg::RefreshRows() {
  const std::vector<T_CONTENT_D>& c = m_data.Contents();
  for (size_t i = 1; i < c.size() && i < m_rows.size(); ++i) {
    if (!m_rows[i].IsOk()) continue;
    const int n = static_cast<int>(i);
    m_pList->CheckItem(m_rows[i], c[i].bPrint ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    m_pList->SetItemText(m_rows[i], 1, ToWx(m_data.NumberText(n)));
    m_pList->SetItemText(m_rows[i], 3, ToWx(m_data.FirstPageText(n)));
  }
}

void CReportOptDlg::OnShowPageClicked() { m_pShowTotal->Enable(m_pShowPage->GetValue()); }

void CReportOptDlg::OnChecked(int nIndex, int bState) {
  m_data.SetPrint(nIndex, bState);
  RefreshRows();
}

void CReportOptDlg::OnSelected(int nIndex) {
  const std::vector<T_CONTENT_D>& c = m_data.Contents();
  if (nIndex <= 0 || nIndex >= static_cast<int>(c.size())) return;
  // Set only after the range check; OnFirstPageEdited and OnChangePage work on this entry.
  m_nSelected = nIndex;
  const T_CONTENT_D& e = c[static_cast<size_t>(nIndex)];
  // ChangeValue sends no text event of its own; the flag makes OnFirstPageEdited return at once
  // should one arrive while the fields are being filled.
  m_bFilling = true;
  m_pFirst->ChangeValue(e.bPrint ? ToWx(FormatC("%d", e.nFirstPage)) : wxString());
  m_pLast->ChangeValue(e.bPrint ? ToWx(FormatC("%d", e.nLastPage)) : wxString());
  m_bFilling = false;
  m_pFirst->Enable(e.bPrint != 0);
  m_pChange->Enable(e.bPrint != 0);
}

// Previews the last page while the user types and leaves m_data alone until OnChangePage. With a
// span of 4, typing 10 shows 14. An emptied field is accepted so that a new number can be typed
// from scratch.
void CReportOptDlg::OnFirstPageEdited() {
  if (m_bFilling) return;
  if (m_pFirst->GetValue().empty()) {
    m_pLast->ChangeValue(wxString());
    return;
  }
  const std::vector<T_CONTENT_D>& c = m_data.Contents();
  if (m_nSelected <= 0 || m_nSelected >= static_cast<int>(c.size())) return;
  const T_CONTENT_D& e = c[static_cast<size_t>(m_nSelected)];
  const int v = NumberOf(m_pFirst->GetValue());
  if (v > 0) {
    m_pLast->ChangeValue(ToWx(FormatC("%d", v + e.nSpan)));
    return;
  }
  // Text that is no positive number, such as "0" or "1x", is replaced by the entry's stored pages.
  m_bFilling = true;
  m_pFirst->ChangeValue(ToWx(FormatC("%d", e.nFirstPage)));
  m_pLast->ChangeValue(ToWx(FormatC("%d", e.nLastPage)));
  m_bFilling = false;
}

void CReportOptDlg::OnChangePage() {
  const int v = NumberOf(m_pFirst->GetValue());
  if (v <= 0 || m_nSelected <= 0) return;
  const CReportOptData::EPageResult r = m_data.ChangeFirstPage(m_nSelected, v);
  // An empty key means the change was accepted. Otherwise the message is shown and the rows stay
  // as they are.
  const std::string key = CReportOptData::MessageKey(r);
  if (!key.empty()) {
    AfxMessageBoxKey(key);
    return;
  }
  RefreshRows();
}

CReportOptResult CReportOptDlg::GetResult() const {
  CReportOptResult r;
  r.strFontFace = FromWx(m_pFont->GetValue());
  r.bShowPageNum = m_pShowPage->GetValue() ? 1 : 0;
  r.bShowTotalPage = m_pShowTotal->GetValue() ? 1 : 0;
  r.contents = m_data.Contents();
  return r;
}

// Blocks until the dialog is closed, so the builder only has to outlive this call.
bool CReportOptDlg::RunOn(wxWindow* pParent, CStructCalcReporter2& builder) {
  g_pBuilder = &builder;
  g_pParent = pParent;
  ModalRequest req;
  req.kind = kKind;
  const ModalResult r = RunModal(req);
  // Cleared so that a later request by kind alone finds no builder and opens nothing.
  g_pBuilder = nullptr;
  g_pParent = nullptr;
  return r.code == IDOK;
}

void RegisterReportOptDlgWindow() {
  RegisterModalDialog(CReportOptDlg::kKind, [](const ModalRequest&) {
    ModalResult res;
    if (!g_pBuilder) return res;
    CReportOptDlg dlg(g_pParent ? g_pParent : calyra::ui::GetDialogParent(), *g_pBuilder);
    if (dlg.ShowModal() != wxID_OK) return res;
    // Applied before the code is set to IDOK: when RunOn returns true, the builder already has the
    // new options. The dialog lives on the stack, so its result has to be read here.
    dlg.GetResult().ApplyTo(*g_pBuilder);
    res.code = IDOK;
    return res;
  });
}
