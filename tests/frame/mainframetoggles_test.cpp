// The view toggles that the frame reads and sets on the active building view, and its small
// dialog service, with a windowless frame and a child frame whose view the test chooses.
#include <gtest/gtest.h>

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"

namespace {

// The frame reaches the view through its active child, so SetUp wires the child to the frame and
// the view to the child before it activates the child. A test changes what the frame sees by
// giving the child another view.
class TogglesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    child.SetMDIFrame(&frame);
    child.SetActiveView(&view);
    frame.MDIActivate(&child);
  }
  void TearDown() override {
    // A test may have pointed this static pointer at a local document, which no longer exists by
    // now.
    CDBDoc::m_pDBDoc = nullptr;
    child.SetMDIFrame(nullptr);
  }

  CMainFrame frame;
  CMDIChildWnd child;
  GKVWView view;
};

}  // namespace

TEST_F(TogglesTest, OnlyAnActiveBuildingViewHasToggles) {
  view.SetMemberSnap(TRUE);
  EXPECT_TRUE(frame.IsViewModeCommandOn(33146));

  CQvView figure;
  child.SetActiveView(&figure);
  EXPECT_FALSE(frame.IsViewModeCommandOn(33146));
  // FALSE differs from the snap's present value, so a command that still reached the building view
  // would show in the next check.
  frame.ApplyViewModeCommand(33146, FALSE);
  EXPECT_TRUE(view.IsMemberSnap());
  // The figure view dies with this test body, so the child gets the fixture's view back first.
  child.SetActiveView(&view);
}

// Each value passed is the opposite of the expected state: FALSE turns perspective on and TRUE
// turns it off. Code that stored the value would fail both checks.
TEST_F(TogglesTest, PerspectiveFlipsWhateverTheValue) {
  frame.ApplyViewModeCommand(33023, FALSE);
  EXPECT_TRUE(frame.IsViewModeCommandOn(33023));
  frame.ApplyViewModeCommand(33023, TRUE);
  EXPECT_FALSE(frame.IsViewModeCommandOn(33023));
}

TEST_F(TogglesTest, SelectionCommandsNeedAViewThatTakesSelectionModes) {
  struct Case {
    BOOL freeMode, canSet;
    BOOL expected;
  };
  const Case cases[] = {{FALSE, TRUE, TRUE}, {TRUE, TRUE, FALSE}, {FALSE, FALSE, FALSE}};
  for (const Case& c : cases) {
    view.SetWQMFreeMode(c.freeMode);
    view.SetCanISetSelUnselMode(c.canSet);
    EXPECT_EQ(frame.IsViewModeCommandOn(33027), c.expected) << c.freeMode << c.canSet;
    EXPECT_EQ(frame.IsViewModeCommandOn(33029), c.expected);  // rectangle is the start shape
  }
  // Snaps are read whatever the selection state.
  view.SetPointGridSnap(TRUE);
  // The last row left the view unable to set selection modes, yet the snap still reads as on.
  EXPECT_TRUE(frame.IsViewModeCommandOn(33054));
  // The plan-view rows: neither a result view nor a 3-D model view.
  view.SetWQMFreeMode(FALSE);
  EXPECT_TRUE(frame.IsViewModeCommandOn(32887));
  view.Set3DModelView(TRUE);
  EXPECT_FALSE(frame.IsViewModeCommandOn(32888));
}

TEST_F(TogglesTest, MemberTypeFiltersFollowTheValue) {
  struct Case {
    UINT id;
    bool before;
    BOOL value;
    bool after;
  };
  // The third row tells setting from flipping: a filter that is already on stays on when it gets
  // TRUE.
  const Case cases[] = {
      {33718, false, TRUE, true},   {33718, true, FALSE, false}, {33718, true, TRUE, true},
      {33719, false, FALSE, false}, {34537, false, TRUE, true},  {34865, false, TRUE, true},
  };
  for (const Case& c : cases) {
    GKVWView v;
    child.SetActiveView(&v);
    if (c.before) frame.ApplyViewModeCommand(c.id, TRUE);
    frame.ApplyViewModeCommand(c.id, c.value);
    const bool on = c.id == 34865 ? v.SelectModeIsSlope() != FALSE : frame.IsViewModeCommandOn(c.id) != FALSE;
    EXPECT_EQ(on, c.after) << c.id << " " << c.before << " " << c.value;
  }
  // 33888 switches single picking on and off again.
  child.SetActiveView(&view);
  frame.ApplyViewModeCommand(33888, TRUE);
  EXPECT_TRUE(view.SelectModeIsSingle());
  // Leaving single picking lands in rectangle picking, the shape a new view starts with.
  frame.ApplyViewModeCommand(33888, FALSE);
  EXPECT_TRUE(view.SelectModeIsRect());
}

TEST_F(TogglesTest, PointOrNodeSnapFollowsTheModelsMode) {
  struct Case {
    int mode;  // 0: no model
    UINT id;
    bool point, node;
  };
  // Without a model the command decides: 33147 sets the point snap and 34469 the node snap. With a
  // model its mode decides, so these rows pair each mode with the opposite command: 34469 in
  // MODE_PRE still gives the point snap.
  const Case cases[] = {
      {0, 33147, true, false},
      {0, 34469, false, true},
      {CDBDoc::MODE_PRE, 34469, true, false},
      {CDBDoc::MODE_POST, 33147, false, true},
  };
  CDBDoc doc;
  for (const Case& c : cases) {
    GKVWView v;
    // A new view snaps to both; each case starts from neither.
    v.SetPointSnap(FALSE);
    v.SetNodeSnap(FALSE);
    child.SetActiveView(&v);
    CDBDoc::m_pDBDoc = nullptr;
    if (c.mode) {
      doc.SetMode(c.mode);
      CDBDoc::m_pDBDoc = &doc;
    }
    frame.ApplyViewModeCommand(c.id, TRUE);
    EXPECT_EQ(v.IsQPWPointSnap() != FALSE, c.point) << c.mode << " " << c.id;
    EXPECT_EQ(v.IsNodeSnap() != FALSE, c.node) << c.mode << " " << c.id;
  }
  child.SetActiveView(&view);
}

TEST_F(TogglesTest, OnlyKindFourRunsTheWallCenterDialog) {
  std::vector<ModalRequest> asked;
  SetModalHandler([&](const ModalRequest& r) {
    asked.push_back(r);
    return ModalResult{IDCANCEL, {}, {}};
  });
  // The 1 comes from the frame itself, since the handler was never asked; kind 4 passes on the
  // handler's IDCANCEL.
  EXPECT_EQ(frame.DoModalVdrawDlg(3, 7), 1);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(frame.DoModalVdrawDlg(4, 7), IDCANCEL);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, "CVDWallCenterDlg");
  // The handler holds a reference to the local list and must go before the list does.
  SetModalHandler(nullptr);
}

TEST_F(TogglesTest, ResetSelectModeIsPostedToTheFrame) {
  // The queue is static, so messages left by earlier code would spoil the count below.
  CMsgQueue::Clear();
  frame.PostResetSelectMode();
  const auto pending = CMsgQueue::GetPending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].wParam, ID_VIEW_RESET_SELECT_MODE);
  CMsgQueue::Clear();
}
