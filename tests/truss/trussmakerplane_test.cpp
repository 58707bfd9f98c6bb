// Plane trusses: the two chords, the web patterns, the verticals and the merging of straight
// chord members.
#include <gtest/gtest.h>

#include "truss/trussfixture.h"

namespace {

using Members = std::map<UINT, std::pair<UINT, UINT>>;

// Four panels give each chord five nodes, so the first chord takes keys 1 to 5 and the second 6 to
// 10. The first chord climbs evenly from 2 to 3, hence 0.25 a panel. Members are numbered chord by
// chord before the web, which zigzags 6-2-8-4-10 as keys 9 to 12.
TEST(TrussMakerPlaneTest, ChordsAndWarrenWeb) {
  const TrussRun run = RunTruss(PlaneParam(1));
  ASSERT_TRUE(run.bMade);
  for (UINT i = 0; i <= 4; ++i) {
    ExpectNodeAt(run, i + 1, 2.0 * i, 0, 2 + 0.25 * i, 8);
    ExpectNodeAt(run, i + 6, 2.0 * i, 0, 0, 8);
  }
  EXPECT_EQ(run.elems.GetCount(), 12);
  EXPECT_EQ(run.Members(0), (Members{{1, {1, 2}}, {2, {2, 3}}, {3, {3, 4}}, {4, {4, 5}}}));
  EXPECT_EQ(run.Members(1), (Members{{5, {6, 7}}, {6, {7, 8}}, {7, {8, 9}}, {8, {9, 10}}}));
  EXPECT_EQ(run.Members(2), (Members{{9, {6, 2}}, {10, {2, 8}}, {11, {8, 4}}, {12, {4, 10}}}));
}

// Pattern 5 crosses every panel, with pattern 1's diagonal first and pattern 2's second: panel 1
// gives 6-2 then 1-7, panel 2 gives 2-8 then 7-3. The order of the two ends is compared as well.
TEST(TrussMakerPlaneTest, WebPatterns) {
  const struct {
    int nPattern;
    Members diagonals;
  } cases[] = {
      {2, {{9, {1, 7}}, {10, {7, 3}}, {11, {3, 9}}, {12, {9, 5}}}},
      {3, {{9, {1, 7}}, {10, {2, 8}}, {11, {3, 9}}, {12, {4, 10}}}},
      {4, {{9, {6, 2}}, {10, {7, 3}}, {11, {8, 4}}, {12, {9, 5}}}},
      {5, {{9, {6, 2}}, {10, {1, 7}}, {11, {2, 8}}, {12, {7, 3}}, {13, {8, 4}}, {14, {3, 9}}, {15, {4, 10}},
           {16, {9, 5}}}},
  };
  for (const auto& c : cases) {
    const TrussRun run = RunTruss(PlaneParam(c.nPattern));
    ASSERT_TRUE(run.bMade);
    EXPECT_EQ(run.Members(2), c.diagonals) << "pattern " << c.nPattern;
  }
}

TEST(TrussMakerPlaneTest, SecondChordBendsOverTheFirstPanel) {
  const TrussRun run = RunTruss(PlaneParam(1, 4, 0.5));
  ASSERT_TRUE(run.bMade);
  // The whole offset of 0.5 is reached at the first inner node, then the chord returns to 0 in
  // three equal steps of 1/6.
  const double z[] = {0, 0.5, 1.0 / 3, 1.0 / 6, 0};
  for (UINT j = 0; j <= 4; ++j) ExpectNodeAt(run, j + 6, 2.0 * j, 0, z[j], 8);

  TW_PARAM_D one = PlaneParam(1, 1, 0.5);
  one.dPlaneEndZ = 0.7;  // one panel: the bend is the whole chord, whatever its end height
  const TrussRun single = RunTruss(one);
  ASSERT_TRUE(single.bMade);
  ExpectNodeAt(single, 3, 0, 0, 0, 8);
  ExpectNodeAt(single, 4, 8, 0, 0.5, 8);
  ExpectNodeAt(single, 2, 8, 0, 3.7, 8);
}

// The twelve chord and web members come first, so verticals start at key 13: the inner ones along
// the span, then the far end 5-10 before the near end 1-6.
TEST(TrussMakerPlaneTest, VerticalsInsideThenAtTheEnds) {
  TW_PARAM_D p = PlaneParam(1);
  p.bPlaneVerticals = TRUE;
  p.bPlaneEndVerticals = TRUE;
  const TrussRun run = RunTruss(p);
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.Members(3), (Members{{13, {2, 7}}, {14, {3, 8}}, {15, {4, 9}}, {16, {5, 10}}, {17, {1, 6}}}));
}

// At node 3 of pattern 1, members 2-3 and 3-4 become one. Key 3 survives with ends 4 and 2, while
// key 2 and node 3 leave gaps because nothing is renumbered. Chord ends stay even where no
// diagonal reaches them, as nodes 5 and 6 do in pattern 3.
TEST(TrussMakerPlaneTest, MergingJoinsStraightMembersAtNodesNoDiagonalReaches) {
  struct Case {
    int nPattern;
    double D;
    BOOL bVerticals;
    BOOL bEndVerticals;
    std::vector<UINT> nodes;
    Members chords;  // kinds 0 and 1
  };
  const Members all = {{1, {1, 2}}, {2, {2, 3}}, {3, {3, 4}}, {4, {4, 5}},
                       {5, {6, 7}}, {6, {7, 8}}, {7, {8, 9}}, {8, {9, 10}}};
  const std::vector<UINT> allNodes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // With D at 0.5 the second chord has a kink at node 7, so that node stays, while node 9 on the
  // straight part goes. Inner verticals hold every inner node, so nothing merges there.
  const Case cases[] = {
      {1, 0, FALSE, FALSE, {1, 2, 4, 5, 6, 8, 10}, {{1, {1, 2}}, {3, {4, 2}}, {4, {4, 5}}, {6, {8, 6}}, {8, {10, 8}}}},
      {1, 0.5, FALSE, TRUE, {1, 2, 4, 5, 6, 7, 8, 10},
       {{1, {1, 2}}, {3, {4, 2}}, {4, {4, 5}}, {5, {6, 7}}, {6, {7, 8}}, {8, {10, 8}}}},
      {2, 0, FALSE, FALSE, {1, 3, 5, 6, 7, 9, 10}, {{2, {3, 1}}, {4, {5, 3}}, {5, {6, 7}}, {7, {9, 7}}, {8, {9, 10}}}},
      {1, 0, TRUE, FALSE, allNodes, all},
      {3, 0, FALSE, FALSE, allNodes, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.nPattern << " D " << c.D << " verticals " << c.bVerticals);
    TW_PARAM_D p = PlaneParam(c.nPattern, 4, c.D);
    p.bPlaneMergeStraight = TRUE;
    p.bPlaneVerticals = c.bVerticals;
    p.bPlaneEndVerticals = c.bEndVerticals;
    const TrussRun run = RunTruss(p);
    ASSERT_TRUE(run.bMade);
    EXPECT_EQ(run.NodeKeys(), c.nodes);
    Members chords = run.Members(0);
    chords.merge(run.Members(1));
    EXPECT_EQ(chords, c.chords);
    ExpectSoundMembers(run, 8);
  }
}

}  // namespace
