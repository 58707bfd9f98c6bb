/*
 * Builds and runs the wx window of the space-truss dialog, passing what the user does to the logic
 * object and carrying out what that object asks of the controls. Build creates the controls and
 * the preview, the logic then fills them through the ITrussDlgView methods, and BindEvents
 * connects the events last. Control ids are the shared key: methods that take one find their
 * window through Ctrl and do nothing, or return an empty answer, when there is none. Closing goes
 * through DestroyDialog, which sets m_bDestroying so that focus checks still queued are dropped
 * before the window is deleted.
 */
#include "trusswizardtrussdlgwnd.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/db/textprogressctrl.h"
#include "platform/db/unitctrl.h"
#include "platform/ui/cobxmatl.h"
#include "platform/ui/editunit.h"
#include "platform/ui/wxbridge.h"
#include "src/truss/ui/trusspicture.h"
#include "src/truss/ui/trussguidebind.h"
#include "src/truss/ui/trusspreviewwnd.h"
#include "src/truss/ui/trusswizardplatewnd.h"

namespace {

using G = CTrussGuide;
using D = CTrussWizardTrussDlg;

CDlgModelessMgr* Manager() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetDlgCtrl() : nullptr; }

// The spin button beside each division edit.
const std::map<UINT, UINT>& SpinOfEdit() {
  // Build looks an edit up here with at(), which throws for an id without an entry, so a new
  // division edit needs its pair here first. The same pairs drive the event binding and the spin
  // update in SetText.
  static const std::map<UINT, UINT> spins = {{D::IDC_CIRCLE_M, 1601},   {D::IDC_CIRCLE_N, 1602},
                                             {D::IDC_SPHERE_M, 1599},   {D::IDC_SPHERE_N, 1600},
                                             {D::IDC_COLFACE_NX, 1603}, {D::IDC_COLFACE_NY, 1604}};
  return spins;
}

// The length edits with a unit and their unit labels.
const UINT kUnitEdits[] = {D::IDC_HEIGHT,    D::IDC_CIRCLE_D,     D::IDC_CIRCLE_INNER,
                           D::IDC_SPHERE_D,  D::IDC_SPHERE_INNER, D::IDC_SPHERE_RISE,
                           D::IDC_COLFACE_X, D::IDC_COLFACE_Y,    D::IDC_COLFACE_RISE};

// Where each panel's group box stands in the template (dialog units): the rectangular one in
// place, the three others parked below the visible part.
const int kPanelTop[] = {45, 347, 450, 553};

}  // namespace

// The gauge under the buttons as the modeller's progress bar.
struct CTrussWizardTrussDlgWnd::Progress : CTextProgressCtrl {
  explicit Progress(wxGauge* p) : pGauge(p) {}
  void SetRange(int nLower, int nUpper) override {
    // A wxGauge counts from 0, so the lower bound is kept and subtracted in SetPos. For a range of
    // 10 to 60 the gauge gets 50 steps, and position 35 shows as 25. An empty range, such as 5 to
    // 5, still gives the gauge a range of 1.
    nLow = nLower;
    pGauge->SetRange(std::max(1, nUpper - nLower));
    pGauge->SetValue(0);
  }
  void SetPos(int nPos) override { pGauge->SetValue(std::clamp(nPos - nLow, 0, pGauge->GetRange())); }
  void StepIt() override { pGauge->SetValue(std::min(pGauge->GetValue() + 1, pGauge->GetRange())); }
  wxGauge* pGauge;
  int nLow = 0;
};

CTrussWizardTrussDlgWnd::CTrussWizardTrussDlgWnd(wxWindow* pParent)
    : MDlgMove(pParent, D::IDD, wxDEFAULT_DIALOG_STYLE), m_pLogic(std::make_unique<D>()) {
  SetId(static_cast<int>(D::IDD));
  // Set before Build, because ConvertDialogToPixels scales by the dialog's font; a later change
  // would leave the controls laid out for the old one.
  SetFont(calyra::ui::GetProgramFont());
  SetTitle("사각형 공간 트러스");
  Build();
  // The logic gets its view only after Build, so the controls OnInitDialog may reach through it
  // already exist.
  m_pLogic->SetView(this);
  m_pLogic->OnInitDialog();
  // The dialog ends 14 pixels below the OK button; the progress row and the parked panels lie
  // under it.
  if (wxWindow* ok = Ctrl(G::IDC_OK)) SetClientSize(GetClientSize().x, ok->GetRect().GetBottom() + 1 + 14);
  // Bound after OnInitDialog, so filling the controls at the start sets off none of these
  // handlers.
  BindEvents();
  // The callback holds this pointer, so the entry has to go before the window does: DestroyDialog
  // removes it, and the destructor does so when the window is deleted another way.
  if (CDlgModelessMgr* mgr = Manager()) mgr->Register(D::IDD, this, [this] { DestroyDialog(); });
}

// Deletes the children first, while the logic and the preview object still exist, since the event
// handlers hold plain pointers to the logic. Left to the base class, the children would go after
// these members were already freed.
CTrussWizardTrussDlgWnd::~CTrussWizardTrussDlgWnd() {
  DestroyChildren();
  // After DestroyDialog the entry is already gone, and another window may have registered under
  // the same id; the comparison with this keeps that entry in place.
  if (CDlgModelessMgr* mgr = Manager())
    if (mgr->GetDlg(D::IDD) == this) mgr->Remove(D::IDD);
  m_pLogic->SetView(nullptr);
}

void CTrussWizardTrussDlgWnd::Build() {
  auto rect = [this](int x, int y, int w, int h) {
    return std::make_pair(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
  };
  auto label = [&](int id, const char* text, int x, int y, int w = -1, int h = 8) {
    const auto [p, s] = rect(x, y, w < 0 ? 0 : w, h);
    new wxStaticText(this, id, ToWx(text), p, w < 0 ? wxDefaultSize : s);
  };
  auto box = [&](int id, const char* text, int x, int y, int w, int h) {
    const auto [p, s] = rect(x, y, w, h);
    new wxStaticBox(this, id, ToWx(text), p, s);
  };
  auto edit = [&](UINT id, int x, int y, int w, int h, long style = 0) {
    const auto [p, s] = rect(x, y, w, h);
    return new wxTextCtrl(this, static_cast<int>(id), wxEmptyString, p, s, style);
  };
  const std::string unit = CUnitCtrl::GetLengthUnitText(CUnitCtrl::GetDocSettings().nCurLengthUnit);
  // Puts the unit label 3 units right of the edit and 2 units below its top: the height edit at
  // 92, 140 with width 42 has its label at 137, 142.
  auto unitEdit = [&](UINT id, UINT unitId, int x, int y, int w) {
    const auto [p, s] = rect(x, y, w, 13);
    new CEditUnit(this, static_cast<int>(id), p, s);
    const auto [p2, s2] = rect(x + w + 3, y + 2, 20, 8);
    new CTextUnit(this, static_cast<int>(unitId), p2, s2);
    if (wxWindow* w2 = FindWindow(static_cast<long>(unitId))) w2->SetLabel(ToWx(unit));
  };
  auto division = [&](UINT id, int x, int y) {
    edit(id, x, y, 24, 13);
    const auto [p, s] = rect(x + 24, y, 10, 13);
    auto* spin = new wxSpinButton(this, static_cast<int>(SpinOfEdit().at(id)), p, wxSize(-1, s.y),
                                  wxSP_VERTICAL | wxSP_WRAP | wxSP_ARROW_KEYS);
    spin->SetRange(D::GetDivisionMin(id), D::kDivMax);
  };
  auto button = [&](UINT id, const char* text, int x, int y, int w, int h) {
    const auto [p, s] = rect(x, y, w, h);
    return new wxButton(this, static_cast<int>(id), ToWx(text), p, s);
  };
  auto check = [&](UINT id, const char* text, int x, int y, int w) {
    const auto [p, s] = rect(x, y, w, 10);
    return new wxCheckBox(this, static_cast<int>(id), ToWx(text), p, wxSize(s.x, -1));
  };
  auto choice = [&](wxChoice* c, int x, int y, int w) {
    const auto [p, s] = rect(x, y, w, 14);
    c->SetPosition(p);
    c->SetSize(s.x, -1);
  };

  // Left column: pattern, the size panels, height, material, sections, joint weight.
  label(wxID_ANY, "Type", 8, 9, 18);
  {
    const auto [p, s] = rect(29, 7, 139, 14);
    new wxChoice(this, static_cast<int>(D::IDC_TYPE), p, s);
  }
  box(1527, "Size", 7, 30, 161, 130);
  // Rectangular.
  int g = kPanelTop[0];
  box(1525, "상현재 간격", 13, g, 148, 90);
  label(1526, "X", 20, g + 17);
  edit(D::IDC_RECT_X, 32, g + 15, 96, 13);
  label(1531, unit.c_str(), 132, g + 17, 20);
  label(1529, "Y", 20, g + 37);
  edit(D::IDC_RECT_Y, 32, g + 35, 96, 13);
  label(1532, unit.c_str(), 132, g + 37, 20);
  label(1533, "(ex: 2@2, 3, 4)", 32, g + 57, 100);
  // Circular.
  g = kPanelTop[1];
  // At 347 this box starts below the bottom row at 323, outside the part the constructor leaves
  // visible. Its controls are placed relative to g, so they can move as a block: the first edit at
  // 358 lands at 56 when the panel goes up by 302.
  box(1545, "상현재 간격", 13, g, 148, 90);
  label(1546, "외경(D)", 19, g + 13);
  unitEdit(D::IDC_CIRCLE_D, 1586, 92, g + 11, 42);
  label(1548, "내경(d)", 19, g + 27);
  unitEdit(D::IDC_CIRCLE_INNER, 1587, 92, g + 25, 42);
  check(D::IDC_CIRCLE_AUTO, "외경을 insert points로 부터 자동계산", 19, g + 41, 138);
  label(1550, "회전방향 분할간격(m)", 19, g + 57);
  division(D::IDC_CIRCLE_M, 84, g + 55);
  label(1552, "반경방향 분할간격(n)", 19, g + 73);
  division(D::IDC_CIRCLE_N, 84, g + 71);
  // Spherical.
  g = kPanelTop[2];
  box(1554, "상현재 간격", 13, g, 148, 90);
  label(1555, "외경(D)", 19, g + 12);
  unitEdit(D::IDC_SPHERE_D, 1583, 92, g + 10, 42);
  label(1557, "내경(d)", 19, g + 25);
  unitEdit(D::IDC_SPHERE_INNER, 1584, 92, g + 23, 42);
  label(1563, "형고", 19, g + 38);
  unitEdit(D::IDC_SPHERE_RISE, 1585, 92, g + 36, 42);
  check(D::IDC_SPHERE_AUTO, "외경을 insert points로 부터 자동계산", 19, g + 51, 138);
  label(1559, "회전방향 분할간격(m)", 19, g + 64);
  division(D::IDC_SPHERE_M, 84, g + 62);
  label(1561, "반경방향 분할간격(n)", 19, g + 77);
  division(D::IDC_SPHERE_N, 84, g + 75);
  // Cylindrical surface.
  g = kPanelTop[3];
  box(1565, "상현재 간격", 13, g, 148, 90);
  label(1567, "X", 19, g + 13);
  unitEdit(D::IDC_COLFACE_X, 1570, 92, g + 11, 42);
  label(1568, "Y", 19, g + 27);
  unitEdit(D::IDC_COLFACE_Y, 1571, 92, g + 25, 42);
  label(1573, "형고", 19, g + 41);
  unitEdit(D::IDC_COLFACE_RISE, 1575, 92, g + 39, 42);
  label(1589, "X 방향 분할개수(n)", 19, g + 57);
  division(D::IDC_COLFACE_NX, 84, g + 55);
  label(1590, "Y 방향 분할개수(n)", 19, g + 73);
  division(D::IDC_COLFACE_NY, 84, g + 71);

  label(1534, "상현과 하현간 높이 (h)", 14, 142, 76);
  unitEdit(D::IDC_HEIGHT, D::IDC_UNIT_HEIGHT, 92, 140, 42);
  box(wxID_ANY, "재질", 7, 165, 161, 34);
  {
    auto* matl = new CCobxMatl(this, static_cast<int>(G::IDC_MATL));
    matl->SetMatlType(CCobxMatl::kMatlSteel);
    choice(matl, 13, 178, 122);
  }
  button(G::IDC_MATL_MORE, "...", 140, 178, 19, 14);
  box(wxID_ANY, "단면", 7, 203, 161, 69);
  label(wxID_ANY, "상현재", 14, 218);
  choice(new CCobxSect(this, static_cast<int>(G::IDC_SECT_UPPER)), 46, 216, 89);
  button(G::IDC_SECT_MORE, "...", 140, 216, 19, 14);
  label(wxID_ANY, "하현재", 14, 235);
  choice(new CCobxSect(this, static_cast<int>(G::IDC_SECT_LOWER)), 46, 233, 89);
  label(wxID_ANY, "대각부재", 14, 252);
  choice(new CCobxSect(this, static_cast<int>(G::IDC_SECT_DIAGONAL)), 46, 250, 89);
  box(wxID_ANY, "Joint 자중", 7, 276, 161, 34);
  label(wxID_ANY, "전체 Truss 자중과의 비", 14, 292, 90);
  edit(D::IDC_JOINT_WEIGHT, 106, 289, 40, 13);
  label(wxID_ANY, "%", 150, 292);

  // The guide area.
  box(wxID_ANY, "Guide", 176, 7, 220, 273);
  {
    const auto [p, s] = rect(182, 20, 34, 10);
    new wxRadioButton(this, static_cast<int>(G::IDC_PICTURE_RADIO), "Picture", p, wxSize(s.x, -1), wxRB_GROUP);
    const auto [p2, s2] = rect(219, 20, 38, 10);
    new wxRadioButton(this, static_cast<int>(G::IDC_DRAWING_RADIO), "Drawing", p2, wxSize(s2.x, -1));
  }
  button(G::IDC_REDRAW, "Redraw", 262, 18, 40, 14);
  check(G::IDC_SHOW_NUMBERS, "Show Point Number", 306, 20, 81);
  const UINT viewIds[] = {G::IDC_VIEW_ISO,    G::IDC_VIEW_TOP,  G::IDC_VIEW_FRONT, G::IDC_VIEW_FIT,
                          G::IDC_VIEW_ROTATE, G::IDC_VIEW_ZOOM, G::IDC_VIEW_PAN};
  for (int i = 0; i < 7; ++i) {
    const auto [p, s] = rect(182 + 18 * i, 35, 16, 16);
    new wxBitmapButton(this, static_cast<int>(viewIds[i]),
                       CTrussWizardPlateWnd::DrawViewButton(viewIds[i], std::min(s.x, s.y) - 6), p, s);
  }
  {
    const auto [p, s] = rect(182, 53, 205, 200);
    new wxStaticBitmap(this, static_cast<int>(G::IDC_PICTURE), wxBitmap(s.x, s.y, 24), p, s);
    // Picture and preview share the area that starts at 182, 53. The static text is handed to the
    // preview object, and from then on Ctrl answers for IDC_PREVIEW with that object's window.
    const auto [p2, s2] = rect(182, 53, 204, 200);
    auto* placeholder = new wxStaticText(this, static_cast<int>(G::IDC_PREVIEW), wxEmptyString, p2, s2);
    m_pPreview = std::make_unique<CTrussPreviewWnd>(placeholder);
  }
  label(wxID_ANY, "Set 1st Base Point", 182, 263, 62);
  edit(G::IDC_BASE1, 245, 260, 26, 14);
  label(wxID_ANY, "Set 2nd Base Point", 295, 263, 62);
  edit(G::IDC_BASE2, 361, 260, 26, 14);
  box(static_cast<int>(G::IDC_INSERT_GROUP), "Select Insertion Points", 176, 285, 220, 31);
  label(static_cast<int>(G::IDC_INSERT_FIRST_LABEL), "1st Point(Insertion)", 182, 299, 62);
  edit(G::IDC_INSERT1, 245, 297, 26, 14, wxTE_PROCESS_ENTER);
  label(static_cast<int>(G::IDC_INSERT_SECOND_LABEL), "2nd Point(Insertion)", 295, 299, 64);
  edit(G::IDC_INSERT2, 361, 297, 26, 14, wxTE_PROCESS_ENTER);

  // The bottom row and the progress bar under it.
  button(G::IDC_BACK, "뒤로(&B)", 7, 323, 50, 14);
  button(D::IDC_APPLY, "Apply", 176, 323, 59, 14);
  button(G::IDC_OK, "OK", 252, 323, 59, 14);
  button(G::IDC_CANCEL, "Cancel", 328, 323, 59, 14);
  {
    const auto [p, s] = rect(7, 657, 388, 14);
    m_pGauge = new wxGauge(this, static_cast<int>(G::IDC_PROGRESS), 100, p, s);
    m_pProgress = std::make_unique<Progress>(m_pGauge);
  }
  // Tall enough for the parked panels, which end at 553 + 90 = 643, and the gauge, which ends at
  // 671. The constructor cuts the height afterwards.
  SetClientSize(ConvertDialogToPixels(wxSize(403, 679)));
}

void CTrussWizardTrussDlgWnd::BindEvents() {
  D* d = m_pLogic.get();
  auto onButton = [this](UINT id, std::function<void()> fn) {
    Bind(
        wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); }, static_cast<int>(id));
  };
  // A check after the focus has moved: the message box of a refusal takes it again.
  auto onKillFocus = [this](UINT id, std::function<void()> fn) {
    // Bound to the control itself, because focus events do not travel up to the parent the way
    // command events do.
    if (wxWindow* w = Ctrl(id))
      w->Bind(wxEVT_KILL_FOCUS, [this, fn](wxFocusEvent& evt) {
        // Destroy deletes the window later, so a call queued here can still run after
        // DestroyDialog; the flag stops it from reaching the logic of a closing dialog.
        CallAfter([this, fn] {
          if (!m_bDestroying) fn();
        });
        evt.Skip();
      });
  };
  Bind(
      wxEVT_CHOICE, [d](wxCommandEvent&) { d->OnSelchangeType(); }, static_cast<int>(D::IDC_TYPE));
  for (UINT id : {G::IDC_MATL, G::IDC_SECT_UPPER, G::IDC_SECT_LOWER, G::IDC_SECT_DIAGONAL})
    Bind(
        wxEVT_CHOICE, [d, id](wxCommandEvent&) { d->OnSelchangeMatlSect(id); }, static_cast<int>(id));
  Bind(
      wxEVT_CHECKBOX, [d](wxCommandEvent&) { d->OnAutoCircleDiameter(); }, static_cast<int>(D::IDC_CIRCLE_AUTO));
  Bind(
      wxEVT_CHECKBOX, [d](wxCommandEvent&) { d->OnAutoSphereDiameter(); }, static_cast<int>(D::IDC_SPHERE_AUTO));
  for (UINT id : kUnitEdits) onKillFocus(id, [d, id] { d->OnKillFocusUnitEdit(id); });
  for (const auto& [id, spinId] : SpinOfEdit()) {
    const UINT editId = id;
    onKillFocus(editId, [d, editId] { d->OnKillFocusDivision(editId); });
    // Typing and the spin button raise this event. SetText does not, as it uses ChangeValue, so a
    // value the logic writes back does not call OnChangeDivision again.
    Bind(
        wxEVT_TEXT, [d, editId](wxCommandEvent&) { d->OnChangeDivision(editId); }, static_cast<int>(editId));
    Bind(
        wxEVT_SPIN,
        [this, editId](wxSpinEvent& evt) {
          // The spin writes its buddy's integer, which reports the change as typing does.
          if (auto* e = dynamic_cast<wxTextCtrl*>(Ctrl(editId))) e->SetValue(wxString::Format("%d", evt.GetPosition()));
        },
        static_cast<int>(spinId));
  }
  for (UINT id : {D::IDC_RECT_X, D::IDC_RECT_Y}) onKillFocus(id, [d, id] { d->OnKillFocusSpacing(id); });
  onButton(D::IDC_APPLY, [d] { d->OnApply(); });
  BindTrussGuideEvents(
      this, d, [this](UINT id) { return Ctrl(id); },
      [this]() -> wxWindow* { return m_pPreview ? m_pPreview->GetWindow() : nullptr; });
}

wxWindow* CTrussWizardTrussDlgWnd::Ctrl(UINT nID) const {
  // The preview is found through its own object; the result is null until Build has created it.
  if (nID == G::IDC_PREVIEW) return m_pPreview ? m_pPreview->GetWindow() : nullptr;
  return FindWindow(static_cast<long>(nID));
}

std::string CTrussWizardTrussDlgWnd::GetText(UINT nID) const {
  wxWindow* w = Ctrl(nID);
  if (auto* e = dynamic_cast<wxTextCtrl*>(w)) return FromWx(e->GetValue());
  return w ? FromWx(w->GetLabel()) : std::string();
}

void CTrussWizardTrussDlgWnd::SetText(UINT nID, const std::string& text) {
  wxWindow* w = Ctrl(nID);
  if (auto* e = dynamic_cast<wxTextCtrl*>(w))
    e->ChangeValue(ToWx(text));
  else if (w)
    w->SetLabel(ToWx(text));
  // Keeps the spin button at the number written to the edit, so its next step starts from there.
  // Text without a leading number reads as 0 and is clamped: with a minimum of 3, "abc" and "2"
  // both leave the spin at 3, while the edit keeps the text as given.
  const auto spin = SpinOfEdit().find(nID);
  if (spin != SpinOfEdit().end())
    if (auto* s = dynamic_cast<wxSpinButton*>(Ctrl(spin->second)))
      s->SetValue(std::clamp(std::atoi(text.c_str()), s->GetMin(), s->GetMax()));
}

bool CTrussWizardTrussDlgWnd::IsChecked(UINT nID) const {
  wxWindow* w = Ctrl(nID);
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) return c->GetValue();
  if (auto* r = dynamic_cast<wxRadioButton*>(w)) return r->GetValue();
  return false;
}

void CTrussWizardTrussDlgWnd::SetCheck(UINT nID, bool bCheck) {
  wxWindow* w = Ctrl(nID);
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) c->SetValue(bCheck);
  // A radio button is unchecked by checking another of its group.
  if (auto* r = dynamic_cast<wxRadioButton*>(w))
    if (bCheck) r->SetValue(true);
}

void CTrussWizardTrussDlgWnd::EnableCtrl(UINT nID, bool bEnable) {
  if (wxWindow* w = Ctrl(nID)) w->Enable(bEnable);
}

void CTrussWizardTrussDlgWnd::ShowCtrl(UINT nID, bool bShow) {
  if (wxWindow* w = Ctrl(nID)) w->Show(bShow);
}

void CTrussWizardTrussDlgWnd::SetListItems(UINT nID, const std::vector<std::string>& items, int nSel) {
  // The material and section lists too: the dialog holds the keys behind their items.
  if (auto* c = dynamic_cast<wxChoice*>(Ctrl(nID))) {
    // Replaces the whole list. Selecting from code raises no wxEVT_CHOICE, so the selection
    // handlers do not run; an nSel of -1 leaves nothing selected.
    c->Clear();
    for (const std::string& s : items) c->Append(ToWx(s));
    c->SetSelection(nSel);
  }
}

int CTrussWizardTrussDlgWnd::GetListSel(UINT nID) const {
  auto* c = dynamic_cast<wxChoice*>(Ctrl(nID));
  // -1 is also wxNOT_FOUND, so a missing list and a list without a selection look the same to the
  // caller.
  return c ? c->GetSelection() : -1;
}

void CTrussWizardTrussDlgWnd::SetListSel(UINT nID, int nSel) {
  if (auto* c = dynamic_cast<wxChoice*>(Ctrl(nID))) c->SetSelection(nSel);
}

void CTrussWizardTrussDlgWnd::SetFocusTo(UINT nID) {
  if (wxWindow* w = Ctrl(nID)) w->SetFocus();
}

// Walks the direct children in the order Build created them, so that order decides where the focus
// goes. The first control after nID that is shown, enabled and able to take the focus gets it,
// which passes over hidden panels. The search does not wrap: when nothing follows, the focus stays
// where it is.
void CTrussWizardTrussDlgWnd::FocusNextAfter(UINT nID) {
  bool bFound = false;
  for (wxWindow* w : GetChildren()) {
    if (bFound && w->IsShown() && w->IsEnabled() && w->AcceptsFocus()) {
      w->SetFocus();
      return;
    }
    if (w->GetId() == static_cast<int>(nID)) bFound = true;
  }
}

void CTrussWizardTrussDlgWnd::SetTitle(const std::string& title) { wxDialog::SetTitle(ToWx(title)); }

void CTrussWizardTrussDlgWnd::ShowProgressRow(bool bShow) {
  for (UINT id : D::GetButtonRowIds()) ShowCtrl(id, !bShow);
  // A hidden window keeps its position, so the OK button still gives the height of the row here.
  if (wxWindow* ok = Ctrl(G::IDC_OK)) m_pGauge->Move(m_pGauge->GetPosition().x, ok->GetPosition().y);
  m_pGauge->Show(bShow);
  // Paints the change at once, without waiting for the event loop, which does not run while a long
  // calculation holds the thread.
  if (bShow) Update();
}

CTextProgressCtrl* CTrussWizardTrussDlgWnd::GetProgress() { return m_pProgress.get(); }

ITrussPreview* CTrussWizardTrussDlgWnd::GetPreview() { return m_pPreview.get(); }

// Later calls return at once, so Destroy is requested only once. The flag is set before the rest
// because hiding the window can take the focus from an edit and queue another check.
void CTrussWizardTrussDlgWnd::DestroyDialog() {
  if (m_bDestroying) return;
  m_bDestroying = true;
  SetCursor(wxNullCursor);
  // Removed here rather than left to the destructor, which runs later: a new dialog can register
  // under the id in the meantime.
  if (CDlgModelessMgr* mgr = Manager())
    if (mgr->GetDlg(D::IDD) == this) mgr->Remove(D::IDD);
  Hide();
  Destroy();
}

// Shifts the controls in ids by the vertical distance from nFrom to nTo and leaves x alone, so a
// panel keeps its inner layout. From the circular box at 347 to the rectangular one at 45 the
// shift is -302 dialog units, in pixels. When nFrom is itself in ids, a second call finds a
// distance of 0 and moves nothing.
void CTrussWizardTrussDlgWnd::MoveCtrlsToTopOf(const std::vector<UINT>& ids, UINT nFrom, UINT nTo) {
  wxWindow* from = Ctrl(nFrom);
  wxWindow* to = Ctrl(nTo);
  if (!from || !to) return;
  const int dy = to->GetPosition().y - from->GetPosition().y;
  for (UINT id : ids)
    if (wxWindow* w = Ctrl(id)) w->Move(w->GetPosition().x, w->GetPosition().y + dy);
}

// The picture is drawn at the size of the control. A pattern number of 0 or less stands for no
// pattern and replaces the earlier drawing with a new bitmap of that size.
void CTrussWizardTrussDlgWnd::ShowPatternPicture(int nTrussType, int nPattern) {
  auto* pic = dynamic_cast<wxStaticBitmap*>(Ctrl(G::IDC_PICTURE));
  if (!pic) return;
  const wxSize s = pic->GetSize();
  if (nPattern <= 0) {
    wxBitmap blank(s.x, s.y, 24);
    pic->SetBitmap(blank);
    return;
  }
  pic->SetBitmap(CTrussPicture::Draw(nTrussType, nPattern, s.x, s.y));
}

LRESULT CTrussWizardTrussDlgWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_pLogic->WindowProc(message, wParam, lParam);
}
