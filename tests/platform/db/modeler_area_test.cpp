// Area members of the geometry service: rectangles, outlines, polygons, mats, stairs, slab
// openings and slabs in closed bays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dbtesthelpers.h"
#include "modelerfixture.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmbtp.h"
#include "platform/db/modelerarea.h"
#include "platform/db/undoctrl.h"

namespace {

// Wraps SetLine so that a line can be written in place inside the braced outlines below.
T_LINE_G Line(const T_POINT3D& a, const T_POINT3D& b) {
  T_LINE_G l;
  l.SetLine(a, b);
  return l;
}

// Twice the signed plan area of a ring: positive counter-clockwise.
double Area2(const std::vector<T_POINT3D>& pts) {
  // The modulo joins the last point back to the first, so callers pass the ring without repeating
  // its start. A counter-clockwise square with sides of 6000 gives 72,000,000; an empty ring gives
  // 0.
  double a = 0.0;
  for (size_t i = 0; i < pts.size(); ++i)
    a += pts[i].x * pts[(i + 1) % pts.size()].y - pts[(i + 1) % pts.size()].x * pts[i].y;
  return a;
}

class ModelerAreaTest : public ModelerFixture {
 protected:
  std::vector<T_POINT3D> Outline(UINT memb) const {
    std::vector<T_POINT3D> pts;
    db.GetClassMemb()->GetPontDList3D(memb, pts);
    return pts;
  }
  // Dereferences the result of Find directly, so the key must belong to an existing member.
  const T_MEMB_D& Rec(UINT memb) const { return *db.GetClassMemb()->Find(memb); }
  int UndoCount() { return db.GetUndoCtrl()->GetUndoCount(); }
  size_t MbtpCount() const { return Keys(db.GetTable<CClassMbtp>()).size(); }

  // Returns 0 unless exactly one key came back, which callers can test with ASSERT_NE. The check
  // inside is an EXPECT because gtest's ASSERT macros need a function that returns void.
  UINT Rect(double x0, double y0, double x1, double y1, int type = 301) {
    std::vector<UINT> keys;
    EXPECT_TRUE(M().TR_CreateByRect({x0, y0, 1000}, {x1, y1, 1000}, Param(type), 1, &keys));
    return keys.size() == 1 ? keys[0] : 0;
  }

  // Nodes at (i, j) * 6000 on the plane of 1F and beams between neighbours, as one step
  // that leaves no undo entry.
  void BuildGrid(int bays) {
    {
      CDBCommandGuard step(&db, "grid");
      // Numbers the nodes row by row from 1: with two bays, node(0, 0) is 1, node(2, 0) is 3 and
      // node(2, 2) is 9.
      auto node = [&](int i, int j) { return static_cast<UINT>(j * (bays + 1) + i + 1); };
      for (int j = 0; j <= bays; ++j)
        for (int i = 0; i <= bays; ++i)
          db.GetClassPont()->PrivateAdd(node(i, j), {i * 6000.0, j * 6000.0, 0.0, 1, 1, k1F, node(i, j)});
      UINT key = 1;
      for (int j = 0; j <= bays; ++j)
        for (int i = 0; i < bays; ++i) {
          db.GetClassMemb()->PrivateAdd(key, Memb(201, node(i, j), node(i + 1, j), 1, 1, k1F, 0));
          // Swapping the indices turns the beam along x into its mirror along y, so one pair of
          // loops lays both directions. Two bays give 3 * 2 * 2 = 12 beams, with keys 1 to 12.
          db.GetClassMemb()->PrivateAdd(key + 1, Memb(201, node(j, i), node(j, i + 1), 1, 1, k1F, 0));
          key += 2;
        }
    }
    // The inner block has ended the guard by now, so the grid's own step is closed before the
    // history is emptied. Tests can then count undo entries from 0.
    db.GetUndoCtrl()->Clear();
  }
};

TEST_F(ModelerAreaTest, RectangleRunsCounterClockwiseOnTheStoryPlaneWhicheverCornersArePicked) {
  const std::string stepName = CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member");
  struct Case {
    T_POINT3D p1, p2;
    int type;
  };
  // The four rectangles stand side by side along x, and each is picked along a different diagonal
  // direction. Together they cover every way of choosing two opposite corners.
  const Case cases[] = {
      {{0, 0, 1000}, {6000, 4000, 1000}, 301},
      {{6000, 4000, 1000}, {12000, 0, 1000}, 315},  // picked from the upper left
      {{18000, 4000, 1000}, {12000, 0, 1000}, 301},
      {{24000, 0, 1000}, {18000, 4000, 1000}, 301},
  };
  int entries = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1.x);
    const UINT k = Rect(c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.type);
    ASSERT_NE(k, 0u);
    EXPECT_EQ(Rec(k).nMembType, c.type);
    EXPECT_EQ(Rec(k).nStorK, k1F);
    EXPECT_EQ(Rec(k).nSlabLoadType, 1);  // two-way
    const std::vector<T_POINT3D> pts = Outline(k);
    ASSERT_EQ(pts.size(), 4u);
    // The first pick stays corner 0 and the second becomes corner 2, so the direction decides
    // which remaining corner comes between them. From (6000, 4000) to (12000, 0), the
    // counter-clockwise order needs (6000, 0) as corner 1. The picks are at z 1000, but the
    // corners land at 4000 with no offset.
    EXPECT_GT(Area2(pts), 0.0);
    EXPECT_EQ(pts[0], (T_POINT3D{c.p1.x, c.p1.y, 4000}));
    EXPECT_EQ(pts[2], (T_POINT3D{c.p2.x, c.p2.y, 4000}));
    for (UINT n : Rec(k).nodes) EXPECT_EQ(db.GetClassPont()->Find(n)->dOffset, 0.0);
    EXPECT_EQ(UndoCount(), ++entries);
    EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), stepName);
  }
  // Neighbouring rectangles share their common corners.
  EXPECT_EQ(Keys(db.GetClassPont()).size(), 10u);
  // Four separate rectangles would have 16 corners; five x positions with two nodes each make 10.
  // Undoing the last one removes just the two nodes at x 24000, since those at x 18000 also belong
  // to its neighbour.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(Keys(db.GetClassMemb()).size(), 3u);
  EXPECT_EQ(Keys(db.GetClassPont()).size(), 8u);
}

TEST_F(ModelerAreaTest, RectangleWithoutWidthOrOfALineTypeIsRefusedAndChangesNothing) {
  const ModelSnapshot before = Snap(db);
  EXPECT_FALSE(M().TR_CreateByRect({0, 0, 1000}, {0, 5000, 1000}, Param(301), 1));
  EXPECT_FALSE(M().TR_CreateByRect({0, 0, 1000}, {5000, 5000, 1000}, Param(201), 1));
  EXPECT_EQ(Snap(db), before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ModelerAreaTest, OpeningByRectangleMustLieInsideASlabOfTheStory) {
  Rect(0, 0, 6000, 6000);
  // Both baselines are taken after the slab exists, so the accepted opening accounts for the one
  // extra undo entry and the one extra CClassMbtp record checked later.
  const int entries = UndoCount();
  const size_t types = MbtpCount();
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateByRect({1000, 1000, 1000}, {2000, 2500, 1000}, Param(302), 1, &keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(Rec(keys[0]).nMembType, 302);

  struct Case {
    const char* what;
    T_POINT3D p1, p2;
    UINT story;
  };
  // The second case straddles the slab's corner at (6000, 6000), so overlapping is not enough. The
  // third lies within the slab in plan and fails on its story alone.
  const Case refused[] = {
      {"outside every slab", {7000, 7000, 1000}, {9000, 9000, 1000}, k1F},
      {"partly outside", {5000, 5000, 1000}, {7000, 7000, 1000}, k1F},
      {"a slab of another story", {1000, 1000, 4000}, {2000, 2000, 4000}, k2F},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    LinePrinter out;
    const ModelSnapshot before = Snap(db);
    const size_t typesBefore = MbtpCount();
    T_MODELER2_PARAM_MEMB p = Param(302);
    p.nStorK = c.story;
    // A stale key goes in so that the check below proves a refused call empties the caller's list.
    keys = {99};
    EXPECT_FALSE(M().TR_CreateByRect(c.p1, c.p2, p, 1, &keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(Snap(db), before);
    EXPECT_EQ(MbtpCount(), typesBefore);
    EXPECT_EQ(UndoCount(), entries + 1);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], CMsgDll::pfuncLoadStr("IDS_DB_MODELER_OPENING_NO_SLAB"));
  }
  EXPECT_EQ(MbtpCount(), types + 1);
}

TEST_F(ModelerAreaTest, RefusedOpeningInsideAnOpenStepTakesBackOnlyItsOwnPart) {
  RecordingConnector bus(&db);
  {
    // Node 500 belongs to the outer step and is added before the refused call. Rolling back the
    // whole step would lose it, and closing the step early would fail the IsCmdOpen check.
    CDBCommandGuard outer(&db, "outer", 0, CClassMemb::UR_MEMB_CMD);
    ASSERT_TRUE(outer.IsOpen());
    ASSERT_TRUE(db.GetClassPont()->PrivateAdd(500, {100, 100, 0, 1, 0, k1F, 1}));
    LinePrinter out;
    EXPECT_FALSE(M().TR_CreateByRect({7000, 7000, 1000}, {9000, 9000, 1000}, Param(302), 1));
    EXPECT_EQ(out.lines.size(), 1u);
    EXPECT_TRUE(db.IsCmdOpen());
    EXPECT_EQ(Keys(db.GetClassPont()), std::vector<UINT>{500});
  }
  EXPECT_EQ(Keys(db.GetClassPont()), std::vector<UINT>{500});
  EXPECT_TRUE(Keys(db.GetClassMemb()).empty());
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), "outer");
  // Checked after the block, once the outer guard has ended. A single message with a single item
  // shows that listeners hear of node 500 and of nothing the refused opening may have created on
  // the way.
  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].code, 3);
  ASSERT_EQ(bus.heard[0].items.size(), 1u);
  EXPECT_EQ(bus.heard[0].items[0].nClassID, CClassPont::m_nClassID);
  EXPECT_EQ(bus.heard[0].items[0].nKey, 500u);
  EXPECT_EQ(bus.heard[0].items[0].nUndoCode, CClassPont::UR_PONT_ADD);
}

TEST_F(ModelerAreaTest, OutlineArcsBecomeChordsOfAtMostTenDegrees) {
  // A half disc: the diameter, then the arc back over (3000, 3000).
  T_LINE_G arc;
  ASSERT_TRUE(arc.SetArcBy3Points({6000, 0, 1000}, {3000, 3000, 1000}, {0, 0, 1000}));
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateByLines({Line({0, 0, 1000}, {6000, 0, 1000}), arc}, Param(301), 0, 1, &keys));
  ASSERT_EQ(keys.size(), 1u);
  const std::vector<T_POINT3D> pts = Outline(keys[0]);
  // 18 chords have 19 points, but the arc's first point is already the end of the diameter and its
  // last is the start of the ring. That leaves 17 new corners beside the diameter's two.
  ASSERT_EQ(pts.size(), 2u + 17u);  // 180 degrees in 18 chords
  EXPECT_EQ(pts[0], (T_POINT3D{0, 0, 4000}));
  EXPECT_EQ(pts[1], (T_POINT3D{6000, 0, 4000}));
  for (size_t i = 2; i < pts.size(); ++i) {
    EXPECT_NEAR(std::hypot(pts[i].x - 3000, pts[i].y), 3000, 1e-6);
    const T_POINT3D& prev = pts[i - 1];
    // A chord c of a circle with radius r spans 2 * asin(c / 2r), hence the division by 6000 for a
    // radius of 3000. A chord of about 522.9 gives 10 degrees; the small allowance below absorbs
    // rounding.
    const double chordAngle = 2 * std::asin(std::hypot(pts[i].x - prev.x, pts[i].y - prev.y) / 6000) * 180 / std::numbers::pi;
    EXPECT_LE(chordAngle, 10.0 + 1e-9);
  }
  // Corner 1 is at 0 degrees and each later one is 10 degrees further, so corner 10 is at 90
  // degrees, the top of the arc.
  EXPECT_NEAR(pts[10].x, 3000, 1e-6);  // the middle of the arc is a corner
}

TEST_F(ModelerAreaTest, OutlineThatDoesNotCloseIsRefused) {
  const ModelSnapshot before = Snap(db);
  // The first outline lacks its fourth side. The second comes back to its start but jumps by 10 in
  // y between its first two lines, so matching the overall start and end is not sufficient.
  const std::vector<T_LINE_G> open{Line({0, 0, 1000}, {6000, 0, 1000}), Line({6000, 0, 1000}, {6000, 6000, 1000}),
                                   Line({6000, 6000, 1000}, {0, 6000, 1000})};
  EXPECT_FALSE(M().TR_CreateByLines(open, Param(301), 0, 1));
  const std::vector<T_LINE_G> gap{Line({0, 0, 1000}, {6000, 0, 1000}), Line({6000, 10, 1000}, {0, 6000, 1000}),
                                  Line({0, 6000, 1000}, {0, 0, 1000})};
  EXPECT_FALSE(M().TR_CreateByLines(gap, Param(301), 0, 1));
  EXPECT_EQ(Snap(db), before);
}

TEST_F(ModelerAreaTest, StairKeepsAClimbingOutlineWithItsStepsAndLaysAFlatOneOnThePlane) {
  // From the level of 1F up to its top.
  const std::vector<T_LINE_G> climbing{Line({0, 0, 1000}, {3000, 0, 1000}), Line({3000, 0, 1000}, {3000, 5000, 4000}),
                                       Line({3000, 5000, 4000}, {0, 5000, 4000}), Line({0, 5000, 4000}, {0, 0, 1000})};
  for (int type : {306, 316}) {
    SCOPED_TRACE(type);
    T_MODELER2_PARAM_MEMB p = Param(type);
    p.nStairSteps = 12;
    std::vector<UINT> keys;
    ASSERT_TRUE(M().TR_CreateByLines(climbing, p, 0, 1, &keys));
    // Using at() makes an empty key list throw and fail the test, where plain indexing would be
    // undefined behaviour.
    const std::vector<T_POINT3D> pts = Outline(keys.at(0));
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0].z, 1000);
    EXPECT_EQ(pts[2].z, 4000);
    EXPECT_EQ(Rec(keys[0]).nSlabDataI, 12);
    EXPECT_EQ(Rec(keys[0]).nStorK, k1F);
  }

  LinePrinter out;
  const ModelSnapshot before = Snap(db);
  // The same outline without a step count is refused with a message. The flat outline further down
  // uses the same parameters and is accepted, so the count is required just for a climbing stair.
  EXPECT_FALSE(M().TR_CreateByLines(climbing, Param(306), 0, 1));
  EXPECT_EQ(Snap(db), before);
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0], CMsgDll::pfuncLoadStr("IDS_DB_MODELER_STAIR_NO_STEPS"));

  const std::vector<T_LINE_G> flat{Line({10000, 0, 1000}, {13000, 0, 1000}), Line({13000, 0, 1000}, {13000, 5000, 1000}),
                                   Line({13000, 5000, 1000}, {10000, 0, 1000})};
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateByLines(flat, Param(306), 0, 1, &keys));
  for (const T_POINT3D& q : Outline(keys.at(0))) EXPECT_EQ(q.z, 4000);
  EXPECT_EQ(Rec(keys[0]).nSlabDataI, 0);
}

TEST_F(ModelerAreaTest, MatGrowsOutwardsByTheEndDistance) {
  T_MODELER2_PARAM_MEMB p = Param(310);
  p.nStorK = kBase;
  // Drawn clockwise, closed.
  const std::vector<T_LINE_G> square{Line({0, 0, 0}, {0, 6000, 0}), Line({0, 6000, 0}, {6000, 6000, 0}),
                                     Line({6000, 6000, 0}, {6000, 0, 0}), Line({6000, 0, 0}, {0, 0, 0})};
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateByLines(square, p, 500, 1, &keys));
  // The corners keep the clockwise order in which they were drawn, so growing outwards cannot rely
  // on a counter-clockwise ring. The outline is drawn at z 0 and placed at 1000.
  EXPECT_EQ(Outline(keys.at(0)), (std::vector<T_POINT3D>{
                                     {-500, -500, 1000}, {-500, 6500, 1000}, {6500, 6500, 1000}, {6500, -500, 1000}}));

  // The polygon form closes the outline itself and always makes a mat.
  T_MODELER2_PARAM_MEMB slab = Param(301);
  slab.nStorK = kBase;
  const std::vector<T_LINE_G> open{Line({20000, 0, 0}, {26000, 0, 0}), Line({26000, 0, 0}, {26000, 6000, 0}),
                                   Line({26000, 6000, 0}, {20000, 6000, 0})};
  // The parameters ask for 301 and the result must still be 310. The missing side from (20000,
  // 6000) to (20000, 0) is supplied by the call and grown like the others: 20000 - 250 = 19750.
  ASSERT_TRUE(M().TR_CreateMatByPolygon(open, slab, 250, 1, &keys));
  EXPECT_EQ(Rec(keys.at(0)).nMembType, 310);
  EXPECT_EQ(Outline(keys[0]), (std::vector<T_POINT3D>{
                                  {19750, -250, 1000}, {26250, -250, 1000}, {26250, 6250, 1000}, {19750, 6250, 1000}}));

  const ModelSnapshot before = Snap(db);
  EXPECT_FALSE(M().TR_CreateMatByPolygon(open, p, -1, 1));
  EXPECT_EQ(Snap(db), before);
}

TEST(ModelerAreaGeometry, GrowOutlineMovesEveryEdgeOutwardsByTheDistance) {
  // The slanted side x + y = 6000 moves out by 500, which raises x + y by 500 * sqrt(2), about
  // 707.1. Where it meets the lower side at y = -500, x is 6000 + 707.1 + 500 = 7207.1.
  const double d = 500, s = 500 * std::sqrt(2.0);
  struct Case {
    const char* what;
    std::vector<T_POINT3D> in, out;
  };
  // In the last case the two sides meeting at (3000, 0) are parallel, so their moved lines have no
  // single intersection. That corner must go straight out to (3000, -500) and must not be dropped.
  const Case cases[] = {
      {"right triangle, counter-clockwise",
       {{0, 0, 7}, {6000, 0, 7}, {0, 6000, 7}},
       {{-d, -d, 7}, {6000 + s + d, -d, 7}, {-d, 6000 + s + d, 7}}},
      {"the same clockwise", {{0, 0, 7}, {0, 6000, 7}, {6000, 0, 7}}, {{-d, -d, 7}, {-d, 6000 + s + d, 7}, {6000 + s + d, -d, 7}}},
      {"a corner on a straight side", {{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}, {6000, 6000, 0}, {0, 6000, 0}},
       {{-d, -d, 0}, {3000, -d, 0}, {6000 + d, -d, 0}, {6000 + d, 6000 + d, 0}, {-d, 6000 + d, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<T_POINT3D> pts = c.in;
    ASSERT_TRUE(CModelerArea::GrowOutline(pts, d));
    ASSERT_EQ(pts.size(), c.out.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      EXPECT_NEAR(pts[i].x, c.out[i].x, 1e-6);
      EXPECT_NEAR(pts[i].y, c.out[i].y, 1e-6);
      EXPECT_EQ(pts[i].z, c.out[i].z);
    }
  }
  // Three points on one line enclose no area and so have no outward side.
  std::vector<T_POINT3D> line{{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}};
  EXPECT_FALSE(CModelerArea::GrowOutline(line, d));
}

TEST_F(ModelerAreaTest, PolygonCornersKeepTheirOwnHeights) {
  // An inclined slab from the top of 1F up by 1000, and an opening in its plane.
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateByPolygon({{0, 0, 4000}, {6000, 0, 4000}, {6000, 6000, 5000}, {0, 6000, 5000}}, Param(301),
                                     1, &keys));
  const std::vector<T_POINT3D> slab = Outline(keys.at(0));
  EXPECT_EQ(slab[2], (T_POINT3D{6000, 6000, 5000}));
  EXPECT_EQ(Rec(keys[0]).nStorK, k1F);
  // The offset is measured downwards from the story plane: 4000 - 5000 = -1000 for a corner above
  // it.
  EXPECT_EQ(db.GetClassPont()->Find(Rec(keys[0]).nodes[2])->dOffset, -1000);

  // The slab rises by 1000 over 6000 in y, so its plane is z = 4000 + y / 6. That gives 4166.67 at
  // y = 1000 and 4500 at y = 3000, which puts all four corners of the opening in the slab.
  ASSERT_TRUE(M().TR_CreateByPolygon({{1000, 1000, 4000 + 1000.0 / 6}, {2000, 1000, 4000 + 1000.0 / 6},
                                      {2000, 3000, 4500}, {1000, 3000, 4500}},
                                     Param(302), 1, &keys));
  EXPECT_EQ(Outline(keys.at(0))[2], (T_POINT3D{2000, 3000, 4500}));
}

TEST_F(ModelerAreaTest, AutoSlabsFillEveryBayOfABeamGridOnce) {
  BuildGrid(2);
  const ModelSnapshot grid = Snap(db);
  std::vector<UINT> keys;
  // An empty member list means no restriction: the whole grid is searched, and its 2 x 2 bays give
  // four slabs.
  ASSERT_TRUE(M().TR_CreateSlabsAuto({}, Param(301), &keys));
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(UndoCount(), 1);
  for (UINT k : keys) {
    EXPECT_EQ(Rec(k).nMembType, 301);
    EXPECT_EQ(Rec(k).nStorK, k1F);
    EXPECT_EQ(Rec(k).nodes.size(), 4u);
    EXPECT_GT(Area2(Outline(k)), 0.0);
  }
  EXPECT_EQ(grid.pont, Snap(db).pont);  // the bays' own nodes

  // A second call finds every bay filled.
  const ModelSnapshot filled = Snap(db);
  // Having nothing to fill counts as a failure: the call returns false, empties the key list and
  // adds no undo entry.
  EXPECT_FALSE(M().TR_CreateSlabsAuto({}, Param(301), &keys));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(Snap(db), filled);
  EXPECT_EQ(UndoCount(), 1);

  // One undo removes all four slabs, because they were created as a single step.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(Snap(db), grid);
}

TEST_F(ModelerAreaTest, AutoSlabsSkipABayDrawnByRectangleAndTakeOnlyTheGivenMembers) {
  BuildGrid(2);
  // A slab drawn by rectangle over the first bay: its corners are the bay's nodes.
  const UINT drawn = Rect(0, 0, 6000, 6000);
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateSlabsAuto({}, Param(301), &keys));
  EXPECT_EQ(keys.size(), 3u);
  for (UINT k : keys) EXPECT_NE(Rec(k).nodes, Rec(drawn).nodes);

  // Given members: the four beams round the bay (6000..12000, 6000..12000) only.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(2));
  std::vector<UINT> around;
  for (UINT k : Keys(db.GetClassMemb())) {
    std::vector<T_POINT3D> pts = Outline(k);
    const double mx = (pts[0].x + pts[1].x) / 2, my = (pts[0].y + pts[1].y) / 2;
    // Picks the beams by their midpoints: (9000, 6000) and (9000, 12000) along x, (6000, 9000) and
    // (12000, 9000) along y. Exact comparison works because the grid coordinates are whole
    // numbers.
    if ((mx == 9000 && (my == 6000 || my == 12000)) || (my == 9000 && (mx == 6000 || mx == 12000)))
      around.push_back(k);
  }
  ASSERT_EQ(around.size(), 4u);
  // The other three bays are empty again but lack some of their beams in the given list, so one
  // slab is expected.
  ASSERT_TRUE(M().TR_CreateSlabsAuto(around, Param(315), &keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(Rec(keys[0]).nMembType, 315);
  const std::vector<T_POINT3D> pts = Outline(keys[0]);
  EXPECT_EQ(pts[0], (T_POINT3D{6000, 6000, 4000}));
  EXPECT_EQ(pts[2], (T_POINT3D{12000, 12000, 4000}));
}

}  // namespace
