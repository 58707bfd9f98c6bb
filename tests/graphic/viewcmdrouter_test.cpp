// The render view's command table and router over a recording render view: what every id does,
// the update rules and check marks, the truss edit refusal, the grid and snap rows, story
// activation, the disabled drawing dialogs and the saved picture.
#include "src/graphic/viewcmdrouter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/base/msgdll.h"
#include "platform/base/recordingcanvas.h"
#include "src/graphic/exportdisplaysetting.h"
#include "tests/graphic/viewcmdfake.h"

namespace {

using Calls = std::vector<std::string>;

// Ids and the one operation each runs on the view, as the menus name them.
constexpr const char* kOperationRows = R"(
32778 OnZoomIn
32779 OnZoomOut
32780 PanLeft
32781 PanRight
32782 PanUp
32783 PanDown
32784 SetViewPointRotLeft
32785 SetViewPointRotRight
32786 SetViewPointRotUp
32787 SetViewPointRotDown
32788 SetViewPointISO
32789 SetViewPointMz
32790 SetViewPointPz
32792 SetViewPointMx
32794 SetViewPointPx
32795 SetViewPointMy
32796 SetViewPointPy
32828 ZoomAll
32840 ExportGraphic
33020 ViewPrevious
33022 ToggleShrink
33024 ToggleHidden
33028 SelectModeSingle
33029 SelectModeRect
33030 SelectModePolygon
33031 SelectModePolyLine
33034 SelectAll
33037 UnselectModePolygon
33038 UnselectModePolyLine
33041 UnSelectAll
33042 SelectPrevious
33043 SelectRecently
33044 SetCurTempToActiveLayer
33045 SetCurTempToDeActiveLayer
33046 InverseCurActive
33047 ActiveAll
33049 ActivePrevious
33054 TogglePointGridSnap
33055 ToggleLineGridSnap
33056 SnapAll
33057 SnapFree
33114 ToggleDynamicZoomMode
33115 ToggleDynamicPanMode
33116 ToggleDynamicViewMode
33118 ToggleAutoFit
33170 DefineGridEqual
33554 ToggleTraceLineSnapOther
33718 SelectModeColumn
33719 SelectModeBeam
33721 SelectModeWall
33722 SelectModeBrace
33723 SelectModeSlab
33751 DoRedraw
33785 ToggleTraceLineCenterSnap
33786 ToggleTraceLineWallSnap
33787 ToggleTraceLineColumnSnap
34182 DefineGridTrln
34236 ToggleTraceLineBubbleSnap
34397 SelectModeReset
34444 ToggleOrthoMode
34537 SelectModeSBeam
34722 DefineGridEqual
34833 Toggle3DSnap
34866 SelectModeFoundation
34867 SelectModeMasonry
34868 SelectModePoint
34869 SelectModeLine
34873 ToggleTraceLineAllSnap
34905 SelectModeFinish
34927 SelectModeSlope
35004 SelectUsefulPrevious
32846 ShowUcsDlg 0
33036 UnselectModeRect 0
35002 UnselectModeRect 1
33117 SetZoomWindowMode 1
)";

// Ids that run command keywords: "cancel" first ends the running command.
constexpr const char* kKeywordRows = R"(
32804 cancel DPO
33060 cancel DP
33061 cancel DPO
34538 cancel QS
34721 - CAD
34723 - CADLIST
35043 - IV
35044 - TV
35045 - BV
35046 - LV
35047 - RV
35048 - FV
35049 - EV
35050 - RE
35051 - VI
)";

// The label commands and the flag each switches.
const std::pair<UINT, int GLabelView::*> kLabelRows[] = {
    {33555, &GLabelView::m_nPointNum},         {33556, &GLabelView::m_nMemberNum},
    {33557, &GLabelView::m_nPoint},            {33558, &GLabelView::m_nMember},
    {33559, &GLabelView::m_nPointName},        {33560, &GLabelView::m_nColumnName},
    {33561, &GLabelView::m_nLineName},         {33562, &GLabelView::m_nBeamName},
    {33563, &GLabelView::m_nWallName},         {33564, &GLabelView::m_nSlabName},
    {33565, &GLabelView::m_nBndrSprt},         {33566, &GLabelView::m_nBndrOffs},
    {33568, &GLabelView::m_nBndrRigd},         {33570, &GLabelView::m_nBndrSspt},
    {33571, &GLabelView::m_nBndrSrls},         {33572, &GLabelView::m_nBndrCglp},
    {33573, &GLabelView::m_nBndrDrls},         {33574, &GLabelView::m_nBndrSkew},
    {33577, &GLabelView::m_nLoadPtld},         {33578, &GLabelView::m_nLoadLnld},
    {33579, &GLabelView::m_nLoadArld},         {33582, &GLabelView::m_nLoadPmas},
    {33583, &GLabelView::m_nLoadSdsp},         {33584, &GLabelView::m_nBndrFrlsSymb},
    {33585, &GLabelView::m_nBndrFrlsDigi},     {33586, &GLabelView::m_nBndrNlnkNumb},
    {33587, &GLabelView::m_nBndrNlnkType},     {33588, &GLabelView::m_nBndrNlnkAxis},
    {33589, &GLabelView::m_nBndrNlnk},         {33590, &GLabelView::m_nPropMatlName},
    {33591, &GLabelView::m_nPropMatlNumb},     {33592, &GLabelView::m_nPropSectName},
    {33593, &GLabelView::m_nPropSectNumb},     {33594, &GLabelView::m_nPropSectSize},
    {33595, &GLabelView::m_nPropSectShap},     {33596, &GLabelView::m_nPropThikName},
    {33597, &GLabelView::m_nPropThikNumb},     {33598, &GLabelView::m_nPropThikSize},
    {33729, &GLabelView::m_nStoryName},        {34429, &GLabelView::m_nMemberColumnNum},
    {34430, &GLabelView::m_nMemberBeamNum},    {34431, &GLabelView::m_nMemberSBeamNum},
    {34432, &GLabelView::m_nMemberWallNum},    {34433, &GLabelView::m_nMemberSlabNum},
    {34434, &GLabelView::m_nMemberBraceNum},   {34435, &GLabelView::m_nMemberLineNum},
    {34436, &GLabelView::m_nOpeningWall},      {34437, &GLabelView::m_nOpeningSlab},
    {34438, &GLabelView::m_nBndrElnk},         {34946, &GLabelView::m_nMemberWallShortNum},
    {34947, &GLabelView::m_nMemberWBeamNum},   {34948, &GLabelView::m_nMemberWBeamWallNum},
    {35017, &GLabelView::m_nMemberTrussBeamNum}, {35018, &GLabelView::m_nMemberTrussBraceNum},
};

// Ids that reach the view and change nothing.
constexpr UINT kNothingIds[] = {32829, 33026, 33050, 33051, 33674, 33675, 33676, 33677, 33678};

// Joins a recording view and a recording host through one router. Operations on the view land in
// view.calls and requests to the host in log, so a test can check each side alone; the order
// between the two sides is not recorded.
class ViewCmdRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The display settings are reached through static calls and outlive a fixture, so they are
    // reset before and after each test. Otherwise a label flag left on would turn up in the next
    // test.
    ExportDisplaySetting::SET(GDisplaySetting{});
    // Selection allowed and a plane view are the starting point, because the states default to 0
    // and would otherwise disable the selection rows and stop story activation. Tests of those
    // refusals set them back to 0.
    view.state["CanISetSelUnselMode"] = 1;
    view.state["IsKVWPlaneViewMode"] = 1;
  }
  void TearDown() override { ExportDisplaySetting::SET(GDisplaySetting{}); }
  // The enabled state and check mark after the view's update of the id; enabled -1 when the view
  // has no update for it.
  std::pair<int, int> Update(UINT nID) {
    CCmdUI ui(nID);
    // The -1 keeps "no update for this id" apart from "updated and disabled", which gives 0. The
    // check mark is reported as 0 in that case.
    if (!router.OnUpdate(nID, &ui)) return {-1, 0};
    return {ui.m_bEnabled ? 1 : 0, ui.m_nCheck};
  }
  GLabelView Labels() {
    // Reads a fresh copy from the stored settings on each call, so a comparison sees what the
    // command really stored.
    GDisplaySetting s;
    ExportDisplaySetting::GET(s);
    return s.m_view;
  }

  // Members are built in this order and destroyed in reverse: host keeps a reference to log, and
  // router is built from view and host, so log must come first and router last.
  Calls log;
  CRecordingRenderView view;
  CRecordingViewCmdHost host{log};
  CViewCmdRouter router{view, host};
};

TEST_F(ViewCmdRouterTest, EachOperationIdCallsItsOperationOnceAndNothingElse) {
  std::istringstream rows(kOperationRows);
  UINT nID = 0;
  std::string line;
  int nRows = 0;
  // Reading the id skips the line break before it, and getline then takes the rest of the row with
  // its leading space. For "33036 UnselectModeRect 0" that leaves " UnselectModeRect 0", and
  // substr(1) drops the space but keeps the argument.
  while (rows >> nID && std::getline(rows, line)) {
    // Both lists are emptied for each row, while the view's states carry on. After 33022 the
    // shrink state stays on, which does not alter which operation the later rows call.
    view.calls.clear();
    log.clear();
    EXPECT_TRUE(router.OnCommand(nID)) << nID;
    EXPECT_EQ(view.calls, Calls{line.substr(1)}) << nID;
    EXPECT_TRUE(log.empty()) << nID;
    ++nRows;
  }
  // Every row of the table whose action is one operation of the view, 34965 (the high word of
  // the command) aside.
  EXPECT_EQ(nRows, 75);
}

TEST_F(ViewCmdRouterTest, KeywordIdsRunTheirKeywordAndCancelTheRunningCommandFirstWhereAsked) {
  std::istringstream rows(kKeywordRows);
  UINT nID = 0;
  std::string cancel, keyword;
  // The three columns are split at blanks, so a keyword must be a single word and the middle
  // column needs a filler, here "-", when nothing is cancelled.
  while (rows >> nID >> cancel >> keyword) {
    log.clear();
    router.OnCommand(nID);
    Calls expected;
    if (cancel == "cancel") expected.push_back("EndCommand cancel");
    expected.push_back("keyword " + keyword);
    // Comparing the whole list checks the order as well: for 32804 it must be "EndCommand cancel"
    // and then "keyword DPO".
    EXPECT_EQ(log, expected) << nID;
    EXPECT_TRUE(view.calls.empty()) << nID;
  }
}

TEST_F(ViewCmdRouterTest, LabelIdsFlipTheirOwnFlagOnly) {
  for (const auto& [nID, flag] : kLabelRows) {
    // The expected value starts from the complete current settings and changes one flag, so the
    // comparison also catches a command that switches a neighbouring flag.
    GLabelView expected = Labels();
    expected.*flag = 1;
    router.OnCommand(nID);
    EXPECT_EQ(Labels(), expected) << nID;
    // The second press must bring the flag back to 0, which leaves the settings clean for the next
    // row.
    router.OnCommand(nID);
    expected.*flag = 0;
    EXPECT_EQ(Labels(), expected) << nID;
  }
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(ViewCmdRouterTest, RowsReachTheRouterAndTheTableHasEveryIdOnce) {
  // These ids must be accepted, as OnCommand returns TRUE for them, and yet leave no trace in the
  // view, the host or the labels. That sets them apart from an unknown id such as 32777, which
  // returns FALSE.
  for (UINT nID : kNothingIds) {
    EXPECT_TRUE(router.OnCommand(nID)) << nID;
    EXPECT_TRUE(CViewCmdRouter::Handles(nID));
  }
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Labels(), GLabelView{});
  // Ascending, each once (the lookup relies on it).
  UINT nLast = 0;
  for (const T_VIEW_CMD_ROW& row : GetViewCmdRows()) {
    // A strict comparison rejects duplicates as well as a wrong order: two rows with the same id
    // would fail here.
    EXPECT_GT(row.nID, nLast);
    nLast = row.nID;
  }
  // A row added to or removed from the table has to be matched by this count.
  EXPECT_EQ(GetViewCmdRows().size(), 174u);
  EXPECT_FALSE(router.OnCommand(32777));
  EXPECT_FALSE(CViewCmdRouter::Handles(33033));
}

TEST_F(ViewCmdRouterTest, FreePostModeDisablesSelectionUnselectionAndActivityButNotViewModes) {
  // CanISetSelUnselMode is still 1 from SetUp, so a selection row found disabled here is disabled
  // by the free mode alone.
  view.state["IsWQMFreeMode"] = 1;
  int nS = 0, nV = 0;
  for (const T_VIEW_CMD_ROW& row : GetViewCmdRows()) {
    const auto [nEnabled, nCheck] = Update(row.nID);
    switch (row.rule) {
      // The three rules share one expectation and one counter. The counts after the loop make sure
      // that the cases were really met, since a table without such rows would pass the loop
      // unnoticed.
      case EViewCmdRule::S:
      case EViewCmdRule::U:
      case EViewCmdRule::A:
        ++nS;
        EXPECT_EQ(nEnabled, 0) << row.nID;
        break;
      case EViewCmdRule::V:
        ++nV;
        EXPECT_EQ(nEnabled, 1) << row.nID;
        break;
      case EViewCmdRule::Off:
        EXPECT_EQ(nEnabled, 0) << row.nID;
        break;
      case EViewCmdRule::None:
        // Rows without a rule must report no update at all, which Update gives as -1, rather than
        // an enabled state.
        EXPECT_EQ(nEnabled, -1) << row.nID;
        break;
    }
  }
  // 22 selection, 6 unselection and 9 activity rows; 36 view-mode rows.
  EXPECT_EQ(nS, 37);
  EXPECT_EQ(nV, 36);
}

TEST_F(ViewCmdRouterTest, RefusedSelectionModeDisablesSelectionAndUnselectionOnly) {
  view.state["CanISetSelUnselMode"] = 0;
  EXPECT_EQ(Update(33028).first, 0);  // S
  EXPECT_EQ(Update(35004).first, 0);  // S
  EXPECT_EQ(Update(33036).first, 0);  // U
  EXPECT_EQ(Update(35002).first, 0);  // U
  // Activity rows do not depend on the selection permission, unlike the free mode, which disables
  // them too.
  EXPECT_EQ(Update(33044).first, 1);  // A
  EXPECT_EQ(Update(34870).first, 1);  // A
  EXPECT_EQ(Update(33022).first, 1);  // V
  // 32778 has no update rule, so the answer is -1 whatever the states are.
  EXPECT_EQ(Update(32778).first, -1);
}

TEST_F(ViewCmdRouterTest, ChecksFollowTheirQueries) {
  // Every row with a check query: checked exactly while the query answers TRUE.
  for (const T_VIEW_CMD_ROW& row : GetViewCmdRows()) {
    if (!row.check) continue;
    // A new view for each row keeps the states switched on for one row from reaching the next, and
    // leaves the fixture's view untouched for the check after the loop.
    CRecordingRenderView v;
    v.state["CanISetSelUnselMode"] = 1;
    CViewCmdRouter r(v, host);
    // Two separate objects are used so that a mark written by the first update cannot be taken for
    // the result of the second.
    CCmdUI off(row.nID), on(row.nID);
    r.OnUpdate(row.nID, &off);
    EXPECT_EQ(off.m_nCheck, 0) << row.nID;
    const T_VIEW_CMD_ROW* same = FindViewCmdRow(row.nID);
    // Compares addresses, not contents: the lookup must return a pointer into the same table that
    // GetViewCmdRows gives out.
    ASSERT_EQ(same, &row);
    // The query's state name is the operation's: set every state on and ask again.
    for (const char* q : {"IsShrinkMode", "IsPerspectiveMode", "IsModeWalkthrough", "SelectModeIsSingle",
                          "SelectModeIsRect", "SelectModeIsPolygon", "SelectModeIsPolyLine", "UnselectModeIsRect",
                          "UnselectModeIsPolygon", "UnselectModeIsPolyLine", "IsPointGridSnap", "IsLineGridSnap",
                          "IsSnapAll", "IsSnapFree", "IsDynamicZoomMode", "IsDynamicPanMode", "IsDynamicViewMode",
                          "IsZoomingMode", "IsAutoFitMode", "IsMemberSnap", "IsTraceLineSnapOther",
                          "SelectModeIsColumn", "SelectModeIsBeam", "SelectModeIsWall", "SelectModeIsBrace",
                          "SelectModeIsSlab", "IsTraceLineCenterSnap", "IsTraceLineWallSnap",
                          "IsTraceLineColumnSnap", "IsTraceLineBubbleSnap", "IsOrthoMode", "SelectModeIsSBeam",
                          "SelectModeIsFoundation", "SelectModeIsMasonry", "SelectModeIsPoint", "SelectModeIsLine",
                          "IsTraceLineAllSnap", "SelectModeIsFinish", "SelectModeIsSlope"})
      v.state[q] = 1;
    // The post-processing view state is not in the list above, so this update still runs as in the
    // ordinary view.
    r.OnUpdate(row.nID, &on);
    EXPECT_EQ(on.m_nCheck, 1) << row.nID;
  }
  // A check follows its own query and no other: 33029 only by the window shape.
  view.state["SelectModeIsSingle"] = 1;
  // All states were switched on together in the loop, so it could not tell one query from another.
  // Here single selection alone must leave 33029 unchecked, and the rect state must then check it.
  EXPECT_EQ(Update(33029).second, 0);
  view.state["SelectModeIsRect"] = 1;
  EXPECT_EQ(Update(33029).second, 1);
}

TEST_F(ViewCmdRouterTest, SpecialChecks) {
  // The mark is the reverse of the query: with IsHiddenMode at 0 the pair is enabled and checked,
  // and at 1 it is enabled and unchecked.
  EXPECT_EQ(Update(33024), (std::pair{1, 1}));  // checked while hidden mode is off
  view.state["IsHiddenMode"] = 1;
  EXPECT_EQ(Update(33024), (std::pair{1, 0}));
  view.state["IsShowGrid"] = 2;  // only 1 counts as shown
  view.state["IsShowLineGrid"] = 1;
  EXPECT_EQ(Update(33052).second, 0);
  EXPECT_EQ(Update(33053).second, 1);
  // 33147: the node snap in the post-processing view, else the point snap.
  view.state["IsNodeSnap"] = 1;
  // The node snap is on and the point snap off, so the result shows which of them was asked: 0
  // outside the post-processing view, 1 inside it.
  EXPECT_EQ(Update(33147).second, 0);
  view.state["IsWQMViewMode"] = 1;
  EXPECT_EQ(Update(33147).second, 1);
  // 34833 keeps its mark in the post-processing view.
  view.state["Is3DSnap"] = 1;
  CCmdUI ui(34833);
  // 7 is a mark that neither query result would produce. With Is3DSnap at 1 an update that wrote
  // the mark would leave 1, so a surviving 7 proves that it was not written.
  ui.m_nCheck = 7;
  router.OnUpdate(34833, &ui);
  EXPECT_EQ(ui.m_nCheck, 7);
  view.state["IsWQMViewMode"] = 0;
  // The same object is used again, so the mark has to change from 7 to 1 once the view mode is
  // left.
  router.OnUpdate(34833, &ui);
  EXPECT_EQ(ui.m_nCheck, 1);
}

TEST_F(ViewCmdRouterTest, TrussEditModeRefusesMarkedCommandsWithOneMessage) {
  host.bTrussEdit = true;
  // The fake's SelectModeSingle clears this state, so finding it still 1 afterwards shows that the
  // refused command never got to the view.
  view.state["SelectModeIsRect"] = 1;
  router.OnCommand(33028);
  EXPECT_EQ(log, Calls{std::string("message ") + kViewTrussEditRefusal});
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(view.Q("SelectModeIsSingle"), 0);
  EXPECT_EQ(view.Q("SelectModeIsRect"), 1);
  log.clear();
  // Unselection by window goes through in truss edit: the host gets no message and the view gets
  // the call.
  router.OnCommand(33036);  // not refused
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(view.calls, Calls{"UnselectModeRect 0"});
  for (UINT nID : {33027u, 34721u, 34722u, 34723u, 35004u, 34927u}) {
    log.clear();
    router.OnCommand(nID);
    EXPECT_EQ(log.size(), 1u) << nID;
  }
  // 34722, 35004 and 34927 each have an operation in kOperationRows, and running one would add an
  // entry. The list still holds only the call of 33036.
  EXPECT_EQ(view.calls, Calls{"UnselectModeRect 0"});
}

TEST_F(ViewCmdRouterTest, LineGridShowsAndHidesWithTheSnapEndingEqualToTheDisplay) {
  struct Case {
    int nShown, nSnap;
  };
  // Hidden with the snap on: shown, snap on. Shown with the snap off: hidden, snap off.
  // Equal states: the snap follows the display.
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{1, 1}}) {
    // Both states are set anew for each case because the view is shared and the previous command
    // has changed them.
    view.state["IsShowLineGrid"] = c.nShown;
    view.state["IsLineGridSnap"] = c.nSnap;
    router.OnCommand(33053);
    EXPECT_EQ(view.Q("IsShowLineGrid"), 1 - c.nShown);
    // The snap is compared with the new display, not with its own old value. From shown 0 and snap
    // 0 both must end at 1; from shown 0 and snap 1 the display turns on and the snap must stay as
    // it is.
    EXPECT_EQ(view.Q("IsLineGridSnap"), 1 - c.nShown) << c.nShown << c.nSnap;
  }
}

TEST_F(ViewCmdRouterTest, MemberSnapSwitchesMemberNodeAndPointSnapsTogether) {
  view.state["IsMemberSnap"] = 0;
  // Starting with the node snap already on tells setting from toggling: flipping each of the three
  // would turn this one off and give a sum of 2, not 3.
  view.state["IsNodeSnap"] = 1;
  router.OnCommand(33146);
  EXPECT_EQ(view.Q("IsMemberSnap") + view.Q("IsNodeSnap") + view.Q("IsQPWPointSnap"), 3);
  router.OnCommand(33146);
  EXPECT_EQ(view.Q("IsMemberSnap") + view.Q("IsNodeSnap") + view.Q("IsQPWPointSnap"), 0);
  // The same id picks its snap from the view mode: the point snap first, then the node snap once
  // the post-processing view is on.
  router.OnCommand(33147);
  view.state["IsWQMViewMode"] = 1;
  router.OnCommand(33147);
  // The two runs of 33146 are missing here because the fake's snap setters change state without
  // logging.
  EXPECT_EQ(view.calls, (Calls{"TogglePointObjectSnap", "ToggleNodeSnap"}));
}

TEST_F(ViewCmdRouterTest, PerspectiveTogglesAndPostsTheViewModeUpdate) {
  // The fake keeps the perspective state, so the second press sees 1 and goes back to orthogonal.
  // The update is posted in both directions.
  router.OnCommand(33023);
  router.OnCommand(33023);
  EXPECT_EQ(view.calls, (Calls{"SetPerspectiveMode", "SetOrthogonalMode"}));
  EXPECT_EQ(log, (Calls{"post WM_UPDATE_VIEW_MODE", "post WM_UPDATE_VIEW_MODE"}));
}

TEST_F(ViewCmdRouterTest, PointGridAndInitialViewBroadcast35OnlyOnTheMainDatabase) {
  router.OnCommand(33052);
  router.OnCommand(33753);
  EXPECT_EQ(log, (Calls{"notify 35", "notify 35"}));
  // Without the main database the operations still run but nothing is broadcast. view.calls is not
  // cleared, so the last check covers both halves of the test.
  host.bDBMain = false;
  log.clear();
  router.OnCommand(33052);
  view.state["IsWQMViewMode"] = 1;
  router.OnCommand(33753);
  EXPECT_TRUE(log.empty());
  // The first 33052 finds the grid hidden and turns it on, the second finds it shown and turns it
  // off. The initial view takes its other variant after the view mode has been set.
  EXPECT_EQ(view.calls, (Calls{"PointGridOn", "DoInitialView", "PointGridOff", "DoInitialViewWQM"}));
}

TEST_F(ViewCmdRouterTest, WalkthroughZoomWindowAndTheTemporarySnap) {
  view.state["IsModeModelView"] = 1;
  router.OnCommand(33025);
  // The fake only logs the two mode setters, so the test has to change the state itself to reach
  // the other branch.
  view.state["IsModeModelView"] = 0;
  router.OnCommand(33025);
  view.state["IsZoomingMode"] = 1;
  router.OnCommand(33117);
  // The second argument of OnCommand, here 4, must arrive unchanged as the argument of the
  // temporary snap.
  router.OnCommand(34965, 4);
  EXPECT_EQ(view.calls,
            (Calls{"SetModeWalkthrough", "SetModeModelView", "SetZoomWindowMode 0", "SetTraceLineSnap_Temp 4"}));
}

TEST_F(ViewCmdRouterTest, DialogsOpenThroughTheRegistryAndSayWhenMissing) {
  // Only one class is registered, so the other four fail to open and each adds a "not available"
  // entry with its own command id after the attempt.
  host.registered = {"CCMSelectIdentityDlg"};
  for (UINT nID : {33027u, 33035u, 33048u, 34533u, 32841u}) router.OnCommand(nID);
  EXPECT_EQ(log, (Calls{"dialog CCMSelectIdentityDlg modeless 0", "dialog CCMUnselectIdentityDlg modeless 0",
                        "not available 33035", "dialog CMActiveIdentityDlg modeless 0", "not available 33048",
                        "dialog CToolsDlg modeless 3", "not available 34533", "dialog CEMFPrintDlg modal 0",
                        "not available 32841"}));
}

TEST_F(ViewCmdRouterTest, DrawingDialogCommandsAreDisabledAndDoNothing) {
  for (UINT nID : {33171u, 34180u, 34532u}) {
    // A value of 0 shows that an update exists and disables the command; -1 would mean that there
    // was none. The command is then sent anyway, to show that it does nothing even when it is not
    // stopped by the menu.
    EXPECT_EQ(Update(nID).first, 0) << nID;
    router.OnCommand(nID);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(ViewCmdRouterTest, SaveImageAsksForAPngFileAndReportsAFailedWrite) {
  // imagePath is still empty, so the host reports a cancel and no write may follow.
  router.OnCommand(33821);  // cancelled
  EXPECT_EQ(log, Calls{"ask image path"});
  log.clear();
  host.imagePath = "/tmp/view.png";
  router.OnCommand(33821);
  // A successful write ends without a message; only the failed one below adds it, with the text
  // loaded through pfuncLoadStr.
  EXPECT_EQ(log, (Calls{"ask image path", "write /tmp/view.png"}));
  log.clear();
  host.bWriteOk = false;
  router.OnCommand(33821);
  EXPECT_EQ(log, (Calls{"ask image path", "write /tmp/view.png", "message " + CMsgDll::pfuncLoadStr(kViewImageWriteFailed)}));
}

TEST_F(ViewCmdRouterTest, RenderIsoImageDrawsIntoTheCanvasAndRestoresTheViewPoint) {
  CRecordingCanvas dc(40, 30);
  EXPECT_TRUE(RenderIsoImage(view, dc));
  // The order matters: the canvas is set before the view point changes and taken away with null
  // before ViewPrevious, so the step back is not drawn into the picture. The canvas is a local
  // here, and a view that kept the pointer would be left with a dangling one.
  EXPECT_EQ(view.calls,
            (Calls{"SetSaveImageModeDC", "SetViewPointISO", "SetSaveImageModeDC null", "ViewPrevious"}));
}

TEST_F(ViewCmdRouterTest, StoryActivationInAPlaneView) {
  // GetStories reports a story only when the current one is not 0, so both numbers are set before
  // any story command is sent.
  host.nCurStory = 2002;  // 2F
  host.nLowerStory = 2001;
  host.storyMembs = {{2002, {22, 23}}, {2001, {11}}};
  router.OnCommand(34875);  // 2F inactive, 1F active
  // The order is part of the check: 34875 inactivates the current story before it activates the
  // lower one, while 34877 activates first and inactivates second.
  EXPECT_EQ(view.calls, (Calls{"InactivateObjects", "ActivateObjects"}));
  EXPECT_EQ(view.inactivated, (std::vector<std::vector<UINT>>{{22, 23}}));
  EXPECT_EQ(view.activated, (std::vector<std::vector<UINT>>{{11}}));
  view.calls.clear();
  router.OnCommand(34877);  // 2F active, 1F inactive
  EXPECT_EQ(view.calls, (Calls{"ActivateObjects", "InactivateObjects"}));
  // activated and inactivated keep growing while only calls is cleared, so the latest entry is
  // taken with back().
  EXPECT_EQ(view.activated.back(), (std::vector<UINT>{22, 23}));
  EXPECT_EQ(view.inactivated.back(), (std::vector<UINT>{11}));
  view.calls.clear();
  router.OnCommand(34870);
  router.OnCommand(34876);
  // The last activation belongs to 34876 and must be the lower story's {11}. Neither of the two
  // ids may inactivate anything.
  EXPECT_EQ(view.activated.back(), (std::vector<UINT>{11}));
  EXPECT_EQ(view.calls, (Calls{"ActivateObjects", "ActivateObjects"}));
  // A story without objects is left alone; in a story view nothing happens.
  host.storyMembs.erase(2001);
  view.calls.clear();
  router.OnCommand(34875);
  // The lower story now gives an empty member list, so 34875 must skip its activation and not pass
  // an empty list to the view. The current story is still inactivated.
  EXPECT_EQ(view.calls, Calls{"InactivateObjects"});
  view.state["IsKVWPlaneViewMode"] = 0;
  view.calls.clear();
  // The stories and the members of 2002 are still set, so the view mode alone must stop all four
  // commands.
  for (UINT nID : {34870u, 34875u, 34876u, 34877u}) router.OnCommand(nID);
  EXPECT_TRUE(view.calls.empty());
}

}  // namespace
