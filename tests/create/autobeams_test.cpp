// Option G of the beam command: beams along the shown tracing lines between consecutive columns,
// sized by their span, in one undo step; and the sizing rules it shares with the sub-beams.
#include <gtest/gtest.h>

#include "create/autocreatetestfixture.h"

namespace {

// Spans of 3000 and 6000 both give 500, so short beams share one depth. When rounding to 50, 625
// lies midway between 600 and 650 and goes down, 626 goes up, and 574.9 is just below the middle
// at 575 and goes to 550.
TEST(BeamSizingTest, DepthFollowsTheSpanAndRoundsToFiftyWithAnExactHalfStepDown) {
  // Keeps the lengths below independent of unit settings left by an earlier test.
  CUnitCtrl::ResetDocSettings();
  struct Case {
    double span, depth;
  };
  for (const Case& c : {Case{3000, 500}, Case{6000, 500}, Case{7200, 550}, Case{12000, 850}, Case{15000, 1050}})
    EXPECT_DOUBLE_EQ(CCLCreateMembManager::GetBeamDepthBySpan(c.span), c.depth) << "span " << c.span;
  struct Round {
    double value, rounded;
  };
  for (const Round& r : {Round{625, 600}, Round{626, 650}, Round{600, 600}, Round{574.9, 550}, Round{339.9, 350}})
    EXPECT_DOUBLE_EQ(CCLCreateMembManager::RoundToStep(r.value, 50), r.rounded) << r.value;
}

class AutoBeamTest : public AutoCreateTest {
 protected:
  // Columns at the crossings of the grid lines and the drawing shown.
  void Grid(const std::vector<double>& xs, const std::vector<double>& ys) {
    // The y loop is the inner one, so a square gives the columns in the order (0, 0), (0, 6000),
    // (6000, 0), (6000, 6000); tests pick columns by these positions.
    for (double x : xs)
      for (double y : ys) columns.push_back(AddColumn(x, y));
    AddTracingGrid(xs, ys);
  }
  std::vector<UINT> columns;
};

TEST_F(AutoBeamTest, ASquareOfColumnsGetsFourBeamsInOneUndoStepAndASecondRunAddsNothing) {
  Grid({0, 6000}, {0, 6000});
  // The fixture already holds two beam sections, so later counts are compared with this number.
  const size_t nSections = SectNames(201).size();
  TypeAll({"CB", "G"});

  const std::vector<UINT> beams = Of(201);
  ASSERT_EQ(beams.size(), 4u);
  // PlanEnds puts the lower end first, so the comparison does not depend on the direction in which
  // a beam was drawn.
  std::vector<std::pair<T_POINT2D, T_POINT2D>> ends;
  for (UINT b : beams) {
    EXPECT_EQ(SectName(Membs()->Find(b)->nSectK), "300X500");
    EXPECT_EQ(Membs()->Find(b)->nStorK, k1F);
    ends.push_back(PlanEnds(b));
  }
  for (const auto& expected : std::vector<std::pair<T_POINT2D, T_POINT2D>>{
           {{0, 0}, {6000, 0}}, {{0, 6000}, {6000, 6000}}, {{0, 0}, {0, 6000}}, {{6000, 0}, {6000, 6000}}})
    EXPECT_NE(std::find(ends.begin(), ends.end(), expected), ends.end())
        << expected.first.x << "," << expected.first.y << " - " << expected.second.x << "," << expected.second.y;
  EXPECT_EQ(SectNames(201).size(), nSections + 1) << "one new section for the four beams";
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), T("IDS_WG_CMD_MC_Create_Member"));
  EXPECT_EQ(Sections()->GetCurSectK(201), kBeamSect) << "the current beam section is kept";
  EXPECT_EQ(h->GetStep(), 2) << "the command goes on at its first point";

  // The command is still at its first point, so G works without another CB. Sides that already
  // have a beam are passed over, and a run that makes nothing leaves no undo entry.
  Type("G");
  EXPECT_EQ(Of(201).size(), 4u);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(SectNames(201).size(), nSections + 1);
}

TEST_F(AutoBeamTest, SpansBeyondFifteenMetresAreSkippedAndTheLongestSpanSetsTheStoryDepth) {
  // The spans are 6000, 7200 and 16000. Only the first two are built, and the skipped one does not
  // count towards the common depth either.
  Grid({0, 6000, 13200, 29200}, {0});
  TypeAll({"CB", "G"});

  const std::vector<UINT> beams = Of(201);
  ASSERT_EQ(beams.size(), 2u) << "13200 to 29200 is longer than 15 m";
  std::vector<std::pair<double, std::string>> made;
  for (UINT b : beams) made.push_back({PlanEnds(b).first.x, SectName(Membs()->Find(b)->nSectK)});
  std::sort(made.begin(), made.end());
  // The 7200 span gives the depth 550 to both; the 6000 span keeps the narrower width.
  EXPECT_EQ(made, (std::vector<std::pair<double, std::string>>{{0, "300X550"}, {6000, "350X550"}}));
}

TEST_F(AutoBeamTest, SelectedColumnsLimitTheBeamsAndASelectionWithoutColumnsMakesNothing) {
  Grid({0, 6000}, {0, 6000});
  const UINT beam = AddBeam(0, 0, 6000, 0);
  // Drops the entry of the beam placed by hand, so the undo count starts from zero.
  DB()->GetUndoCtrl()->Clear();

  Select({beam});
  TypeAll({"CB", "G"});
  EXPECT_EQ(Of(201).size(), 1u) << "only a beam was selected";
  EXPECT_EQ(Undos(), 0);
  // The command would otherwise still be waiting at its first point when the new selection is
  // made.
  h->EndCommand(FALSE, TRUE);

  // The columns at (0, 6000) and (6000, 6000): their beam only.
  Select({columns[1], columns[3]});
  TypeAll({"CB", "G"});
  // The beam placed by hand along y = 0 plus the new one, which has the higher key and is
  // therefore last.
  ASSERT_EQ(Of(201).size(), 2u);
  const auto ends = PlanEnds(Of(201).back());
  EXPECT_EQ(ends, (std::pair<T_POINT2D, T_POINT2D>{{0, 6000}, {6000, 6000}}));
}

TEST_F(AutoBeamTest, ASteelCurrentSectionIsTakenByEveryBeamAndNoSectionIsAdded) {
  Grid({0, 6000}, {0, 6000});
  // With a steel section current, the span is not used for sizing: the beams take this section as
  // it is.
  Sections()->SetCurSectK(kSteelBeamSect, 201);
  const size_t nSections = SectNames(201).size();
  TypeAll({"CB", "G"});
  const std::vector<UINT> beams = Of(201);
  ASSERT_EQ(beams.size(), 4u);
  for (UINT b : beams) EXPECT_EQ(Membs()->Find(b)->nSectK, kSteelBeamSect);
  EXPECT_EQ(SectNames(201).size(), nSections);
}

TEST_F(AutoBeamTest, AStoryWhoseDrawingTheViewHidesGetsNoBeams) {
  Grid({0, 6000}, {0, 6000});
  // The story still refers to the drawing; hiding it in the view alone is enough to stop the
  // beams.
  view.HideTracingLine(kDrawing);
  TypeAll({"CB", "G"});
  EXPECT_TRUE(Of(201).empty());
  EXPECT_EQ(Undos(), 0);
}

TEST_F(AutoBeamTest, AMatchingSectionIsReusedAndOnlyBeamTypesGetOne) {
  CCLCreateMembManager* m = CCLCreateMembManager::GetInstance();
  // FindOrAddRectBeamSection may add a record, so a database step stays open for all the calls
  // below.
  CDBCommandGuard step(DB(), "sections");
  const UINT k = m->FindOrAddRectBeamSection(300, 500, 201);
  ASSERT_NE(k, 0u);
  T_SECT_D s;
  ASSERT_TRUE(Sections()->Get(k, s));
  EXPECT_EQ(s.strName, "300X500");
  EXPECT_EQ(s.strShape, "SB");
  EXPECT_EQ(s.nKind, T_SECT_D::KIND_CONCRETE);
  // The stored size has the depth first, while the name and the arguments have the width first.
  EXPECT_EQ(s.dSize[0], 500);
  EXPECT_EQ(s.dSize[1], 300);
  EXPECT_GT(s.dArea, 0);
  // IDs are counted per member type: the beam sections have 1 and 2, so the new one gets 3
  // although other types use IDs up to 6.
  EXPECT_EQ(s.nID, static_cast<int>(kSteelBeamSect) + 1) << "the next ID of the beam sections";
  // Sizes that differ by 0.04 still match the existing section, so no near duplicate is added.
  EXPECT_EQ(m->FindOrAddRectBeamSection(300.04, 499.96, 201), k);
  // A column type gets no section, and key 0 reports this.
  EXPECT_EQ(m->FindOrAddRectBeamSection(300, 500, 101), 0u);
}

}  // namespace
