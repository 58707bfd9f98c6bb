/*
 * Lays the dialog out from two tables in dialog units and ties its controls to a logic object that
 * it owns. A button click calls the handler in its table row, while the logic fetches the input
 * text and the chosen action through two callbacks. The window registers itself with the
 * document's dialog manager when made, and takes itself out before it is destroyed, so that
 * GetOpen finds it just in between.
 */
#include "testautomembtypedlgwnd.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/wxbridge.h"
#include "src/tools/testautomembtypeactions.h"

namespace {

using D = CTestAutoMembTypeDlg;

struct T_BOX {
  const char* text;
  int x, y, w, h;
};
// The group boxes of the dialog, in dialog units.
const T_BOX kBoxes[] = {
    {"Erection Sequence", 7, 7, 150, 32}, {"Debug Table", 164, 7, 158, 32},  {"Test", 7, 44, 150, 32},
    {"Check Data", 164, 44, 158, 32},     {"Test Utils", 7, 81, 315, 32},    {"Design Report", 7, 118, 150, 32},
    {"신입사원 테스트 코드", 164, 118, 158, 32},
};

// One row is enough for a working button: Build creates it and binds its handler. The binding goes
// by nID, so two rows must not share an id.
struct T_BUTTON {
  UINT nID;
  const char* text;
  int x, y, w, h;
  void (D::*handler)();
};
const T_BUTTON kButtons[] = {
    {D::IDC_REMOVE_SEGMENT_DATA, "Remove All Segm,Prel Data", 14, 19, 136, 14, &D::OnRemoveSegmentData},
    {D::IDC_CHANGE_TABLE_COLOR, "Change Table Color", 171, 19, 70, 14, &D::OnChangeTableColor},
    {D::IDC_DEBUG_TABLE, "Debug Table", 245, 19, 70, 14, &D::OnDebugTable},
    {D::IDC_TEMPORARY_TEST, "Temporary Test", 94, 56, 56, 14, &D::OnTemporaryTest},
    {D::IDC_CHECK_DB_DATA, "Check DB Data", 171, 56, 70, 14, &D::OnCheckDbData},
    {D::IDC_CHECK_PLAN_ID, "Check Plan ID", 245, 56, 70, 14, &D::OnCheckPlanId},
    {D::IDC_GO, "Go", 258, 92, 57, 14, &D::OnGo},
    {D::IDC_DESIGN_REPORT, "Design Report", 14, 130, 136, 14, &D::OnDesignReport},
    {D::IDC_COUNT_TEAM_RECORDS, "DB 추가", 171, 130, 144, 14, &D::OnCountTeamRecords},
};

}  // namespace

CTestAutoMembTypeDlgWnd::CTestAutoMembTypeDlgWnd(wxWindow* pParent, CDBDoc* pDoc)
    : MDlgMove(pParent, D::IDD, wxDEFAULT_DIALOG_STYLE), m_pDoc(pDoc), m_pLogic(std::make_unique<D>(pDoc)) {
  SetId(static_cast<int>(D::IDD));
  // The font comes before Build, because dialog units are converted to pixels by the size of the
  // window's font.
  SetFont(calyra::ui::GetProgramFont());
  SetTitle(D::kTitle);
  Build();
  FillCombo();
  D::T_WINDOW w;
  // The callbacks capture this window; that holds because the window owns the logic they are given
  // to.
  w.getInput = [this] { return FromWx(m_pInput->GetValue()); };
  w.getChosenAction = [this] {
    const int sel = m_pCombo->GetSelection();
    if (sel == wxNOT_FOUND) return -1;
    // The entry's client data is the action number itself stored in a pointer, not an address; it
    // must not be dereferenced or freed.
    return static_cast<int>(reinterpret_cast<intptr_t>(m_pCombo->GetClientData(static_cast<unsigned>(sel))));
  };
  m_pLogic->SetWindow(std::move(w));
  // The callback lets the manager close the dialog from its side, by the same way as the Close
  // button.
  if (m_pDoc) m_pDoc->GetDlgCtrl()->Register(D::IDD, this, [this] { DestroyDialog(); });
}

CTestAutoMembTypeDlgWnd::~CTestAutoMembTypeDlgWnd() {
  // Covers a window deleted without DestroyDialog, for instance together with its parent. The
  // comparison keeps another dialog registered under the same number in place.
  if (m_pDoc && m_pDoc->GetDlgCtrl()->GetDlg(D::IDD) == this) m_pDoc->GetDlgCtrl()->Remove(D::IDD);
}

void CTestAutoMembTypeDlgWnd::Build() {
  auto rect = [this](int x, int y, int w, int h) {
    return std::make_pair(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
  };
  for (const T_BOX& b : kBoxes) {
    const auto [p, s] = rect(b.x, b.y, b.w, b.h);
    new wxStaticBox(this, wxID_ANY, ToWx(b.text), p, s);
  }
  {
    const auto [p, s] = rect(14, 58, 24, 10);
    new wxStaticText(this, wxID_ANY, "Input : ", p, s);
  }
  {
    const auto [p, s] = rect(40, 56, 50, 14);
    m_pInput = new wxTextCtrl(this, static_cast<int>(D::IDC_INPUT), wxEmptyString, p, s);
  }
  {
    const auto [p, s] = rect(14, 92, 240, 14);
    m_pCombo = new wxComboBox(this, static_cast<int>(D::IDC_ACTION), wxEmptyString, p, s, 0, nullptr, wxCB_READONLY);
  }
  D* logic = m_pLogic.get();
  for (const T_BUTTON& b : kButtons) {
    const auto [p, s] = rect(b.x, b.y, b.w, b.h);
    new wxButton(this, static_cast<int>(b.nID), ToWx(b.text), p, s);
    auto handler = b.handler;
    // Button events rise from the button to the dialog, where they are caught by id. The member
    // pointer is copied into the lambda and called on the logic object.
    Bind(
        wxEVT_BUTTON, [logic, handler](wxCommandEvent&) { (logic->*handler)(); }, static_cast<int>(b.nID));
  }
  {
    const auto [p, s] = rect(272, 157, 50, 14);
    new wxButton(this, static_cast<int>(D::IDC_CLOSE), "Close", p, s);
  }
  // Close stands outside the table because it acts on the window and not on the logic.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { DestroyDialog(); }, static_cast<int>(D::IDC_CLOSE));
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { DestroyDialog(); });
  // Makes Escape act as a click on Close, so it too ends in DestroyDialog.
  SetEscapeId(static_cast<int>(D::IDC_CLOSE));
  SetClientSize(ConvertDialogToPixels(wxSize(329, 178)));
}

void CTestAutoMembTypeDlgWnd::FillCombo() {
  m_pCombo->Clear();
  // Each entry carries its action number, so the order of the list can change without changing
  // what an entry runs.
  for (const CTestAutoMembTypeActions::Entry& e : CTestAutoMembTypeActions::GetEntries())
    m_pCombo->Append(ToWx(e.text), reinterpret_cast<void*>(static_cast<intptr_t>(e.nAction)));
  if (m_pCombo->GetCount() > 0) m_pCombo->SetSelection(0);
}

CTestAutoMembTypeDlgWnd* CTestAutoMembTypeDlgWnd::GetOpen(CDBDoc* pDoc) {
  // The cast relies on this class being the one registered under the number.
  return pDoc ? static_cast<CTestAutoMembTypeDlgWnd*>(pDoc->GetDlgCtrl()->GetDlg(D::IDD)) : nullptr;
}

CTestAutoMembTypeDlgWnd* CTestAutoMembTypeDlgWnd::Create(CDBDoc* pDoc) {
  if (!pDoc) return nullptr;
  wxWindow* parent = calyra::ui::GetDialogParent();
  // The caller does not own the result: the window goes through DestroyDialog or with its parent.
  auto* dlg = new CTestAutoMembTypeDlgWnd(parent, pDoc);
  if (parent) dlg->Move(parent->ClientToScreen(wxPoint(4, 86)));
  return dlg;
}

void CTestAutoMembTypeDlgWnd::ShowAndActivate() {
  Show();
  Raise();
  SetFocus();
}

void CTestAutoMembTypeDlgWnd::DestroyDialog() {
  // Destroy defers the deletion of a top-level window, so a second close can arrive while it still
  // exists; the flag turns that call into nothing.
  if (m_bDestroying) return;
  m_bDestroying = true;
  // Unregistered right away, not at the deferred deletion, so that GetOpen cannot return a window
  // on its way out.
  if (m_pDoc && m_pDoc->GetDlgCtrl()->GetDlg(D::IDD) == this) m_pDoc->GetDlgCtrl()->Remove(D::IDD);
  Hide();
  Destroy();
}
