// The render view's selection shapes, member-type filters, selection commands and active sets.
#include <gtest/gtest.h>

#include "tests/graphic/viewopsfixture.h"

namespace {

using namespace viewopsfixture;

// Selects in the fixture's plan view with clicks, drags and shapes and checks which members and
// nodes end up selected or active. SetUp draws the camera once, so model coordinates can be turned
// into pixels from the start. Shape vertices are entered as clicks, and a right click finishes the
// shape. Selected keys are sorted before they are compared, so expectations list them in ascending
// order and do not depend on the order of picking.
class ViewSelect : public ViewOpsTest {
 protected:
  void SetUp() override {
    ViewOpsTest::SetUp();
    DrawFixtureCamera();
  }
  // Clicks the vertices of a shape given in model x, y.
  void ClickAll(std::initializer_list<std::pair<double, double>> pts) {
    for (const auto& [x, y] : pts) Click(At(x, y));
  }
  // Adds no vertex at its position: after two clicked vertices the shape still counts as having
  // two and is dropped.
  void RightClick() { view.OnRButtonDown(10, 10); }
  std::vector<UINT> SelectedMembs() {
    std::vector<UINT> k;
    Selection()->GetSelected(CViewCtrl::SEL_MEMB, k);
    std::sort(k.begin(), k.end());
    return k;
  }
  std::vector<UINT> SelectedPonts() {
    std::vector<UINT> k;
    Selection()->GetSelected(CViewCtrl::SEL_PONT, k);
    std::sort(k.begin(), k.end());
    return k;
  }
};

TEST_F(ViewSelect, APolygonClosesOnItsFirstVertexOrARightClickAndTakesWhatLiesInside) {
  view.SelectModePolygon();
  // The rectangle leaves 500 around the beam and its two nodes. The slab reaches beyond it and is
  // not taken, so touching a member is not enough.
  ClickAll({{-500, -500}, {6500, -500}, {6500, 500}, {-500, 500}});
  EXPECT_EQ(view.GetShapeVertices().size(), 4u);
  EXPECT_TRUE(Selection()->IsEmpty());  // still drawing
  const T_PIXEL first = At(-500, -500);
  // Closing needs no exact hit; 3 pixels right and 2 up still counts as the first vertex and adds
  // no fifth one.
  Click(T_PIXEL{first.x + 3, first.y - 2});  // on the first vertex: closed
  EXPECT_TRUE(view.GetShapeVertices().empty());
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{kBeam});
  EXPECT_EQ(SelectedPonts(), (std::vector<UINT>{kNode00, kNode60}));

  Selection()->UnselectAll();
  ClickAll({{5000, 5000}, {7000, 5000}});
  RightClick();  // two vertices make no polygon: dropped
  EXPECT_TRUE(view.GetShapeVertices().empty());
  EXPECT_TRUE(Selection()->IsEmpty());
  // At y = 6000 this triangle spans x from 5400 to 6600, so it holds the node at (6000, 6000) and
  // the column, which is seen end on there. The polygon mode is still on from the shape before.
  ClickAll({{5000, 5000}, {7000, 5000}, {6000, 7500}});
  RightClick();
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{kColumn});
  EXPECT_EQ(SelectedPonts(), std::vector<UINT>{kNode66});

  // The unselection polygon takes out again.
  view.UnselectModePolygon();
  EXPECT_TRUE(view.UnselectModeIsPolygon());
  // The same triangle as above, so exactly what it selected is removed.
  ClickAll({{5000, 5000}, {7000, 5000}, {6000, 7500}});
  RightClick();
  EXPECT_TRUE(Selection()->IsEmpty());
}

TEST_F(ViewSelect, AnIntersectLineTakesTheMembersItCrosses) {
  view.SelectModePolyLine();
  // Across the slab's long edge only, then on across the beam.
  ClickAll({{2000, 3000}, {3000, 2000}});
  RightClick();
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{kSlab});
  EXPECT_TRUE(SelectedPonts().empty());
  Selection()->UnselectAll();
  // The third vertex extends the line down across y = 0 at x = 3000, the middle of the beam.
  ClickAll({{2000, 3000}, {3000, 2000}, {3000, -1000}});
  RightClick();
  EXPECT_EQ(SelectedMembs(), (std::vector<UINT>{kBeam, kSlab}));
  Selection()->UnselectAll();
  // A filter leaves the shape mode as it is: the next clicks still draw an intersect line.
  view.SelectModeBeam();  // with the beam filter the slab is left
  ClickAll({{2000, 3000}, {3000, 2000}, {3000, -1000}});
  RightClick();
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{kBeam});
}

// No filter means everything. Once one is set, nodes are taken only with the point filter, and
// several filters add up. Each command is a toggle, so the beam filter given twice cancels out and
// everything is taken again.
TEST_F(ViewSelect, FiltersDecideWhatAWindowTakes) {
  struct Case {
    std::vector<void (GRenderView::*)()> filters;
    std::vector<UINT> membs;
    std::vector<UINT> ponts;
  };
  const std::vector<UINT> allPonts{kNode00, kNode60, kNode66};
  const Case cases[] = {
      {{}, {kBeam, kColumn, kSlab}, allPonts},
      {{&GRenderView::SelectModeBeam}, {kBeam}, {}},
      {{&GRenderView::SelectModeSBeam}, {}, {}},
      {{&GRenderView::SelectModePoint}, {}, allPonts},
      {{&GRenderView::SelectModeColumn, &GRenderView::SelectModeSlab}, {kColumn, kSlab}, {}},
      {{&GRenderView::SelectModeLine, &GRenderView::SelectModePoint}, {kBeam}, allPonts},
      {{&GRenderView::SelectModeBeam, &GRenderView::SelectModeBeam}, {kBeam, kColumn, kSlab}, allPonts},
  };
  // Pairs each filter's query with its toggle, because there is no separate command used here to
  // switch a filter off.
  const std::pair<BOOL (GRenderView::*)() const, void (GRenderView::*)()> used[] = {
      {&GRenderView::SelectModeIsBeam, &GRenderView::SelectModeBeam},
      {&GRenderView::SelectModeIsSBeam, &GRenderView::SelectModeSBeam},
      {&GRenderView::SelectModeIsPoint, &GRenderView::SelectModePoint},
      {&GRenderView::SelectModeIsColumn, &GRenderView::SelectModeColumn},
      {&GRenderView::SelectModeIsSlab, &GRenderView::SelectModeSlab},
      {&GRenderView::SelectModeIsLine, &GRenderView::SelectModeLine}};
  for (const Case& c : cases) {
    // Filters outlast a case, so those still on are toggled off; the assertion on the mask then
    // confirms a clean start.
    for (const auto& [is, flip] : used)
      if ((view.*is)()) (view.*flip)();
    ASSERT_EQ(view.GetMembFilters(), 0);
    Selection()->UnselectAll();
    for (auto f : c.filters) (view.*f)();
    // Runs from the upper left to the lower right around the whole model, so only the filters
    // limit the result.
    Drag(At(-2000, 8000), At(8000, -2000));
    EXPECT_EQ(SelectedMembs(), c.membs) << c.filters.size();
    EXPECT_EQ(SelectedPonts(), c.ponts) << c.filters.size();
  }
}

TEST_F(ViewSelect, SingleSelectionTakesNoWindowAndTheWindowUnselectionToggles) {
  view.SelectModeSingle();
  // The window surrounds the whole model, yet takes nothing; the click after it shows that single
  // picking still works.
  Drag(At(-2000, 8000), At(8000, -2000));
  EXPECT_TRUE(Selection()->IsEmpty());
  Click(At(3000, 0));
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{kBeam});

  view.SelectModeRect();
  view.UnselectModeRect(0);  // the menu's form switches it on
  EXPECT_TRUE(view.UnselectModeIsRect());
  // Encloses the beam selected above, so the empty selection shows that the window took it out.
  Drag(At(-1000, 1000), At(7000, -1000));
  EXPECT_TRUE(Selection()->IsEmpty());
  view.UnselectModeRect(0);  // and off again
  EXPECT_FALSE(view.UnselectModeIsRect());
  view.UnselectModeRect(1);  // the keyword's form only switches on
  view.UnselectModeRect(1);
  EXPECT_TRUE(view.UnselectModeIsRect());
  view.SelectModePolygon();  // a selection shape ends the unselection
  EXPECT_FALSE(view.UnselectModeIsRect());
  EXPECT_FALSE(view.IsUnselectMode());
}

TEST_F(ViewSelect, SelectAllPreviousAndUnselectAllFollowTheActiveObjects) {
  Click(At(3000, 0));
  view.UnSelectAll();
  EXPECT_TRUE(Selection()->IsEmpty());
  view.SelectPrevious();
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{kBeam});
  // Makes the beam the previous selection once more, so the empty result below comes from its
  // being inactive.
  view.UnSelectAll();
  const std::vector<UINT> beam{kBeam};
  view.InactivateObjects(nullptr, &beam);
  view.SelectPrevious();  // an inactive object is not taken again
  EXPECT_TRUE(SelectedMembs().empty());
  // Works on active objects only, so the inactive beam is left out.
  view.SelectAll();
  EXPECT_EQ(SelectedMembs(), (std::vector<UINT>{kColumn, kSlab}));
}

TEST_F(ViewSelect, ActiveSetsChangeWithTheSelectionAndGoBackOneByOne) {
  // Redraws before reading the member list, so the keys reflect the latest active set and the
  // clicks that follow meet the current picture.
  auto drawn = [&] {
    view.DrawScene(canvas);
    std::vector<UINT> keys;
    for (const T_DRAW_MEMB_INFO& m : view.GetScene().GetMemberList()) keys.push_back(m.nKey);
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  const std::vector<UINT> all{kBeam, kColumn, kSlab};
  Click(At(3000, 0));
  view.SetCurTempToActiveLayer();  // only the beam stays
  EXPECT_EQ(drawn(), std::vector<UINT>{kBeam});
  // Activating by selection covers nodes as well: this one was not selected and becomes inactive.
  EXPECT_FALSE(view.IsObjectActive(CViewCtrl::SEL_PONT, kNode66));
  // Swaps active and inactive objects; the selected beam is now inactive, so the selection is
  // emptied.
  view.InverseCurActive();
  EXPECT_EQ(drawn(), (std::vector<UINT>{kColumn, kSlab}));
  EXPECT_TRUE(Selection()->IsEmpty());
  // The node wins over the column beneath it, which is why the slab is the only member selected
  // after the next click.
  Click(At(6000, 6000));  // the node over the column
  Click(PixelOf(4500, 1500));  // inside the slab
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{kSlab});
  view.SetCurTempToDeActiveLayer();
  EXPECT_EQ(drawn(), std::vector<UINT>{kColumn});
  EXPECT_FALSE(Selection()->IsSelected(CViewCtrl::SEL_MEMB, kSlab));
  // The same pixel picked the slab before it was made inactive.
  Click(PixelOf(4500, 1500));  // not picked any more
  EXPECT_TRUE(SelectedMembs().empty());

  // Three changes are on record, with the sets all, beam, and column with slab before them. Two
  // steps back lead to the beam.
  view.ActivePrevious();
  EXPECT_EQ(drawn(), (std::vector<UINT>{kColumn, kSlab}));
  view.ActivePrevious();
  EXPECT_EQ(drawn(), std::vector<UINT>{kBeam});
  // Showing everything is itself a change: it is recorded on top of the remaining entry, so the
  // next step returns to the beam and the one after that to the full model.
  view.ActiveAll();
  EXPECT_EQ(drawn(), all);
  view.ActivePrevious();
  EXPECT_EQ(drawn(), std::vector<UINT>{kBeam});
  view.ActivePrevious();
  EXPECT_EQ(drawn(), all);
  view.ActivePrevious();  // nothing left
  EXPECT_EQ(drawn(), all);
}

}  // namespace
