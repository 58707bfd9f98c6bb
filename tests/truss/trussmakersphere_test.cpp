// Single-layer domes: the sphere through the base circle and the crown, rings and members.
#include <gtest/gtest.h>

#include <cmath>

#include "truss/trussfixture.h"

namespace {

// Every node lies on the sphere of radius R through the base circle and the crown, none below
// the base.
void ExpectOnSphere(const TrussRun& run, double R, double f) {
  run.nodes.ForEach([&](UINT key, const TW_NODE_D& n) {
    EXPECT_NEAR(std::hypot(n.dX, n.dY, n.dZ - (f - R)), R, 1e-9 * R) << "node " << key;
    EXPECT_GE(n.dZ, -1e-9 * R) << "node " << key;
  });
}

TEST(TrussMakerSphereTest, TriangulatedDomeFromTheCrown) {
  const TrussRun run = RunTruss(SphereParam(1, 8, 0, 2, 4, 2));
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.nodes.GetCount(), 13);
  ExpectOnSphere(run, 5, 2);
  ExpectNodeAt(run, 1, 0, 0, 2, 8);
  for (UINT k = 2; k <= 5; ++k) ExpectNodeAtPolar(run, k, std::sqrt(5.0), (k - 2) * 90.0, 2 * std::sqrt(5.0) - 3, 8);
  for (UINT k = 6; k <= 13; ++k) ExpectNodeAtPolar(run, k, 4, (k - 6) * 45.0, 0, 8);
  EXPECT_EQ(run.KindCounts(), (std::map<int, int>{{0, 28}}));
  EXPECT_EQ(run.Members(0).at(13), std::make_pair(1u, 2u));  // the first spoke
}

TEST(TrussMakerSphereTest, RibbedDomeWithOpening) {
  const TrussRun run = RunTruss(SphereParam(2, 20, 6, 4, 4, 3));
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.nodes.GetCount(), 16);
  ExpectOnSphere(run, 14.5, 4);
  for (UINT k = 1; k <= 4; ++k) EXPECT_NEAR(std::hypot(run.Node(k).dX, run.Node(k).dY), 3, 1e-9 * 20);
  for (UINT k = 13; k <= 16; ++k) ExpectNodeAtPolar(run, k, 10, (k - 13) * 90.0, 0, 20);
  EXPECT_EQ(run.elems.GetCount(), 28);
  EXPECT_EQ(run.Members(0).at(4), std::make_pair(4u, 1u));
  EXPECT_EQ(run.Members(0).at(17), std::make_pair(1u, 5u));
}

// Without an opening ring 0 is the crown: one node, first, with its meridians right after the
// ring members.
TEST(TrussMakerSphereTest, NoOpeningPutsTheCrownFirst) {
  const TrussRun run = RunTruss(SphereParam(2, 20, 0, 4, 4, 3));
  ASSERT_TRUE(run.bMade);
  EXPECT_EQ(run.nodes.GetCount(), 1 + 3 * 4);
  ExpectNodeAt(run, 1, 0, 0, 4, 20);
  ExpectOnSphere(run, 14.5, 4);
  const auto members = run.Members(0);
  EXPECT_EQ(members.size(), 12u + 12u);
  for (UINT s = 0; s < 4; ++s) EXPECT_EQ(members.at(13 + s), std::make_pair(1u, 2 + s));
  EXPECT_EQ(members.at(17), std::make_pair(2u, 6u));
}

TEST(TrussMakerSphereTest, TriangulatedAndBracedDomes) {
  {  // even rings turned half a step; from the crown the fan starts at node 1 of ring 1
    const TrussRun run = RunTruss(SphereParam(3, 20, 0, 4, 4, 2));
    ASSERT_TRUE(run.bMade);
    ExpectOnSphere(run, 14.5, 4);
    ExpectNodeAtPolar(run, 6, 10, 45, 0, 20);
    const auto members = run.Members(0);
    EXPECT_EQ(members.size(), 8u + 4u + 8u);
    EXPECT_EQ(members.at(9), std::make_pair(1u, 3u));
    EXPECT_EQ(members.at(12), std::make_pair(1u, 2u));
    EXPECT_EQ(members.at(13), std::make_pair(2u, 9u));  // odd ring 1 to ring 2, s - 1 first
    EXPECT_EQ(members.at(14), std::make_pair(2u, 6u));
  }
  {  // with an opening: ring 0 is turned, its nodes join s and s + 1 of ring 1
    const TrussRun run = RunTruss(SphereParam(3, 20, 6, 4, 4, 2));
    ASSERT_TRUE(run.bMade);
    ExpectNodeAtPolar(run, 1, 3, 45, run.Node(1).dZ, 20);
    EXPECT_EQ(run.Members(0).at(13), std::make_pair(1u, 5u));
    EXPECT_EQ(run.Members(0).at(14), std::make_pair(1u, 6u));
  }
  {  // braces from every other node, the alternation starting again on each ring
    const TrussRun run = RunTruss(SphereParam(4, 20, 0, 4, 4, 3));
    ASSERT_TRUE(run.bMade);
    const auto members = run.Members(0);
    EXPECT_EQ(members.size(), 24u + 2 * 2 * 2);  // two rings, two braced nodes each
    EXPECT_EQ(members.at(25), std::make_pair(2u, 9u));
    EXPECT_EQ(members.at(26), std::make_pair(2u, 7u));
    EXPECT_EQ(members.at(29), std::make_pair(7u, 10u));
    EXPECT_EQ(members.at(30), std::make_pair(7u, 12u));
  }
}

}  // namespace
