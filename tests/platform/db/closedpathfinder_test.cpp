// Closed bays of a plan graph of line members.
#include "platform/db/closedpathfinder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Nodes of a 3 x 3 grid at 6000 spacing, keys row by row:
//   7 8 9
//   4 5 6
//   1 2 3
// plus a few nodes off the grid.
const std::map<UINT, T_POINT2D> kNodes = {
    {1, {0, 0}},         {2, {6000, 0}},       {3, {12000, 0}},      {4, {0, 6000}},
    {5, {6000, 6000}},   {6, {12000, 6000}},   {7, {0, 12000}},      {8, {6000, 12000}},
    {9, {12000, 12000}}, {10, {15000, 15000}}, {11, {18000, 15000}}, {12, {3000, 3000}},
    {20, {15000, 0}},    {21, {18000, 0}},     {22, {18000, 3000}},  {23, {15000, 3000}},
};

T_PATH_MEMB Memb(UINT key, UINT n1, UINT n2) { return {key, n1, kNodes.at(n1), n2, kNodes.at(n2)}; }

// The beams of the grid; 202 and 205 drawn from their upper ends.
std::vector<T_PATH_MEMB> Grid() {
  return {Memb(101, 1, 2), Memb(102, 2, 3), Memb(103, 4, 5), Memb(104, 5, 6), Memb(105, 7, 8), Memb(106, 8, 9),
          Memb(201, 1, 4), Memb(202, 5, 2), Memb(203, 3, 6), Memb(204, 4, 7), Memb(205, 8, 5), Memb(206, 6, 9)};
}

const std::vector<T_CLOSED_PATH> kGridBays = {
    {{101, 202, 103, 201}, {1, 2, 5, 4}},
    {{102, 203, 104, 202}, {2, 3, 6, 5}},
    {{103, 205, 105, 204}, {4, 5, 8, 7}},
    {{104, 206, 106, 205}, {5, 6, 9, 8}},
};

}  // namespace

TEST(ClosedPathFinder, GridOfBeamsGivesItsFourBaysCounterClockwise) {
  std::vector<T_CLOSED_PATH> paths;
  ASSERT_EQ(4, IClosedPathFinder::Find(Grid(), paths));
  EXPECT_EQ(kGridBays, paths);
}

TEST(ClosedPathFinder, DanglingMembersBridgesAndDegenerateMembersBoundNoBay) {
  std::vector<T_PATH_MEMB> members = Grid();
  members.push_back(Memb(301, 9, 10));   // dangling outwards
  members.push_back(Memb(302, 10, 11));  // and on
  members.push_back(Memb(303, 5, 12));   // a cantilever into the first bay
  members.push_back(Memb(304, 1, 1));    // one node at both ends
  // A small bay joined to the grid by one member.
  members.push_back(Memb(401, 3, 20));
  for (const T_PATH_MEMB& m : {Memb(402, 20, 21), Memb(403, 21, 22), Memb(404, 22, 23), Memb(405, 23, 20)})
    members.push_back(m);

  std::vector<T_CLOSED_PATH> paths;
  ASSERT_EQ(5, IClosedPathFinder::Find(members, paths));
  std::vector<T_CLOSED_PATH> expected = kGridBays;
  expected.push_back({{402, 403, 404, 405}, {20, 21, 22, 23}});
  EXPECT_EQ(expected, paths);
}

TEST(ClosedPathFinder, DiagonalSplitsABayAndTwinMembersMakeNone) {
  std::vector<T_PATH_MEMB> members = {Memb(1, 1, 2), Memb(2, 2, 5), Memb(3, 5, 4),
                                      Memb(4, 4, 1), Memb(5, 1, 5), Memb(6, 2, 1)};  // 6 doubles 1
  std::vector<T_CLOSED_PATH> paths;
  ASSERT_EQ(2, IClosedPathFinder::Find(members, paths));
  // Member 1 or its twin 6 bounds the lower triangle; the sliver between them has no area.
  ASSERT_EQ((std::vector<UINT>{1, 2, 5}), paths[0].nodeKeys);
  EXPECT_EQ(2u, paths[0].membKeys[1]);
  EXPECT_EQ(5u, paths[0].membKeys[2]);
  EXPECT_EQ((T_CLOSED_PATH{{5, 3, 4}, {1, 5, 4}}), paths[1]);
}

TEST(ClosedPathFinder, OpenChainsGiveNoPathAndClearTheOutput) {
  std::vector<T_CLOSED_PATH> paths = {{{1}, {1}}};
  EXPECT_EQ(0, IClosedPathFinder::Find({Memb(1, 1, 2), Memb(2, 2, 5), Memb(3, 5, 4)}, paths));
  EXPECT_TRUE(paths.empty());
  EXPECT_EQ(0, IClosedPathFinder::Find({}, paths));
}
