// Barrel vaults: the arc through its chord ends and crown, the two node orders and the counts of
// the seven patterns.
#include <gtest/gtest.h>

#include <cmath>

#include "truss/trussfixture.h"

namespace {

TEST(TrussMakerColFaceTest, ArchedRibsInProfileOrder) {
  const TrussRun run = RunTruss(ColFaceParam(1));
  ASSERT_TRUE(run.bMade);
  const double R = 17.0 / 3;
  ExpectNodeAt(run, 1, 0, 5, 0, 10);
  ExpectNodeAt(run, 3, 0, 0, 3, 10);
  ExpectNodeAt(run, 5, 0, -5, 0, 10);
  ExpectNodeAt(run, 6, 2, 5, 0, 10);
  ExpectNodeAt(run, 20, 6, -5, 0, 10);
  run.nodes.ForEach([&](UINT key, const TW_NODE_D& n) {
    EXPECT_NEAR(std::hypot(n.dY, n.dZ - (3 - R)), R, 1e-9 * 10) << "node " << key;
  });
  // Profile 0's chain, profile 1's chain, then the V members turning at the crown.
  const auto m = run.Members(0);
  EXPECT_EQ(m.at(5), std::make_pair(6u, 7u));
  EXPECT_EQ(m.at(9), std::make_pair(1u, 6u));
  EXPECT_EQ(m.at(10), std::make_pair(1u, 7u));
  EXPECT_EQ(m.at(13), std::make_pair(3u, 8u));
  EXPECT_EQ(m.at(14), std::make_pair(4u, 8u));
  EXPECT_EQ(m.at(22), std::make_pair(6u, 11u));  // even profile: i = 0 only straight across
  EXPECT_EQ(m.at(25), std::make_pair(8u, 12u));  // and the crown both ways
  EXPECT_EQ(m.at(26), std::make_pair(8u, 13u));
  EXPECT_EQ(m.at(27), std::make_pair(8u, 14u));
}

TEST(TrussMakerColFaceTest, EveryPatternHasItsCounts) {
  const struct {
    int nPattern;
    int nNodes;
    std::map<int, int> kinds;
  } cases[] = {
      {1, 20, {{0, 43}}},
      {2, 32, {{0, 62}}},
      {3, 40, {{0, 95}}},
      {4, 20, {{0, 43}}},
      {5, 32, {{0, 79}}},
      {6, 32, {{0, 31}, {1, 17}, {2, 48}}},
      {7, 43, {{0, 58}, {1, 17}, {2, 48}}},
  };
  for (const auto& c : cases) {
    const TrussRun run = RunTruss(ColFaceParam(c.nPattern));
    ASSERT_TRUE(run.bMade) << "pattern " << c.nPattern;
    EXPECT_EQ(run.nodes.GetCount(), c.nNodes) << "pattern " << c.nPattern;
    EXPECT_EQ(run.KindCounts(), c.kinds) << "pattern " << c.nPattern;
  }
}

TEST(TrussMakerColFaceTest, RowOrderCentresTiesAndLowerLayer) {
  const double R = 17.0 / 3;
  {  // the straight tie of row 0 runs from end point to end point through the quad centres
    const TrussRun run = RunTruss(ColFaceParam(3));
    ASSERT_TRUE(run.bMade);
    ExpectNodeAt(run, 5, 0, R * std::cos(kTrussPi / 2 - std::asin(5 / R) / 2), run.Node(5).dZ, 10);
    const TW_NODE_D e = run.Node(21);
    EXPECT_NEAR(e.dX, 0, 1e-9);
    EXPECT_NEAR(e.dY, (run.Node(1).dY + run.Node(5).dY) / 2, 1e-9);
    const TW_NODE_D c = run.Node(29);
    EXPECT_NEAR(c.dX, 1, 1e-9);
    EXPECT_NEAR(c.dZ, (run.Node(1).dZ + run.Node(6).dZ) / 2, 1e-9);
    const auto m = run.Members(0);
    EXPECT_EQ(m.at(80), std::make_pair(21u, 29u));
    EXPECT_EQ(m.at(83), std::make_pair(31u, 22u));
  }
  {  // the lower layer lies h inside the arc, under the middle of each quad
    const TrussRun run = RunTruss(ColFaceParam(6, 6, 10, 3, 3, 4, 0.5));
    ASSERT_TRUE(run.bMade);
    for (UINT k = 21; k <= 32; ++k) {
      const TW_NODE_D n = run.Node(k);
      EXPECT_NEAR(std::hypot(n.dY, n.dZ - (3 - R)), R - 0.5, 1e-9 * 10) << "node " << k;
    }
    EXPECT_NEAR(run.Node(21).dX, 1, 1e-9);
    EXPECT_EQ(run.Members(2).at(49), std::make_pair(1u, 21u));
  }
}

}  // namespace
