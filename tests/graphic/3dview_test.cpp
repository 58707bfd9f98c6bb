// The temporary 3-D view without a window, on the picture tests' model: its camera commands,
// update rules, answers to model updates, the Delete key, its title and its option dialog
// (answered through the dialog function).
#include "src/graphic/3dview.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "src/graphic/3dviewoptiondlg.h"
#include "src/graphic/viewstatusdefault.h"
#include "src/graphic/viewstatusmgr.h"
#include "tests/command/commandline_fakes.h"
#include "tests/graphic/scenefixture.h"

namespace {

using namespace scenefixture;

class View3DTest : public ::testing::Test {
 protected:
  // The order counts: the queue is emptied of earlier messages, the model is built and the
  // document made current, and only then is the view opened on it. Opening posts a fit, which
  // still waits when a test begins.
  void SetUp() override {
    CMsgQueue::Clear();
    BuildModel(*doc.GetMDBCtrl()->GetDB());
    CDBDoc::m_pDBDoc = &doc;
    Open(view);
  }
  void TearDown() override {
    // Goes through a copy of the list, because RemoveView changes the document's own list during
    // the loop. It also catches further views opened by a derived fixture.
    for (CView* v : std::vector<CView*>(doc.GetViews())) doc.RemoveView(v);
    CMsgQueue::Clear();
    // The pointer is static while the document belongs to the fixture, so it would dangle after
    // this test.
    CDBDoc::m_pDBDoc = nullptr;
  }
  void Open(C3DView& v) {
    doc.AddView(&v);
    v.OnInitialUpdate();
  }
  // Draws the picture (the stores of what the window shows).
  void Draw(C3DView& v) { v.OnDraw(canvas); }
  void Command(UINT nID) { view.OnViewCommand(nID); }
  // Draws first, since the point positions come from what the last drawing stored; without that, a
  // changed camera would give old pixels. A node not in the scene gives (-1, -1).
  T_PIXEL PixelOfNode(UINT nKey) {
    Draw(view);
    const T_DRAW_PONT_INFO* p = view.GetScene().FindPoint(nKey);
    return p ? T_PIXEL{p->x, p->y} : T_PIXEL{-1, -1};
  }
  CViewCtrl* Selection() { return doc.GetMDBCtrl()->GetDB()->GetViewCtrl(); }
  static std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

  // Declared before the document and the view, so the temporary profile is set up before them and
  // outlives them.
  CTempProfile profile;
  CDBDoc doc;
  C3DView view;
  CRecordingCanvas canvas{kSize, kSize};
};

TEST_F(View3DTest, ANewViewDrawsAtScaleFiveAndThePostedFitFitsTheModelLessFortyPixels) {
  EXPECT_EQ(view.GetViewName(), "3D View");
  EXPECT_EQ(view.GetCamera().scale, 5.0);
  EXPECT_EQ(view.GetStory(), k1F);
  Draw(view);
  // Drawing alone does not fit the view: the posted fit runs only in the pump that follows.
  EXPECT_EQ(view.GetCamera().scale, 5.0);
  CMsgQueue::Pump();
  // The model (tracing lines from (-3000, -5000) to the column at (6000, 6000)) fills the
  // window less 40 pixels along its longer side, centred.
  Draw(view);
  const T_PIXEL lo = view.WorldToScreen(C3DPoint(-3000, -5000, 4000));
  const T_PIXEL hi = view.WorldToScreen(C3DPoint(6000, 6000, 4000));
  // The model is 9000 wide and 11000 high, so the height decides the scale and spans the window
  // less 40 pixels. Pixel y grows downwards, which makes lo.y the larger value.
  EXPECT_NEAR(lo.y - hi.y, kSize - 40, 2);
  EXPECT_NEAR((lo.y + hi.y) / 2.0, kSize / 2.0, 2);
}

TEST_F(View3DTest, ZoomAndPanStepsAreExact) {
  // Runs the fit posted at opening now, so that it cannot replace the scales set below.
  CMsgQueue::Pump();
  for (double scale : {0.05, 0.2}) {
    SCOPED_TRACE(scale);
    view.GetCamera().scale = scale;
    // In and out must be exact inverses, or repeated zooming would drift.
    Command(C3DView::ID_ZOOM_IN);
    Command(C3DView::ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(view.GetCamera().scale, scale);
    const T_PIXEL before = PixelOfNode(kNode60);
    // Each pan moves the picture 20 pixels whatever the scale, so two give 40 at both 0.05 and
    // 0.2, with no movement in y.
    Command(C3DView::ID_PAN_LEFT);
    Command(C3DView::ID_PAN_LEFT);
    const T_PIXEL after = PixelOfNode(kNode60);
    EXPECT_EQ(std::abs(after.x - before.x), 40);
    EXPECT_EQ(after.y, before.y);
  }
}

TEST_F(View3DTest, ThirtySixLeftTurnsComeBackAndATiltAlongTheUpVectorTurnsAboutX) {
  view.SetStandardView(0);
  const T3DG_VIEW_PARAM start = view.GetCamera();
  // Thirty-six steps must add up to whole turns and bring eye and up back, apart from rounding.
  for (int i = 0; i < 36; ++i) Command(C3DView::ID_ROTATE_LEFT);
  // A reference, not a copy: the checks at the end of the test read through it what the tilt has
  // done to the camera.
  const T3DG_VIEW_PARAM& cam = view.GetCamera();
  for (auto [a, b] : {std::pair{cam.eye, start.eye}, std::pair{cam.up, start.up}}) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
  }
  // Looking straight down with the up point straight above: the turn axis is X.
  view.GetCamera().eye = C3DPoint(0, 0, 1);
  view.GetCamera().up = C3DPoint(0, 0, 2);
  Command(C3DView::ID_ROTATE_UP);
  EXPECT_NEAR(cam.eye.x, 0.0, 1e-12);
  // Only the size of the tilt is checked; which way the eye moves along y is left open.
  EXPECT_NEAR(std::fabs(cam.eye.y), std::sin(C3DView::kTurnStep), 1e-12);
  EXPECT_NEAR(cam.eye.z, std::cos(C3DView::kTurnStep), 1e-12);
}

TEST_F(View3DTest, SnapItemsAreGreyWhileTheirLayerIsHiddenAndAllOrFreeShowNoCheck) {
  // Asks the view how it would show a menu item, with a fresh CCmdUI each time so that no state
  // carries over from an earlier question.
  auto update = [this](UINT nID) {
    CCmdUI ui(nID);
    view.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui);
    return ui;
  };
  EXPECT_EQ(update(C3DView::ID_SNAP_POINT).m_nCheck, 1);
  Command(C3DView::ID_LABEL_POINT);  // points hidden
  const CCmdUI hidden = update(C3DView::ID_SNAP_POINT);
  EXPECT_FALSE(hidden.m_bEnabled);
  // Hiding the layer greys the item but keeps the switch itself on, so the choice is not lost
  // while the points are hidden.
  EXPECT_EQ(view.GetDispOption().bSnapPoint, 1);
  for (UINT nID : {C3DView::ID_SNAP_ALL, C3DView::ID_SNAP_FREE}) {
    Command(nID);
    const CCmdUI ui = update(nID);
    EXPECT_EQ(ui.m_nCheck, 0);
    // The update leaves the enabled state of these two alone, in contrast to the snap items that
    // depend on a layer.
    EXPECT_FALSE(ui.m_bEnableChanged);
  }
  // The free snap was the last command in the loop, so it has switched off what the snap to
  // everything had switched on.
  EXPECT_EQ(view.GetDispOption().bSnapGrid + view.GetDispOption().bSnapMember, 0);
}

TEST_F(View3DTest, ASnapSwitchRebuildsTheSnapCandidatesBeforeTheRepaint) {
  Draw(view);
  const int nBefore = view.GetScene().GetSnapIndex().GetCount();
  // A count that cannot occur, so the test also fails if the command never repaints.
  int nAtRepaint = -1;
  // Takes the count at the moment of the repaint. A check after the command would not notice
  // candidates rebuilt too late, with the picture drawn from the old ones.
  view.SetRedrawHandler([&] { nAtRepaint = view.GetScene().GetSnapIndex().GetCount(); });
  Command(C3DView::ID_SNAP_POINT);
  EXPECT_EQ(nAtRepaint, nBefore - 3);  // the three nodes of 1F
}

TEST_F(View3DTest, UpdatesRepaintFollowTheStoryAndTheNewTracingDrawing) {
  Draw(view);
  // Clears away the fit posted at opening; otherwise the check for exactly one waiting message
  // below would count it too.
  CMsgQueue::Pump();
  // 2: nothing.
  const int nRepaints = view.GetRepaintCount();
  doc.UpdateAllViews(nullptr, 2, nullptr);
  EXPECT_EQ(view.GetRepaintCount(), nRepaints);
  // 4: a fit is posted.
  doc.UpdateAllViews(nullptr, 4, nullptr);
  // Looks at the queue without delivering, to prove that update 4 only posts the fit. The message
  // is then dropped so that it does not fit the view later in the test.
  const std::vector<CMsgQueue::Msg> pending = CMsgQueue::GetPending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].hWnd, view.GetSafeHwnd());
  EXPECT_EQ(pending[0].wParam, WPARAM{C3DView::ID_ZOOM_FIT});
  CMsgQueue::Clear();
  // 26 in a plan view: the story shown, the title and a fit.
  CClassStor* pStor = doc.GetMDBCtrl()->GetDB()->GetClassStor();
  pStor->SetCurStor(k2F);
  doc.UpdateAllViews(nullptr, UPDATE_CURRENT_STORY, nullptr);
  EXPECT_EQ(view.GetStory(), k2F);
  EXPECT_NE(view.GetWindowTitleName().find("2F"), std::string::npos);
  // A recognizable scale: no pump follows, so its change below shows that the story update fits
  // the view directly and not through the queue.
  view.GetCamera().scale = 1.0;
  pStor->SetCurStor(k1F);
  doc.UpdateAllViews(nullptr, UPDATE_CURRENT_STORY, nullptr);
  EXPECT_EQ(view.GetStory(), k1F);
  EXPECT_NE(view.GetCamera().scale, 1.0);
  // 3: a tracing drawing added becomes the one shown.
  {
    CDBCommandGuard step(doc.GetMDBCtrl()->GetDB(), "drawing");
    T_TRLN_D drawing;
    drawing.strName = "second";
    // The test calls no view update here: the committed step alone has to bring the view to
    // drawing 7.
    doc.GetMDBCtrl()->GetDB()->GetTable<CClassTrln>()->TR_Add(7, drawing);
    step.Commit();
  }
  EXPECT_EQ(view.GetDispOption().nDmlnSet, 7u);
}

TEST_F(View3DTest, DeleteRemovesTheSelectionAsOneStepInModellingModeOnly) {
  Draw(view);
  CClassMemb* pMemb = doc.GetMDBCtrl()->GetDB()->GetClassMemb();
  CUndoCtrl* pUndo = doc.GetMDBCtrl()->GetDB()->GetUndoCtrl();
  // Sends the press and the release, as a keyboard would, so a deletion triggered by both would be
  // noticed.
  auto pressDelete = [this] {
    view.WindowProc(WM_KEYDOWN, kViewKeyDelete, 1);
    view.WindowProc(WM_KEYUP, kViewKeyDelete, 1);
  };
  // Result mode: nothing.
  Selection()->Select(CViewCtrl::SEL_MEMB, kBeam);
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  pressDelete();
  EXPECT_TRUE(pMemb->Exist(kBeam));
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_PRE));
  // A deletion the engine refuses (nothing selected is there) leaves the selection.
  Selection()->UnselectAll();
  // Member 999 does not exist. The refused deletion must keep the selection and add no undo step,
  // or undo would offer an empty step.
  Selection()->Select(CViewCtrl::SEL_MEMB, 999);
  const int nUndo = pUndo->GetUndoCount();
  pressDelete();
  EXPECT_TRUE(Selection()->IsSelected(CViewCtrl::SEL_MEMB, 999));
  EXPECT_EQ(pUndo->GetUndoCount(), nUndo);
  Selection()->UnselectAll();
  Selection()->Select(CViewCtrl::SEL_MEMB, kBeam);
  pressDelete();
  EXPECT_FALSE(pMemb->Exist(kBeam));
  // One key press makes exactly one step, so a single undo covers the whole deletion.
  EXPECT_EQ(pUndo->GetUndoCount(), nUndo + 1);
}

// A key press is one key event for the picking state: the release is not handed on.
TEST_F(View3DTest, APressedKeyReachesThePickingStateOnce) {
  // Static because the callback below captures nothing. It keeps its value when the test is
  // repeated in one run, hence the separate reset.
  static int s_nKeys = 0;
  s_nKeys = 0;
  CViewStatusMgr* pMgr = CViewStatusMgr::GetInstance(&doc);
  ASSERT_NE(pMgr, nullptr);
  // The callback is called for other events as well and counts only those flagged as key events.
  pMgr->PushStatus(new CViewStatusDefault(nullptr, [](CViewStatusDefault* s, CWnd*, void*) {
    if (s->m_bKeyEvent) ++s_nKeys;
    return 1;
  }));
  view.WindowProc(WM_KEYDOWN, kViewKeyEscape, 1);
  view.WindowProc(WM_KEYUP, kViewKeyEscape, 1);
  EXPECT_EQ(s_nKeys, 1);
  // Takes the counting state off again, so that it does not remain with the manager after the
  // test.
  pMgr->PopStatus();
}

TEST_F(View3DTest, AClickSelectsTheNodeUnderItAndACtrlClickCentresThere) {
  // A fit still waiting could move the node away from the pixel worked out next.
  CMsgQueue::Pump();
  const T_PIXEL p = PixelOfNode(kNode60);
  view.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(p.x, p.y));
  view.WindowProc(WM_LBUTTONUP, 0, MakePointParam(p.x, p.y));
  EXPECT_TRUE(Selection()->IsSelected(CViewCtrl::SEL_PONT, kNode60));
  view.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MakePointParam(p.x, p.y));
  // The node is drawn anew and must lie exactly in the middle: the click took the node's own pixel
  // as the new centre.
  EXPECT_EQ(PixelOfNode(kNode60), (T_PIXEL{kSize / 2, kSize / 2}));
}

// The works tree switches numbers on the active view: a closed view is never the active one.
TEST_F(View3DTest, AClosedViewIsNoLongerTheActiveOne) {
  view.OnActivateView(TRUE);
  EXPECT_EQ(C3DView::GetActive(), &view);
  {
    C3DView second;
    Open(second);
    second.OnActivateView(TRUE);
    // Losing the activation alone does not clear the active view, so the works tree still finds
    // one while another window has the focus.
    second.OnActivateView(FALSE);
    EXPECT_EQ(C3DView::GetActive(), &second);
    doc.RemoveView(&second);
  }
  // Closing the active view leaves none. The first view is still open, but it does not become
  // active by itself.
  EXPECT_EQ(C3DView::GetActive(), nullptr);
}

TEST_F(View3DTest, TheTitleNamesTheModeTheStoryAndItsPlan) {
  CDBCommandGuard step(doc.GetMDBCtrl()->GetDB(), "plans");
  doc.GetMDBCtrl()->GetDB()->GetTable<CClassPlan>()->PrivateModify(1, T_PLAN_D{"P1", 0, 0});
  T_STOR_D s2 = doc.GetMDBCtrl()->GetDB()->GetClassStor()->GetRecords().at(k2F);
  // A story may refer to a plan that is not there; the title then keeps the brackets with nothing
  // in them.
  s2.nPlanK = 5;  // no such plan
  doc.GetMDBCtrl()->GetDB()->GetClassStor()->PrivateModify(k2F, s2);
  step.Commit();
  const std::string plan = Text("IDS_MAIN_3DVIEW_PLAN"), story = Text("IDS_MAIN_3DVIEW_STORY");
  EXPECT_EQ(view.ComposeTitle(), plan + "-1F(P1)");
  view.GetScene().SetStory(k2F);
  EXPECT_EQ(view.ComposeTitle(), plan + "-2F()");
  // Outside the plan view the title changes its leading word and drops the plan name. In result
  // mode it is only "Post", whatever the story.
  view.SetPlanViewMode(FALSE);
  EXPECT_EQ(view.ComposeTitle(), story + "-2F");
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  EXPECT_EQ(view.ComposeTitle(), "Post");
}

TEST_F(View3DTest, AnUnknownStandardViewOnlyRepaints) {
  const T3DG_VIEW_PARAM before = view.GetCamera();
  const int nRepaints = view.GetRepaintCount();
  view.SetStandardView(7);
  // Exactly one repaint, with eye and up untouched: the number is not mapped to some other
  // direction.
  EXPECT_EQ(view.GetRepaintCount(), nRepaints + 1);
  EXPECT_TRUE(view.GetCamera().eye.x == before.eye.x && view.GetCamera().eye.y == before.eye.y &&
              view.GetCamera().eye.z == before.eye.z);
  EXPECT_TRUE(view.GetCamera().up.x == before.up.x && view.GetCamera().up.y == before.up.y &&
              view.GetCamera().up.z == before.up.z);
}

// ---------------------------------------------------------------------------------------------
// Option dialog

class OptionDlgTest : public View3DTest {
 protected:
  // Opens a second view on the same document and answers the option dialog in code. The handler
  // finds the running dialog, lets the test change it through answer, and calls OnOK only when bOK
  // is set. Other requests get a default result.
  void SetUp() override {
    View3DTest::SetUp();
    Open(second);
    m_prev = SetModalHandler([this](const ModalRequest& req) {
      ModalResult r;
      C3DViewOptionDlg* pDlg = C3DViewOptionDlg::GetRunning();
      if (req.kind != "C3DViewOptionDlg" || !pDlg) return r;
      answer(*pDlg);
      r.code = bOK ? IDOK : IDCANCEL;
      if (bOK) pDlg->OnOK();
      return r;
    });
  }
  void TearDown() override {
    // The handler refers to this fixture, so it is put back before the rest is taken down.
    SetModalHandler(m_prev);
    View3DTest::TearDown();
  }
  // Ticks the item with the data in the dialog's list.
  static void Tick(C3DViewOptionDlg& dlg, int nData, bool bOn) {
    for (auto& item : dlg.m_list)
      if (item.nData == nData) item.bChecked = bOn;
  }

  C3DView second;
  std::function<void(C3DViewOptionDlg&)> answer = [](C3DViewOptionDlg&) {};
  bool bOK = true;
  ModalHandler m_prev;
};

TEST_F(OptionDlgTest, OkWritesTheOptionsIntoEveryViewOnlyWithApplyToAll) {
  for (bool bAll : {true, false}) {
    SCOPED_TRACE(bAll);
    // Both views start equal in each pass. With the tick both receive the changes and remain
    // equal; without it only the first changes, so the comparison at the end must give the value
    // of bAll itself.
    view.GetDispOption() = T_3DVIEW_DISP_OPTION();
    second.GetDispOption() = T_3DVIEW_DISP_OPTION();
    answer = [bAll](C3DViewOptionDlg& dlg) {
      EXPECT_TRUE(dlg.m_bApplyAll);  // ticked when the dialog opens
      dlg.m_bApplyAll = bAll;
      Tick(dlg, 0, true);    // the point grid
      Tick(dlg, 102, false);  // hidden lines
    };
    const int nRepaints = view.GetRepaintCount();
    Command(C3DView::ID_VIEW_OPTION);
    EXPECT_GT(view.GetRepaintCount(), nRepaints);
    EXPECT_EQ(view.GetDispOption().bPointGrid, 1);
    EXPECT_EQ(view.GetDispOption().bHideLine, 0);
    EXPECT_EQ(second.GetDispOption() == view.GetDispOption(), bAll);
  }
}

TEST_F(OptionDlgTest, CancelWritesNothingButAStoryChosenMeanwhileStaysCurrent) {
  bOK = false;
  int nRepaints = 0;
  answer = [this, &nRepaints](C3DViewOptionDlg& dlg) {
    Tick(dlg, 0, true);
    // The row is looked up by story key, as its position in the list is not assumed.
    for (size_t i = 0; i < dlg.m_stories.size(); ++i)
      if (dlg.m_stories[i].second == k2F) dlg.m_nStorySel = static_cast<int>(i);
    // Choosing a story takes effect at once, before the dialog closes, which is why Cancel does
    // not take it back.
    dlg.OnStoryChanged();
    // Taken after the story change has repainted, so any later difference could come only from the
    // Cancel.
    nRepaints = view.GetRepaintCount();
  };
  Command(C3DView::ID_VIEW_OPTION);
  EXPECT_EQ(view.GetDispOption().bPointGrid, 0);
  EXPECT_EQ(doc.GetMDBCtrl()->GetDB()->GetClassStor()->GetCurStor(), k2F);
  EXPECT_EQ(view.GetStory(), k2F);
  // The story change repainted; the Cancel did not.
  EXPECT_EQ(view.GetRepaintCount(), nRepaints);
}

TEST_F(OptionDlgTest, TheDialogShowsTheViewsSwitchesAndTheTracingDrawings) {
  // Set away from its default, so the tick seen in the dialog must come from this view's options.
  view.GetDispOption().bShrink = 1;
  answer = [](C3DViewOptionDlg& dlg) {
    // A failed ASSERT leaves only this callback, not the test; it protects the element access
    // further down from running on a wrong list.
    ASSERT_EQ(dlg.m_list.size(), 16u);
    EXPECT_TRUE(dlg.IsItemChecked(101));   // shrink
    EXPECT_TRUE(dlg.IsItemChecked(102));   // hidden lines
    EXPECT_FALSE(dlg.IsItemChecked(100));  // perspective
    EXPECT_FALSE(dlg.IsItemChecked(999));  // no such item
    ASSERT_EQ(dlg.m_dmlnSets.size(), 1u);
    EXPECT_EQ(dlg.m_nDmlnSel, 0);
    EXPECT_FALSE(dlg.m_bDBEnabled);
    EXPECT_EQ(dlg.m_stories[dlg.m_nStorySel].second, k1F);
  };
  Command(C3DView::ID_VIEW_OPTION);
  // OK writes the selected drawing back as its key, not as its row 0 in the list.
  EXPECT_EQ(view.GetDispOption().nDmlnSet, kDrawing);
}

}  // namespace
