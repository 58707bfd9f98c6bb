// Convex hull of plan points: corners counter-clockwise, collinear and repeated points dropped.
#include "platform/db/algoconvexhull.h"

#include <gtest/gtest.h>

TEST(AlgoConvexhull, CornersComeFirstCounterClockwiseWithoutCollinearOrRepeatedPoints) {
  // Height plays no part: in the square case {10, 10, 3} repeats {10, 10, 0}, so only the first of
  // them is a corner and the other goes to the rest.
  struct Case {
    const char* name;
    std::vector<T_POINT3D> points;
    std::vector<T_POINT3D> expected;  // corners, then the other points in their given order
    int corners;
  } cases[] = {
      {"square with an inner point, mid-edge points and a repeat",
       {{10, 10, 0}, {5, 5, 0}, {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 3}, {0, 5, 0}},
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}, {5, 0, 0}, {10, 10, 3}, {0, 5, 0}},
       4},
      {"clockwise input",
       {{0, 0, 0}, {0, 4, 0}, {3, 4, 0}, {3, 0, 0}},
       {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 4, 0}},
       4},
      {"least x ties go to least y", {{2, 2, 0}, {0, 3, 0}, {0, 1, 0}}, {{0, 1, 0}, {2, 2, 0}, {0, 3, 0}}, 3},
      {"all on one line",
       {{2, 2, 0}, {0, 0, 0}, {1, 1, 0}, {3, 3, 0}},
       {{0, 0, 0}, {3, 3, 0}, {2, 2, 0}, {1, 1, 0}},
       2},
      {"one point repeated", {{1, 1, 0}, {1, 1, 5}}, {{1, 1, 0}, {1, 1, 5}}, 1},
      {"none", {}, {}, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Find reorders the list in place, so the comparison after it looks at the rearranged input.
    EXPECT_EQ(c.corners, CAlgoConvexhull::Find(c.points));
    EXPECT_EQ(c.expected, c.points);
  }
}

TEST(AlgoConvexhull, KeysFollowTheirPositionsAndNearlyStraightCornersGoWithinTheTolerance) {
  std::vector<UINT> keys = {11, 12, 13, 14, 15};
  // The second point lies 0.4 below the line from the first to the third. It is a corner by
  // default, but a tolerance of 1.0 drops it, and key 12 moves to the end together with its
  // position.
  std::vector<T_POINT3D> pos = {{0, 0, 0}, {3000, -0.4, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}};
  std::vector<UINT> k = keys;
  std::vector<T_POINT3D> p = pos;
  EXPECT_EQ(5, CAlgoConvexhull::Find(k, p));
  EXPECT_EQ((std::vector<UINT>{11, 12, 13, 14, 15}), k);

  k = keys;
  p = pos;
  EXPECT_EQ(4, CAlgoConvexhull::Find(k, p, 1.0));
  EXPECT_EQ((std::vector<UINT>{11, 13, 14, 15, 12}), k);
  EXPECT_EQ(pos[1], p[4]);

  // One key against five positions: lists of unequal length give 0 corners.
  std::vector<UINT> shortKeys = {1};
  EXPECT_EQ(0, CAlgoConvexhull::Find(shortKeys, p));
}
