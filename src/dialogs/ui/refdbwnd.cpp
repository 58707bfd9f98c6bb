/*
 * Shows the "Reference DB" dialog: three pages in one tab control, of which the loading and the
 * saving page are built here. Each page holds an object that decides, gives it adapters over its
 * combo boxes through InitKindLists, and forwards clicks to it. A page ends the whole dialog
 * itself by walking up to it through the tab control. RegisterRefDBWindow makes the dialog
 * available by class name and turns its end code into the caller's result.
 */
#include "refdbwnd.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdlib>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"
#include "refdbfindpage.h"

namespace {

// Set at the end of the main window's constructor and cleared in its destructor; it does not own
// the window.
CRefDBMainWnd* g_pShown = nullptr;

// The main dialog a page belongs to (the parent of its tab control).
wxDialog* MainOf(wxWindow* page) {
  // The page's parent must be the tab control and that one's parent the dialog. Otherwise the
  // result is null and the callers close nothing.
  wxWindow* tab = page ? page->GetParent() : nullptr;
  return tab ? dynamic_cast<wxDialog*>(tab->GetParent()) : nullptr;
}

}  // namespace

int CWxRefDBCobx::AddString(const std::string& text) { return m_pCombo->Append(ToWx(text)); }
int CWxRefDBCobx::GetCount() const { return static_cast<int>(m_pCombo->GetCount()); }
std::string CWxRefDBCobx::GetLBText(int nIndex) const {
  return FromWx(m_pCombo->GetString(static_cast<unsigned>(nIndex)));
}
// The number travels as an untyped client pointer, which the toolkit stores without following or
// deleting it.
void CWxRefDBCobx::SetItemData(int nIndex, DWORD_PTR nData) {
  m_pCombo->SetClientData(static_cast<unsigned>(nIndex), reinterpret_cast<void*>(nData));
}
DWORD_PTR CWxRefDBCobx::GetItemData(int nIndex) const {
  return reinterpret_cast<DWORD_PTR>(m_pCombo->GetClientData(static_cast<unsigned>(nIndex)));
}
// An entry counts as selected only while the edit field still shows its text. If entry 1 is "A"
// and the user types on to "AB", the control may still report 1, but this gives -1.
int CWxRefDBCobx::GetCurSel() const {
  const int n = m_pCombo->GetSelection();
  if (n < 0 || m_pCombo->GetValue() != m_pCombo->GetString(static_cast<unsigned>(n))) return -1;
  return n;
}
void CWxRefDBCobx::SetCurSel(int nIndex) { m_pCombo->SetSelection(nIndex); }
int CWxRefDBCobx::GetTextWidth(const std::string& text) const { return m_pCombo->GetTextExtent(ToWx(text)).GetWidth(); }
// Answers with the width of the control itself, not of an opened list.
int CWxRefDBCobx::GetDroppedWidth() const { return m_pCombo->GetSize().GetWidth(); }
std::string CWxRefDBCobx::GetWindowText() const { return FromWx(m_pCombo->GetValue()); }
void CWxRefDBCobx::DeleteString(int nIndex) {
  m_pCombo->Delete(static_cast<unsigned>(nIndex));
  // Removing an entry may leave its text in the edit field, so the field is emptied too.
  m_pCombo->SetValue(wxString());
}

CRefDBLoadPage::CRefDBLoadPage(wxWindow* parent) : CDlgChild(parent) {
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->AddGrowableCol(1);
  for (const T_REFDB_KIND& kind : CRefDBKinds::All()) {
    // Kinds count from 1 and the arrays from 0, so kind 1 sits in slot 0 with its control id and
    // adapter.
    const size_t i = static_cast<size_t>(kind.nKind - 1);
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(kind.szLabel)), 0, wxALIGN_CENTER_VERTICAL);
    m_choices[i] = new wxChoice(this, CRefDBLoadDlg::kComboIds[i]);
    grid->Add(m_choices[i], 1, wxEXPAND);
    m_cobx[i] = std::make_unique<CWxCobx>(m_choices[i]);
  }
  std::array<ICobx*, CRefDBKinds::kCount> combos;
  for (size_t i = 0; i < combos.size(); ++i) combos[i] = m_cobx[i].get();
  // Called after the loop, since it takes the adapters of all kinds together.
  m_dlg.InitKindLists(combos);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* pOK = new wxButton(this, wxID_OK, ToWx("확인"));
  auto* pCancel = new wxButton(this, wxID_CANCEL, ToWx("취소"));
  buttons->Add(pOK, 0, wxRIGHT, 4);
  buttons->Add(pCancel, 0);
  pOK->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
  pCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(grid, 1, wxALL | wxEXPAND, 8);
  all->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(all);
}

void CRefDBLoadPage::OnOK() {
  // When the object refuses, the dialog stays open.
  if (!m_dlg.OnOK()) return;
  if (wxDialog* main = MainOf(this)) main->EndModal(wxID_OK);
}

void CRefDBLoadPage::OnCancel() {
  if (wxDialog* main = MainOf(this)) main->EndModal(wxID_CANCEL);
}

CRefDBSavePage::CRefDBSavePage(wxWindow* parent) : CDlgChild(parent) {
  // Four columns per kind: label, combo box, save button, delete button. Only the combo box column
  // grows.
  auto* grid = new wxFlexGridSizer(4, 4, 8);
  grid->AddGrowableCol(1);
  const wxString saveTip = ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SAVE_AS_REFERENCE_DB"));
  const wxString deleteTip = ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_DELETE_FROM_REFERENCE_DB"));
  for (const T_REFDB_KIND& kind : CRefDBKinds::All()) {
    const size_t i = static_cast<size_t>(kind.nKind - 1);
    const CRefDBSaveDlg::T_ROW_IDS& ids = CRefDBSaveDlg::kRowIds[i];
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(kind.szLabel)), 0, wxALIGN_CENTER_VERTICAL);
    // Editable, unlike the lists of the loading page, so its text can differ from every entry;
    // GetCurSel of the adapter allows for that.
    m_combos[i] = new wxComboBox(this, ids.nCombo, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_DROPDOWN);
    grid->Add(m_combos[i], 1, wxEXPAND);
    m_cobx[i] = std::make_unique<CWxRefDBCobx>(m_combos[i]);
    auto* pSave = new wxButton(this, ids.nSave, "S", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* pDelete = new wxButton(this, ids.nDelete, "D", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    pSave->SetToolTip(saveTip);
    pDelete->SetToolTip(deleteTip);
    grid->Add(pSave, 0);
    grid->Add(pDelete, 0);
    // The handlers run long after the loop, so they capture the number by value.
    const int nKind = kind.nKind;
    pSave->Bind(wxEVT_BUTTON, [this, nKind](wxCommandEvent&) { m_dlg.OnSave(nKind); });
    pDelete->Bind(wxEVT_BUTTON, [this, nKind](wxCommandEvent&) { m_dlg.OnDelete(nKind); });
  }
  std::array<IRefDBCobx*, CRefDBKinds::kCount> combos;
  for (size_t i = 0; i < combos.size(); ++i) combos[i] = m_cobx[i].get();
  m_dlg.InitKindLists(combos);
  auto* pClose = new wxButton(this, CRefDBSaveDlg::IDC_CLOSE, ToWx("닫기"));
  pClose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Saving and deleting act on their own clicks, so closing has nothing left to confirm or undo.
    if (wxDialog* main = MainOf(this)) main->EndModal(wxID_OK);
  });
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(grid, 1, wxALL | wxEXPAND, 8);
  all->Add(pClose, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(all);
}

CRefDBMainWnd::CRefDBMainWnd(wxWindow* parent, int nInitialTab)
    : MDlgMove(parent, IDD, wxDEFAULT_DIALOG_STYLE) {
  SetTitle("Reference DB");
  SetFont(calyra::ui::GetProgramFont());
  m_pTab = new CDlgTabCtrl(this, 1146);
  // The pages are created as children of the tab control, which is the nesting MainOf depends on.
  m_pLoad = new CRefDBLoadPage(m_pTab);
  m_pTab->AddTab(m_pLoad, ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_DATA_FROM_REF_DB")));
  m_pFind = new CRefDBFindPage(m_pTab);
  m_pTab->AddTab(m_pFind, ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_DATA_FROM_EXISTING_FILE")));
  m_pSave = new CRefDBSavePage(m_pTab);
  m_pTab->AddTab(m_pSave, ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_MANAGE_REF_DB")));
  // Needs the tabs to be there already. Their order sets the numbers: 0 loads, 1 finds in a file,
  // 2 manages.
  m_pTab->ShowTab(nInitialTab);
  // Wide enough for the three tab titles side by side.
  m_pTab->SetMinSize(wxSize(FromDIP(600), -1));
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(m_pTab, 1, wxALL | wxEXPAND, 8);
  SetSizerAndFit(all);
  SetInitPos(INITPOS_CENTER, 0, 0);
  // Published last, so GetShown does not hand out a window whose pages are still missing.
  g_pShown = this;
}

CRefDBMainWnd::~CRefDBMainWnd() {
  // Clears the pointer only if it is this window's, so that a window built later stays registered.
  if (g_pShown == this) g_pShown = nullptr;
}

CRefDBMainWnd* CRefDBMainWnd::GetShown() { return g_pShown; }

void RegisterRefDBWindow() {
  RegisterModalDialog(CRefDBMainWnd::kClassName, [](const ModalRequest& req) {
    const std::string tab = GetModalParam(req, "tab");
    // Without a "tab" parameter the first page opens; "2" opens the managing page. Text that does
    // not start with a number becomes 0 through atoi.
    CRefDBMainWnd wnd(calyra::ui::GetDialogParent(), tab.empty() ? 0 : std::atoi(tab.c_str()));
    ModalResult r;
    // Every end code other than wxID_OK is reported as a cancel.
    r.code = wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return r;
  });
}
