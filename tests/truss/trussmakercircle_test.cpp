// Flat circular double-layer trusses: the three patterns' nodes, numbering and members.
#include <gtest/gtest.h>

#include <cmath>

#include "truss/trussfixture.h"

namespace {

TEST(TrussMakerCircleTest, RadialGridWithOpening) {
  const TrussRun run = RunTruss(CircleParam(1, 8, 4, 4, 2, 1));
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.nodes.GetCount(), 20);
  ExpectNodeAt(run, 1, 2, 0, 1, 8);
  ExpectNodeAt(run, 3, 4, 0, 1, 8);
  ExpectNodeAtPolar(run, 4, 2, 90, 1, 8);
  ExpectNodeAtPolar(run, 13, 2.5, 45, 0, 8);
  ExpectNodeAtPolar(run, 20, 3.5, 315, 0, 8);
  EXPECT_EQ(run.KindCounts(), (std::map<int, int>{{0, 20}, {1, 12}, {2, 32}}));
  // Row 0's chain, its ring members to row 1, ...; the closing ring after the last chain.
  const auto upper = run.Members(0);
  EXPECT_EQ(upper.at(1), std::make_pair(1u, 2u));
  EXPECT_EQ(upper.at(3), std::make_pair(1u, 4u));
  EXPECT_EQ(upper.at(17), std::make_pair(11u, 12u));
  EXPECT_EQ(upper.at(18), std::make_pair(1u, 10u));
  EXPECT_EQ(upper.at(20), std::make_pair(3u, 12u));
  // The last sector's diagonals reach rows 0 and 3.
  EXPECT_EQ(run.Members(2).at(57), std::make_pair(19u, 1u));
  EXPECT_EQ(run.Members(2).at(58), std::make_pair(19u, 10u));
}

TEST(TrussMakerCircleTest, TriangulatedDiscInTwoLayers) {
  const TrussRun run = RunTruss(CircleParam(2, 8, 0, 4, 2, 1));
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.nodes.GetCount(), 26);
  ExpectNodeAt(run, 1, 0, 0, 1, 8);
  ExpectNodeAt(run, 2, 2, 0, 1, 8);
  ExpectNodeAtPolar(run, 7, 4, 45, 1, 8);
  ExpectNodeAt(run, 14, 0, 0, 0, 8);
  EXPECT_EQ(run.KindCounts(), (std::map<int, int>{{0, 28}, {1, 28}, {2, 24}, {3, 9}}));
  const auto upper = run.Members(0);
  EXPECT_EQ(upper.at(4), std::make_pair(5u, 2u));    // ring 1 closes
  EXPECT_EQ(upper.at(13), std::make_pair(1u, 2u));   // first spoke
  EXPECT_EQ(upper.at(17), std::make_pair(2u, 6u));   // ring 1 to ring 2
  EXPECT_EQ(upper.at(21), std::make_pair(2u, 7u));   // fan: ring 2's node 1
  EXPECT_EQ(upper.at(22), std::make_pair(3u, 7u));
  EXPECT_EQ(upper.at(28), std::make_pair(2u, 13u));  // the last fan member closes the ring
  const auto diagonals = run.Members(2);
  EXPECT_EQ(diagonals.at(57), std::make_pair(2u, 14u));
  EXPECT_EQ(diagonals.at(58), std::make_pair(3u, 15u));
  EXPECT_EQ(diagonals.at(59), std::make_pair(5u, 15u));
  EXPECT_EQ(run.Members(3).at(81), std::make_pair(1u, 14u));
  EXPECT_EQ(run.Members(3).at(89), std::make_pair(12u, 25u));
}

TEST(TrussMakerCircleTest, ZigzagRadialLines) {
  const TrussRun run = RunTruss(CircleParam(3, 8, 4, 4, 2, 1));
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.nodes.GetCount(), 20);
  ExpectNodeAt(run, 1, 0, 2, 1, 8);
  ExpectNodeAtPolar(run, 2, 3, 45, 1, 8);
  ExpectNodeAtPolar(run, 3, 4, 90, 1, 8);
  ExpectNodeAtPolar(run, 13, 7.0 / 3, 45, 0, 8);
  ExpectNodeAtPolar(run, 14, 10.0 / 3, 90, 0, 8);
  EXPECT_EQ(run.elems.GetCount(), 68);
  EXPECT_EQ(run.KindCounts(), (std::map<int, int>{{0, 28}, {1, 16}, {2, 24}}));
}

// The circular patterns with an opening start from empty maps; the disc writes into what it gets.
TEST(TrussMakerCircleTest, PatternsWithOpeningStartFromEmptyMaps) {
  for (int p : {1, 3}) {
    TrussRun run;
    run.nodes[500] = TW_NODE_D{};
    run.elems[500] = TW_ELEM_D{};
    std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(2, p));
    ASSERT_TRUE(maker->Make(CircleParam(p, 8, 4, 4, 2), run.nodes, run.elems));
    EXPECT_EQ(run.nodes.PLookup(500), nullptr) << "pattern " << p;
    EXPECT_EQ(run.elems.PLookup(500), nullptr) << "pattern " << p;
  }
}

}  // namespace
