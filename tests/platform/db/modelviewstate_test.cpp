// The model-view state without a window: the work plane of a plan view, the selection keywords
// on the database's selection, picks in remove and add mode, tracing drawings and snap modes.
#include "platform/db/modelviewstate.h"

#include <gtest/gtest.h>

#include "dbtesthelpers.h"

namespace {

constexpr UINT kBase = 200000, k1F = 200001, k2F = 200002;
// Only a key: the fixture adds no drawing record, and the tests check which keys a view lists as
// shown.
constexpr UINT kDrawing1F = 7;

// Stories Base (height 1000), 1F and 2F (3000 each), 1F current and showing drawing 7; nodes
// 1 to 3 and beams 11, 12 on 1F, nodes 4, 5 and beam 13 on 2F.
class ViewStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // Groups the additions into one step, which ends with the inner braces, before the current
      // story is set.
      CDBCommandGuard step(&db, "build", 0, CClassMemb::UR_MEMB_CMD);
      auto story = [](const char* name, double height, UINT trln) {
        T_STOR_D s;
        s.strName = name;
        s.dHeight = height;
        s.nTrlnK = trln;
        return s;
      };
      CClassStor* stor = db.GetClassStor();
      ASSERT_TRUE(stor->PrivateAdd(kBase, story("Base", 1000, 0)));
      ASSERT_TRUE(stor->PrivateAdd(k1F, story("1F", 3000, kDrawing1F)));
      ASSERT_TRUE(stor->PrivateAdd(k2F, story("2F", 3000, 0)));
      CClassPont* pont = db.GetClassPont();
      // Nodes 1 and 4, and likewise 2 and 5, share their x and y and differ in story, so a plan
      // view has to tell them apart by story key.
      pont->PrivateAdd(1, {0, 0, 0, 1, 0, k1F, 1});
      pont->PrivateAdd(2, {6000, 0, 0, 1, 0, k1F, 2});
      pont->PrivateAdd(3, {6000, 6000, 0, 1, 0, k1F, 3});
      pont->PrivateAdd(4, {0, 0, 0, 1, 0, k2F, 4});
      pont->PrivateAdd(5, {6000, 0, 0, 1, 0, k2F, 5});
      CClassMemb* memb = db.GetClassMemb();
      memb->PrivateAdd(11, Memb(201, 1, 2, 0, 0, k1F, 0));
      memb->PrivateAdd(12, Memb(201, 2, 3, 0, 0, k1F, 0));
      memb->PrivateAdd(13, Memb(201, 4, 5, 0, 0, k2F, 0));
    }
    ASSERT_TRUE(db.GetClassStor()->SetCurStor(k1F));
  }

  // Reads the selection from the database's view control, not from a view state, so the tests see
  // what a view did to the shared selection.
  std::vector<UINT> SelMembs() const {
    std::vector<UINT> keys;
    db.GetViewCtrl()->GetAllSelectedMemb(keys);
    return keys;
  }
  std::vector<UINT> SelPonts() const {
    std::vector<UINT> keys;
    db.GetViewCtrl()->GetAllSelectedPont(keys);
    return keys;
  }
  // The lists come by value so that a test can pass braces and their addresses can still be taken.
  void Select(std::vector<UINT> ponts, std::vector<UINT> membs) {
    db.GetViewCtrl()->Select(nullptr, &ponts, &membs, nullptr, nullptr, 0, 0, TRUE);
  }

  DB_CDataBase db;
};

using Keys = std::vector<UINT>;

TEST_F(ViewStateTest, APlanViewWorksOnTheCurrentStorysLevelUntilAWorkPlaneIsSet) {
  CModelViewState plan(&db);
  ASSERT_TRUE(plan.IsKVWPlaneViewMode());
  double x = -1, y = -1, z = -1;
  plan.GetWorkPlane(x, y, z);
  // 1F is current and rests on Base, which is 1000 high, so the plane lies at z 1000.
  EXPECT_EQ((T_POINT3D{x, y, z}), (T_POINT3D{0, 0, 1000}));
  EXPECT_EQ(plan.ToGlobalPoint({100, 200, 50}), (T_POINT3D{100, 200, 1050}));
  EXPECT_EQ(plan.ToWorkingPoint({100, 200, 1050}), (T_POINT3D{100, 200, 50}));

  // The work-plane dialog's level plus eccentricity; a reset goes back to the story's level and
  // follows the current story from then on.
  plan.SetWorkPlane(0, 0, 1500);
  EXPECT_EQ(plan.ToGlobalPoint({0, 0, 0}).z, 1500);
  // A plane that was set by hand stays at 1500 even when the current story changes.
  ASSERT_TRUE(db.GetClassStor()->SetCurStor(k2F));
  EXPECT_EQ(plan.ToGlobalPoint({0, 0, 0}).z, 1500);
  plan.ResetWorkPlane();
  // 2F is current by now: 1000 for Base plus 3000 for 1F gives 4000.
  EXPECT_EQ(plan.ToGlobalPoint({0, 0, 0}).z, 4000);

  // The other two modes have no work plane, so points pass through unchanged both ways.
  for (int mode : {CModelViewState::VIEW_STORY, CModelViewState::VIEW_3D}) {
    CModelViewState view(&db, mode);
    EXPECT_FALSE(view.IsKVWPlaneViewMode());
    EXPECT_EQ(view.ToGlobalPoint({1, 2, 3}), (T_POINT3D{1, 2, 3})) << mode;
    EXPECT_EQ(view.ToWorkingPoint({1, 2, 3}), (T_POINT3D{1, 2, 3})) << mode;
  }
}

TEST_F(ViewStateTest, PreviousBringsBackTheClearedSelectionWithoutDeletedKeys) {
  CModelViewState view(&db);
  Select({1}, {11, 13});
  // The 99 is there to show that a second argument of 1 discards earlier content.
  Keys got{99};
  EXPECT_EQ(view.GetSelectedMembers(got, 1), 2);
  EXPECT_EQ(got, (Keys{11, 13})) << "the list is replaced";
  EXPECT_EQ(view.GetSelectedPoints(got, 0), 1);
  EXPECT_EQ(got, (Keys{11, 13, 1})) << "with 0 the keys are appended";

  db.GetViewCtrl()->UnselectAll(nullptr, TRUE);
  view.SelectUsefulPrevious();
  EXPECT_EQ(SelMembs(), (Keys{11, 13}));
  EXPECT_EQ(SelPonts(), (Keys{1}));

  db.GetViewCtrl()->UnselectAll(nullptr, TRUE);
  // Member 13 is deleted while it is unselected but still remembered, so bringing the selection
  // back has to leave it out.
  ASSERT_TRUE(db.GetClassMemb()->TR_Del(13));
  view.SelectUsefulPrevious();
  EXPECT_EQ(SelMembs(), (Keys{11}));
}

TEST_F(ViewStateTest, LastSelectsTheObjectsOfTheLastCreatingStepThatStillExist) {
  {
    CDBCommandGuard step(&db, "create", 0, CClassMemb::UR_MEMB_CMD);
    db.GetClassPont()->PrivateAdd(6, {0, 6000, 0, 1, 0, k1F, 6});
    db.GetClassMemb()->PrivateAdd(14, Memb(201, 3, 6, 0, 0, k1F, 0));
  }
  {
    // A later step that only modifies: node 1 must not count as recent, and the step before it
    // stays the last creating one.
    CDBCommandGuard step(&db, "move", 0, CClassPont::UR_PONT_CMD);
    db.GetClassPont()->PrivateModify(1, {10, 0, 0, 1, 0, k1F, 1});
  }
  CModelViewState view(&db);
  view.SelectRecently();
  EXPECT_EQ(SelMembs(), (Keys{14}));
  EXPECT_EQ(SelPonts(), (Keys{6}));

  db.GetViewCtrl()->UnselectAll(nullptr, TRUE);
  // Takes back the move and the creation, so node 6 and member 14 are gone. The selection then
  // stays empty; it does not fall back to the objects of the fixture's build step.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(2));
  view.SelectRecently();
  EXPECT_TRUE(SelMembs().empty());
  EXPECT_TRUE(SelPonts().empty());
}

TEST_F(ViewStateTest, AllSelectsWhatTheViewShowsAndSkipsInactiveObjects) {
  CModelViewState plan(&db);
  const Keys node3{3}, beam12{12};
  plan.InactivateObjects(&node3, &beam12);
  Keys shown;
  // The plan shows 1F alone, so 13 on 2F is left out along with the inactive 12.
  EXPECT_EQ(plan.GetViewMembers(shown, 0), 1);
  EXPECT_EQ(shown, (Keys{11}));
  plan.SelectAll();
  EXPECT_EQ(SelMembs(), (Keys{11}));
  EXPECT_EQ(SelPonts(), (Keys{1, 2}));

  db.GetViewCtrl()->UnselectAll(nullptr, TRUE);
  CModelViewState story(&db, CModelViewState::VIEW_STORY);
  // Node 3 was made inactive in the plan only, so this view still selects all five nodes.
  story.InactivateObjects(nullptr, &beam12);
  story.SelectAll();
  EXPECT_EQ(SelMembs(), (Keys{11, 13}));
  EXPECT_EQ(SelPonts(), (Keys{1, 2, 3, 4, 5}));
  story.MakeAllActive();
  // The list still holds 11 from before; only the returned count is checked, 11 to 13 being active
  // again.
  EXPECT_EQ(story.GetViewMembers(shown, 0), 3);
  EXPECT_TRUE(story.IsObjectActive(CViewCtrl::SEL_MEMB, 12));
  EXPECT_FALSE(plan.IsObjectActive(CViewCtrl::SEL_MEMB, 12)) << "each view keeps its own";
  plan.ActivateObjects(nullptr, &beam12);
  EXPECT_TRUE(plan.IsObjectActive(CViewCtrl::SEL_MEMB, 12));
}

TEST_F(ViewStateTest, RemoveModeMakesPicksUnselectUntilAddMode) {
  CModelViewState view(&db);
  const Keys both{11, 12}, one{11};
  view.ApplyPick(nullptr, &both);
  view.UnselectModeRect(1);
  EXPECT_TRUE(view.IsUnselectMode());
  view.ApplyPick(nullptr, &one);
  EXPECT_EQ(SelMembs(), (Keys{12}));
  view.SelectModeReset();
  view.ApplyPick(nullptr, &one);
  // Member 11 comes back behind 12, so the selection keeps the order of picking and not of keys.
  EXPECT_EQ(SelMembs(), (Keys{12, 11}));
}

TEST_F(ViewStateTest, ANewViewShowsTheCurrentStorysDrawingAndKeepsLayerSwitchesPerDrawing) {
  CModelViewState view(&db);
  Keys shown;
  view.GetShownTracingLines(shown);
  EXPECT_EQ(shown, (Keys{kDrawing1F}));
  // FALSE adds the drawing to those shown, and asking twice lists it once; TRUE further down
  // replaces the whole list.
  view.ShowTracingLine(8, FALSE);
  view.ShowTracingLine(8, FALSE);
  view.GetShownTracingLines(shown);
  EXPECT_EQ(shown, (Keys{kDrawing1F, 8}));
  view.ShowTracingLine(9, TRUE);
  view.GetShownTracingLines(shown);
  EXPECT_EQ(shown, (Keys{9}));
  EXPECT_FALSE(view.IsTracingLineShown(kDrawing1F));
  view.HideAllTracingLines(1);
  EXPECT_FALSE(view.IsTracingLineShown(9));

  int layers[I_ModelBase::kTracingLayerCount] = {};
  // Drawing 9 is hidden at this point, so its layer switches do not depend on its being shown.
  EXPECT_TRUE(view.SetTracingLineLayer(9, 2, FALSE));
  // Layers run from 0 to 4, so 5 is refused and changes nothing.
  EXPECT_FALSE(view.SetTracingLineLayer(9, 5, FALSE));
  view.GetTracingLineLayers(9, layers);
  EXPECT_EQ(std::vector<int>(layers, layers + 5), (std::vector<int>{1, 1, 0, 1, 1}));
  view.GetTracingLineLayers(kDrawing1F, layers);
  EXPECT_EQ(std::vector<int>(layers, layers + 5), (std::vector<int>{1, 1, 1, 1, 1}));

  // Picking drawing lines collects keys only while the pick is on; a new pick starts empty.
  view.AddPickedTracingLine(3);
  view.BeginTracingLinePick(1, 0, 0);
  EXPECT_TRUE(view.IsTracingLinePick());
  view.AddPickedTracingLine(4);
  view.AddPickedTracingLine(4);
  view.EndTracingLinePick();
  view.AddPickedTracingLine(5);
  view.GetPickedTracingLines(shown);
  EXPECT_EQ(shown, (Keys{4}));
  view.BeginTracingLinePick(1, 0, 0);
  view.GetPickedTracingLines(shown);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ViewStateTest, SnapModesToggleByIdAndTheDrawingSnapFollowsItsFiveModes) {
  CModelViewState view(&db);
  EXPECT_FALSE(view.IsSnapModeOn(1403));
  // The return value is the state after the toggle, and an unknown id gives FALSE without being
  // stored.
  EXPECT_TRUE(view.ToggleSnapMode(1403));
  EXPECT_TRUE(view.IsSnapModeOn(1403));
  EXPECT_FALSE(view.ToggleSnapMode(1403));
  EXPECT_FALSE(view.IsSnapModeOn(1403));
  EXPECT_FALSE(view.ToggleSnapMode(1500)) << "not a snap mode";
  EXPECT_FALSE(view.IsSnapModeOn(1500));

  // The preferences dialog toggles 1415 to 1418 and 1414 when 1419 differs from its group.
  for (UINT id : {1415u, 1416u, 1417u, 1418u, 1414u}) view.ToggleSnapMode(id);
  EXPECT_TRUE(view.IsSnapModeOn(1419));
  EXPECT_FALSE(view.ToggleSnapMode(1419));
  for (UINT id = 1414; id <= 1419; ++id) EXPECT_FALSE(view.IsSnapModeOn(id)) << id;

  view.SetViewToggle(34834, TRUE);
  EXPECT_TRUE(view.IsViewToggleOn(34834));
  EXPECT_FALSE(view.IsViewToggleOn(33888));
}

TEST_F(ViewStateTest, AStateStopsBeingCurrentWhenItGoes) {
  {
    CModelViewState view(&db);
    // The static calls below act on the view registered here. Its destruction at the closing brace
    // has to clear the registration, or the pointer would dangle.
    I_ModelBase::SetCurMySelfST(&view);
    EXPECT_EQ(I_ModelBase::GetCurMySelfST(), &view);
    I_ModelBase::SetObjectSelectionModeST(151);
    EXPECT_EQ(view.GetObjSelectMode(), 151);
    I_ModelBase::SetObjectSelectionModeST(0);
    int redraws = 0;
    // Without a handler the call does nothing and is not kept for later. The next one adds 1 + 0 +
    // 1 = 2; a replayed first call would make it 4.
    view.DoRedraw(0, 1);
    view.SetRedrawHandler([&](int a, int b) { redraws += 1 + a + b; });
    view.DoRedraw(0, 1);
    EXPECT_EQ(redraws, 2);
  }
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), nullptr);
}

}  // namespace
