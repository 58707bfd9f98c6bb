// Ear clipping of plan polygons with holes: every point used, no triangle of zero area, no
// triangle outside the polygon or in a hole, and the areas add up.
#include "platform/db/analysis/earclip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Ring = std::vector<size_t>;

// Even-odd test: counts the ring edges that a ray from (x, y) towards larger x crosses; an odd
// count means inside. In the 6000 square, (3000, 2000) crosses only the edge at x = 6000, so the
// flag flips once.
bool InRing(const std::vector<T_POINT3D>& pts, const Ring& ring, double x, double y) {
  bool in = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const T_POINT3D &a = pts[ring[i]], &b = pts[ring[j]];
    // The first comparison passes only edges with one end above y and the other not. That skips
    // horizontal edges, so the division never meets a zero, and counts a corner shared by two
    // edges correctly.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Checks a triangulation of outer less holes: n + 2h - 2 triangles (n points, h holes), each
// counter-clockwise with area, its centroid inside outer and outside every hole, every point
// used, the areas adding up.
void ExpectTriangulates(const std::vector<T_POINT3D>& pts, const Ring& outer, const std::vector<Ring>& holes) {
  std::vector<CEarClip::Triangle> tris;
  // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
  ASSERT_TRUE(CEarClip::Triangulate(pts, outer, holes, tris));
  size_t n = outer.size();
  // SignedArea2 gives twice the area, with a sign that depends on the ring's direction, hence abs
  // and the division by 2.
  double area = std::abs(CEarClip::SignedArea2(pts, outer)) / 2.0;
  for (const Ring& h : holes) {
    n += h.size();
    area -= std::abs(CEarClip::SignedArea2(pts, h)) / 2.0;
  }
  // A square with one square hole has 8 points, so 8 + 2 - 2 = 8 triangles.
  EXPECT_EQ(tris.size(), n + 2 * holes.size() - 2);
  std::set<size_t> used;
  double sum = 0.0;
  for (const auto& t : tris) {
    const double a = CEarClip::TriangleArea(pts, t);
    EXPECT_GT(a, 1e-6) << t[0] << " " << t[1] << " " << t[2];
    sum += a;
    used.insert(t.begin(), t.end());
    // The centroid lies strictly within its triangle, so for a correct triangle it does not fall
    // on a ring's edge, where InRing could answer either way.
    const double cx = (pts[t[0]].x + pts[t[1]].x + pts[t[2]].x) / 3.0;
    const double cy = (pts[t[0]].y + pts[t[1]].y + pts[t[2]].y) / 3.0;
    EXPECT_TRUE(InRing(pts, outer, cx, cy)) << cx << "," << cy;
    for (const Ring& h : holes) EXPECT_FALSE(InRing(pts, h, cx, cy)) << cx << "," << cy;
  }
  // Centroids alone would not reveal overlaps or gaps; the sum does. The tolerance is relative:
  // for the plain 6000 square, 36e6, it is 36.
  EXPECT_NEAR(sum, area, 1e-6 * area);
  std::set<size_t> all(outer.begin(), outer.end());
  for (const Ring& h : holes) all.insert(h.begin(), h.end());
  // Equality works both ways: no ring point is left out and no triangle uses an index from outside
  // the rings.
  EXPECT_EQ(used, all);
}

std::vector<T_POINT3D> Pts(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<T_POINT3D> p;
  for (const auto& [x, y] : xy) p.push_back({x, y, 0.0});
  return p;
}

// Indices of a ring whose points lie together in the shared list: Seq(6, 4) is 6, 7, 8, 9.
Ring Seq(size_t from, size_t count) {
  Ring r;
  for (size_t i = 0; i < count; ++i) r.push_back(from + i);
  return r;
}

TEST(EarClip, SimplePolygonsInEitherDirection) {
  struct Case {
    std::string what;
    std::vector<T_POINT3D> pts;
  };
  // Nodes in the middle of a straight edge still have to be used, though a triangle of three such
  // nodes would have no area. The square with one extra node has 5 points and so needs 3
  // triangles.
  const std::vector<Case> cases = {
      {"square", Pts({{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}})},
      {"node on an edge", Pts({{0, 0}, {6000, 0}, {6000, 3000}, {6000, 6000}, {0, 6000}})},
      {"three nodes in a row on each of two edges",
       Pts({{0, 0}, {2000, 0}, {4000, 0}, {6000, 0}, {6000, 2000}, {6000, 4000}, {6000, 6000}, {0, 6000}})},
      {"L shape", Pts({{0, 0}, {6000, 0}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}})},
      {"comb", Pts({{0, 0}, {9000, 0}, {9000, 5000}, {8000, 5000}, {8000, 1000}, {6000, 1000}, {6000, 5000},
                    {3000, 5000}, {3000, 1000}, {1000, 1000}, {1000, 5000}, {0, 5000}})},
      {"reflex corner beside a node on the edge",
       Pts({{0, 0}, {3000, 0}, {6000, 0}, {6000, 6000}, {3000, 1000}, {0, 6000}})},
  };
  for (const Case& c : cases) {
    for (bool bReversed : {false, true}) {
      SCOPED_TRACE(c.what + (bReversed ? ", clockwise" : ", counter-clockwise"));
      Ring ring = Seq(0, c.pts.size());
      // Only the indices are reversed; the points stay, so both directions describe the same
      // polygon.
      if (bReversed) ring = Ring(ring.rbegin(), ring.rend());
      ExpectTriangulates(c.pts, ring, {});
    }
  }
}

TEST(EarClip, HolesAreLeftOutWhateverTheirDirection) {
  // A 6000 square (0-3), a 1000 hole at its centre (4-7) and one near a corner (8-11).
  const auto pts = Pts({{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000},
                        {2500, 2500}, {3500, 2500}, {3500, 3500}, {2500, 3500},
                        {4500, 4500}, {5500, 4500}, {5500, 5500}, {4500, 5500}});
  const Ring ccw = {4, 5, 6, 7}, cw = {7, 6, 5, 4};
  {
    SCOPED_TRACE("centre hole counter-clockwise");
    ExpectTriangulates(pts, Seq(0, 4), {ccw});
  }
  {
    SCOPED_TRACE("centre hole clockwise");
    ExpectTriangulates(pts, Seq(0, 4), {cw});
  }
  {
    SCOPED_TRACE("two holes, the second in the way of the first's nearest corner");
    ExpectTriangulates(pts, Seq(0, 4), {ccw, Seq(8, 4)});
  }
  {
    SCOPED_TRACE("a slot between a hole and the corner nearest to it");
    // The line from the first hole's corner (1500, 9000) to the outer corner (0, 10000) passes x =
    // 1050 at y = 9300, inside the slot from 200 to 1800. A cut along it would run through the
    // second hole.
    const auto sq = Pts({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000},
                         {1500, 8500}, {2000, 8500}, {2000, 9000}, {1500, 9000},
                         {200, 9300}, {1800, 9300}, {1800, 9400}, {200, 9400}});
    ExpectTriangulates(sq, Seq(0, 4), {Seq(4, 4), Seq(8, 4)});
  }
  {
    SCOPED_TRACE("hole in an L whose nearest corner is hidden behind the reflex corner");
    const auto l = Pts({{0, 0}, {6000, 0}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000},
                        {1000, 4000}, {2000, 4000}, {2000, 5000}, {1000, 5000}});
    ExpectTriangulates(l, Seq(0, 6), {Seq(6, 4)});
  }
}

TEST(EarClip, RefusesWhatIsNoPolygon) {
  // The fifth point lies on the bottom edge, so the ring 0, 4, 1 has three points but no area.
  const auto pts = Pts({{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}, {3000, 0}});
  struct Case {
    const char* what;
    Ring outer;
    std::vector<Ring> holes;
  };
  const Case cases[] = {
      {"two points", {0, 1}, {}},
      {"index outside the list", {0, 1, 9}, {}},
      {"no area", {0, 4, 1}, {}},
      {"hole of two points", {0, 1, 2, 3}, {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with a triangle in the list to show that a refusal empties it instead of leaving an
    // old result.
    std::vector<CEarClip::Triangle> tris = {{0, 1, 2}};
    EXPECT_FALSE(CEarClip::Triangulate(pts, c.outer, c.holes, tris));
    EXPECT_TRUE(tris.empty());
  }
}

}  // namespace
