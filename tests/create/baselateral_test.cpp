// The small geometric operations of automatic creation: dividing a segment, the sides next to
// a bay's longest side, outline corners, the lateral members below a selection, and the
// tracing-line crossings and chord centres under a column's outline.
#include <gtest/gtest.h>

#include "create/autocreatetestfixture.h"
#include "src/create/clcreatemembbase.h"

namespace {

using Points = std::vector<T_POINT3D>;
using Plan = std::vector<T_POINT2D>;

TEST(CreateGeometryTest, DividePointsGivesTheInnerPointsInOrder) {
  Points out;
  CCLCreateMembManager::DividePoints({0, 0, 0}, {9, 0, 0}, 3, out);
  EXPECT_EQ(out, (Points{{3, 0, 0}, {6, 0, 0}}));
  out.clear();
  CCLCreateMembManager::DividePoints({0, 0, 0}, {9, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
}

TEST(CreateGeometryTest, TheSidesNextToTheLongestSideAreDividedByWholeFourMetreBays) {
  CUnitCtrl::ResetDocSettings();
  struct Case {
    double side;
    Points a, b;
  };
  // A rectangle 10 m long (the longest side from (0,0) to (10000,0)) with sides of 6, 8, 3.9 m.
  for (const Case& c : {Case{6000, {{0, 3000, 0}}, {{10000, 3000, 0}}},
                        Case{8000, {{0, 16000.0 / 3, 0}, {0, 8000.0 / 3, 0}}, {{10000, 16000.0 / 3, 0}, {10000, 8000.0 / 3, 0}}},
                        Case{3900, {}, {}}}) {
    const Points outline{{0, 0, 0}, {10000, 0, 0}, {10000, c.side, 0}, {0, c.side, 0}};
    Points a, b;
    CCLCreateMembManager::GetInstance()->SplitLongestEdges(outline, a, b);
    ASSERT_EQ(a.size(), c.a.size()) << "side " << c.side;
    ASSERT_EQ(b.size(), c.b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i].x, c.a[i].x, 1e-6);
      EXPECT_NEAR(a[i].y, c.a[i].y, 1e-6);
      EXPECT_NEAR(b[i].x, c.b[i].x, 1e-6);
      EXPECT_NEAR(b[i].y, c.b[i].y, 1e-6) << "each pair runs parallel to the longest side";
    }
  }
  // Equal longest sides: the earlier one counts, so its neighbours (the 6 m sides) are divided.
  Points a, b;
  CCLCreateMembManager::GetInstance()->SplitLongestEdges({{0, 0, 0}, {6000, 0, 0}, {6000, 6000, 0}, {0, 6000, 0}}, a, b);
  EXPECT_EQ(a, (Points{{0, 3000, 0}}));
  EXPECT_EQ(b, (Points{{6000, 3000, 0}}));
}

TEST(CreateGeometryTest, TheSearchPolygonIsTheWidenedRectangleTurnedWithTheOutline) {
  struct Case {
    double angle;
    Plan corners;
  };
  for (const Case& c : {Case{0, {{-0.5, -0.5}, {2.5, -0.5}, {2.5, 1.5}, {-0.5, 1.5}}},
                        Case{90, {{2.5, -0.5}, {2.5, 1.5}, {-0.5, 1.5}, {-0.5, -0.5}}}}) {
    Plan polygon;
    CCLCreateMembBase::MakeSearchPolygon(polygon, {0, 0, 7}, {2, 1, 7}, c.angle, 0.5);
    ASSERT_EQ(polygon.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(polygon[i].x, c.corners[i].x, 1e-9) << "angle " << c.angle << " corner " << i;
      EXPECT_NEAR(polygon[i].y, c.corners[i].y, 1e-9) << "angle " << c.angle << " corner " << i;
    }
  }
}

using ModelGeometryTest = AutoCreateTest;

TEST_F(ModelGeometryTest, AStraightThroughNodeIsNoCorner) {
  CDBCommandGuard step(DB(), "nodes");
  std::vector<UINT> nodes;
  for (const T_POINT3D& p : Points{{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}}) {
    T_MODELER2_PARAM_PONT param;
    param.nStorK = k1F;
    UINT k = 0;
    ASSERT_TRUE(CModeler2::Instance().TR_CreatePoint(p, param, k));
    nodes.push_back(k);
  }
  Points corners;
  CCLCreateMembManager::GetInstance()->GetOutlineCorners(nodes, corners);
  EXPECT_EQ(corners, (Points{{0, 0, 4000}, {6000, 0, 4000}, {6000, 4000, 4000}, {0, 4000, 4000}}));

  corners.clear();
  nodes.push_back(99999);
  CCLCreateMembManager::GetInstance()->GetOutlineCorners(nodes, corners);
  EXPECT_TRUE(corners.empty()) << "a node that cannot be read gives nothing";
}

TEST_F(ModelGeometryTest, TheLateralMembersAtTheNodesBelowAreAppendedOnceAndAnUnreadableKeyChangesNothing) {
  // Ground beams of the base story meet at (0, 0) on its plane, where the 1F column stands.
  T_MODELER2_PARAM_MEMB p;
  p.nMembType = 201;
  p.nStorK = kBase;
  p.nSectK = kBeamSect;
  std::vector<UINT> ground1, ground2;
  ASSERT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({0, 0, 0}, {6000, 0, 0}, p, 0, nullptr, 0, 0, 0, 0, 0, &ground1));
  ASSERT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({0, 0, 0}, {0, 6000, 0}, p, 0, nullptr, 0, 0, 0, 0, 0, &ground2));
  const UINT beamX = AddBeam(0, 0, 6000, 0);
  const UINT beamY = AddBeam(0, 0, 0, 6000);

  std::vector<UINT> list{beamX, beamY};
  CCLCreateMembManager::GetInstance()->AddBaseLateralMembers(list);
  EXPECT_EQ(list, (std::vector<UINT>{beamX, beamY, ground1[0], ground2[0]})) << "the shared node is visited once";

  std::vector<UINT> broken{beamX, 99999};
  CCLCreateMembManager::GetInstance()->AddBaseLateralMembers(broken);
  EXPECT_EQ(broken, (std::vector<UINT>{beamX, 99999}));
}

TEST_F(ModelGeometryTest, CrossingsInsideThePolygonCountEachPairOnceAndChordsNeedTwoCrossings) {
  // Tracing lines x = 0, x = 300 and y = 0 (through -1000 to 1000), and a diagonal through (0, 0).
  AddTracingGrid({0, 300}, {0});
  {
    CDBCommandGuard step(DB(), "more lines");
    DB()->GetTable<CClassDmpt>()->PrivateAdd(100, {-500, -500});
    DB()->GetTable<CClassDmpt>()->PrivateAdd(101, {500, 500});
    DB()->GetTable<CClassDmpt>()->PrivateAdd(102, {150, -1000});
    DB()->GetTable<CClassDmpt>()->PrivateAdd(103, {150, 0});
    DB()->GetTable<CClassDmln>()->PrivateAdd(10, {kDrawing, 0, 0, 100, 101});
    DB()->GetTable<CClassDmln>()->PrivateAdd(11, {kDrawing, 0, 0, 102, 103});  // ends inside
  }
  const Plan square{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
  Plan points;
  // Lines 1 (x 0), 3 (y 0) and 10 (the diagonal) cross one another at (0, 0): three pairs.
  EXPECT_EQ(CCLCreateMembBase::CollectTracingIntersections(points, {1, 3, 10}, square), 3);
  for (const T_POINT2D& q : points) {
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.y, 0, 1e-6);
  }

  // Around (150, -50): x = 0 and x = 300 miss it, line 11 ends inside, y = 0 passes through.
  const Plan box{{100, -100}, {200, -100}, {200, 50}, {100, 50}};
  Plan centres;
  EXPECT_EQ(CCLCreateMembBase::CollectTracingCrossCentres(centres, {1, 2, 11, 3}, box), 1);
  ASSERT_EQ(centres.size(), 1u);
  EXPECT_NEAR(centres[0].x, 150, 1e-6) << "the middle of the chord, not of the whole line";
  EXPECT_NEAR(centres[0].y, 0, 1e-6);

  // Two parallel lines through the box add one centre each; a line that cannot be read gives 0.
  Plan both;
  const Plan wide{{-100, -100}, {400, -100}, {400, 100}, {-100, 100}};
  EXPECT_EQ(CCLCreateMembBase::CollectTracingCrossCentres(both, {1, 2}, wide), 2);
  Plan none;
  EXPECT_EQ(CCLCreateMembBase::CollectTracingCrossCentres(none, {1, 999}, wide), 0);
}

}  // namespace
