/*
 * Shows the pressure data held by a CMainSprsWprsDlg and passes the user's changes back to it. The
 * handlers for the member kind, levels, soil and automatic switch give the new state to the logic
 * and then call Sync, which writes the logic's data back into the controls. In manual mode the
 * pressure edits hold the user's numbers themselves, until TakeManualValues hands them over ahead
 * of an apply or a member selection. The window does not own the logic, which must outlive it.
 */
#include "sprswprswnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>
#include <string>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classgrnd.h"
#include "platform/ui/wxbridge.h"
#include "src/edit/editsprswprs.h"

namespace {

enum : int {
  IDC_WALL = 1740,
  IDC_SLAB = 1741,
  IDC_SELECT = 1721,
  IDC_AUTO = 1589,
  IDC_H = 1724,
  IDC_W = 1756,
  IDC_SOIL = 1236,
  IDC_UNIT_WEIGHT = 1732,
  IDC_FRICTION = 1734,
  IDC_HP = 1726,
  IDC_HQ = 1760,
  IDC_P1 = 1728,
  IDC_P2 = 1730,
  IDC_P3 = 1751,
  IDC_Q1 = 1748,
  IDC_Q2 = 1754,
  IDC_APPLY = 3,
  IDC_DELETE = 4,
};

// The pressure edits with the field of the logic's texts each shows.
const std::pair<int, const char*> kShown[] = {{IDC_HP, "Hp"}, {IDC_P1, "p1"}, {IDC_P2, "p2"}, {IDC_P3, "p3"},
                                              {IDC_HQ, "Hq"}, {IDC_Q1, "q1"}, {IDC_Q2, "q2"}};

}  // namespace

CSprsWprsWnd::CSprsWprsWnd(wxWindow* pParent, CMainSprsWprsDlg* pLogic)
    : wxDialog(pParent, CMainSprsWprsDlg::IDD, ToWx("토압/수압 설정")), m_pLogic(pLogic) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* kinds = new wxBoxSizer(wxHORIZONTAL);
  m_pWall = new wxRadioButton(this, IDC_WALL, ToWx("벽"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pSlab = new wxRadioButton(this, IDC_SLAB, ToWx("슬래브"));
  m_pSlab->SetToolTip(ToWx("슬래브 부재는 수압(부력)만 입력됩니다.\n(ex.내수압판 슬래브)"));
  kinds->Add(m_pWall, 0, wxALL, 4);
  kinds->Add(m_pSlab, 0, wxALL, 4);
  kinds->Add(new wxButton(this, IDC_SELECT, ToWx("부재선택")), 0, wxALL, 4);
  top->Add(kinds);
  m_pAuto = new wxCheckBox(this, IDC_AUTO, ToWx("자동계산"));
  top->Add(m_pAuto, 0, wxALL, 4);
  auto* grid = new wxFlexGridSizer(3, 4, 4);
  AddEdit(this, grid, IDC_H, "h :", "(h = G.L 위치)");
  AddEdit(this, grid, IDC_W, "w :", "(w = G.L 기준 지하수위)");
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("토질종류 :")), 0, wxALIGN_CENTER_VERTICAL);
  m_pSoil = new wxChoice(this, IDC_SOIL);
  for (const std::string& name : CClassGrnd::GetSoilKindList()) m_pSoil->Append(ToWx(name));
  grid->Add(m_pSoil);
  grid->AddSpacer(1);
  // Unit weight and friction angle are display only; Sync fills them from the logic.
  AddEdit(this, grid, IDC_UNIT_WEIGHT, "단위중량 :", "kN/m\xc2\xb3")->SetEditable(false);
  AddEdit(this, grid, IDC_FRICTION, "마찰각 :", "도")->SetEditable(false);
  AddEdit(this, grid, IDC_HP, "Hp :", "");
  AddEdit(this, grid, IDC_P1, "p1 :", "");
  AddEdit(this, grid, IDC_P2, "p2 :", "");
  AddEdit(this, grid, IDC_P3, "p3 :", "");
  AddEdit(this, grid, IDC_HQ, "Hq :", "");
  AddEdit(this, grid, IDC_Q1, "q1 :", "");
  AddEdit(this, grid, IDC_Q2, "q2 :", "");
  top->Add(grid, 0, wxALL, 6);
  top->Add(new wxStaticText(this, wxID_ANY, ToWx("(Hp,Hq : 선택한 벽의 높이 중 압력이 작용하는 높이) ")), 0, wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, IDC_APPLY, ToWx("적용")), 0, wxALL, 4);
  buttons->Add(new wxButton(this, IDC_DELETE, ToWx("삭제")), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("닫기")), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  SetSizerAndFit(top);

  m_pWall->Bind(wxEVT_RADIOBUTTON, &CSprsWprsWnd::OnKind, this);
  m_pSlab->Bind(wxEVT_RADIOBUTTON, &CSprsWprsWnd::OnKind, this);
  // The text event comes with each edit of the field, so the levels reach the logic while the user
  // types.
  m_edits[IDC_H]->Bind(wxEVT_TEXT, &CSprsWprsWnd::OnLevels, this);
  m_edits[IDC_W]->Bind(wxEVT_TEXT, &CSprsWprsWnd::OnLevels, this);
  m_pSoil->Bind(wxEVT_CHOICE, &CSprsWprsWnd::OnSoil, this);
  m_pAuto->Bind(wxEVT_CHECKBOX, &CSprsWprsWnd::OnAuto, this);
  // One handler receives all the buttons of the dialog and sorts them by id.
  Bind(wxEVT_BUTTON, &CSprsWprsWnd::OnButton, this);
  Sync();
}

// Adds exactly three cells, one full row of the grid, even when the note is empty. The edit is
// also stored in m_edits under its id, where Value and Sync look it up.
wxTextCtrl* CSprsWprsWnd::AddEdit(wxWindow* parent, wxSizer* grid, int id, const char* label, const char* note) {
  grid->Add(new wxStaticText(parent, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(90, -1));
  grid->Add(edit);
  grid->Add(new wxStaticText(parent, wxID_ANY, ToWx(note)), 0, wxALIGN_CENTER_VERTICAL);
  m_edits[id] = edit;
  return edit;
}

// Reads the leading number and ignores what follows: "12.5m" gives 12.5. Empty or non-numeric text
// leaves v at 0. The decimal sign is a point whatever the locale, and an id that was not added
// through AddEdit makes at() throw.
double CSprsWprsWnd::Value(int id) const {
  const std::string text = FromWx(m_edits.at(id)->GetValue());
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

void CSprsWprsWnd::Sync() {
  // While the flag is set OnLevels returns at once, so writing h and w here cannot start another
  // round of SetLevels and Sync.
  m_bSyncing = true;
  const T_SPRS_WPRS_DLG_D& d = m_pLogic->GetData();
  (d.nMembKind == 0 ? m_pWall : m_pSlab)->SetValue(true);
  m_pAuto->SetValue(d.bAuto != 0);
  // Soil kinds count from 1 and list entries from 0: kind 1 is entry 0, and kind 0 would give -1,
  // no selection. OnSoil adds the 1 back.
  m_pSoil->SetSelection(d.nSoilKind - 1);
  m_edits[IDC_H]->ChangeValue(ToWx(FormatC("%g", d.dH)));
  m_edits[IDC_W]->ChangeValue(ToWx(FormatC("%g", d.dW)));
  m_edits[IDC_UNIT_WEIGHT]->ChangeValue(ToWx(FormatC("%g", m_pLogic->GetUnitWeight())));
  m_edits[IDC_FRICTION]->ChangeValue(ToWx(FormatC("%d", m_pLogic->GetFriction())));
  for (const auto& [id, field] : kShown) {
    // Computed texts are written in automatic mode only. In manual mode the edits may hold numbers
    // the logic has not received yet, and writing here would wipe them.
    if (d.bAuto) m_edits[id]->ChangeValue(ToWx(m_pLogic->GetText(field)));
    m_edits[id]->SetEditable(d.bAuto == 0);
  }
  // In automatic mode the logic decides whether p3 is available; in manual mode it always is.
  m_edits[IDC_P3]->Enable(m_pLogic->IsP3Enabled() || d.bAuto == 0);
  m_bSyncing = false;
}

// Does nothing in automatic mode, where the edits only repeat what the logic computed.
void CSprsWprsWnd::TakeManualValues() {
  if (m_pLogic->GetData().bAuto) return;
  m_pLogic->SetManualValues(Value(IDC_HP), Value(IDC_P1), Value(IDC_P2), Value(IDC_P3), Value(IDC_HQ), Value(IDC_Q1),
                            Value(IDC_Q2));
}

void CSprsWprsWnd::OnKind(wxCommandEvent& /*evt*/) {
  m_pLogic->SetMembKind(m_pSlab->GetValue() ? 1 : 0);
  Sync();
}

void CSprsWprsWnd::OnLevels(wxCommandEvent& /*evt*/) {
  if (m_bSyncing) return;
  // Both levels are handed over together, whichever of the two edits changed.
  m_pLogic->SetLevels(Value(IDC_H), Value(IDC_W));
  Sync();
}

void CSprsWprsWnd::OnSoil(wxCommandEvent& /*evt*/) {
  m_pLogic->SetSoilKind(m_pSoil->GetSelection() + 1);
  Sync();
}

void CSprsWprsWnd::OnAuto(wxCommandEvent& /*evt*/) {
  // After switching to manual, Sync leaves the last computed texts in place, so they become the
  // starting values for the user's own entry.
  m_pLogic->SetAuto(m_pAuto->GetValue() ? 1 : 0);
  Sync();
}

void CSprsWprsWnd::OnButton(wxCommandEvent& evt) {
  switch (evt.GetId()) {
    case IDC_SELECT:
      // The numbers must be taken before EndModal, as the edits go away with the window. Ending
      // with wxID_OK sets this apart from closing, which gives IDCANCEL.
      TakeManualValues();
      m_pLogic->OnSelectMembers();
      EndModal(wxID_OK);
      break;
    case IDC_APPLY:
      // Handed over first, or OnApply would work with the numbers from before the user's last
      // edits. The window stays open afterwards.
      TakeManualValues();
      m_pLogic->OnApply();
      Sync();
      break;
    case IDC_DELETE:
      m_pLogic->OnDelete();
      Sync();
      break;
    default:
      // The close button arrives here; skipping the event lets the standard dialog handling end
      // the loop.
      evt.Skip();
      break;
  }
}

void RegisterSprsWprsWindow() {
  RegisterModalDialog("CMainSprsWprsDlg", [](const ModalRequest&) -> ModalResult {
    // The request carries nothing used here: the window works on the running logic object, and
    // without one it is not shown and a default result goes back.
    CMainSprsWprsDlg* pLogic = CMainSprsWprsDlg::GetRunning();
    if (!pLogic) return ModalResult{};
    CSprsWprsWnd dlg(calyra::ui::GetDialogParent(), pLogic);
    ModalResult r;
    r.code = dlg.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    return r;
  });
}
