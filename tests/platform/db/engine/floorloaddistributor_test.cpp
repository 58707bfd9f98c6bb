// Floor loads carried to supporting edges: in metres and kN, tolerance 1 mm. The square is the
// 6 x 6 m bay with its four edges counter-clockwise from the one along y = 0.
#include "platform/db/engine/floorloaddistributor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Puts area loads on slabs outlined by plan rings and checks the line loads that
// CFloorLoadDistributor gives to the supporting edges. Slab and Source build the input, Loads runs
// the distribution, and Totals, Integral and At reduce the profiles to numbers that can be worked
// out by hand. Positions in a profile are distances from the start of its edge, so the direction
// of the ring matters.
constexpr double kTol = 1e-3;
using V = Eigen::Vector2d;

// Counter-clockwise from (x0, y0): edge 0 lies along y0, 1 along x1, 2 along y1 and 3 along x0.
TPlanRing Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A slab on the given ring with every edge of the ring supporting, less the edges skipped.
T_FLOOR_SLAB Slab(const TPlanRing& ring, std::vector<size_t> skip = {}) {
  T_FLOOR_SLAB s;
  s.outline = ring;
  // Edge numbers in the results count the edges kept: with ring edge 1 of a square skipped, ring
  // edges 2 and 3 become 1 and 2.
  for (size_t i = 0; i < ring.size(); ++i)
    if (std::find(skip.begin(), skip.end(), i) == skip.end()) s.edges.push_back({ring[i], ring[(i + 1) % ring.size()]});
  return s;
}

T_FLOOR_SOURCE Source(const TPlanRing& ring, std::map<UINT, double> w) { return {ring, std::move(w)}; }

std::vector<T_FLOOR_LINE_LOAD> Loads(const T_FLOOR_SLAB& slab, const std::vector<T_FLOOR_SOURCE>& src) {
  std::vector<T_FLOOR_LINE_LOAD> out;
  EXPECT_TRUE(CFloorLoadDistributor::Distribute(slab, src, kTol, out));
  return out;
}

// Total per edge in case c.
std::map<size_t, double> Totals(const std::vector<T_FLOOR_LINE_LOAD>& loads, UINT c = 1) {
  // An edge without a load record gets no entry, so the size of the map tells how many edges
  // receive.
  std::map<size_t, double> t;
  for (const T_FLOOR_LINE_LOAD& l : loads)
    if (l.nLcK == c) t[l.nEdge] += l.dTotal;
  return t;
}
double Sum(const std::map<size_t, double>& t) {
  double s = 0.0;
  for (const auto& [e, v] : t) s += v;
  return s;
}
// The integral of a profile and its value at distance s.
double Integral(const T_FLOOR_LINE_LOAD& l) {
  // The trapezoid rule is exact here, as a profile is linear between its points.
  double a = 0.0;
  for (size_t i = 0; i + 1 < l.profile.size(); ++i)
    a += (l.profile[i + 1].first - l.profile[i].first) * (l.profile[i].second + l.profile[i + 1].second) / 2.0;
  return a;
}
double At(const T_FLOOR_LINE_LOAD& l, double s) {
  for (size_t i = 0; i + 1 < l.profile.size(); ++i) {
    const auto [s0, w0] = l.profile[i];
    const auto [s1, w1] = l.profile[i + 1];
    if (s >= s0 - 1e-12 && s <= s1 + 1e-12) return w0 + (w1 - w0) * (s - s0) / (s1 - s0);
  }
  // Outside the profile there is no value; NAN makes a comparison fail instead of passing as zero.
  return NAN;
}

}  // namespace

TEST(FloorLoadDistributor, TwoWaySquareGivesEachEdgeAQuarterAsATrianglePeakingAtMidspan) {
  const TPlanRing sq = Rect(0, 0, 6, 6);
  const auto loads = Loads(Slab(sq), {Source(sq, {{1, 5.0}, {2, 2.0}})});
  // Four edges in each of two cases.
  ASSERT_EQ(loads.size(), 8u);
  for (const T_FLOOR_LINE_LOAD& l : loads) {
    // 6 x 6 x 5 / 4 = 45 kN, and with 2 kN/m² it is 18 kN.
    const double quarter = l.nLcK == 1 ? 45.0 : 18.0;
    EXPECT_NEAR(l.dTotal, quarter, quarter * 1e-9) << l.nEdge << " case " << l.nLcK;
    EXPECT_NEAR(Integral(l), l.dTotal, quarter * 1e-9);
    const double peak = At(l, 3.0);
    // The triangle's tip is the centre, 3 m from the edge: 3 x 5 = 15 kN/m, and 6 x 15 / 2 gives
    // the 45 kN again.
    EXPECT_NEAR(peak, 3.0 * (l.nLcK == 1 ? 5.0 : 2.0), 0.02 * peak);
    EXPECT_LT(std::fabs(At(l, 0.0)), 0.05 * peak);
    EXPECT_LT(std::fabs(At(l, 6.0)), 0.05 * peak);
    EXPECT_NEAR(At(l, 1.5), peak / 2.0, 0.02 * peak);
  }
}

TEST(FloorLoadDistributor, RectangleTwoWayAndOneWayAcrossItsSpan) {
  const TPlanRing r = Rect(0, 0, 6, 3);
  const auto two = Totals(Loads(Slab(r), {Source(r, {{1, 5.0}})}));
  ASSERT_EQ(two.size(), 4u);
  // Lines at 45 degrees from the corners leave each long edge a trapezoid of (6 + 3) / 2 x 1.5 =
  // 6.75 m², so 33.75 kN, and each short edge a triangle of 2.25 m², so 11.25 kN.
  for (size_t e : {0u, 2u}) EXPECT_NEAR(two.at(e), 33.75, 0.3375);
  for (size_t e : {1u, 3u}) EXPECT_NEAR(two.at(e), 11.25, 0.1125);
  EXPECT_NEAR(Sum(two), 90.0, 90.0 * 1e-12);

  T_FLOOR_SLAB one = Slab(r);
  one.bTwoWay = false;
  // At 90 degrees the slab spans the 3 m along y; each long edge takes 1.5 m of it, 1.5 x 5 = 7.5
  // kN/m.
  one.dDirDeg = 90.0;
  const auto loads = Loads(one, {Source(r, {{1, 5.0}})});
  ASSERT_EQ(loads.size(), 2u);
  for (const T_FLOOR_LINE_LOAD& l : loads) {
    EXPECT_TRUE(l.nEdge == 0 || l.nEdge == 2);
    EXPECT_NEAR(l.dTotal, 45.0, 45.0 * 1e-9);
    for (const auto& [s, w] : l.profile) EXPECT_NEAR(w, 7.5, 7.5 * 1e-6) << s;
  }
}

TEST(FloorLoadDistributor, LoadsCarriedEqualLoadsApplied) {
  const TPlanRing sq = Rect(0, 0, 6, 6);
  const TPlanRing ell = {{0, 0}, {6, 0}, {6, 2}, {2.5, 2}, {2.5, 5}, {0, 5}};
  T_FLOOR_SLAB opened = Slab(sq);
  opened.openings.push_back(Rect(2.5, 2.5, 3.5, 3.5));
  struct Row {
    const char* name;
    T_FLOOR_SLAB slab;
    std::vector<T_FLOOR_SOURCE> sources;
    double total;
    std::vector<size_t> edges;  // the edges that receive
  } rows[] = {
      {"opening", opened, {Source(sq, {{1, 5.0}})}, 175.0, {0, 1, 2, 3}},
      {"L-shaped", Slab(ell), {Source(ell, {{1, 5.0}})}, 5.0 * (6 * 2 + 2.5 * 3), {0, 1, 2, 3, 4, 5}},
      {"finish over the left half", Slab(sq), {Source(Rect(-1, -1, 3, 7), {{1, 1.5}})}, 27.0, {0, 2, 3}},
      {"three edges", Slab(sq, {1}), {Source(sq, {{1, 5.0}})}, 180.0, {0, 1, 2}},
      {"sources add", Slab(sq), {Source(sq, {{1, 3.6}}), Source(sq, {{1, 1.4}})}, 180.0, {0, 1, 2, 3}},
  };
  // The opening takes 1 m² off 36, leaving 175 kN. The finish reaches past the slab and counts
  // only on the 3 x 6 m over it, 27 kN, none of it nearest to the edge at x = 6.
  for (const Row& row : rows) {
    const auto loads = Loads(row.slab, row.sources);
    const auto t = Totals(loads);
    EXPECT_NEAR(Sum(t), row.total, row.total * 1e-9) << row.name;
    std::vector<size_t> got;
    for (const auto& [e, v] : t) got.push_back(e);
    EXPECT_EQ(got, row.edges) << row.name;
    for (const T_FLOOR_LINE_LOAD& l : loads) EXPECT_NEAR(Integral(l), l.dTotal, row.total * 1e-9) << row.name;
  }
}

TEST(FloorLoadDistributor, FinishOverHalfLoadsOnlyTheNearestPartsOfTheEdges) {
  const TPlanRing sq = Rect(0, 0, 6, 6);
  const auto loads = Loads(Slab(sq), {Source(Rect(0, 0, 3, 6), {{1, 1.5}})});
  for (const T_FLOOR_LINE_LOAD& l : loads) {
    // Edge 0 runs from x = 0 to 6, edge 2 from x = 6 to 0: the right half of each gets nothing.
    if (l.nEdge == 0) {
      EXPECT_EQ(At(l, 4.5), 0.0);
    } else if (l.nEdge == 2) {
      EXPECT_EQ(At(l, 1.5), 0.0);
    }
    // Never against the load beyond the rounding of a triangle's ends.
    for (const auto& [s, w] : l.profile) EXPECT_GE(w, -0.05 * 4.5) << l.nEdge << " at " << s;
  }
}

TEST(FloorLoadDistributor, ALoadedSlabWithNoReceivingEdgeFailsAndAnUnloadedOneCarriesNothing) {
  const TPlanRing sq = Rect(0, 0, 6, 6);
  T_FLOOR_SLAB none = Slab(sq, {0, 1, 2, 3});
  T_FLOOR_SLAB across = Slab(sq, {0, 2});  // one-way along x, edges only along y... which receive
  across.bTwoWay = false;
  across.dDirDeg = 90.0;  // ...none at 45° or more to y
  for (const T_FLOOR_SLAB& s : {none, across}) {
    // The one record put in beforehand must survive both calls: a failure adds nothing, and the
    // output is not cleared.
    std::vector<T_FLOOR_LINE_LOAD> out(1);
    EXPECT_FALSE(CFloorLoadDistributor::Distribute(s, {Source(sq, {{1, 5.0}})}, kTol, out));
    EXPECT_EQ(out.size(), 1u);
    // This load lies wholly beside the slab, so nothing is left to carry and the lack of a
    // receiving edge is no failure.
    EXPECT_TRUE(CFloorLoadDistributor::Distribute(s, {Source(Rect(7, 7, 8, 8), {{1, 5.0}})}, kTol, out));
    EXPECT_EQ(out.size(), 1u);
  }
}
