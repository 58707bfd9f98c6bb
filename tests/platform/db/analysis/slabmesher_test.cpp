// Plate elements of slabs, stairs and mats: one quad where it can be, else triangles over the
// outline's nodes, openings left out, never more than four nodes to an element.
#include "platform/db/analysis/slabmesher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Meshes plan outlines with CSlabMesher::Mesh and judges the result by its properties, so where
// there is a choice of triangles the tests do not fix which ones come out. Outline and Rect build
// the input, and the other helpers read the T_SLABMESH, whose elements are lists of indices into
// its nodes. Area, uncovered points and used nodes are checked together: the area shows that the
// right amount is covered, the points show that the openings are what is missing, and the used
// nodes show that none floats.
constexpr double kTol = 1.0;

// Keys count up from nFirstKey in listing order, so four corners get 11 to 14. None is 0, the key
// expected of nodes that the mesher adds.
std::vector<T_SLABMESH_NODE> Outline(std::initializer_list<std::pair<double, double>> xy, double z = 1000.0,
                                     UINT nFirstKey = 11) {
  std::vector<T_SLABMESH_NODE> out;
  for (const auto& [x, y] : xy) out.push_back({nFirstKey++, {x, y, z}});
  return out;
}

// Corners run counter-clockwise when x0 < x1 and y0 < y1. The height is 0 although the slabs lie
// higher, so the expected heights of new nodes can only come from the outline.
std::vector<T_POINT3D> Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0, 0.0}, {x1, y0, 0.0}, {x1, y1, 0.0}, {x0, y1, 0.0}};
}

// An overlap of elements raises this sum and a gap lowers it.
double TotalArea(const T_SLABMESH& m) {
  double a = 0.0;
  for (size_t i = 0; i < m.elems.size(); ++i) a += CSlabMesher::ElemArea(m, i);
  return a;
}

// Whether the point lies strictly inside an element (in plan).
bool InsideSomeElement(const T_SLABMESH& m, double x, double y) {
  for (const auto& e : m.elems) {
    bool in = true;
    // The point must lie left of every edge, which works for convex elements running
    // counter-clockwise. For the edge (0,0)-(6000,0) and the point (3000,3000) the product is 6000
    // * 3000 = 18e6, so it is inside. A point on an edge gives 0 and counts as outside.
    for (size_t i = 0; i < e.size() && in; ++i) {
      const T_POINT3D& a = m.nodes[e[i]].pos;
      const T_POINT3D& b = m.nodes[e[(i + 1) % e.size()]].pos;
      in = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) > 0.0;
    }
    if (in) return true;
  }
  return false;
}

// Every element has three or four nodes, runs counter-clockwise with area.
void ExpectSoundElements(const T_SLABMESH& m) {
  for (size_t i = 0; i < m.elems.size(); ++i) {
    EXPECT_GE(m.elems[i].size(), 3u);
    EXPECT_LE(m.elems[i].size(), 4u);
    // The bound of 1.0 also rejects slivers whose nodes lie almost in a row.
    EXPECT_GT(CSlabMesher::ElemArea(m, i), 1.0) << "element " << i;
  }
}

std::set<size_t> UsedNodes(const T_SLABMESH& m) {
  std::set<size_t> used;
  for (const auto& e : m.elems) used.insert(e.begin(), e.end());
  return used;
}

TEST(SlabMesher, FourConvexNodesWithoutOpeningAreOneQuadCounterClockwise) {
  for (bool bClockwise : {false, true}) {
    SCOPED_TRACE(bClockwise ? "outline clockwise" : "outline counter-clockwise");
    auto outline = Outline({{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
    if (bClockwise) std::reverse(outline.begin(), outline.end());
    T_SLABMESH m;
    ASSERT_TRUE(CSlabMesher::Mesh(outline, {}, kTol, m));
    // The nodes keep the order they were passed in, even clockwise, so the direction has to be
    // settled in the element's indices.
    EXPECT_EQ(m.nodes, outline);
    ASSERT_EQ(m.elems.size(), 1u);
    EXPECT_EQ(m.elems[0].size(), 4u);
    EXPECT_DOUBLE_EQ(CSlabMesher::ElemArea(m, 0), 36e6);
  }
}

TEST(SlabMesher, OtherOutlinesAreTrianglesOverAllTheirNodes) {
  struct Case {
    std::string what;
    std::vector<T_SLABMESH_NODE> outline;
    double dArea;
  };
  // The second outline turns inward at (2000,2000), which leaves 12e6 of area. The L is the 36e6
  // square less a 3000 x 3000 corner, 27e6.
  const std::vector<Case> cases = {
      {"beam node on an edge", Outline({{0, 0}, {6000, 0}, {6000, 3000}, {6000, 6000}, {0, 6000}}), 36e6},
      {"four nodes, not convex", Outline({{0, 0}, {6000, 0}, {2000, 2000}, {0, 6000}}), 12e6},
      {"L shape with crossing nodes",
       Outline({{0, 0}, {3000, 0}, {6000, 0}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}, {0, 3000}}), 27e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T_SLABMESH m;
    ASSERT_TRUE(CSlabMesher::Mesh(c.outline, {}, kTol, m));
    EXPECT_EQ(m.nodes, c.outline);
    for (const auto& e : m.elems) EXPECT_EQ(e.size(), 3u);
    ExpectSoundElements(m);
    EXPECT_EQ(UsedNodes(m).size(), c.outline.size());
    EXPECT_NEAR(TotalArea(m), c.dArea, 1.0);
  }
}

TEST(SlabMesher, OpeningsAreLeftOut) {
  struct Case {
    std::string what;
    std::vector<std::vector<T_POINT3D>> openings;
    double dArea;
    size_t nNewNodes;
    std::vector<std::pair<double, double>> outside;  // points no element may contain
  };
  // Only the part of an opening within the slab counts: the one over the edge removes 500 x 1000 =
  // 0.5e6, and its four new nodes are two corners inside and two points on the edge x = 6000.
  const std::vector<Case> cases = {
      {"1000 x 1000 at the centre", {Rect(2500, 2500, 3500, 3500)}, 35e6, 4, {{3000, 3000}, {2501, 3499}}},
      {"two openings", {Rect(1000, 1000, 2000, 2000), Rect(4000, 3000, 5000, 5000)}, 33e6, 8,
       {{1500, 1500}, {4500, 4000}}},
      {"opening over the edge", {Rect(5500, 2000, 6500, 3000)}, 35.5e6, 4, {{5800, 2500}}},
      {"opening outside the slab", {Rect(7000, 0, 8000, 1000)}, 36e6, 0, {}},
  };
  const auto outline = Outline({{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T_SLABMESH m;
    ASSERT_TRUE(CSlabMesher::Mesh(outline, c.openings, kTol, m));
    ExpectSoundElements(m);
    EXPECT_NEAR(TotalArea(m), c.dArea, 1.0);
    for (const auto& [x, y] : c.outside) EXPECT_FALSE(InsideSomeElement(m, x, y)) << x << "," << y;
    // The outline's nodes stay first and keep their keys; the new nodes have none.
    ASSERT_EQ(m.nodes.size(), outline.size() + c.nNewNodes);
    EXPECT_TRUE(std::equal(outline.begin(), outline.end(), m.nodes.begin()));
    for (size_t i = outline.size(); i < m.nodes.size(); ++i) {
      EXPECT_EQ(m.nodes[i].nKey, 0u);
      EXPECT_DOUBLE_EQ(m.nodes[i].pos.z, 1000.0);
    }
    EXPECT_EQ(UsedNodes(m).size(), m.nodes.size());
  }
}

// A node on the outline stays a node of the mesh when an opening is cut.
TEST(SlabMesher, OutlineNodesOnEdgesSurviveTheCut) {
  const auto outline = Outline({{0, 0}, {6000, 0}, {6000, 3000}, {6000, 6000}, {3000, 6000}, {0, 6000}});
  T_SLABMESH m;
  ASSERT_TRUE(CSlabMesher::Mesh(outline, {Rect(2500, 2500, 3500, 3500)}, kTol, m));
  const std::set<size_t> used = UsedNodes(m);
  // Outline nodes come first in the mesh, so their index in the outline is also their index in the
  // elements.
  for (size_t i = 0; i < outline.size(); ++i) EXPECT_TRUE(used.count(i)) << "outline node " << i;
  EXPECT_NEAR(TotalArea(m), 35e6, 1.0);
}

// A stair keeps its slope: the corners of an opening in it lie on its plane.
TEST(SlabMesher, NewNodesOfASlopedOutlineLieOnItsPlane) {
  // The height rises 2000 over 4000 in x, so z = 1000 + x / 2: the opening's corners at x 1000 and
  // 2000 belong at 1500 and 2000.
  std::vector<T_SLABMESH_NODE> outline = {
      {1, {0, 0, 1000}}, {2, {4000, 0, 3000}}, {3, {4000, 2000, 3000}}, {4, {0, 2000, 1000}}};
  T_SLABMESH m;
  ASSERT_TRUE(CSlabMesher::Mesh(outline, {Rect(1000, 500, 2000, 1500)}, kTol, m));
  ASSERT_EQ(m.nodes.size(), 8u);
  for (size_t i = 4; i < m.nodes.size(); ++i)
    EXPECT_NEAR(m.nodes[i].pos.z, 1000.0 + m.nodes[i].pos.x / 2.0, 1e-6) << "node " << i;
  // Areas are measured in plan, not along the slope: 4000 x 2000 less 1000 x 1000 is 7e6.
  EXPECT_NEAR(TotalArea(m), 7e6, 1.0);
}

TEST(SlabMesher, RefusesAnOutlineWithoutArea) {
  struct Case {
    const char* what;
    std::vector<T_SLABMESH_NODE> outline;
    double dTol;
  };
  const Case cases[] = {
      {"two nodes", Outline({{0, 0}, {6000, 0}}), kTol},
      {"nodes in a row", Outline({{0, 0}, {3000, 0}, {6000, 0}}), kTol},
      {"no tolerance", Outline({{0, 0}, {6000, 0}, {6000, 6000}}), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T_SLABMESH m;
    // A leftover element shows that a refusal empties the result instead of leaving it untouched.
    m.elems.push_back({0, 1, 2});
    EXPECT_FALSE(CSlabMesher::Mesh(c.outline, {}, c.dTol, m));
    EXPECT_TRUE(m.elems.empty());
    EXPECT_TRUE(m.nodes.empty());
  }
}

}  // namespace
