// Plan polygons: containment with and without the boundary, regions with holes, and the
// properties of closed outlines.
#include "platform/db/geomfunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// An L: a 10 x 4 foot with a 4 x 6 leg on its left.
const std::vector<T_POINT2D> kL = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};

// Joins corner i to corner (i + 1) % size, so the last line runs back to the first corner: the six
// corners of kL give six lines, the sixth from (0, 10) to (0, 0). The caller lists the closing
// corner once. Heights are 0, and the lines follow the direction in which the corners are given.
std::vector<T_LINE_G> Outline(const std::vector<T_POINT2D>& corners) {
  std::vector<T_LINE_G> lines;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const T_POINT2D& a = corners[i];
    const T_POINT2D& b = corners[(i + 1) % corners.size()];
    T_LINE_G line;
    line.SetLine({a.x, a.y, 0}, {b.x, b.y, 0});
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST(GeomFunc, PointInPolygonCountsTheBoundaryOnlyWhenAsked) {
  struct Case {
    const char* name;
    T_POINT2D pt;
    int boundary;
    double tol;
    BOOL expected;
  } cases[] = {
      {"inside the foot", {8, 2}, 0, 1e-4, TRUE},
      {"inside the leg", {2, 8}, 0, 1e-4, TRUE},
      {"in the notch", {7, 7}, 1, 1e-4, FALSE},
      {"outside, level with a corner", {-1, 4}, 0, 1e-4, FALSE},
      {"on an edge, boundary counts", {7, 4}, 1, 1e-4, TRUE},
      {"on an edge, boundary does not count", {7, 4}, 0, 1e-4, FALSE},
      {"on the reflex corner", {4, 4}, 1, 0.0, TRUE},
      {"just outside, within the tolerance", {10.00005, 2}, 1, 1e-4, TRUE},
      {"just inside, within the tolerance", {9.99995, 2}, 0, 1e-4, FALSE},
      {"just outside, beyond the tolerance", {10.001, 2}, 1, 1e-4, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, CGeomFunc::IsPointInPolygon2(c.pt, kL, c.boundary, c.tol));
  }
  // The same in 3-D points, heights ignored, corners given clockwise.
  std::vector<T_POINT3D> cw;
  // Walking kL backwards gives the clockwise order. The corners lie at height 3000 while the first
  // point tested lies at 0, so a height that entered the test would show.
  for (auto it = kL.rbegin(); it != kL.rend(); ++it) cw.push_back({it->x, it->y, 3000});
  EXPECT_TRUE(CGeomFunc::IsPointInPolygon2(T_POINT3D{2, 8, 0}, cw, 0, 1e-4));
  EXPECT_FALSE(CGeomFunc::IsPointInPolygon2(T_POINT3D{7, 7, 3000}, cw, 0, 1e-4));
  // Two corners hold nothing.
  EXPECT_FALSE(CGeomFunc::IsPointInPolygon2(T_POINT2D{1, 0}, std::vector<T_POINT2D>{{0, 0}, {2, 0}}, 1, 1e-4));
}

// Two overloads share the name: one takes a rectangle and a margin, the other an outline, its
// holes and the boundary flag.
TEST(GeomFunc, PointInRegionTestsTheWidenedRectangleOrTheOutlineWithoutItsHoles) {
  const T_REGION2D box{0, 0, 10, 5};
  // The corner itself is inside, so the rectangle's limits are inclusive. A margin of 1 moves the
  // right side from 10 to 11, which takes in 10.5, and the left side from 0 to -1, which still
  // leaves -2 out.
  EXPECT_TRUE(CGeomFunc::IsPointInRegion({10, 5}, box));
  EXPECT_FALSE(CGeomFunc::IsPointInRegion({10.5, 2}, box));
  EXPECT_TRUE(CGeomFunc::IsPointInRegion({10.5, 2}, box, 1.0));
  EXPECT_FALSE(CGeomFunc::IsPointInRegion({-2, 2}, box, 1.0));

  const std::vector<T_POINT2D> outline = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The first hole runs clockwise and the second counter-clockwise, so the direction of a hole
  // must not matter.
  const std::vector<std::vector<T_POINT2D>> holes = {{{4, 4}, {4, 6}, {6, 6}, {6, 4}},
                                                     {{7, 7}, {9, 7}, {9, 9}, {7, 9}}};
  // A hole's edge belongs to the solid part when the boundary counts: (4, 5) is on the side x = 4
  // of the first hole and is accepted with flag 1 and refused with flag 0. A point properly inside
  // a hole is refused even with flag 1.
  struct Case {
    const char* name;
    T_POINT2D pt;
    int boundary;
    BOOL expected;
  } cases[] = {
      {"in the solid part", {2, 2}, 0, TRUE},
      {"in a hole", {5, 5}, 1, FALSE},
      {"in the second hole", {8, 8}, 1, FALSE},
      {"on a hole's edge, boundary counts", {4, 5}, 1, TRUE},
      {"on a hole's edge, boundary does not count", {4, 5}, 0, FALSE},
      {"on the outline", {0, 5}, 1, TRUE},
      {"outside", {11, 5}, 1, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, CGeomFunc::IsPointInRegion(c.pt, outline, holes, c.boundary, 1e-4));
  }
}

TEST(GeomFunc, SectionOfARectangleFromLinesInAnyOrderAndDirection) {
  // 300 wide, 600 deep, lower corner at (1000, 2000).
  std::vector<T_LINE_G> lines = Outline({{1000, 2000}, {1300, 2000}, {1300, 2600}, {1000, 2600}});
  // With bottom and top exchanged the list no longer runs round the outline, and the right side is
  // then turned to run downwards. The section has to be chained by matching end points, not by
  // list position.
  std::swap(lines[0], lines[2]);
  lines[1].SetLine(lines[1].p2, lines[1].p1);
  T_LINE_G dot;
  dot.SetLine({1300, 2600, 0}, {1300, 2600, 0});  // a zero-length line is dropped
  lines.push_back(dot);

  T_GEOM_SECT_D s;
  // The expected values below are the plain geometric ones of 300 x 600, so 25000 and 10000 must
  // not scale them.
  ASSERT_TRUE(CGeomFunc::MakeandCalculateSection(lines, s, 25000, 10000, 0.001));
  EXPECT_NEAR(180000.0, s.dArea, 1e-6);
  // The centroid is in global coordinates: 1000 + 300 / 2 and 2000 + 600 / 2.
  EXPECT_NEAR(1150.0, s.dCx, 1e-9);
  EXPECT_NEAR(2300.0, s.dCy, 1e-9);
  // The second moments are about the centroid, not the origin; dIxx takes the cube of the depth in
  // y, here 5.4e9, and dIyy that of the width in x, 1.35e9.
  EXPECT_NEAR(300.0 * std::pow(600.0, 3) / 12, s.dIxx, 1e-3);
  EXPECT_NEAR(600.0 * std::pow(300.0, 3) / 12, s.dIyy, 1e-3);
  EXPECT_NEAR(0.0, s.dIxy, 1e-3);
  EXPECT_EQ((T_REGION2D{1000, 2000, 1300, 2600}), s.region);
}

TEST(GeomFunc, SectionOfAnLShapeMatchesItsTwoRectangles) {
  // The foot: 10 x 4 centred at (5, 2); the leg: 4 x 6 centred at (2, 7).
  const double a1 = 40, x1 = 5, y1 = 2, a2 = 24, x2 = 2, y2 = 7;
  // Gives an area of 64 and a centroid at (3.875, 3.875): (200 + 48) / 64 in x and (80 + 168) / 64
  // in y.
  const double a = a1 + a2, cx = (a1 * x1 + a2 * x2) / a, cy = (a1 * y1 + a2 * y2) / a;
  // Parallel axis theorem: each rectangle's own b h^3 / 12 plus its area times the squared
  // distance to the common centroid. ixx and iyy both come to 500.333, because this L is its own
  // mirror image about y = x; the 300 x 600 rectangle is what tells the two apart.
  const double ixx = 10.0 * 64 / 12 + a1 * (y1 - cy) * (y1 - cy) + 4.0 * 216 / 12 + a2 * (y2 - cy) * (y2 - cy);
  const double iyy = 4.0 * 1000 / 12 + a1 * (x1 - cx) * (x1 - cx) + 6.0 * 64 / 12 + a2 * (x2 - cx) * (x2 - cx);
  // A rectangle with sides along the axes has no product moment of its own, so the shifts alone
  // remain: -84.375 - 140.625 = -225.
  const double ixy = a1 * (x1 - cx) * (y1 - cy) + a2 * (x2 - cx) * (y2 - cy);

  // A signed area sum changes its sign with the direction, +64 one way and -64 the other. The
  // results must be the same both ways, with a positive area.
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    std::vector<T_POINT2D> corners = kL;
    if (clockwise) std::reverse(corners.begin(), corners.end());
    T_GEOM_SECT_D s;
    ASSERT_TRUE(CGeomFunc::MakeandCalculateSection(Outline(corners), s, 0, 0, 0.001));
    EXPECT_NEAR(a, s.dArea, 1e-9);
    EXPECT_NEAR(cx, s.dCx, 1e-9);
    EXPECT_NEAR(cy, s.dCy, 1e-9);
    EXPECT_NEAR(ixx, s.dIxx, 1e-9);
    EXPECT_NEAR(iyy, s.dIyy, 1e-9);
    EXPECT_NEAR(ixy, s.dIxy, 1e-9);
  }
}

TEST(GeomFunc, SectionTakesArcsAsChordsOfAtMostTenDegrees) {
  // A circle of radius 500 from two half arcs: a regular 36-gon.
  T_LINE_G upper, lower;
  // SetArcByCenter runs counter-clockwise, so the first arc passes over the top and the second
  // returns underneath. Each sweeps 180 degrees and becomes 18 chords of 10 degrees.
  ASSERT_TRUE(upper.SetArcByCenter({500, 0, 0}, {0, 0, 0}, {-500, 0, 0}));
  ASSERT_TRUE(lower.SetArcByCenter({-500, 0, 0}, {0, 0, 0}, {500, 0, 0}));
  T_GEOM_SECT_D s;
  ASSERT_TRUE(CGeomFunc::MakeandCalculateSection({upper, lower}, s, 0, 0, 0.001));
  const double r2 = 500.0 * 500.0;
  // 36 triangles of r^2 sin(10 degrees) / 2 each, about 781417, against about 785398 for the true
  // circle; the tolerance therefore tells chords from an exact arc.
  EXPECT_NEAR(18.0 * r2 * std::sin(10.0 * std::numbers::pi / 180), s.dArea, 1e-6);
  EXPECT_NEAR(0.0, s.dCx, 1e-9);
  EXPECT_NEAR(0.0, s.dCy, 1e-9);
  // A regular n-gon of circumradius r: I = n r^4 sin(2 pi / n) (2 + cos(2 pi / n)) / 24 about any centroidal axis.
  const double t = 10.0 * std::numbers::pi / 180;
  const double i = 36.0 * r2 * r2 * std::sin(t) * (2.0 + std::cos(t)) / 24.0;
  // The value is about 4.86e10, so a tolerance of 1 is still a very tight relative one.
  EXPECT_NEAR(i, s.dIxx, 1.0);
  EXPECT_NEAR(i, s.dIyy, 1.0);
  EXPECT_NEAR(0.0, s.dIxy, 1.0);
}

TEST(GeomFunc, SectionRefusesOutlinesThatDoNotCloseOnce) {
  T_GEOM_SECT_D s;
  std::vector<T_LINE_G> open = Outline(kL);
  // Without the line from (0, 10) to (0, 0) two ends have no partner.
  open.pop_back();
  EXPECT_FALSE(CGeomFunc::MakeandCalculateSection(open, s, 0, 0, 0.001));

  std::vector<T_LINE_G> gap = Outline(kL);
  // The first line now ends at x = 9.99 while the next starts at 10. The gap of 0.01 is ten times
  // the tolerance 0.001 but within 0.1, so the same lines fail and then pass.
  gap[0].p2.x -= 0.01;
  EXPECT_FALSE(CGeomFunc::MakeandCalculateSection(gap, s, 0, 0, 0.001));
  EXPECT_TRUE(CGeomFunc::MakeandCalculateSection(gap, s, 0, 0, 0.1));

  // Both triangles close by themselves, but a chain started in one comes back after three of the
  // six lines. Lines left over make the outline invalid.
  std::vector<T_LINE_G> two = Outline({{0, 0}, {1, 0}, {1, 1}});
  for (const T_LINE_G& l : Outline({{5, 5}, {6, 5}, {6, 6}})) two.push_back(l);
  EXPECT_FALSE(CGeomFunc::MakeandCalculateSection(two, s, 0, 0, 0.001));

  // These lines do close, out to x = 10 and back, but enclose no area, so there is no centroid to
  // divide out.
  EXPECT_FALSE(CGeomFunc::MakeandCalculateSection(Outline({{0, 0}, {5, 0}, {10, 0}}), s, 0, 0, 0.001));
  EXPECT_FALSE(CGeomFunc::MakeandCalculateSection({}, s, 0, 0, 0.001));
}
