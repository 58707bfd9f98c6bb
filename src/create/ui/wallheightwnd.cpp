/*
 * Shows one wall height as a list, an edit and a unit label, and keeps them in step with the logic
 * object behind m_pLogic. User input travels inwards through OnSelchange and OnEditText; the
 * logic's state travels back through SyncList and SyncEdit, which overwrite the controls. The
 * logic and the window can end in either order, so m_pLogic becomes null once the logic lets go,
 * and the code that uses it checks it first.
 */
#include "wallheightwnd.h"

#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <charconv>
#include <string>

#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"

CWallHeightWnd::CWallHeightWnd(wxWindow* pParent, CMainWallHeightDlg* pLogic)
    : wxFrame(pParent, CMainWallHeightDlg::IDD, wxString(), wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_SIMPLE),
      m_pLogic(pLogic) {
  auto* panel = new wxPanel(this);
  // Set before the controls are created, because children take over the font their parent has at
  // their creation.
  panel->SetFont(calyra::ui::GetProgramFont());
  auto* label = new wxStaticText(panel, wxID_ANY, ToWx("높이"));
  m_pList = new wxChoice(panel, CMainWallHeightDlg::IDC_HEIGHT_COMBO, wxDefaultPosition, wxSize(120, -1));
  m_pEdit = new wxTextCtrl(panel, CMainWallHeightDlg::IDC_HEIGHT_EDIT, wxString(), wxDefaultPosition, wxSize(70, -1));
  m_pUnit = new wxStaticText(panel, CMainWallHeightDlg::IDC_HEIGHT_UNIT, ToWx("mm"));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  row->Add(m_pList, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  row->Add(m_pEdit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  row->Add(m_pUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  panel->SetSizer(row);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel, 1, wxEXPAND);
  SetSizerAndFit(frameSizer);
  // Bound last, so that nothing done while building the controls reaches the handlers.
  m_pList->Bind(wxEVT_CHOICE, &CWallHeightWnd::OnSelchange, this);
  m_pEdit->Bind(wxEVT_TEXT, &CWallHeightWnd::OnEditText, this);
}

CWallHeightWnd::~CWallHeightWnd() {
  // Tells the logic that its window is gone; after DetachLogic the pointer is null and no call
  // goes back.
  if (m_pLogic) m_pLogic->OnWindowDestroyed();
}

void CWallHeightWnd::SyncList() {
  if (!m_pLogic) return;
  m_pList->Clear();
  for (const T_WALL_HEIGHT_ITEM& item : m_pLogic->GetItems()) m_pList->Append(ToWx(item.strText));
  // A negative index from the logic means no selection. SetSelection sends no choice event, so
  // refilling the list does not come back through OnSelchange.
  m_pList->SetSelection(m_pLogic->GetCurSel() >= 0 ? m_pLogic->GetCurSel() : wxNOT_FOUND);
  SetTitle(ToWx(m_pLogic->GetWindowText()));
}

void CWallHeightWnd::SyncEdit() {
  if (!m_pLogic) return;
  // %g writes up to six significant digits and drops trailing zeros, so 2700.0 appears as "2700".
  const std::string text = FormatC("%g", m_pLogic->GetEditValue());
  double shown = 0.0;
  const std::string current = FromWx(m_pEdit->GetValue());
  // The comparison is by value, not by text: with 3000 in the logic, "3000." stays while the user
  // goes on to type decimals, whereas an empty or half-readable edit is replaced.
  const auto [ptr, ec] = std::from_chars(current.data(), current.data() + current.size(), shown);
  // The text the user is typing stays as long as it reads as the logic's value.
  if (ec != std::errc() || ptr != current.data() + current.size() || shown != m_pLogic->GetEditValue()) {
    m_bSyncing = true;
    m_pEdit->ChangeValue(ToWx(text));
    m_bSyncing = false;
  }
  const bool bEnable = m_pLogic->IsEditEnabled() != FALSE;
  m_pEdit->Enable(bEnable);
  m_pUnit->Enable(bEnable);
  m_pUnit->SetLabel(ToWx(m_pLogic->GetUnitText()));
  Layout();
}

void CWallHeightWnd::FocusEdit() {
  m_pEdit->SetFocus();
  m_pEdit->SelectAll();
  m_pEdit->ShowPosition(m_pEdit->GetInsertionPoint());
}

void CWallHeightWnd::ShowWnd(bool bShow) {
  // Showing without activation leaves the keyboard focus where the user is working; FocusEdit
  // takes it explicitly.
  if (bShow)
    ShowWithoutActivating();
  else
    Hide();
}

void CWallHeightWnd::MoveToViewCorner() {
  CMainFrameWnd* pMain = CMainFrameWnd::Get();
  if (!pMain) return;
  wxWindow* pView = pMain->GetNotebook() ? pMain->GetNotebook()->GetCurrentPage() : nullptr;
  // Move places a top-level window in screen coordinates, hence the conversion. Without a current
  // notebook page the corner of the main window's client area serves instead.
  const wxPoint corner = pView ? pView->ClientToScreen(wxPoint(0, 0)) : pMain->ClientToScreen(wxPoint(0, 0));
  Move(corner);
}

void CWallHeightWnd::DetachLogic() {
  // Cleared before Destroy, which deletes a frame later, from the event loop: events arriving in
  // between and the destructor must find no logic.
  m_pLogic = nullptr;
  Destroy();
}

void CWallHeightWnd::OnSelchange(wxCommandEvent& /*evt*/) {
  if (m_pLogic) m_pLogic->SelectItem(m_pList->GetSelection());
}

void CWallHeightWnd::OnEditText(wxCommandEvent& /*evt*/) {
  if (m_bSyncing || !m_pLogic) return;
  const std::string text = calyra::Trim(FromWx(m_pEdit->GetValue()));
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text that is not wholly a number, such as "-" or "27a", leaves the logic's value alone. Each
  // readable stage is handed over, so typing 2700 passes 2, 27, 270 and 2700.
  if (ec == std::errc() && ptr == text.data() + text.size()) m_pLogic->SetEditValue(value);
}

void RegisterWallHeightWindow() {
  CMainWallHeightDlg::SetWindowMaker([](CMainWallHeightDlg* pLogic) -> IWallHeightWnd* {
    CMainFrameWnd* pMain = CMainFrameWnd::Get();
    if (!pMain) return nullptr;
    // The main window becomes the parent and so owns the new window; without a main window there
    // is nothing to float over and the maker returns null.
    return new CWallHeightWnd(pMain, pLogic);
  });
}
