// Rectangular double-layer grids: layout, numbering and the members of the seven patterns.
#include <gtest/gtest.h>

#include "truss/trussfixture.h"

namespace {

TEST(TrussMakerRectTest, SquareOnOffsetSquareFollowsTheSpacings) {
  const TrussRun run = RunTruss(RectParam(1, {1, 2}, {3, 4}, 1));
  ASSERT_TRUE(run.bMade);
  ASSERT_EQ(run.NodeKeys().size(), 13u);
  const double x[] = {0, 1, 3};
  const double y[] = {0, 3, 7};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ExpectNodeAt(run, 1 + i * 3 + j, x[j], y[i], 1, 7);
  ExpectNodeAt(run, 10, 0.5, 1.5, 0, 7);
  ExpectNodeAt(run, 11, 2, 1.5, 0, 7);
  ExpectNodeAt(run, 12, 0.5, 5, 0, 7);
  ExpectNodeAt(run, 13, 2, 5, 0, 7);
  EXPECT_EQ(run.KindCounts(), (std::map<int, int>{{0, 12}, {1, 4}, {2, 16}}));
  // Upper chords along x first, then along y; then the lower chords; then the corners.
  EXPECT_EQ(run.Members(0).at(1), std::make_pair(1u, 2u));
  EXPECT_EQ(run.Members(0).at(7), std::make_pair(1u, 4u));
  EXPECT_EQ(run.Members(1), (std::map<UINT, std::pair<UINT, UINT>>{
                                {13, {10, 11}}, {14, {12, 13}}, {15, {10, 12}}, {16, {11, 13}}}));
  EXPECT_EQ(run.Members(2).at(17), std::make_pair(1u, 10u));
  EXPECT_EQ(run.Members(2).at(20), std::make_pair(5u, 10u));
}

// Counts on a grid of 3 x 3 bays, and that each kind joins the layers it should: upper chords
// at h, lower chords at 0, diagonals and verticals from h down to 0.
TEST(TrussMakerRectTest, EveryPatternHasItsCountsAndLayers) {
  const struct {
    int nPattern;
    int nNodes;
    std::map<int, int> kinds;
  } cases[] = {
      {1, 25, {{0, 24}, {1, 12}, {2, 36}}},
      {2, 24, {{0, 24}, {1, 8}, {2, 32}}},
      {3, 33, {{0, 44}, {1, 12}, {2, 36}}},
      {4, 24, {{0, 24}, {1, 12}, {2, 32}}},
      {5, 34, {{0, 48}, {1, 12}, {2, 36}, {3, 9}}},
      {6, 32, {{0, 24}, {1, 24}, {3, 16}}},
      {7, 50, {{0, 48}, {1, 48}, {2, 36}, {3, 25}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.nPattern);
    const TrussRun run = RunTruss(RectParam(c.nPattern, {1, 2, 1}, {2, 1, 2}, 1.5));
    ASSERT_TRUE(run.bMade);
    EXPECT_EQ(run.nodes.GetCount(), c.nNodes);
    EXPECT_EQ(run.KindCounts(), c.kinds);
    run.elems.ForEach([&](UINT key, const TW_ELEM_D& e) {
      const double zi = run.Node(e.nNodeI).dZ;
      const double zj = run.Node(e.nNodeJ).dZ;
      const double want[4][2] = {{1.5, 1.5}, {0, 0}, {1.5, 0}, {1.5, 0}};
      EXPECT_EQ(zi, want[e.nKind][0]) << "member " << key;
      EXPECT_EQ(zj, want[e.nKind][1]) << "member " << key;
    });
  }
}

// The lower centres of an even column exist in every row: the column is one chain, each pair of
// neighbouring centres joined once.
TEST(TrussMakerRectTest, OpeningsPatternChainsTheEvenColumnsOnce) {
  const TrussRun run = RunTruss(RectParam(2, {1, 1, 1}, {1, 1, 1}));
  ASSERT_TRUE(run.bMade);
  // Lower centres in centre order: (0,0) 17, (0,1) 18, (0,2) 19, (1,0) 20, (1,2) 21, (2,0) 22,
  // (2,1) 23, (2,2) 24.
  ExpectNodeAt(run, 20, 0.5, 1.5, 0, 3);
  ExpectNodeAt(run, 21, 2.5, 1.5, 0, 3);
  EXPECT_EQ(run.Members(1), (std::map<UINT, std::pair<UINT, UINT>>{{25, {17, 18}},
                                                                    {26, {18, 19}},
                                                                    {27, {22, 23}},
                                                                    {28, {23, 24}},
                                                                    {29, {17, 20}},
                                                                    {30, {20, 22}},
                                                                    {31, {19, 21}},
                                                                    {32, {21, 24}}}));
  EXPECT_EQ(run.Members(2).begin()->first, 33u);
}

TEST(TrussMakerRectTest, DiamondRingKeysLowerCentresByTheirPlaceAndLeavesGaps) {
  const TrussRun run = RunTruss(RectParam(4, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}));
  ASSERT_TRUE(run.bMade);
  const UINT first = 36;  // the 36 grid nodes come first
  std::vector<UINT> keys;
  for (UINT k = 1; k <= first + 25; ++k) keys.push_back(k);
  for (const auto& [i, j] : {std::pair{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}})
    std::erase(keys, first + i * 5 + j + 1);
  EXPECT_EQ(run.NodeKeys(), keys);
  ExpectNodeAt(run, first + 1 * 5 + 2 + 1, 2.5, 1.5, 0, 5);
  // The ring, then the diamonds from each centre with i + j odd to the row below it.
  const auto lower = run.Members(1);
  EXPECT_EQ(lower.size(), 16u + 16u);
  EXPECT_EQ(lower.at(61), std::make_pair(first + 1, first + 2));
  EXPECT_EQ(lower.at(77), std::make_pair(first + 5 + 1, first + 2));  // centre (1, 0) to (0, 1)
  EXPECT_EQ(lower.at(78), std::make_pair(first + 5 + 2 + 1, first + 2));  // centre (1, 2) to (0, 1)
  EXPECT_EQ(lower.at(79), std::make_pair(first + 5 + 2 + 1, first + 4));  // then to (0, 3)
  EXPECT_EQ(run.Members(2).size(), 20u * 4);
}

TEST(TrussMakerRectTest, TwoGridsWithVerticals) {
  const TrussRun run = RunTruss(RectParam(6, {2, 2}, {2, 2}));
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.nodes.GetCount(), 18);
  EXPECT_EQ(run.elems.GetCount(), 33);
  EXPECT_EQ(run.Members(3).at(25), std::make_pair(1u, 10u));
  EXPECT_EQ(run.Members(3).at(33), std::make_pair(9u, 18u));
}

}  // namespace
