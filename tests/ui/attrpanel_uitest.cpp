// The member attribute panel in its pane under a real X server: two beams selected through the
// kernel show their rows in the grid, which lies 10 pixels below the story box under its
// header; a colour row shows a swatch and takes a colour from "Other...".
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/headerctrl.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/db/classawop.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classtwop.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/attr/membattrdockdlg.h"
#include "src/attr/ui/membattrpane.h"
#include "src/frame/mainframe.h"
#include "ui/uitestapp.h"

namespace {

// Accepts null, since the main frame passed in may not exist yet, and returns the first panel
// found depth-first.
CMembAttrPanel* FindPanel(wxWindow* w) {
  if (!w) return nullptr;
  if (auto* p = dynamic_cast<CMembAttrPanel*>(w)) return p;
  for (wxWindow* c : w->GetChildren())
    if (CMembAttrPanel* p = FindPanel(c)) return p;
  return nullptr;
}

// Filled while the program runs and compared after it has exited, when the windows can no longer
// be asked. The defaults, such as a gap of -1, fail the checks if the recording is not reached.
struct Seen {
  bool shown = false;
  std::string typeCaption;
  std::string storyCaption;
  std::vector<std::string> labels;
  std::string depth;
  int gap = -1;
  std::vector<std::string> header;
  std::string colorText, colorAfter;
  wxColour swatch, swatchAfter;
  std::vector<std::string> colorButtons;
  std::vector<std::string> asked;
};

// The titles of a header control (its columns are read through a pointer to the member, which
// the header's own class keeps protected).
std::vector<std::string> TitlesOf(wxHeaderCtrl* header) {
  // The using-declaration makes the member accessible under Reader, yet the pointer formed from it
  // still has the base class's type. It can therefore be applied to a header that is not a Reader,
  // without a cast.
  struct Reader : wxHeaderCtrlBase {
    using wxHeaderCtrlBase::GetColumn;
  };
  const auto column = &Reader::GetColumn;
  std::vector<std::string> titles;
  for (unsigned k = 0; k < header->GetColumnCount(); ++k)
    titles.push_back((header->*column)(k).GetTitle().utf8_string());
  return titles;
}

// The colour in the middle of a row's swatch; none without one.
wxColour SwatchOf(wxPGProperty* p) {
  wxBitmap* bmp = p ? p->GetValueImage() : nullptr;
  // A missing property, image or valid bitmap all give the null colour, which equals neither
  // colour the test expects.
  if (!bmp || !bmp->IsOk()) return wxNullColour;
  const wxImage image = bmp->ConvertToImage();
  // Reading the centre keeps an outline at the edge from being taken for the colour.
  const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Shows a single colour row, records its text and swatch, presses its last button with the colour
// chooser answered by a handler, and records the row again. An early return leaves the remaining
// fields empty, so the checks fail.
void ActColorRow(CMembAttrPanel* panel, Seen& seen) {
  // Without a selection a commit applies nothing, so the row stays as the grid left it.
  CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetViewCtrl()->UnselectAll(nullptr, TRUE);
  // This pass brings the panel to the empty selection before its list is replaced; the second
  // Rebuild below puts the replaced list into the grid.
  panel->Rebuild();
  CPropList2& list = panel->GetDlg()->GetPropList();
  list.RemoveAll();  // the row alone: the pane of the test is short
  list.AddColorItem("색", MakeRGB(200, 10, 30), "", "자동", MakeRGB(0, 0, 0), 0);
  panel->Rebuild();
  wxPropertyGrid* grid = panel->GetGrid();
  wxPGProperty* p = grid->GetPropertyByLabel(wxString::FromUTF8("색"));
  if (!p) return;
  seen.colorText = p->GetValueAsString().utf8_string();
  seen.swatch = SwatchOf(p);
  // The grid creates the editor and its buttons only for the selected row, so the row is selected
  // before they are fetched.
  grid->SelectProperty(p, false);
  auto* buttons = dynamic_cast<wxPGMultiButton*>(grid->GetEditorControlSecondary());
  if (!buttons) return;
  for (unsigned k = 0; k < buttons->GetCount(); ++k)
    seen.colorButtons.push_back(buttons->GetButton(k)->GetLabel().utf8_string());
  // "Other..." opens the colour chooser, answered here.
  const ModalHandler previous = SetModalHandler([&seen](const ModalRequest& req) {
    ModalResult r;
    // Requests of another kind get the default result and are not recorded.
    if (req.kind != CPropList2::kColorDialogKind) return r;
    // A request without a colour is recorded as an empty string, which fails the later comparison
    // instead of reading past the map's end.
    auto it = req.params.find("color");
    seen.asked.push_back(it == req.params.end() ? "" : it->second);
    // The answer uses the same "red, green, blue" text that the row displays, so 10, 20, 30 should
    // come back unchanged as the row's value.
    r.code = IDOK;
    r.values["color"] = "10, 20, 30";
    return r;
  });
  wxWindow* other = buttons->GetButton(buttons->GetCount() - 1);
  wxCommandEvent click(wxEVT_BUTTON, other->GetId());
  click.SetEventObject(other);
  other->GetEventHandler()->ProcessEvent(click);
  // The event above was processed synchronously, so the chooser has been answered by now. The
  // handler captures seen by reference and must not outlive it.
  SetModalHandler(previous);
  wxTheApp->ProcessPendingEvents();  // the row is shown again at the next idle pass
  // The row is looked up again because showing it anew may have replaced the property that p
  // pointed to.
  p = grid->GetPropertyByLabel(wxString::FromUTF8("색"));
  if (!p) return;
  seen.colorAfter = p->GetValueAsString().utf8_string();
  seen.swatchAfter = SwatchOf(p);
  grid->ClearSelection();
}

// Stores two beams, selects them, rebuilds the panel and copies what it shows into seen.
void Act(CMembAttrPanel* panel, Seen& seen) {
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  {
    // The inner scope closes the command before the selection and the rebuild, so these work on
    // the finished model.
    CDBCommandGuard step(db, "beams");
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    const UINT k1F = CClassStor::kFirstStoryKey + 1;
    db->GetClassStor()->PrivateAdd(k1F, s);
    db->GetClassPont()->PrivateAdd(1, {0.0, 0.0, 0.0, 1, 0, k1F, 1});
    db->GetClassPont()->PrivateAdd(2, {6000.0, 0.0, 0.0, 1, 0, k1F, 2});
    T_SECT_D sect;
    sect.strShape = "SB";
    sect.dSize[0] = 600.0;
    sect.dSize[1] = 300.0;
    db->GetTable<CClassSect>()->PrivateAdd(1, sect);
    // Both beams share type, section, story and nodes, so each common row has one value to show:
    // the depth 600 comes from dSize[0] and the story caption 1F from strName.
    for (UINT k : {1u, 2u}) {
      T_MEMB_D b;
      b.nMembType = 201;
      b.nNo = k;
      b.nSectK = 1;
      b.nStorK = k1F;
      b.nodes = {1, 2};
      db->GetClassMemb()->PrivateAdd(k, b);
    }
  }
  const std::vector<UINT> keys = {1, 2};
  db->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr);
  panel->Rebuild();  // what the scheduled rebuild does at the next idle pass
  seen.shown = panel->IsShownOnScreen();
  seen.typeCaption = panel->GetMembTypeBox()->GetValue().utf8_string();
  seen.storyCaption = panel->GetStoryBox()->GetValue().utf8_string();
  wxPropertyGrid* grid = panel->GetGrid();
  // This iteration also visits categories and rows hidden by collapsing, so headings appear among
  // the labels in grid order.
  for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
    seen.labels.push_back((*it)->GetLabel().utf8_string());
  if (wxPGProperty* p = grid->GetPropertyByLabel(wxString::FromUTF8("I단 보 춤")))
    seen.depth = p->GetValueAsString().utf8_string();
  // GetBottom is the last pixel row inside the box, so one is added to reach the first row below
  // it. A box at y 40 with height 24 has bottom 63; a grid at y 74 then gives 74 - 64 = 10.
  seen.gap = panel->GetGridManager()->GetPosition().y - (panel->GetStoryBox()->GetRect().GetBottom() + 1);
  // A hidden header is passed over, leaving the titles empty so that the comparison fails.
  for (wxWindow* c : panel->GetGridManager()->GetChildren())
    if (auto* header = dynamic_cast<wxHeaderCtrl*>(c); header && header->IsShown()) seen.header = TitlesOf(header);
  // This comes last because it clears the selection and replaces the list that the values above
  // were read from.
  ActColorRow(panel, seen);
}

TEST(MembAttrPane, TwoSelectedBeamsShowTheirRowsBelowTheStoryBox) {
  CUiTestProgram program("calyra-ui-test-attrpanel");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  // Runs at each tick until the frame, document, settled model and visible panel are all there; an
  // early return just waits for the next tick.
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !CDBDoc::m_pDBDoc || !ModelSettled()) return;
    frame->ShowMembAttrBar(TRUE, TRUE);
    CMembAttrPanel* panel = FindPanel(CMainFrameWnd::Get());
    if (!panel || !panel->IsShownOnScreen()) return;
    // Stopped before acting, because the actions process pending events and must run only once.
    act.Stop();
    Act(panel, seen);
    // With the flag cleared, closing the window does not raise a question about unsaved changes
    // that would hold up the exit.
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.typeCaption, "RC 보");
  EXPECT_EQ(seen.storyCaption, "1F");
  // An assertion rather than an expectation, since the lines below index the first five labels.
  ASSERT_GE(seen.labels.size(), 5u);
  EXPECT_EQ(seen.labels[0], "형상특성");
  EXPECT_EQ(seen.labels[1], "단면");
  EXPECT_EQ(seen.labels[2], "길이");
  EXPECT_EQ(seen.labels[3], "I단 보 춤");
  EXPECT_EQ(seen.labels[4], "J단 보 춤");
  EXPECT_EQ(seen.depth, "600");
  EXPECT_EQ(seen.gap, 10);
  EXPECT_EQ(seen.header, (std::vector<std::string>{"속성구분", "속성값"}));

  EXPECT_EQ(seen.colorText, "200, 10, 30");
  EXPECT_EQ(seen.swatch, wxColour(200, 10, 30));
  EXPECT_EQ(seen.colorButtons, (std::vector<std::string>{"자동", "Other..."}));
  // The chooser must be asked exactly once and be given the row's current colour as its starting
  // value.
  EXPECT_EQ(seen.asked, (std::vector<std::string>{"200, 10, 30"}));
  EXPECT_EQ(seen.colorAfter, "10, 20, 30");
  EXPECT_EQ(seen.swatchAfter, wxColour(10, 20, 30));
}

// A wall with two openings: the grid shows a row for each with its size under it, and the
// button of the second removes it from the wall, after which the grid shows one.
struct SeenOpenings {
  std::vector<std::string> before, after;
  std::string sizeUnderSecond;
};

// Collects only labels that begin with the opening word and a space, so size rows and other
// attributes are left out and the result holds one entry per opening.
std::vector<std::string> OpeningLabels(wxPropertyGrid* grid) {
  std::vector<std::string> labels;
  for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
    const std::string label = (*it)->GetLabel().utf8_string();
    if (label.rfind("개구부 ", 0) == 0) labels.push_back(label);
  }
  return labels;
}

// Stores a wall with two openings, records the opening rows, presses the button of the second row
// and records them again. If that row or its single button is missing, the labels afterwards stay
// empty and the test fails.
void ActOpenings(CMembAttrPanel* panel, SeenOpenings& seen) {
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  {
    CDBCommandGuard step(db, "wall");
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    const UINT k1F = CClassStor::kFirstStoryKey + 1;
    db->GetClassStor()->PrivateAdd(k1F, s);
    db->GetClassPont()->PrivateAdd(1, {0.0, 0.0, 0.0, 1, 0, k1F, 1});
    db->GetClassPont()->PrivateAdd(2, {8000.0, 0.0, 0.0, 1, 0, k1F, 2});
    T_MEMB_D w;
    w.nMembType = 202;
    w.nNo = 1;
    w.nStorK = k1F;
    w.nodes = {1, 2};
    db->GetClassMemb()->PrivateAdd(1, w);
    // The last two numbers, 1200 and 2100, are the ones expected as "1200X2100" in the row under
    // the opening.
    db->GetTable<CClassTwop>()->PrivateAdd(1, {900.0, 1200.0, 2100.0});
    T_AWOP_D list;
    // The items differ only in their second value, 500 and 4000, and the list is stored under key
    // 1, the same key as the wall.
    list.items = {{0, 500.0, 1}, {0, 4000.0, 1}};
    db->GetTable<CClassAwop>()->PrivateAdd(1, list);
  }
  const std::vector<UINT> keys = {1};
  db->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr);
  panel->Rebuild();
  wxPropertyGrid* grid = panel->GetGrid();
  seen.before = OpeningLabels(grid);
  wxPGProperty* second = grid->GetPropertyByLabel(wxString::FromUTF8("개구부 2"));
  if (!second) return;
  // The size is the first child row of the opening; without children the text stays empty.
  if (second->GetChildCount() > 0) seen.sizeUnderSecond = second->Item(0)->GetValueAsString().utf8_string();
  grid->SelectProperty(second, false);
  auto* buttons = dynamic_cast<wxPGMultiButton*>(grid->GetEditorControlSecondary());
  if (!buttons || buttons->GetCount() != 1) return;
  wxWindow* remove = buttons->GetButton(0);
  wxCommandEvent click(wxEVT_BUTTON, remove->GetId());
  click.SetEventObject(remove);
  remove->GetEventHandler()->ProcessEvent(click);
  wxTheApp->ProcessPendingEvents();  // the grid is rebuilt at the next idle pass
  // Read only after the pending events have run, since the button's click does not rebuild the
  // grid at once.
  seen.after = OpeningLabels(panel->GetGrid());
}

TEST(MembAttrPane, TheButtonOfAnOpeningRowRemovesThatOpening) {
  CUiTestProgram program("calyra-ui-test-attrpanel-openings");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  SeenOpenings seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !CDBDoc::m_pDBDoc || !ModelSettled()) return;
    frame->ShowMembAttrBar(TRUE, TRUE);
    CMembAttrPanel* panel = FindPanel(CMainFrameWnd::Get());
    if (!panel || !panel->IsShownOnScreen()) return;
    // Stopping first keeps a later tick from storing the wall and removing an opening a second
    // time.
    act.Stop();
    ActOpenings(panel, seen);
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_EQ(seen.before, (std::vector<std::string>{"개구부 1", "개구부 2"}));
  EXPECT_EQ(seen.sizeUnderSecond, "1200X2100");
  EXPECT_EQ(seen.after, (std::vector<std::string>{"개구부 1"}));
}

// A beta angle typed into the grid for two beams: one undo entry, the row shows the angle and the
// beams stay selected.
struct SeenBeta {
  // Starts at -1 so that a run that stops before the edit is not mistaken for one that added no
  // undo entry.
  int undos = -1;
  std::string shown;
  std::vector<UINT> selected;
  double angles[2] = {0.0, 0.0};
};

// Stores two beams, enters 45 in their common angle row as the grid would report it, and records
// the undo count, the row, the selection and both stored angles.
void ActBeta(CMembAttrPanel* panel, SeenBeta& seen) {
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  {
    CDBCommandGuard step(db, "beams");
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    const UINT k1F = CClassStor::kFirstStoryKey + 1;
    db->GetClassStor()->PrivateAdd(k1F, s);
    // Odd nodes lie at x 0 and even ones at x 6000; nodes 1 and 2 have y 0, nodes 3 and 4 have y
    // 6000. This gives the corners of a square.
    for (UINT n = 1; n <= 4; ++n)
      db->GetClassPont()->PrivateAdd(n, {n % 2 ? 0.0 : 6000.0, n <= 2 ? 0.0 : 6000.0, 0.0, 1, 0, k1F, n});
    for (UINT k : {1u, 2u}) {
      T_MEMB_D b;
      b.nMembType = 201;
      b.nNo = k;
      b.nStorK = k1F;
      // Beam 1 joins nodes 1 and 2, beam 2 joins nodes 3 and 4, so the two beams are separate and
      // parallel.
      b.nodes = {2 * k - 1, 2 * k};
      db->GetClassMemb()->PrivateAdd(k, b);
    }
  }
  const std::vector<UINT> keys = {1, 2};
  db->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr);
  panel->Rebuild();
  wxPropertyGrid* grid = panel->GetGrid();
  wxPGProperty* p = grid->GetPropertyByLabel(wxString::FromUTF8("베타 앵글"));
  if (!p) return;
  // Taken after the command that stored the beams, so the difference below counts only what the
  // edit adds.
  const int before = db->GetUndoCtrl()->GetUndoCount();
  // The value the editor leaves when the user types 45 and presses Enter, and the grid's report.
  grid->SelectProperty(p, false);
  // Setting the value from code sends no change event, so the event is built and processed by hand
  // below.
  p->SetValue(45.0);
  wxPropertyGridEvent changed(wxEVT_PG_CHANGED, grid->GetId());
  changed.SetPropertyGrid(grid);
  changed.SetProperty(p);
  changed.SetEventObject(grid);
  grid->GetEventHandler()->ProcessEvent(changed);
  wxTheApp->ProcessPendingEvents();  // the grid is rebuilt at the next idle pass
  seen.undos = db->GetUndoCtrl()->GetUndoCount() - before;
  // The property is fetched anew, because the rebuild may have discarded the one that was edited.
  if (wxPGProperty* after = panel->GetGrid()->GetPropertyByLabel(wxString::FromUTF8("베타 앵글")))
    seen.shown = after->GetValueAsString().utf8_string();
  // Asked from the panel's own dialog after the rebuild, which shows that the edit did not drop
  // the selection.
  seen.selected = panel->GetDlg()->GetSelKeys();
  for (UINT k : {1u, 2u}) seen.angles[k - 1] = db->GetClassMemb()->Find(k)->dAngle;
}

TEST(MembAttrPane, ABetaAngleTypedForTwoBeamsIsOneUndoEntry) {
  CUiTestProgram program("calyra-ui-test-attrpanel-beta");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  SeenBeta seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !CDBDoc::m_pDBDoc || !ModelSettled()) return;
    frame->ShowMembAttrBar(TRUE, TRUE);
    CMembAttrPanel* panel = FindPanel(CMainFrameWnd::Get());
    if (!panel || !panel->IsShownOnScreen()) return;
    act.Stop();
    ActBeta(panel, seen);
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  // Both beams change, yet a single entry is expected, so one undo takes back the angle of both.
  EXPECT_EQ(seen.undos, 1);
  EXPECT_EQ(seen.shown, "45");
  EXPECT_EQ(seen.selected, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(seen.angles[0], 45.0);
  EXPECT_EQ(seen.angles[1], 45.0);
}

}  // namespace
