// The node map of the analysis-model generation: the search along a segment and the look-up of
// a point answer exactly what a scan of every node answers, on segments and points that lie
// along cell sides, through cell corners, at the tolerance's edge, and over many random cases;
// and the model nodes' positions the generation reads are the node table's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/analysis/analysisbuild.h"
#include "platform/db/analysis/analysisnodemap.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"

namespace {

using Hits = std::vector<std::pair<double, UINT>>;

struct Node {
  UINT key;
  T_POINT3D pos;
};

double Dist(const T_POINT3D& a, const T_POINT3D& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Every node within the tolerance of the segment and farther than it from both ends, by a scan.
Hits ScanSegment(const std::vector<Node>& nodes, const T_POINT3D& a, const T_POINT3D& b, double tol) {
  Hits hits;
  const T_POINT3D d{b.x - a.x, b.y - a.y, b.z - a.z};
  const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len <= 2.0 * tol) return hits;
  for (const Node& n : nodes) {
    const T_POINT3D& q = n.pos;
    const double s = ((q.x - a.x) * d.x + (q.y - a.y) * d.y + (q.z - a.z) * d.z) / (len * len);
    if (s * len <= tol || (1.0 - s) * len <= tol) continue;
    if (Dist({a.x + s * d.x, a.y + s * d.y, a.z + s * d.z}, q) > tol) continue;
    hits.emplace_back(s, n.key);
  }
  std::sort(hits.begin(), hits.end());
  return hits;
}

// The nearest node within the tolerance in plan and height (the lower key of equals), by a scan.
UINT ScanPoint(const std::vector<Node>& nodes, const T_POINT3D& p, double tol) {
  UINT best = 0;
  double dBest = 0.0;
  for (const Node& n : nodes) {
    if (std::hypot(n.pos.x - p.x, n.pos.y - p.y) > tol || std::fabs(n.pos.z - p.z) > tol) continue;
    const double d = Dist(n.pos, p);
    if (!best || d < dBest || (d == dBest && n.key < best)) {
      best = n.key;
      dBest = d;
    }
  }
  return best;
}

std::vector<UINT> Keys(const Hits& hits) {
  std::vector<UINT> k;
  for (const auto& h : hits) k.push_back(h.second);
  return k;
}

// Cells of 1000, tolerance 1: a lattice of nodes 500 apart from -1000 to 3000 on every axis
// (so on cell sides, edges and corners), and nodes at the tolerance's edge of the segments below.
// The same nodes also go into a map whose box of cells covers only a part of them.
class NodeMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map.Reset(1000.0, kTol);
    boxed.Reset(1000.0, kTol, {0, 0, 0}, {1500, 1500, 1500});
    UINT k = 0;
    for (int i = -2; i <= 6; ++i)
      for (int j = -2; j <= 6; ++j)
        for (int l = -2; l <= 6; ++l) Put(++k, {500.0 * i, 500.0 * j, 500.0 * l});
    const T_POINT3D edge[] = {
        {250, 1000 + kTol, 1000},              // exactly the tolerance off the cell edge x along y 1000, z 1000
        {750, 1000, 1000 - kTol},              //
        {1250, 1000 + kTol + 1e-9, 1000},      // just beyond it
        {1750, 1000 - 0.7, 1000 + 0.7},        // inside it, across the cell corner's neighbours
        {1000 + kTol, 1000, 1250},             // the tolerance off the vertical line x 1000, y 1000
        {1000, 1000 - kTol - 1e-9, 1750},      // just beyond it
        {kTol, 0, 0},                          // the tolerance from an end of the x axis segment
        {2000 - kTol - 1e-9, 0, 0},            // just more than the tolerance from its other end
        {1000.4, 1000.4, 1000.4},              // beside the cell corner on the diagonal
        {2000.0 - 0.6, 2000.0 + 0.6, 2000.0},  // beside the next one
    };
    for (const T_POINT3D& p : edge) Put(++k, p);
  }
  void Put(UINT k, const T_POINT3D& p) {
    nodes.push_back({k, p});
    map.Add(k, p);
    boxed.Add(k, p);
  }
  Hits Walk(const T_POINT3D& a, const T_POINT3D& b) {
    Hits h, hBoxed;
    map.FindOnSegment(a, b, h);
    boxed.FindOnSegment(a, b, hBoxed);
    EXPECT_EQ(h, hBoxed);
    return h;
  }

  static constexpr double kTol = 1.0;
  CAnalysisNodeMap map, boxed;
  std::vector<Node> nodes;
};

TEST_F(NodeMapTest, SegmentWalkFindsWhatAScanFindsOnAwkwardSegments) {
  struct Case {
    const char* what;
    T_POINT3D a, b;
    size_t nExpected;  // hits the scan gives, so that no row is empty by mistake
  };
  const Case cases[] = {
      {"along a cell edge", {0, 1000, 1000}, {3000, 1000, 1000}, 9},
      {"along it backwards", {3000, 1000, 1000}, {0, 1000, 1000}, 9},
      {"along a cell side, off the edges", {-1000, 250, 1000}, {3000, 250, 1000}, 0},
      {"through cell corners", {0, 0, 0}, {3000, 3000, 3000}, 7},
      {"through them backwards", {3000, 3000, 3000}, {0, 0, 0}, 7},
      {"vertical on a cell edge", {1000, 1000, -1000}, {1000, 1000, 3000}, 9},
      {"vertical down", {1000, 1000, 3000}, {1000, 1000, -1000}, 9},
      {"x axis, nodes at the tolerance from its ends", {0, 0, 0}, {2000, 0, 0}, 4},
      {"zero length", {500, 500, 500}, {500, 500, 500}, 0},
      {"within twice the tolerance", {500, 500, 500}, {501.5, 500, 500}, 0},
      {"just over twice the tolerance", {498.995, 500, 500}, {501.005, 500, 500}, 1},
      {"in a plan diagonal", {-1000, -1000, 500}, {3000, 3000, 500}, 7},
      {"slightly off an axis", {-1000, 1000.5, 1000}, {3000, 999.5, 1000}, 10},
      {"short, inside one cell", {100, 1000, 1000}, {400, 1000, 1000}, 1},
      {"from outside the nodes into them", {-5000, 2000, 2000}, {1500, 2000, 2000}, 5},
  };
  for (const Case& c : cases) {
    const Hits expected = ScanSegment(nodes, c.a, c.b, kTol);
    EXPECT_EQ(expected.size(), c.nExpected) << c.what;
    EXPECT_EQ(Walk(c.a, c.b), expected) << c.what;
  }
  // The tolerance's edge itself, named: the node exactly the tolerance off is on the segment,
  // the one a hair farther is not, and so for the ends.
  const std::vector<UINT> edge = Keys(Walk({0, 1000, 1000}, {3000, 1000, 1000}));
  EXPECT_NE(std::find(edge.begin(), edge.end(), 730u), edge.end());
  EXPECT_NE(std::find(edge.begin(), edge.end(), 731u), edge.end());
  EXPECT_EQ(std::find(edge.begin(), edge.end(), 732u), edge.end());
  const std::vector<UINT> axis = Keys(Walk({0, 0, 0}, {2000, 0, 0}));
  EXPECT_EQ(std::find(axis.begin(), axis.end(), 736u), axis.end());
  EXPECT_NE(std::find(axis.begin(), axis.end(), 737u), axis.end());
}

TEST_F(NodeMapTest, PointLookUpFindsWhatAScanFindsAtCellSides) {
  const T_POINT3D points[] = {
      {1000, 1000, 1000},           {1000 + kTol, 1000, 1000}, {1000 - 0.9, 1000 + 0.3, 999.5},
      {250, 1000.5, 1000},          {1000.4, 1000.4, 1000.4},  {0.5, -0.5, 0},
      {-1000 - kTol, -1000, -1000}, {1750, 1000, 1000},        {10, 10, 10},
  };
  for (const T_POINT3D& p : points) {
    EXPECT_EQ(map.Find(p), ScanPoint(nodes, p, kTol)) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(boxed.Find(p), ScanPoint(nodes, p, kTol)) << p.x << " " << p.y << " " << p.z;
  }
  EXPECT_EQ(map.Find({1000.2, 1000.2, 1000.2}), 738u);  // nearer the node beside the corner than the corner
  EXPECT_EQ(map.Find({10, 10, 10}), 0u);
}

// Random segments through nodes placed on them and a little off, with small and large
// tolerances against the cells and coordinates far from the origin, against the scan.
TEST(NodeMapRandomTest, SegmentWalkAndLookUpMatchAScan) {
  std::uint64_t state = 12345;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
  };
  struct Setup {
    double cell, tol, origin, span;
  };
  const Setup setups[] = {{1000.0, 1.0, 0.0, 8000.0}, {0.01, 0.001, -5e5, 0.2}, {3800.0, 1.0, 2e6, 1.2e5}};
  for (const Setup& s : setups)
    for (bool bBox : {false, true}) {
      CAnalysisNodeMap map;
      if (bBox)  // a box over the middle of the nodes only
        map.Reset(s.cell, s.tol, {s.origin + 0.3 * s.span, s.origin + 0.3 * s.span, s.origin + 0.3 * s.span},
                  {s.origin + 0.6 * s.span, s.origin + 0.6 * s.span, s.origin + 0.6 * s.span});
      else
        map.Reset(s.cell, s.tol);
      std::vector<Node> nodes;
      std::vector<std::pair<T_POINT3D, T_POINT3D>> segs;
      UINT k = 0;
      auto point = [&] {
        return T_POINT3D{s.origin + next() * s.span, s.origin + next() * s.span, s.origin + next() * s.span};
      };
      for (int i = 0; i < 60; ++i) {
        T_POINT3D a = point(), b = point();
        if (i % 4 == 1) b.y = a.y, b.z = a.z;  // along x
        if (i % 4 == 2) b.x = a.x, b.y = a.y;  // vertical
        segs.emplace_back(a, b);
        for (int j = 0; j < 6; ++j) {
          const double t = next();
          const double off = (next() * 2.2 - 1.1) * s.tol;  // some within the tolerance, some not
          const T_POINT3D p{a.x + t * (b.x - a.x) + off, a.y + t * (b.y - a.y), a.z + t * (b.z - a.z) - off * 0.5};
          nodes.push_back({++k, p});
          map.Add(k, p);
        }
      }
      size_t nHits = 0;
      for (const auto& [a, b] : segs) {
        Hits h;
        map.FindOnSegment(a, b, h);
        EXPECT_EQ(h, ScanSegment(nodes, a, b, s.tol)) << s.cell;
        nHits += h.size();
        EXPECT_EQ(map.Find(a), ScanPoint(nodes, a, s.tol));
      }
      EXPECT_GT(nHits, segs.size());
      for (const Node& n : nodes) {
        const T_POINT3D near{n.pos.x + 0.4 * s.tol, n.pos.y - 0.4 * s.tol, n.pos.z};
        EXPECT_EQ(map.Find(near), ScanPoint(nodes, near, s.tol));
      }
    }
}

TEST(NodeMapKeysTest, KeysFarApartKeepTheirPositions) {
  CAnalysisNodeMap map;
  map.Reset(1000.0, 1.0);
  const std::pair<UINT, T_POINT3D> added[] = {
      {4000000000u, {1, 2, 3}}, {7, {10, 0, 0}}, {3000000, {20, 0, 0}}, {1, {30, 0, 0}}, {200000, {40, 0, 0}}};
  for (const auto& [k, p] : added) map.Add(k, p);
  map.Add(7, {99, 99, 99});  // a key already there keeps its first position
  EXPECT_EQ(map.GetCount(), 5u);
  for (const auto& [k, p] : added) {
    ASSERT_NE(map.GetPos(k), nullptr) << k;
    EXPECT_EQ(map.GetPos(k)->x, p.x) << k;
    EXPECT_EQ(map.Find(p), k);
  }
  EXPECT_EQ(map.GetPos(2), nullptr);
  EXPECT_EQ(map.GetPos(3999999999u), nullptr);
}

}  // namespace

// The generation reads every model node's position once; it must be the node table's own.
TEST(AnalysisBuildPontTest, NodePositionsAreTheNodeTablesOwn) {
  for (UINT nFarKey : {0u, 4000000000u}) {  // keys close together, then one far away
    DB_CDataBase db;
    db.InitNewModel();
    CDBCommandGuard step(&db, "nodes");
    CClassStor* stor = db.GetClassStor();
    for (double h : {3000.0, 4250.5}) {
      T_STOR_D s;
      s.dHeight = h;
      stor->PrivateAdd(stor->GetNewKey(), s);
    }
    std::vector<UINT> stories;
    stor->GetKeyList(stories);
    stories.push_back(999999);  // no such story
    UINT k = 0;
    std::vector<UINT> keys;
    for (UINT s : stories)
      for (int ref : {0, 1})
        for (double off : {0.0, 125.25, -40.0}) {
          T_PONT_D p;
          p.x = 100.0 * k;
          p.y = -7.5 * k;
          p.dOffset = off;
          p.nOffsetRef = ref;
          p.nStorK = s;
          const UINT key = ++k == 5 && nFarKey ? nFarKey : k;
          db.GetClassPont()->PrivateAdd(key, p);
          keys.push_back(key);
        }
    CAnalysisBuild build(db, 1.0);
    for (UINT key : keys) {
      T_POINT3D pos;
      ASSERT_TRUE(build.GetPontPos(key, pos)) << key;
      const T_POINT3D want = db.GetClassPont()->ConvTo3DPos(*db.GetClassPont()->Find(key));
      EXPECT_EQ(pos.x, want.x) << key;
      EXPECT_EQ(pos.y, want.y) << key;
      EXPECT_EQ(pos.z, want.z) << key;
      const UINT n = build.UsePont(key);
      ASSERT_NE(n, 0u) << key;
      EXPECT_EQ(build.out.nodes.at(n).z, want.z) << key;
      EXPECT_EQ(build.out.nodes.at(n).nStorK, db.GetClassPont()->Find(key)->nStorK) << key;
    }
    T_POINT3D none;
    EXPECT_FALSE(build.GetPontPos(k + 1, none));
    EXPECT_FALSE(build.GetPontPos(0, none));
  }
}
