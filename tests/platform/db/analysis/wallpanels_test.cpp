// Wall panels: story-high 201 panels between cuts, panels under sills, wall-beam elements over
// openings, the bottom edge first in every element.
#include "platform/db/analysis/wallpanels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kTol = 1.0;

// The wall of the stories 1F (level 1000, height 3000): (0,0)-(6000,0).
const T_WALLPANEL_WALL kWall = {0, 0, 6000, 0, 1000, 4000};

T_AWOP_INFO Opening(double dist, double width, double sill, double height) {
  T_AWOP_INFO o;
  o.dDist = dist;
  o.dWidth = width;
  o.dSill = sill;
  o.dHeight = height;
  return o;
}

// An element as the stretch it covers: from, to along the wall, bottom and top height.
struct Span {
  double from, to, zBottom, zTop;
  bool operator==(const Span&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << "[" << s.from << ", " << s.to << "] z " << s.zBottom << "-" << s.zTop;
}

// The span of an element, checking its shape: bottom start, bottom end, top end, top start.
Span SpanOf(const T_WALLPANELS& w, const T_WALLPANEL_ELEM& e) {
  const auto& p = w.points;
  EXPECT_DOUBLE_EQ(p[e[0]].pos.z, p[e[1]].pos.z);
  EXPECT_DOUBLE_EQ(p[e[2]].pos.z, p[e[3]].pos.z);
  EXPECT_DOUBLE_EQ(p[e[0]].dDist, p[e[3]].dDist);
  EXPECT_DOUBLE_EQ(p[e[1]].dDist, p[e[2]].dDist);
  EXPECT_LT(p[e[0]].dDist, p[e[1]].dDist);
  EXPECT_LT(p[e[0]].pos.z, p[e[3]].pos.z);
  return {p[e[0]].dDist, p[e[1]].dDist, p[e[0]].pos.z, p[e[3]].pos.z};
}

TEST(WallPanels, DoorWindowAndCuts) {
  struct Case {
    std::string what;
    std::vector<T_AWOP_INFO> openings;
    std::vector<double> cuts;
    std::vector<Span> panels;
    std::vector<std::vector<Span>> beams;
  };
  const std::vector<Case> cases = {
      {"plain wall", {}, {}, {{0, 6000, 1000, 4000}}, {}},
      {"door: two panels and a wall-beam over it",
       {Opening(1800, 1200, 0, 2100)},
       {},
       {{0, 1800, 1000, 4000}, {3000, 6000, 1000, 4000}},
       {{{1800, 3000, 3100, 4000}}}},
      {"window: a panel under the sill, no wall-beam when the head is at the top",
       {Opening(1800, 1200, 900, 2100)},
       {},
       {{0, 1800, 1000, 4000}, {1800, 3000, 1000, 1900}, {3000, 6000, 1000, 4000}},
       {}},
      {"lower window: panel under it and wall-beam over it",
       {Opening(1800, 1200, 900, 1500)},
       {},
       {{0, 1800, 1000, 4000}, {1800, 3000, 1000, 1900}, {3000, 6000, 1000, 4000}},
       {{{1800, 3000, 3400, 4000}}}},
      {"cut by a beam node beside the door and one over it",
       {Opening(1800, 1200, 0, 2100)},
       {4500, 2400, 6000.4},
       {{0, 1800, 1000, 4000}, {3000, 4500, 1000, 4000}, {4500, 6000, 1000, 4000}},
       {{{1800, 2400, 3100, 4000}, {2400, 3000, 3100, 4000}}}},
      {"opening up to the top: no wall-beam", {Opening(1000, 1000, 500, 2500)}, {},
       {{0, 1000, 1000, 4000}, {1000, 2000, 1000, 1500}, {2000, 6000, 1000, 4000}}, {}},
      {"opening over the wall's end is clipped", {Opening(5000, 2000, 0, 2000)}, {},
       {{0, 5000, 1000, 4000}}, {{{5000, 6000, 3000, 4000}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T_WALLPANELS w;
    ASSERT_TRUE(CWallPanels::Build(kWall, c.openings, c.cuts, kTol, w));
    std::vector<Span> panels;
    for (const auto& e : w.panels) panels.push_back(SpanOf(w, e));
    EXPECT_EQ(panels, c.panels);
    ASSERT_EQ(w.beams.size(), c.beams.size());
    for (size_t i = 0; i < w.beams.size(); ++i) {
      std::vector<Span> beam;
      for (const auto& e : w.beams[i].elems) beam.push_back(SpanOf(w, e));
      EXPECT_EQ(beam, c.beams[i]);
      EXPECT_EQ(w.beams[i].nOpening, 0u);
    }
  }
}

TEST(WallPanels, CornersAndNewPointsOfADoor) {
  T_WALLPANELS w;
  ASSERT_TRUE(CWallPanels::Build(kWall, {Opening(1800, 1200, 0, 2100)}, {}, kTol, w));
  // Corners: bottom start, bottom end, top start, top end.
  const T_POINT3D expected[] = {{0, 0, 1000}, {6000, 0, 1000}, {0, 0, 4000}, {6000, 0, 4000}};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(w.points[w.corners[i]].pos, expected[i]) << "corner " << i + 1;
  // Only the head has new points (the sill is the base): two of them, shared by nothing else.
  std::vector<T_POINT3D> heads;
  for (const auto& p : w.points) {
    EXPECT_NE(p.nRow, T_WALLPANEL_POINT::ROW_SILL);
    if (p.nRow == T_WALLPANEL_POINT::ROW_HEAD) heads.push_back(p.pos);
  }
  EXPECT_EQ(heads, (std::vector<T_POINT3D>{{1800, 0, 3100}, {3000, 0, 3100}}));
  // Every point is a corner of some element or a corner of the wall: no node floats.
  std::vector<bool> used(w.points.size(), false);
  for (size_t c : w.corners) used[c] = true;
  for (const auto& e : w.panels)
    for (size_t i : e) used[i] = true;
  for (const auto& b : w.beams)
    for (const auto& e : b.elems)
      for (size_t i : e) used[i] = true;
  for (size_t i = 0; i < used.size(); ++i) EXPECT_TRUE(used[i]) << "point " << i;
}

TEST(WallPanels, SlopedPlanDirectionGivesPositionsAlongTheWall) {
  const T_WALLPANEL_WALL wall = {1000, 1000, 4000, 5000, 0, 3000};  // 5000 long
  T_WALLPANELS w;
  ASSERT_TRUE(CWallPanels::Build(wall, {}, {2500}, kTol, w));
  ASSERT_EQ(w.panels.size(), 2u);
  const T_POINT3D mid = w.points[w.panels[0][1]].pos;
  EXPECT_NEAR(mid.x, 2500, 1e-9);
  EXPECT_NEAR(mid.y, 3000, 1e-9);
  EXPECT_EQ(mid.z, 0.0);
}

TEST(WallPanels, RefusesAWallWithoutLengthOrHeight) {
  const T_WALLPANEL_WALL cases[] = {{0, 0, 0.5, 0, 1000, 4000}, {0, 0, 6000, 0, 4000, 4000}, {0, 0, 6000, 0, 4000, 1000}};
  for (const auto& wall : cases) {
    T_WALLPANELS w;
    EXPECT_FALSE(CWallPanels::Build(wall, {}, {}, kTol, w));
    EXPECT_TRUE(w.points.empty());
    EXPECT_TRUE(w.panels.empty());
  }
}

}  // namespace
