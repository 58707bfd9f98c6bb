// Option G of the sub-beam command: closed four-sided bays get sub-beams parallel to their
// longest side, sized by their span, in one undo step.
#include <gtest/gtest.h>

#include "create/autocreatetestfixture.h"

namespace {

// Runs option G of the sub-beam and slab commands on rectangular bays and reads the result from
// the model. Bay lays four beams end to end around a rectangle and clears the undo list, so a test
// counts only the command's own entries. Results are found by member type: 201 for beams, 205 for
// sub-beams and 301 for slabs. Two tests give G again to show that a filled bay is left alone.
class SubBeamTest : public AutoCreateTest {
 protected:
  // A closed bay of beams on 1F from (0, 0) to (w, d).
  void Bay(double w, double d) {
    AddBeam(0, 0, w, 0);
    AddBeam(w, 0, w, d);
    AddBeam(w, d, 0, d);
    AddBeam(0, d, 0, 0);
    DB()->GetUndoCtrl()->Clear();
  }
};

TEST_F(SubBeamTest, ABayGetsOneSubBeamAlongItsLongestSideSplittingTheSidesAndASecondRunAddsNothing) {
  Bay(7000, 6000);
  TypeAll({"CSB", "G"});

  const std::vector<UINT> subs = Of(205);
  ASSERT_EQ(subs.size(), 1u);
  // The longest side is 7000 along x, so the sub-beam runs along x, halfway up the 6000 sides at y
  // 3000.
  EXPECT_EQ(PlanEnds(subs[0]), (std::pair<T_POINT2D, T_POINT2D>{{0, 3000}, {7000, 3000}}));
  const T_MEMB_D& sub = *Membs()->Find(subs[0]);
  EXPECT_EQ(SectName(sub.nSectK), "350X550") << "a span of 7000";
  EXPECT_EQ(sub.nStorK, k1F);
  // The two 7000 sides stay whole and the two 6000 sides become two beams each: 2 + 2 * 2 = 6.
  EXPECT_EQ(Of(201).size(), 6u) << "the two 6000 sides are split at the sub-beam's ends";
  for (UINT b : Of(201)) {
    const auto [p, q] = PlanEnds(b);
    if (p.x == q.x) {
      // Relies on PlanEnds giving the lower y first, also for the side at x 0, which was drawn
      // downwards.
      EXPECT_EQ(q.y - p.y, 3000) << "side at x " << p.x;
    }
  }
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), T("IDS_WG_CMD_MC_Create_Member"));
  EXPECT_EQ(Sections()->GetCurSectK(201), kBeamSect) << "the current beam section is restored";

  // The command is still running, so G alone repeats the option.
  Type("G");
  EXPECT_EQ(Of(205).size(), 1u);
  EXPECT_EQ(Undos(), 1);
}

TEST_F(SubBeamTest, ABayWithSidesShorterThanFourMetresGetsNone) {
  Bay(7000, 3500);
  TypeAll({"CSB", "G"});
  EXPECT_TRUE(Of(205).empty());
  EXPECT_EQ(Undos(), 0);
  EXPECT_EQ(Sections()->GetCurSectK(201), kBeamSect);
}

TEST_F(SubBeamTest, OnlyTheSelectedFramingIsFilled) {
  // Two bays side by side; the members of the right one are selected.
  Bay(7000, 6000);
  const UINT b1 = AddBeam(7000, 0, 14000, 0);
  const UINT b2 = AddBeam(14000, 0, 14000, 6000);
  const UINT b3 = AddBeam(14000, 6000, 7000, 6000);
  std::vector<UINT> right{b1, b2, b3};
  for (UINT b : Of(201)) {
    const auto [p, q] = PlanEnds(b);
    // The side shared by both bays was drawn with the left one. It is found by its position, since
    // the right bay is closed only with it selected.
    if (p.x == 7000 && q.x == 7000) right.push_back(b);
  }
  Select(right);
  TypeAll({"CSB", "G"});
  const std::vector<UINT> subs = Of(205);
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(PlanEnds(subs[0]), (std::pair<T_POINT2D, T_POINT2D>{{7000, 3000}, {14000, 3000}}));
}

TEST_F(SubBeamTest, OptionGOfTheSlabCommandFillsTheClosedBayOnce) {
  Bay(7000, 6000);
  TypeAll({"CS", "G"});
  const std::vector<UINT> slabs = Of(301);
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_EQ(Membs()->Find(slabs[0])->nodes.size(), 4u);
  EXPECT_EQ(Membs()->Find(slabs[0])->nSectK, kSlabThik);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(h->GetStep(), 14) << "the command goes on at its first corner";
  Type("G");
  EXPECT_EQ(Of(301).size(), 1u);
  EXPECT_EQ(Undos(), 1);
}

}  // namespace
