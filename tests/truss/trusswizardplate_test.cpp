// The plane-truss dialog and the guide area both truss dialogs share, through a window without
// a toolkit: opening state, the span option, validations, picking, creation and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fakedlgview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemg.h"
#include "platform/db/classsect.h"
#include "platform/db/modelerfixture.h"
#include "shippedcatalogue.h"
#include "src/truss/trusswizardplate.h"

namespace {

using G = CTrussGuide;
using P = CTrussWizardPlate;

// Answers every modal request with OK and keeps the texts; fn runs while a box is up.
struct ModalRecorder {
  // The handler captures this, so the recorder must stay where it was built until its destructor
  // puts the previous handler back. Recorders therefore have to end in the reverse order of their
  // creation, which block scope gives.
  ModalRecorder() {
    prev = SetModalHandler([this](const ModalRequest& r) {
      requests.push_back(r);
      if (whileUp) whileUp();
      ModalResult res;
      res.code = IDOK;
      return res;
    });
  }
  ~ModalRecorder() { SetModalHandler(prev); }
  std::vector<ModalRequest> requests;
  // May stay empty. When set, it runs inside the modal call, after the request is stored and
  // before OK is returned, so a test can act as if the user's focus moved while the box is still
  // open.
  std::function<void()> whileUp;
  ModalHandler prev;
};

// Holds one dialog and the view it writes to over a database with a concrete and a steel material
// and three sections. Tests call the dialog's handlers themselves after changing the view's texts
// or checks.
class TrussDlgTest : public ModelerFixture {
 protected:
  // The catalogue is loaded before the string function is pointed at it, since titles and messages
  // are compared through that function. Material 1 and section 1 are concrete on purpose: a dialog
  // that simply took the first record would show key 1 instead of the first steel one, key 2.
  void SetUp() override {
    ModelerFixture::SetUp();
    LoadShippedCatalogue();
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CMsgQueue::Clear();
    {
      CDBCommandGuard step(&db, "props");
      T_MATL_D concrete, steel;
      concrete.strName = "C24";
      concrete.strKind = "C";
      steel.strName = "SS275";
      steel.strKind = "S";
      db.GetTable<CClassMatl>()->PrivateAdd(1, concrete);
      db.GetTable<CClassMatl>()->PrivateAdd(2, steel);
      for (UINT k : {1u, 2u, 3u}) {
        T_SECT_D s;
        s.strName = "S" + std::to_string(k);
        s.nKind = k == 1 ? T_SECT_D::KIND_CONCRETE : T_SECT_D::KIND_STEEL;
        db.GetTable<CClassSect>()->PrivateAdd(k, s);
      }
    }
    // The guard's block has ended by now, so the set-up records are dropped from the undo history
    // and a test counts only its own steps.
    db.GetUndoCtrl()->Clear();
  }
  // The dialog goes first, while its view, the string function and the database still exist.
  // Messages it left in the queue are then cleared so that they cannot reach a later test.
  void TearDown() override {
    dlg.reset();
    CMsgQueue::Clear();
    CMsgDll::SetLoadStrFunc(nullptr);
    ModelerFixture::TearDown();
  }
  // The key identifies the record and nNo is the number a user types. The two are passed
  // separately so that tests can make them differ and catch code that takes one for the other.
  UINT AddPoint(UINT key, UINT no, double x, double y, double z) {
    CDBCommandGuard step(&db, "points");
    T_PONT_D rec = db.GetClassPont()->ConvertGCSToPosOfStory(x, y, z);
    rec.nNo = no;
    EXPECT_TRUE(db.GetClassPont()->PrivateAdd(key, rec));
    return key;
  }
  // The view needs the dialog's pointer and OnInitDialog fills the view, so the view is built
  // second and attached before the initialisation runs.
  void Open() {
    dlg = std::make_unique<P>();
    view = std::make_unique<FakeTrussDlgView>(dlg.get());
    dlg->SetView(view.get());
    dlg->OnInitDialog();
  }
  // Types a point number into an insertion edit and presses Enter.
  void TypePoint(UINT id, const char* no) {
    // Focus comes first because gaining it starts the pick stage of that edit. The queue is pumped
    // at the end because the stage advances by a posted message, not inside the handler.
    view->SetFocusTo(id);
    view->texts[id] = no;
    dlg->OnInsertInputFinished();
    CMsgQueue::Pump();
  }
  std::unique_ptr<P> dlg;
  std::unique_ptr<FakeTrussDlgView> view;
};

// The expected values follow factors of 1000, 100, 1, 40 and 10/3 per metre, so 1.2 m becomes 48
// at index 3 and 4 at index 4. The last check shows the rounding: 10/3 comes out as exactly 3.333.
TEST(TrussGuide, MetreDefaultsInEveryLengthUnit) {
  const double metres[] = {1.2, 6.0};
  const double expected[2][5] = {{1200, 120, 1.2, 48, 4}, {6000, 600, 6, 240, 20}};
  for (int m = 0; m < 2; ++m)
    for (int unit = 0; unit < 5; ++unit)
      EXPECT_DOUBLE_EQ(CTrussGuide::MetreToCurrentUnit(unit, metres[m]), expected[m][unit]) << unit;
  EXPECT_DOUBLE_EQ(CTrussGuide::MetreToCurrentUnit(4, 1.0), 3.333) << "three decimals";
}

// With four panels the second chord has nodes 6 to 10, so its two ends are the default base nodes.
// The automatic length is on at the start, which locks L and both base edits, and Picture mode
// locks the controls that act on the drawing.
TEST_F(TrussDlgTest, OpensWithTheDefaultsInPictureMode) {
  Open();
  EXPECT_EQ(view->title, "평면 트러스");
  EXPECT_EQ(dlg->GetParam().nPattern, 1);
  EXPECT_EQ(view->lists[P::IDC_TYPE].size(), 5u);
  EXPECT_EQ(view->texts[P::IDC_PANELS], "4");
  EXPECT_EQ(view->texts[P::IDC_H1], "1200");
  EXPECT_EQ(view->texts[P::IDC_H2], "1200");
  EXPECT_EQ(view->texts[P::IDC_L], "6000");
  EXPECT_DOUBLE_EQ(dlg->m_dInsertDistance, 6000);
  EXPECT_TRUE(view->IsChecked(P::IDC_AUTO_LENGTH));
  EXPECT_EQ(view->texts[G::IDC_BASE1], "6");
  EXPECT_EQ(view->texts[G::IDC_BASE2], "10");
  EXPECT_TRUE(view->IsChecked(G::IDC_PICTURE_RADIO));
  EXPECT_TRUE(view->IsShown(G::IDC_PICTURE));
  EXPECT_FALSE(view->IsShown(G::IDC_PREVIEW));
  EXPECT_FALSE(view->bProgressShown);
  for (UINT id : {P::IDC_L, P::IDC_D, G::IDC_REDRAW, G::IDC_SHOW_NUMBERS, G::IDC_BASE1, G::IDC_BASE2})
    EXPECT_FALSE(view->IsEnabled(id)) << id;
  for (UINT id : G::GetViewButtonIds()) EXPECT_FALSE(view->IsEnabled(id)) << id;
  // Material type 2 and section type 2, the first of each.
  EXPECT_EQ(dlg->m_nMatlKey, 2u);
  EXPECT_EQ(dlg->m_nSectUpper, 2u);
  EXPECT_EQ(dlg->m_nSectDiagonal, 2u);
  EXPECT_EQ(view->texts[G::IDC_INSERT_GROUP], CMsgDll::pfuncLoadStr("IDS_MAIN_TRUSS_INSERT_GROUP_INSERT"));
}

TEST_F(TrussDlgTest, TheSpanOptionDrawingAndPanels) {
  Open();
  dlg->OnDrawingMode();
  EXPECT_EQ(view->preview.nodes.size(), 10u);
  EXPECT_EQ(view->preview.marked, (std::pair<UINT, UINT>{6, 10}));
  EXPECT_EQ(view->preview.calls.back(), "view 6");
  for (UINT id : G::GetViewButtonIds()) EXPECT_TRUE(view->IsEnabled(id)) << id;
  EXPECT_FALSE(view->IsEnabled(G::IDC_BASE1)) << "the span follows the insertion points";

  // Changing the check in the view and calling the handler are two separate steps here. Switching
  // the option off hands L and the base nodes to the user and changes the insertion captions.
  view->SetCheck(P::IDC_AUTO_LENGTH, false);
  dlg->OnAutoLength();
  EXPECT_TRUE(view->IsEnabled(P::IDC_L));
  EXPECT_TRUE(view->IsEnabled(G::IDC_BASE1));
  EXPECT_TRUE(view->IsEnabled(G::IDC_BASE2));
  EXPECT_EQ(view->texts[G::IDC_INSERT_GROUP], CMsgDll::pfuncLoadStr("IDS_MAIN_TRUSS_INSERT_GROUP_DIRECT"));
  EXPECT_EQ(view->texts[G::IDC_INSERT_SECOND_LABEL],
            CMsgDll::pfuncLoadStr("IDS_MAIN_TRUSS_INSERT_SECOND_POINT_DIRECT"));
  // A base node typed by hand is lost once the automatic length returns: 1 is replaced by the
  // default 6.
  view->texts[G::IDC_BASE1] = "1";
  view->SetCheck(P::IDC_AUTO_LENGTH, true);
  dlg->OnAutoLength();
  EXPECT_EQ(view->texts[G::IDC_BASE1], "6");
  EXPECT_EQ(view->texts[G::IDC_BASE2], "10");
  EXPECT_FALSE(view->IsEnabled(G::IDC_BASE1));
  EXPECT_FALSE(view->IsEnabled(P::IDC_L));

  // Six panels make seven nodes to a chord, so the second chord runs from 8 to 14 and the base
  // nodes follow it. One change must cause one redraw, not one for each edit rewritten.
  const int before = view->preview.nWireFrames;
  view->texts[P::IDC_PANELS] = "6";
  dlg->OnChangePanels();
  EXPECT_EQ(view->texts[G::IDC_BASE1], "8");
  EXPECT_EQ(view->texts[G::IDC_BASE2], "14");
  EXPECT_EQ(view->preview.nWireFrames, before + 1);
  EXPECT_EQ(view->preview.nodes.size(), 14u);
}

// Zero is accepted for H1 and D but refused for H2 and L, and all refusals share one message. A
// refused text is replaced by the value held before it.
TEST_F(TrussDlgTest, LengthValidations) {
  Open();
  struct Case {
    UINT id;
    const char* typed;
    bool bRefused;
    const char* shown;
  };
  const Case cases[] = {
      {P::IDC_H1, "0", false, "0"},     {P::IDC_D, "0", false, "0"},    {P::IDC_H1, "-1", true, "1200"},
      {P::IDC_H2, "0", true, "1200"},   {P::IDC_L, "0", true, "6000"},  {P::IDC_H2, "900", false, "900"},
  };
  for (const Case& c : cases) {
    // A new recorder for each case starts the count at zero. It is declared inside the loop so
    // that its hook, which refers to this iteration's recorder and dialog, ends with the case.
    ModalRecorder boxes;
    const std::string before = view->texts[c.id];
    view->texts[c.id] = c.typed;
    // The message box takes the focus from another length edit: no second validation.
    boxes.whileUp = [&] { dlg->OnKillFocusLength(P::IDC_H2); };
    dlg->OnKillFocusLength(c.id);
    ASSERT_EQ(boxes.requests.size(), c.bRefused ? 1u : 0u) << c.id << " " << c.typed;
    if (c.bRefused) {
      EXPECT_EQ(boxes.requests[0].text, CMsgDll::pfuncLoadStr("IDS_MAIN_TRUSS_ERROR_PLANE2"));
    }
    EXPECT_EQ(view->texts[c.id], c.shown) << c.id << " " << c.typed;
    // The accepted cases leave their own text behind, so the starting text is put back for the
    // next one.
    view->texts[c.id] = before;
  }
}

TEST_F(TrussDlgTest, PickingAdvancesOneStagePerEvent) {
  Open();
  dlg->OnDrawingMode();
  // Registering the same string gives the same message number throughout a session, so the test
  // and the dialog agree on it by name alone.
  const UINT snapped = RegisterWindowMessage("WM_3DGRWND_NODE_SNAPPED");
  const UINT clicked = RegisterWindowMessage("WM_3DGRWND_ONLBUTTONDOWN");
  struct Step {
    std::function<void()> act;
    int nStage;
    const char* base1;
    const char* base2;
    int nMode;
    UINT nFocus;
  };
  // The steps form one sequence, each starting from the state the last one left. A snap rewrites
  // only the edit of the current stage, and node 0 empties it without leaving the stage. Only a
  // click moves on: 1 to 2, then 2 to 0, where the preview leaves mode 4 and the focus goes to the
  // first insertion edit.
  const Step steps[] = {
      {[&] { view->SetFocusTo(G::IDC_BASE1); }, 1, "6", "10", 4, G::IDC_BASE1},
      {[&] { SendMessage(dlg->GetSafeHwnd(), snapped, 5, 0); }, 1, "5", "10", 4, G::IDC_BASE1},
      {[&] { SendMessage(dlg->GetSafeHwnd(), snapped, 0, 0); }, 1, "", "10", 4, G::IDC_BASE1},
      {[&] { SendMessage(dlg->GetSafeHwnd(), snapped, 3, 0); }, 1, "3", "10", 4, G::IDC_BASE1},
      {[&] { SendMessage(dlg->GetSafeHwnd(), clicked, 3, 0); }, 2, "3", "10", 4, G::IDC_BASE2},
      {[&] { SendMessage(dlg->GetSafeHwnd(), snapped, 8, 0); }, 2, "3", "8", 4, G::IDC_BASE2},
      {[&] { SendMessage(dlg->GetSafeHwnd(), clicked, 8, 0); }, 0, "3", "8", 0, G::IDC_INSERT1},
  };
  int i = 0;
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(dlg->GetBasePickStage(), s.nStage) << i;
    EXPECT_EQ(view->texts[G::IDC_BASE1], s.base1) << i;
    EXPECT_EQ(view->texts[G::IDC_BASE2], s.base2) << i;
    EXPECT_EQ(view->preview.nMode, s.nMode) << i;
    EXPECT_EQ(view->focus, s.nFocus) << i;
    ++i;
  }
  EXPECT_EQ(dlg->m_nBaseNode1, 3);
  EXPECT_EQ(view->preview.marked, (std::pair<UINT, UINT>{3, 8}));
  // The control after the second base edit is the first insertion edit: its picking starts.
  EXPECT_EQ(dlg->GetInsertPickStage(), 1);

  // Insertion points: the second edit only after the first; clicks in the model move on.
  dlg->OnCancel();
  // The insertion pick that the last click started is ended here, so the checks below begin from
  // stage 0.
  EXPECT_EQ(dlg->GetInsertPickStage(), 0);
  view->SetFocusTo(G::IDC_INSERT2);
  EXPECT_EQ(dlg->GetInsertPickStage(), 0);
  EXPECT_EQ(view->focus, G::IDC_BACK) << "1543 is passed over before the first point";
  // Taken while no pick is running, so it is the command line that must be in place again after
  // the second click. During the pick the dialog itself stands there.
  IViewCommandLine* const pCommandLine = IViewCommandLine::Get();
  view->SetFocusTo(G::IDC_INSERT1);
  EXPECT_TRUE(dlg->IsTakingViewPicks());
  EXPECT_EQ(IViewCommandLine::Get(), static_cast<IViewCommandLine*>(dlg.get()));
  dlg->OnView_LButtonDown();
  EXPECT_EQ(dlg->GetInsertPickStage(), 2);
  EXPECT_EQ(view->focus, G::IDC_INSERT2);
  dlg->OnView_LButtonDown();
  EXPECT_EQ(dlg->GetInsertPickStage(), 0);
  EXPECT_EQ(view->focus, G::IDC_BACK);
  EXPECT_FALSE(dlg->IsTakingViewPicks());
  EXPECT_EQ(IViewCommandLine::Get(), pCommandLine) << "the view's input goes back";
}

TEST_F(TrussDlgTest, TheSecondInsertionPointAddsTheTruss) {
  // Numbers and keys differ, as after deletions: the numbers typed are the points meant.
  AddPoint(1, 9, 500, 500, 3000);
  // Number 1 belongs to key 4 and number 2 to key 6, while key 1 is a point elsewhere. Reading a
  // typed number as a key would start the truss at 500, 500.
  AddPoint(4, 1, 0, 0, 3000);
  AddPoint(6, 2, 8000, 0, 3000);
  db.GetUndoCtrl()->Clear();
  Open();
  // The first point clicked in a model view, the second typed.
  view->SetFocusTo(G::IDC_INSERT1);
  // The pick is given as a position, and the edit receives the number of the point found there, 1,
  // not its key 4.
  dlg->OnViewPick("0,0,3000", T_POINT3D{0, 0, 3000});
  EXPECT_EQ(view->texts[G::IDC_INSERT1], "1");
  EXPECT_EQ(dlg->GetInsertPickStage(), 1) << "the stage moves when the posted message comes";
  CMsgQueue::Pump();
  EXPECT_EQ(dlg->GetInsertPickStage(), 2);
  EXPECT_EQ(view->focus, G::IDC_INSERT2);
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 0);
  // Finishing the second edit builds the truss at once, without OnOK being called.
  TypePoint(G::IDC_INSERT2, "2");
  EXPECT_EQ(view->focus, G::IDC_OK);
  EXPECT_EQ(dlg->GetInsertPickStage(), 0);
  EXPECT_FALSE(view->bProgressShown);

  // Three points exist and the truss has ten nodes, two of which fall on points 4 and 6: 3 + 10 -
  // 2 = 11.
  EXPECT_EQ(db.GetClassPont()->GetCount(), 11) << "10 truss nodes, points 4 and 6 among them, and point 1";
  int chords = 0, webs = 0, upper = 0;
  for (const auto& [k, m] : db.GetClassMemb()->GetRecords()) {
    if (m.nMembType == 251) {
      ++chords;
      // The upper chord lies at the points' level plus the default height, 3000 + 1200. Both ends
      // are tested, because a diagonal reaches that level with one end only.
      if (std::fabs(Pos(m.nodes[0]).z - 4200) < 1e-6 && std::fabs(Pos(m.nodes[1]).z - 4200) < 1e-6) {
        ++upper;
        EXPECT_EQ(m.nSectK, dlg->m_nSectUpper);
      }
    } else {
      EXPECT_EQ(m.nMembType, 252);
      EXPECT_EQ(m.nSectK, dlg->m_nSectDiagonal);
      ++webs;
    }
  }
  EXPECT_EQ(chords, 8);
  EXPECT_EQ(upper, 4);
  EXPECT_EQ(webs, 4);
  EXPECT_EQ(db.GetTable<CClassMemg>()->GetCount(), 1);
  // One progress step for each member: eight chord members and four diagonals.
  EXPECT_EQ(view->progress.nSteps, 12);
  std::vector<UINT> at4, at6;
  db.GetClassPont()->GetConnectedMemb(4, at4);
  db.GetClassPont()->GetConnectedMemb(6, at6);
  // The end node 6 of pattern 1 carries the chord member 6-7 and the diagonal 6-2, and node 10
  // carries 9-10 and 4-10, so two members meet at each insertion point.
  EXPECT_EQ(at4.size(), 2u) << "the truss starts on point number 1";
  EXPECT_EQ(at6.size(), 2u) << "and ends on point number 2";
  // Points, members and their group must go in as one command: a single undo takes them all out
  // and leaves the three points that were there before.
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(Keys(db.GetClassPont()), (std::vector<UINT>{1, 4, 6}));
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 0);
}

TEST_F(TrussDlgTest, AGeneratorRefusalIsShownAndOkStillCloses) {
  AddPoint(1, 1, 0, 0, 3000);
  AddPoint(2, 2, 8000, 0, 3000);
  Open();
  view->texts[G::IDC_INSERT1] = "1";
  view->texts[G::IDC_INSERT2] = "2";
  // Written straight into the view without the panel handler, so the bad count is met only when
  // the truss is generated on OK.
  view->texts[P::IDC_PANELS] = "0";
  ModalRecorder boxes;
  dlg->OnOK();
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_EQ(boxes.requests[0].text,
            CMsgDll::pfuncLoadStr("IDS_MAIN_ERROR") + CMsgDll::pfuncLoadStr("IDS_MAIN_TRUSS_ERROR_PLANE1"));
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 0);
  EXPECT_TRUE(view->bDestroyed);
}

// A dialog with the space options over a plane truss of the given depth at its start.
class SpaceLikeDlg : public CTrussGuide {
 public:
  SpaceLikeDlg() : CTrussGuide(T_TRUSS_GUIDE_OPTIONS::Space()) {}
  // Gathers a fixed plane truss, with only the first height, the insertion points and the base
  // nodes open to change. The argument is ignored.
  void GatherParams(BOOL) override {
    ReadInsertPoints();
    m_param.nTrussType = 5;
    m_param.nPattern = 1;
    m_param.nPlanePanels = 4;
    m_param.dPlaneH1 = dH1;
    m_param.dPlaneH2 = 1200;
    m_param.dPlaneLength = 8000;
    m_nBaseNode1 = GetInt(IDC_BASE1);
    m_nBaseNode2 = GetInt(IDC_BASE2);
  }
  // Left empty so that base nodes typed by the test are not overwritten with defaults.
  void SetDefaultBasePoints() override {}
  double dH1 = 1200;
};

TEST_F(TrussDlgTest, SpaceOptionsCheckTheBaseNodesAndTheModellerAnswer) {
  AddPoint(1, 1, 0, 0, 3000);
  AddPoint(2, 2, 8000, 0, 3000);
  SpaceLikeDlg space;
  FakeTrussDlgView v(&space);
  space.SetView(&v);
  const UINT clicked = RegisterWindowMessage("WM_3DGRWND_ONLBUTTONDOWN");
  struct Case {
    double dH1;
    const char* base1;
    const char* key;  // the refusal at the second base pick, or none
  };
  // Node 1 starts the upper chord at height dH1 and node 10 ends the lower chord at 0, so dH1 is
  // the level difference. The limit itself, 1e-4, is refused and 0.9e-4 passes. Nodes 6 and 10 are
  // both on the lower chord, so the height of 1200 does not matter.
  const Case cases[] = {{1e-4, "1", "IDS_MAIN_TRUSS_ERROR_SAME_HEIGHT"}, {0.9e-4, "1", nullptr}, {1200, "6", nullptr}};
  for (const Case& c : cases) {
    space.dH1 = c.dH1;
    v.SetCheck(G::IDC_DRAWING_RADIO, true);
    v.texts[G::IDC_BASE1] = c.base1;
    v.texts[G::IDC_BASE2] = "10";
    // Picking works on the drawn truss, so the preview is rebuilt with this case's height before
    // the focus starts the second stage.
    space.RedrawPreview();
    ModalRecorder boxes;
    v.SetFocusTo(G::IDC_BASE2);
    SendMessage(space.GetSafeHwnd(), clicked, 10, 0);
    if (c.key) {
      ASSERT_EQ(boxes.requests.size(), 1u) << c.dH1;
      EXPECT_EQ(boxes.requests[0].text, CMsgDll::pfuncLoadStr(c.key));
      EXPECT_EQ(space.GetBasePickStage(), 2) << "the pick stays at the second point";
    } else {
      EXPECT_TRUE(boxes.requests.empty()) << c.dH1;
      EXPECT_EQ(space.GetBasePickStage(), 0);
      EXPECT_EQ(v.focus, G::IDC_INSERT1);
    }
    // A refused case is still at the second base point and an accepted one has moved on to the
    // insertion edits. Cancelling ends either, so the next case starts without a pick.
    space.OnCancel();
  }

  // A base number that is no node of the truss: a message, nothing made.
  space.dH1 = 1200;
  v.texts[G::IDC_INSERT1] = "1";
  v.texts[G::IDC_INSERT2] = "2";
  v.texts[G::IDC_BASE1] = "77";
  {
    ModalRecorder boxes;
    EXPECT_FALSE(space.ApplyTruss());
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, CMsgDll::pfuncLoadStr("IDS_TRUSS_GUIDE_BASE_NOT_NODE"));
  }
  // The modeller refuses (no second insertion point): the buttons come back, OK keeps the dialog.
  v.texts[G::IDC_BASE1] = "6";
  // There is no point numbered 5. The two flags are set to the opposite of what is expected, so
  // the checks prove that OnOK hid the progress bar and did not close the dialog. The plane
  // dialog, by contrast, closes after a refusal.
  v.texts[G::IDC_INSERT2] = "5";
  v.bProgressShown = true;
  v.bDestroyed = false;
  LinePrinter out;
  space.OnOK();
  EXPECT_FALSE(v.bProgressShown);
  EXPECT_FALSE(v.bDestroyed);
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 0);
  // With both points it is made, and OK closes.
  v.texts[G::IDC_INSERT2] = "2";
  space.OnOK();
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 12);
  EXPECT_TRUE(v.bDestroyed);
}

}  // namespace
