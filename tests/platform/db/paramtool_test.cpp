// The polyline collector of point input: edges one at a time, closed outlines, arcs through
// three points and by their centre, refused points and taking points back.
#include "platform/db/paramtool.h"

#include <gtest/gtest.h>

namespace {

using Pts = std::vector<T_POINT3D>;

std::vector<T_LINE_G> Lines(const CPolyParamTool& tool) {
  std::vector<T_LINE_G> lines;
  tool.GetLines(lines);
  return lines;
}

// The expected count is three because the repeat of (6000,0) is dropped and the last push closes
// the triangle: start to (6000,0), on to (6000,6000), then back to the start.
TEST(PolyParamTool, AnOutlineFinishesBackAtItsFirstPointAndARepeatedPointAddsNoEdge) {
  CPolyParamTool tool;
  tool.Initialize(CPolyParamTool::MODE_OUTLINE);
  EXPECT_TRUE(tool.PushPoint({0, 0, 0}));
  EXPECT_TRUE(tool.PushPoint({6000, 0, 0}));
  EXPECT_FALSE(tool.PushPoint({6000, 0.5, 0})) << "the same point within the merge tolerance";
  EXPECT_TRUE(tool.PushPoint({6000, 6000, 0}));
  EXPECT_FALSE(tool.IsFinished());
  // Lies 0.5 from the first point, the same distance at which the third push was refused. Nearness
  // to the previous point refuses a push, while nearness to the first one is accepted and finishes
  // the outline. The closing edge then ends on the stored (0,0,0), not on the point given here.
  EXPECT_TRUE(tool.PushPoint({0.5, 0, 0}));
  EXPECT_TRUE(tool.IsFinished());

  const std::vector<T_LINE_G> lines = Lines(tool);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].p1, (T_POINT3D{6000, 0, 0}));
  EXPECT_EQ(lines[1].p2, (T_POINT3D{6000, 6000, 0}));
  EXPECT_EQ(lines[2].p2, (T_POINT3D{0, 0, 0})) << "the outline closes exactly";
  EXPECT_FALSE(tool.PushPoint({0, 6000, 0})) << "a finished outline takes no more points";
  EXPECT_EQ(Lines(tool).size(), 3u);
}

TEST(PolyParamTool, OneEdgeBackToTheStartClosesOnlyWithAnArc) {
  CPolyParamTool lines;
  lines.Initialize(CPolyParamTool::MODE_OUTLINE);
  // With one straight edge behind it, a return to the start would enclose no area, so the outline
  // stays open.
  for (const T_POINT3D& p : Pts{{0, 0, 0}, {6000, 0, 0}, {0, 0, 0}}) lines.PushPoint(p);
  EXPECT_FALSE(lines.IsFinished());

  CPolyParamTool arc;
  arc.Initialize(CPolyParamTool::MODE_OUTLINE);
  arc.SetEdgeMode(CPolyParamTool::EDGE_ARC_3POINTS);
  arc.PushPoint({0, 0, 0});
  arc.PushPoint({3000, 3000, 0});
  arc.PushPoint({6000, 0, 0});
  EXPECT_FALSE(arc.IsFinished());
  // The edge kind may change between edges of one outline. The half circle and this straight chord
  // enclose an area, so two edges are enough here.
  arc.SetEdgeMode(CPolyParamTool::EDGE_LINE);
  arc.PushPoint({0, 0, 0});
  EXPECT_TRUE(arc.IsFinished());
  EXPECT_EQ(Lines(arc).size(), 2u);
}

TEST(PolyParamTool, AnArcThroughThreePointsIsOneFinishedEdgeAndCollinearPointsMakeNone) {
  CPolyParamTool tool;
  tool.Initialize(CPolyParamTool::MODE_EDGE);
  tool.SetEdgeMode(CPolyParamTool::EDGE_ARC_3POINTS);
  EXPECT_TRUE(tool.IsModeEdgeArc());
  tool.PushPoint({0, 0, 0});
  tool.PushPoint({3000, 3000, 0});
  EXPECT_FALSE(tool.IsFinished());
  EXPECT_TRUE(Lines(tool).empty());
  EXPECT_TRUE(tool.PushPoint({6000, 0, 0}));
  ASSERT_TRUE(tool.IsFinished());
  std::vector<T_LINE_G> lines = Lines(tool);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].bCurve);
  // p3 holds the centre. The points (0,0), (3000,3000) and (6000,0) lie on a circle of radius 3000
  // about (3000,0); going from 180 degrees through 90 to 0 gives the sweep of -180.
  EXPECT_NEAR(lines[0].p3.x, 3000, 1e-9);
  EXPECT_NEAR(lines[0].p3.y, 0, 1e-9);
  EXPECT_NEAR(lines[0].dSweep, -180, 1e-9) << "clockwise through the middle point";

  // No SetEdgeMode follows, yet three points are still needed below: Initialize drops the points
  // and keeps the edge kind.
  tool.Initialize(CPolyParamTool::MODE_EDGE);
  tool.PushPoint({0, 0, 0});
  tool.PushPoint({3000, 0.5, 0});
  EXPECT_FALSE(tool.PushPoint({6000, 0, 0})) << "the middle lies on the chord";
  EXPECT_FALSE(tool.IsFinished());
  // The refused end point was not kept, so this push takes its place as third point and completes
  // the arc.
  EXPECT_TRUE(tool.PushPoint({6000, -3000, 0}));
  EXPECT_TRUE(tool.IsFinished());
}

TEST(PolyParamTool, AnArcByItsCentreTurnsCounterClockwiseWithItsEndOnTheCircle) {
  CPolyParamTool tool;
  tool.Initialize(CPolyParamTool::MODE_EDGE);
  tool.SetEdgeMode(CPolyParamTool::EDGE_ARC_CENTER);
  // The order is start, centre, end. The start fixes the radius at 1000 and the last point gives
  // only a direction, so (0,2500) is pulled in to (0,1000).
  for (const T_POINT3D& p : Pts{{1000, 0, 0}, {0, 0, 0}, {0, 2500, 0}}) EXPECT_TRUE(tool.PushPoint(p));
  ASSERT_TRUE(tool.IsFinished());
  const T_LINE_G line = Lines(tool).at(0);
  EXPECT_NEAR(line.dSweep, 90, 1e-9);
  EXPECT_NEAR(line.p2.x, 0, 1e-9);
  EXPECT_NEAR(line.p2.y, 1000, 1e-9);
}

TEST(PolyParamTool, EdgesComeOneAtATimeAndTakingAPointBackReopensTheEdge) {
  CParamTool param;
  CPolyParamTool& tool = param.GetPolyTool();
  tool.Initialize(CPolyParamTool::MODE_EDGE);
  EXPECT_FALSE(tool.HasItem2Pop());
  EXPECT_EQ(param.PopPolyParamPoint(), 0);
  tool.PushPoint({0, 0, 0});
  tool.PushPoint({1000, 0, 0});
  ASSERT_TRUE(tool.IsFinished());
  // The next edge starts at the end of the finished one.
  tool.SetEdgeMode(CPolyParamTool::EDGE_ARC_3POINTS);
  // This first point of the new edge already takes the finished line out of GetLines. One more
  // completes the arc, since (1000,0,0) counts as its start.
  tool.PushPoint({2000, 1000, 0});
  EXPECT_FALSE(tool.IsFinished());
  EXPECT_TRUE(Lines(tool).empty());
  tool.PushPoint({1000, 2000, 0});
  ASSERT_EQ(Lines(tool).size(), 1u);
  EXPECT_EQ(Lines(tool)[0].p1, (T_POINT3D{1000, 0, 0}));

  // Each call takes back one point. The first reopens the arc, the second removes its middle point
  // and brings the finished line back, and the third removes (1000,0,0), which also restores the
  // straight edge kind.
  EXPECT_EQ(param.PopPolyParamPoint(), 1);
  EXPECT_FALSE(tool.IsFinished());
  EXPECT_TRUE(Lines(tool).empty());
  EXPECT_EQ(param.PopPolyParamPoint(), 1);
  EXPECT_TRUE(tool.IsFinished()) << "back to the first edge";
  ASSERT_EQ(Lines(tool).size(), 1u);
  EXPECT_FALSE(Lines(tool)[0].bCurve);
  EXPECT_EQ(tool.GetPoints(), (Pts{{0, 0, 0}, {1000, 0, 0}}));
  EXPECT_TRUE(tool.IsModeEdgeArc());
  EXPECT_EQ(param.PopPolyParamPoint(), 1);
  EXPECT_FALSE(tool.IsModeEdgeArc()) << "back to the edge kind of the point taken back";
  EXPECT_TRUE(tool.HasItem2Pop());
}

}  // namespace
