/*
 * Shows the plane-truss dialog and acts as the view its logic works through. Build makes the
 * controls, BindEvents sends their events to CTrussWizardPlate, and the logic reads and changes
 * the controls by id through the small accessors, which do nothing or give an empty answer when a
 * control is missing. The window owns the logic, the preview and the progress adapter, so it must
 * take down its child windows before those members go. The document's modeless-dialog manager
 * knows the window by its id from the end of construction until DestroyDialog or the destructor.
 */
#include "trusswizardplatewnd.h"

#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/db/textprogressctrl.h"
#include "platform/db/unitctrl.h"
#include "platform/ui/wxbridge.h"
#include "src/truss/trussmaker.h"
#include "src/truss/ui/trussguidebind.h"
#include "src/truss/ui/trusspreviewwnd.h"

namespace {

using G = CTrussGuide;
using P = CTrussWizardPlate;

// The picture of a plane truss of the pattern with the dialog's default sizes, fitted into w x h
// pixels; the guide picture also names the sizes and marks the two base nodes.
wxBitmap DrawPlaneTruss(int nPattern, int w, int h, bool bGuide) {
  TW_PARAM_D param;
  param.nTrussType = 5;
  param.nPattern = nPattern;
  param.nPlanePanels = 4;
  param.dPlaneH1 = 1200;
  // The guide picture gets a greater H2 than H1, so the two labelled heights can be told apart.
  param.dPlaneH2 = bGuide ? 1800 : 1200;
  param.dPlaneLength = 6000;
  CTrussNodeMap nodes;
  CTrussElemMap elems;
  std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(5, nPattern));
  wxBitmap bmp(w, h, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (!maker || !maker->Make(param, nodes, elems)) return bmp;
  const int margin = bGuide ? 30 : 4;
  const double sx = (w - 2.0 * margin) / 6000.0;
  const double sy = (h - 2.0 * margin) / (bGuide ? 1800.0 : 1200.0);
  // The guide picture keeps its proportions by using the smaller scale for both axes, while the
  // list picture is stretched to fill its box. At 177 x 21 with margin 4, the list scales are 169
  // / 6000 across and 13 / 1200 upwards.
  const double s = bGuide ? std::min(sx, sy) : 0.0;
  const double kx = bGuide ? s : sx, kz = bGuide ? s : sy;
  // 900 is half the guide's greatest height of 1800, so the truss is centred vertically; the list
  // picture stands on its lower margin instead.
  const int baseY = bGuide ? h / 2 + static_cast<int>(900 * kz) : h - margin;
  auto at = [&](const TW_NODE_D& n) {
    return wxPoint(margin + static_cast<int>(std::lround(n.dX * kx)), baseY - static_cast<int>(std::lround(n.dZ * kz)));
  };
  std::vector<UINT> keys;
  // Sorted keys give a fixed drawing order, so where lines cross the element with the higher key
  // is on top.
  elems.GetSortedKeys(keys);
  const wxColour colours[] = {wxColour(0, 0, 255), wxColour(255, 0, 0), wxColour(0, 160, 0), wxColour(0, 160, 0)};
  for (UINT k : keys) {
    const TW_ELEM_D& e = *elems.PLookup(k);
    dc.SetPen(wxPen(colours[std::clamp(e.nKind, 0, 3)], bGuide ? 2 : 1));
    // The lookups are dereferenced directly, which relies on the maker having made both end nodes
    // of each element.
    dc.DrawLine(at(*nodes.PLookup(e.nNodeI)), at(*nodes.PLookup(e.nNodeJ)));
  }
  if (bGuide) {
    dc.SetTextForeground(*wxBLACK);
    // These keys belong to four panels, which give five nodes per chord: 1 and 5 are the ends of
    // one chord, 6 and 10 the ends of the chord carrying the base nodes. Another panel count above
    // needs other keys here.
    const wxPoint u0 = at(*nodes.PLookup(1)), w0 = at(*nodes.PLookup(6));
    const wxPoint u4 = at(*nodes.PLookup(5)), w4 = at(*nodes.PLookup(10));
    dc.DrawText("H1", u0.x + 4, (u0.y + w0.y) / 2 - 6);
    dc.DrawText("H2", u4.x - 22, (u4.y + w4.y) / 2 - 6);
    dc.DrawText("L", (w0.x + w4.x) / 2, w0.y + 14);
    const wxColour marks[] = {wxColour(203, 127, 88), wxColour(108, 169, 169)};
    const wxPoint bases[] = {w0, w4};
    for (int i = 0; i < 2; ++i) {
      dc.SetPen(wxPen(marks[i], 2));
      dc.SetBrush(wxBrush(marks[i]));
      dc.DrawCircle(bases[i], 5);
      dc.DrawText(i == 0 ? "1st" : "2nd", bases[i].x - 8, bases[i].y + 8);
    }
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

CDlgModelessMgr* Manager() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetDlgCtrl() : nullptr; }

}  // namespace

// Draws a view button's symbol with plain lines, inset by a fifth of the size: for size 20 the
// symbol runs from a = 4 to b = 16 around m = 10. An id without a case gives a plain grey square.
wxBitmap CTrussWizardPlateWnd::DrawViewButton(UINT nID, int size) {
  wxBitmap bmp(size, size, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxLIGHT_GREY_BRUSH);
  dc.Clear();
  dc.SetPen(wxPen(*wxBLACK, 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const int a = size / 5, b = size - size / 5, m = size / 2;
  switch (nID) {
    case G::IDC_VIEW_ISO:
      dc.DrawRectangle(a, a + 3, b - a - 3, b - a - 3);
      dc.DrawLine(a, a + 3, a + 3, a);
      dc.DrawLine(b - 3, a + 3, b, a);
      dc.DrawLine(a + 3, a, b, a);
      dc.DrawLine(b, a, b, b - 3);
      dc.DrawLine(b - 3, b, b, b - 3);
      break;
    case G::IDC_VIEW_FRONT:
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(a, a, b - a, b - a);
      break;
    case G::IDC_VIEW_TOP:
      dc.DrawRectangle(a, a, b - a, b - a);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(a, a, b - a, (b - a) / 3);
      break;
    case G::IDC_VIEW_FIT:
      dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
      dc.DrawRectangle(a - 1, a - 1, b - a + 2, b - a + 2);
      dc.SetPen(wxPen(*wxBLACK, 1));
      dc.DrawCircle(m, m, (b - a) / 4);
      break;
    case G::IDC_VIEW_ROTATE:
      // DrawArc runs counter-clockwise from its first point to its second, so going from right to
      // left draws the upper half of the circle.
      dc.DrawArc(b, m, a, m, m, m);
      dc.DrawLine(b, m, b - 3, m - 3);
      break;
    case G::IDC_VIEW_ZOOM:
      dc.DrawCircle(m - 1, m - 1, (b - a) / 3);
      dc.DrawLine(m - 3, m - 1, m + 2, m - 1);
      dc.DrawLine(m - 1, m - 3, m - 1, m + 2);
      dc.DrawLine(m + 2, m + 2, b, b);
      break;
    case G::IDC_VIEW_PAN:
      dc.DrawLine(a, m, b, m);
      dc.DrawLine(m, a, m, b);
      dc.DrawLine(a, m, a + 2, m - 2);
      dc.DrawLine(b, m, b - 2, m - 2);
      dc.DrawLine(m, a, m - 2, a + 2);
      dc.DrawLine(m, b, m - 2, b - 2);
      break;
    default:
      break;
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

// The gauge under the buttons as the modeller's progress bar.
struct CTrussWizardPlateWnd::Progress : CTextProgressCtrl {
  // The gauge is only borrowed; it belongs to the dialog as a child window.
  explicit Progress(wxGauge* p) : pGauge(p) {}
  void SetRange(int nLower, int nUpper) override {
    nLow = nLower;
    // A wxGauge counts from 0, so the lower bound is kept and subtracted in SetPos. A range of 10
    // to 60 makes a gauge of 50, and position 35 shows as 25. An empty or reversed range still
    // gets a length of 1.
    pGauge->SetRange(std::max(1, nUpper - nLower));
    pGauge->SetValue(0);
  }
  void SetPos(int nPos) override { pGauge->SetValue(std::clamp(nPos - nLow, 0, pGauge->GetRange())); }
  // Extra steps stay at the full end, since the new value is capped at the range.
  void StepIt() override { pGauge->SetValue(std::min(pGauge->GetValue() + 1, pGauge->GetRange())); }
  wxGauge* pGauge;
  int nLow = 0;
};

// The order matters here. The font comes before Build because dialog units depend on it, and the
// controls must exist before the logic gets its view and fills them in OnInitDialog. Events are
// bound after that, so setting the starting values does not run the handlers. Registration is
// last, when the window is complete.
CTrussWizardPlateWnd::CTrussWizardPlateWnd(wxWindow* pParent)
    : MDlgMove(pParent, P::IDD, wxDEFAULT_DIALOG_STYLE), m_pLogic(std::make_unique<CTrussWizardPlate>()) {
  SetId(static_cast<int>(P::IDD));
  SetFont(calyra::ui::GetProgramFont());
  SetTitle("평면 트러스");
  Build();
  m_pLogic->SetView(this);
  m_pLogic->OnInitDialog();
  // The dialog ends 14 pixels below the OK button; the progress row lies under it.
  if (wxWindow* ok = Ctrl(G::IDC_OK)) SetClientSize(GetClientSize().x, ok->GetRect().GetBottom() + 1 + 14);
  BindEvents();
  if (CDlgModelessMgr* mgr = Manager()) mgr->Register(P::IDD, this, [this] { DestroyDialog(); });
}

// The base class would delete the children only after this class's members had been destroyed,
// hence the explicit call first. The manager entry is removed only if it still names this window,
// as a newer one may have taken the id. The logic loses its view last.
CTrussWizardPlateWnd::~CTrussWizardPlateWnd() {
  // The preview's window goes before the picture it draws.
  DestroyChildren();
  if (CDlgModelessMgr* mgr = Manager())
    if (mgr->GetDlg(P::IDD) == this) mgr->Remove(P::IDD);
  m_pLogic->SetView(nullptr);
}

// Returns the window already registered under the id, or makes one. Only a new window is
// positioned, so one that the user has moved stays where it is and is just brought to the front.
CTrussWizardPlateWnd* CTrussWizardPlateWnd::Open(wxWindow* pParent) {
  CDlgModelessMgr* mgr = Manager();
  auto* wnd = mgr ? static_cast<CTrussWizardPlateWnd*>(mgr->GetDlg(P::IDD)) : nullptr;
  if (!wnd) {
    wnd = new CTrussWizardPlateWnd(pParent);
    if (pParent) {
      const wxPoint at = pParent->ClientToScreen(wxPoint(4, 86));
      wnd->Move(at);
    }
  }
  wnd->Show();
  wnd->Raise();
  return wnd;
}

// Positions and sizes are in dialog units and converted by the helpers below. The order of
// creation is also the order of the child list, which sets the tab order and decides where
// FocusNextAfter goes, so moving a control's line changes both.
void CTrussWizardPlateWnd::Build() {
  auto rect = [this](int x, int y, int w, int h) {
    const wxPoint p = ConvertDialogToPixels(wxPoint(x, y));
    const wxSize s = ConvertDialogToPixels(wxSize(w, h));
    return std::make_pair(p, s);
  };
  // A width left at -1 lets the text take its own size; otherwise the label gets the given box.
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
  auto button = [&](UINT id, const char* text, int x, int y, int w, int h) {
    const auto [p, s] = rect(x, y, w, h);
    return new wxButton(this, static_cast<int>(id), ToWx(text), p, s);
  };
  // Only the width is taken from the layout; a height of -1 leaves that to the platform.
  auto check = [&](UINT id, const char* text, int x, int y, int w, int h) {
    const auto [p, s] = rect(x, y, w, h);
    return new wxCheckBox(this, static_cast<int>(id), ToWx(text), p, wxSize(s.x, -1));
  };
  auto choice = [&](UINT id, int x, int y, int w) {
    const auto [p, s] = rect(x, y, w, 14);
    return new wxChoice(this, static_cast<int>(id), p, s);
  };
  // Read once while building. The unit labels next to the edits have ids of their own, so SetText
  // can change them later.
  const std::string unit = CUnitCtrl::GetLengthUnitText(CUnitCtrl::GetDocSettings().nCurLengthUnit);

  // Left column.
  label(wxID_ANY, "Type", 8, 8, 18);
  {
    const auto [p, s] = rect(29, 7, 139, 14);
    auto* types = new wxBitmapComboBox(this, static_cast<int>(P::IDC_TYPE), wxEmptyString, p, s, 0, nullptr,
                                       wxCB_READONLY);
    // Patterns are appended in order from 1, so list index 0 stands for pattern 1. SetListItems
    // relies on these entries and changes only the selection.
    for (int i = 1; i <= P::kPatternCount; ++i) types->Append(wxEmptyString, DrawPlaneTruss(i, 177, 21, false));
  }
  box(wxID_ANY, "Geometry", 7, 50, 161, 149);
  label(wxID_ANY, "Number of Pannels", 13, 74, 63);
  edit(P::IDC_PANELS, 78, 71, 40, 14);
  {
    const auto [p, s] = rect(118, 71, 10, 14);
    // With wxSP_WRAP a step past either end of the range goes on at the other end. The range is
    // set before the value, since the value has to lie inside it.
    auto* spin = new wxSpinButton(this, static_cast<int>(P::IDC_PANELS_SPIN), p, wxSize(-1, s.y),
                                  wxSP_VERTICAL | wxSP_WRAP);
    spin->SetRange(P::kPanelsMin, P::kPanelsMax);
    spin->SetValue(4);
  }
  label(wxID_ANY, "H1", 14, 98);
  edit(P::IDC_H1, 27, 95, 40, 14);
  label(static_cast<int>(P::IDC_UNIT_H1), unit.c_str(), 70, 98);
  label(wxID_ANY, "H2", 90, 99);
  edit(P::IDC_H2, 103, 95, 40, 14);
  label(static_cast<int>(P::IDC_UNIT_H2), unit.c_str(), 146, 99);
  label(wxID_ANY, "L", 14, 119);
  edit(P::IDC_L, 27, 116, 40, 14);
  label(static_cast<int>(P::IDC_UNIT_L), unit.c_str(), 70, 119);
  label(wxID_ANY, "D", 90, 119);
  edit(P::IDC_D, 103, 116, 40, 14);
  label(static_cast<int>(P::IDC_UNIT_D), unit.c_str(), 146, 119);
  check(P::IDC_AUTO_LENGTH, "Auto Calculation 'L' From Insertion Points", 14, 150, 150, 10);
  check(P::IDC_VERTICALS, "Verticals", 14, 166, 44, 10);
  check(P::IDC_END_VERTICALS, "End Verticals", 72, 166, 59, 10);
  check(P::IDC_MERGE, "Merge Straight Members", 14, 182, 96, 10);
  box(wxID_ANY, "재질", 7, 207, 161, 34);
  choice(G::IDC_MATL, 13, 220, 122);
  button(G::IDC_MATL_MORE, "...", 140, 220, 19, 14);
  box(wxID_ANY, "단면", 7, 247, 161, 69);
  label(wxID_ANY, "상현재", 14, 269);
  choice(G::IDC_SECT_UPPER, 46, 265, 89);
  button(G::IDC_SECT_MORE, "...", 140, 265, 19, 14);
  label(wxID_ANY, "하현재", 14, 283);
  choice(G::IDC_SECT_LOWER, 46, 282, 89);
  label(wxID_ANY, "대각부재", 14, 301);
  choice(G::IDC_SECT_DIAGONAL, 46, 299, 89);

  // The guide area.
  box(wxID_ANY, "Guide", 176, 7, 220, 273);
  {
    const auto [p, s] = rect(182, 20, 34, 10);
    // wxRB_GROUP starts a new group, and the next radio button joins it by being created after it
    // without that style.
    new wxRadioButton(this, static_cast<int>(G::IDC_PICTURE_RADIO), "Picture", p, wxSize(s.x, -1), wxRB_GROUP);
    const auto [p2, s2] = rect(219, 20, 38, 10);
    new wxRadioButton(this, static_cast<int>(G::IDC_DRAWING_RADIO), "Drawing", p2, wxSize(s2.x, -1));
  }
  button(G::IDC_REDRAW, "Redraw", 262, 18, 40, 14);
  check(G::IDC_SHOW_NUMBERS, "Show Point Number", 306, 20, 81, 10);
  const UINT viewIds[] = {G::IDC_VIEW_ISO, G::IDC_VIEW_TOP, G::IDC_VIEW_FRONT, G::IDC_VIEW_FIT,
                          G::IDC_VIEW_ROTATE, G::IDC_VIEW_ZOOM, G::IDC_VIEW_PAN};
  for (int i = 0; i < 7; ++i) {
    const auto [p, s] = rect(182 + 18 * i, 35, 16, 16);
    // The symbol is 6 pixels smaller than the button's shorter side, which leaves room for the
    // border.
    new wxBitmapButton(this, static_cast<int>(viewIds[i]), DrawViewButton(viewIds[i], std::min(s.x, s.y) - 6), p, s);
  }
  {
    const auto [p, s] = rect(182, 53, 205, 200);
    // The picture and the preview cover the same area, so just one of them can usefully be visible
    // at a time.
    new wxStaticBitmap(this, static_cast<int>(G::IDC_PICTURE), DrawPlaneTruss(1, s.x, s.y, true), p, s);
    const auto [p2, s2] = rect(182, 53, 204, 200);
    auto* placeholder = new wxStaticText(this, static_cast<int>(G::IDC_PREVIEW), wxEmptyString, p2, s2);
    // The preview puts its own window in place of the placeholder, which keeps the id IDC_PREVIEW;
    // Ctrl therefore treats that id specially.
    m_pPreview = std::make_unique<CTrussPreviewWnd>(placeholder);
  }
  label(wxID_ANY, "Set 1st Base Point", 182, 263, 62);
  edit(G::IDC_BASE1, 245, 260, 26, 14);
  label(wxID_ANY, "Set 2nd Base Point", 295, 263, 62);
  edit(G::IDC_BASE2, 361, 260, 26, 14);
  box(static_cast<int>(G::IDC_INSERT_GROUP), "Select Insertion Points", 176, 285, 220, 31);
  label(static_cast<int>(G::IDC_INSERT_FIRST_LABEL), "1st Point(Insertion)", 182, 299, 62);
  // The style makes the edit send the Enter event that BindTrussGuideEvents listens for.
  edit(G::IDC_INSERT1, 245, 297, 26, 14, wxTE_PROCESS_ENTER);
  label(static_cast<int>(G::IDC_INSERT_SECOND_LABEL), "2nd Point(Insertion)", 295, 299, 64);
  edit(G::IDC_INSERT2, 361, 297, 26, 14, wxTE_PROCESS_ENTER);

  // The bottom row and the progress bar under it.
  button(G::IDC_BACK, "뒤로(&B)", 7, 322, 50, 14);
  button(P::IDC_APPLY, "Apply", 176, 322, 59, 14);
  button(G::IDC_OK, "OK", 252, 322, 59, 14);
  button(G::IDC_CANCEL, "Cancel", 328, 322, 59, 14);
  {
    const auto [p, s] = rect(7, 348, 388, 14);
    // Made below the button row, which the constructor then cuts off from the visible area;
    // ShowProgressRow moves it up to the buttons' place when it is needed.
    m_pGauge = new wxGauge(this, static_cast<int>(G::IDC_PROGRESS), 100, p, s);
    m_pProgress = std::make_unique<Progress>(m_pGauge);
  }
  SetClientSize(ConvertDialogToPixels(wxSize(403, 370)));
}

void CTrussWizardPlateWnd::BindEvents() {
  // The handlers keep this raw pointer, which stays valid because the window owns the logic and
  // destroys its children first.
  CTrussWizardPlate* d = m_pLogic.get();
  auto onButton = [this](UINT id, std::function<void()> fn) {
    Bind(wxEVT_BUTTON, [fn](wxCommandEvent&) { fn(); }, static_cast<int>(id));
  };
  Bind(wxEVT_COMBOBOX, [d](wxCommandEvent&) { d->OnSelchangeType(); }, static_cast<int>(P::IDC_TYPE));
  Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { d->OnAutoLength(); }, static_cast<int>(P::IDC_AUTO_LENGTH));
  for (UINT id : {P::IDC_VERTICALS, P::IDC_END_VERTICALS, P::IDC_MERGE})
    Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { d->OnOptionCheck(); }, static_cast<int>(id));
  // Comes from typing and from the spin button. SetText writes without sending this event, so the
  // logic's own changes do not call it back.
  Bind(wxEVT_TEXT, [d](wxCommandEvent&) { d->OnChangePanels(); }, static_cast<int>(P::IDC_PANELS));
  Bind(wxEVT_SPIN, [this](wxSpinEvent& evt) {
        // SetValue, unlike ChangeValue, sends a text event, and through it the spin step reaches
        // OnChangePanels just as typing does.
        if (auto* e = dynamic_cast<wxTextCtrl*>(Ctrl(P::IDC_PANELS))) e->SetValue(wxString::Format("%d", evt.GetPosition()));
      },
      static_cast<int>(P::IDC_PANELS_SPIN));
  for (UINT id : {P::IDC_H1, P::IDC_H2, P::IDC_D, P::IDC_L})
    if (wxWindow* w = Ctrl(id))
      w->Bind(wxEVT_KILL_FOCUS, [this, d, id](wxFocusEvent& evt) {
        // After the focus has moved: the message box of a refusal takes it again.
        CallAfter([this, d, id] {
          // The queued call can run after DestroyDialog has hidden the window but before wx has
          // deleted it; a length check then must not bring up a message.
          if (!m_bDestroying) d->OnKillFocusLength(id);
        });
        evt.Skip();
      });
  onButton(P::IDC_APPLY, [d] { d->OnApply(); });
  BindTrussGuideEvents(
      this, d, [this](UINT id) { return Ctrl(id); },
      [this]() -> wxWindow* { return m_pPreview ? m_pPreview->GetWindow() : nullptr; });
}

wxWindow* CTrussWizardPlateWnd::Ctrl(UINT nID) const {
  // A search by id could find the hidden placeholder, so the preview's own window is returned, or
  // null before the preview exists.
  if (nID == G::IDC_PREVIEW) return m_pPreview ? m_pPreview->GetWindow() : nullptr;
  return FindWindow(static_cast<long>(nID));
}

// An edit gives its contents, another control its label, and a missing control an empty text.
std::string CTrussWizardPlateWnd::GetText(UINT nID) const {
  wxWindow* w = Ctrl(nID);
  if (auto* e = dynamic_cast<wxTextCtrl*>(w)) return FromWx(e->GetValue());
  return w ? FromWx(w->GetLabel()) : std::string();
}

void CTrussWizardPlateWnd::SetText(UINT nID, const std::string& text) {
  wxWindow* w = Ctrl(nID);
  // ChangeValue sends no text event, so a write by the logic does not start its own change
  // handler.
  if (auto* e = dynamic_cast<wxTextCtrl*>(w))
    e->ChangeValue(ToWx(text));
  else if (w)
    w->SetLabel(ToWx(text));
  // The spin button keeps a separate position, so it follows the edit here; otherwise its next
  // step would start from an old number. Text that is no number counts as 0 and is then clamped
  // into the range.
  if (nID == P::IDC_PANELS)
    if (auto* spin = dynamic_cast<wxSpinButton*>(Ctrl(P::IDC_PANELS_SPIN)))
      spin->SetValue(std::clamp(std::atoi(text.c_str()), P::kPanelsMin, P::kPanelsMax));
}

bool CTrussWizardPlateWnd::IsChecked(UINT nID) const {
  wxWindow* w = Ctrl(nID);
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) return c->GetValue();
  if (auto* r = dynamic_cast<wxRadioButton*>(w)) return r->GetValue();
  return false;
}

void CTrussWizardPlateWnd::SetCheck(UINT nID, bool bCheck) {
  wxWindow* w = Ctrl(nID);
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) c->SetValue(bCheck);
  // A radio button is unchecked by checking another of its group.
  if (auto* r = dynamic_cast<wxRadioButton*>(w))
    if (bCheck) r->SetValue(true);
}

void CTrussWizardPlateWnd::EnableCtrl(UINT nID, bool bEnable) {
  if (wxWindow* w = Ctrl(nID)) w->Enable(bEnable);
}

void CTrussWizardPlateWnd::ShowCtrl(UINT nID, bool bShow) {
  if (wxWindow* w = Ctrl(nID)) w->Show(bShow);
}

// A plain choice is emptied and refilled, and nSel counts from 0, with -1 selecting nothing.
// Setting the selection this way sends no event, so the logic's selection handler is not called.
void CTrussWizardPlateWnd::SetListItems(UINT nID, const std::vector<std::string>& items, int nSel) {
  wxWindow* w = Ctrl(nID);
  if (auto* c = dynamic_cast<wxChoice*>(w)) {
    c->Clear();
    for (const std::string& s : items) c->Append(ToWx(s));
    c->SetSelection(nSel);
  } else if (auto* b = dynamic_cast<wxBitmapComboBox*>(w)) {
    b->SetSelection(nSel);  // the pattern pictures are the window's
  }
}

// Counts from 0; -1 means that nothing is selected or that the id is not a list.
int CTrussWizardPlateWnd::GetListSel(UINT nID) const {
  wxWindow* w = Ctrl(nID);
  if (auto* c = dynamic_cast<wxChoice*>(w)) return c->GetSelection();
  if (auto* b = dynamic_cast<wxBitmapComboBox*>(w)) return b->GetSelection();
  return -1;
}

void CTrussWizardPlateWnd::SetFocusTo(UINT nID) {
  if (wxWindow* w = Ctrl(nID)) w->SetFocus();
}

// Goes through the children in creation order and takes the first one after nID that is shown,
// enabled and accepts focus. It does not start again at the top, so when none follows, the focus
// stays where it is.
void CTrussWizardPlateWnd::FocusNextAfter(UINT nID) {
  const wxWindowList& children = GetChildren();
  bool bFound = false;
  for (wxWindow* w : children) {
    if (bFound && w->IsShown() && w->IsEnabled() && w->AcceptsFocus()) {
      w->SetFocus();
      return;
    }
    if (w->GetId() == static_cast<int>(nID)) bFound = true;
  }
}

// The qualified call reaches the wx title setter, which the method of the same name here hides.
void CTrussWizardPlateWnd::SetTitle(const std::string& title) { wxDialog::SetTitle(ToWx(title)); }

// Swaps the button row for the gauge and back. The gauge is placed at OK's height each time,
// because the dialog ends just below that button. Update paints at once, so the bar appears even
// if the work that follows does not return to the event loop.
void CTrussWizardPlateWnd::ShowProgressRow(bool bShow) {
  for (UINT id : {P::IDC_APPLY, G::IDC_OK, G::IDC_BACK, G::IDC_CANCEL}) ShowCtrl(id, !bShow);
  if (wxWindow* ok = Ctrl(G::IDC_OK)) m_pGauge->Move(m_pGauge->GetPosition().x, ok->GetPosition().y);
  m_pGauge->Show(bShow);
  if (bShow) Update();
}

CTextProgressCtrl* CTrussWizardPlateWnd::GetProgress() { return m_pProgress.get(); }

ITrussPreview* CTrussWizardPlateWnd::GetPreview() { return m_pPreview.get(); }

// The flag makes a repeated call harmless and also stops queued length checks. The id is released
// before Destroy, which only queues the deletion, so a new dialog can register while this one is
// still waiting to be deleted.
void CTrussWizardPlateWnd::DestroyDialog() {
  if (m_bDestroying) return;
  m_bDestroying = true;
  SetCursor(wxNullCursor);
  if (CDlgModelessMgr* mgr = Manager())
    if (mgr->GetDlg(P::IDD) == this) mgr->Remove(P::IDD);
  Hide();
  Destroy();
}

// Passes window messages on to the logic; the preview reports its node snaps and clicks to the
// dialog as such messages.
LRESULT CTrussWizardPlateWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_pLogic->WindowProc(message, wParam, lParam);
}
