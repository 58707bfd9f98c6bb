// Lines and plan arcs: arcs from three points and from a centre, their middle point, sagitta
// and length, and arcs rebuilt from a chord and the curve data.
#include "platform/db/lineg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kEps = 1e-6;

void ExpectPoint(const T_POINT3D& expected, const T_POINT3D& actual) {
  EXPECT_NEAR(expected.x, actual.x, kEps);
  EXPECT_NEAR(expected.y, actual.y, kEps);
  EXPECT_NEAR(expected.z, actual.z, kEps);
}

const double kR = 1000.0;
// Coordinate of the point at 45 degrees on the circle of radius kR, about 707.107.
const double kDiag = kR * std::numbers::sqrt2 / 2;

// middle is the point handed to SetArcBy3Points and may lie anywhere between the ends; arcMiddle
// is the point at half the sweep, which GetLineCenter must return. Sweep and sagitta share a sign,
// positive for counter-clockwise; the length is positive either way.
struct ArcCase {
  const char* name;
  T_POINT3D start, middle, end;
  T_POINT3D centre;
  T_POINT3D arcMiddle;
  double sweep;
  double sagitta;
  double length;
};

// The sagitta is R (1 - cos(sweep / 2)): 1000 - 707.107 = 292.893 for the quarter, and 1000 +
// 707.107 = 1707.107, with a minus sign, for three quarters clockwise. In that case the given
// middle lies at -90 degrees while half of the sweep is at -135, so the two points differ.
const ArcCase kArcs[] = {
    {"half circle, clockwise",
     {0, 0, 0},
     {3000, 3000, 0},
     {6000, 0, 0},
     {3000, 0, 0},
     {3000, 3000, 0},
     -180.0,
     -3000.0,
     3000.0 * std::numbers::pi},
    {"half circle, counter-clockwise",
     {6000, 0, 0},
     {3000, 3000, 0},
     {0, 0, 0},
     {3000, 0, 0},
     {3000, 3000, 0},
     180.0,
     3000.0,
     3000.0 * std::numbers::pi},
    {"quarter",
     {kR, 0, 0},
     {kDiag, kDiag, 0},
     {0, kR, 0},
     {0, 0, 0},
     {kDiag, kDiag, 0},
     90.0,
     kR - kDiag,
     kR* std::numbers::pi / 2},
    {"three quarters, clockwise",
     {kR, 0, 0},
     {0, -kR, 0},
     {0, kR, 0},
     {0, 0, 0},
     {-kDiag, -kDiag, 0},
     -270.0,
     -(kR + kDiag),
     kR * 1.5 * std::numbers::pi},
    {"on a story level",
     {kR, 0, 3000},
     {kDiag, kDiag, 3000},
     {0, kR, 3000},
     {0, 0, 3000},
     {kDiag, kDiag, 3000},
     90.0,
     kR - kDiag,
     kR* std::numbers::pi / 2},
};

}  // namespace

TEST(LineG, ArcByThreePointsFindsCentreSweepMiddleSagittaAndLength) {
  for (const ArcCase& c : kArcs) {
    SCOPED_TRACE(c.name);
    T_LINE_G line;
    ASSERT_TRUE(line.SetArcBy3Points(c.start, c.middle, c.end));
    EXPECT_TRUE(line.bCurve);
    ExpectPoint(c.start, line.p1);
    ExpectPoint(c.end, line.p2);
    ExpectPoint(c.centre, line.p3);
    // The axis points up for arcs in either direction; the sign of dSweep alone carries the
    // direction.
    ExpectPoint({0, 0, 1}, line.axis);
    EXPECT_NEAR(c.sweep, line.dSweep, 1e-9);
    T_POINT3D mid;
    ASSERT_TRUE(line.GetLineCenter(mid));
    ExpectPoint(c.arcMiddle, mid);
    // For an arc, GetLineWidth is the signed sagitta, not a drawn width.
    EXPECT_NEAR(c.sagitta, line.GetLineWidth(), kEps);
    EXPECT_NEAR(c.length, line.GetLineLength(0), kEps);
  }
}

// Points that fix no circle are refused. The last case has its ends 500 apart in height but at one
// place in plan, so being repeated is judged in plan. In the tolerance case the middle lies 5e-7
// off the chord, which still counts as straight.
TEST(LineG, ThreePointsMakeNoArcWhenCollinearOrRepeated) {
  struct Case {
    const char* name;
    T_POINT3D start, middle, end;
  } cases[] = {
      {"collinear", {0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}},
      {"collinear, middle outside", {0, 0, 0}, {9000, 9000, 0}, {3000, 3000, 0}},
      {"within the tolerance of the chord", {0, 0, 0}, {3000, 0.0000005, 0}, {6000, 0, 0}},
      {"middle on the start", {0, 0, 0}, {0, 0, 0}, {6000, 0, 0}},
      {"end on the start", {0, 0, 0}, {3000, 3000, 0}, {0, 0, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_LINE_G line;
    // Starts from a recognisable straight line, to show that a refused call leaves the ends and
    // the curve flag as they were.
    line.SetLine({1, 2, 3}, {4, 5, 6});
    const T_LINE_G before = line;
    EXPECT_FALSE(line.SetArcBy3Points(c.start, c.middle, c.end));
    ExpectPoint(before.p1, line.p1);
    ExpectPoint(before.p2, line.p2);
    EXPECT_FALSE(line.bCurve);
  }
}

// The start fixes the radius; the given end supplies just a direction and a height. From (0, 2000,
// 50) about the origin with radius 1000 the end becomes (0, 1000, 50). An end in the start's own
// direction leaves open whether the sweep is 0 or 360 degrees and is refused, as is a start or an
// end on the centre, which has no direction.
TEST(LineG, ArcByCentreRunsCounterClockwiseWithTheEndMovedOntoTheCircle) {
  struct Case {
    const char* name;
    T_POINT3D start, centre, end;
    bool ok;
    T_POINT3D movedEnd;
    double sweep;
  } cases[] = {
      {"end farther out", {kR, 0, 0}, {0, 0, 0}, {0, 2 * kR, 50}, true, {0, kR, 50}, 90.0},
      {"end nearer in", {kR, 0, 0}, {0, 0, 0}, {0, -kR / 2, 0}, true, {0, -kR, 0}, 270.0},
      {"centre off the origin", {2000, 1000, 0}, {1000, 1000, 0}, {0, 1000, 0}, true, {0, 1000, 0}, 180.0},
      {"end in the start's direction", {kR, 0, 0}, {0, 0, 0}, {3 * kR, 0, 0}, false, {}, 0},
      {"start on the centre", {0, 0, 0}, {0, 0, 0}, {kR, 0, 0}, false, {}, 0},
      {"end on the centre", {kR, 0, 0}, {0, 0, 0}, {0, 0, 7}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_LINE_G line;
    // The method returns a BOOL, so it is turned into a bool before the comparison.
    ASSERT_EQ(c.ok, line.SetArcByCenter(c.start, c.centre, c.end) != FALSE);
    // A refused case has no moved end or sweep to compare.
    if (!c.ok) continue;
    ExpectPoint(c.start, line.p1);
    ExpectPoint(c.movedEnd, line.p2);
    ExpectPoint(c.centre, line.p3);
    EXPECT_NEAR(c.sweep, line.dSweep, 1e-9);
  }
}

TEST(LineG, CurveDataRebuildsTheSameArcFromTheChord) {
  for (const ArcCase& c : kArcs) {
    SCOPED_TRACE(c.name);
    T_LINE_G arc;
    ASSERT_TRUE(arc.SetArcBy3Points(c.start, c.middle, c.end));
    // Holds the sagitta and the sweep but no points; the ends have to be supplied again when the
    // arc is rebuilt.
    const T_CURV_D curv = arc.GetCurvData();
    EXPECT_NEAR(c.sagitta, curv.dWidth, kEps);
    EXPECT_NEAR(c.sweep, curv.dSweep, 1e-9);

    T_LINE_G bySweep;
    ASSERT_TRUE(bySweep.SetArcByCurv(c.start, c.end, curv));
    ExpectPoint(c.centre, bySweep.p3);
    EXPECT_NEAR(c.sweep, bySweep.dSweep, 1e-9);

    // The sagitta alone gives the same arc.
    T_CURV_D sagittaOnly;
    // The sweep keeps its default, so it must follow from tan(sweep / 4) = 2 * sagitta / chord.
    // For the quarter that is 2 * 292.893 / 1414.214 = 0.41421, an angle of 22.5 degrees and so a
    // sweep of 90. The sign of the sagitta gives the direction.
    sagittaOnly.dWidth = curv.dWidth;
    T_LINE_G bySagitta;
    ASSERT_TRUE(bySagitta.SetArcByCurv(c.start, c.end, sagittaOnly));
    ExpectPoint(c.centre, bySagitta.p3);
    EXPECT_NEAR(c.sweep, bySagitta.dSweep, 1e-9);

    // Rebuilt in place from its own ends.
    ASSERT_TRUE(arc.SetArcByCurv(arc.p1, arc.p2, arc.GetCurvData()));
    ExpectPoint(c.start, arc.p1);
    ExpectPoint(c.centre, arc.p3);
  }
}

TEST(LineG, StraightLineHasItsMidpointNoSagittaAndNoCurveData) {
  T_LINE_G line;
  // Curve data with its default values means a straight line, and the call succeeds.
  ASSERT_TRUE(line.SetArcByCurv({0, 0, 0}, {3000, 4000, 1200}, T_CURV_D{}));
  EXPECT_FALSE(line.bCurve);
  T_POINT3D mid;
  ASSERT_TRUE(line.GetLineCenter(mid));
  ExpectPoint({1500, 2000, 600}, mid);
  EXPECT_DOUBLE_EQ(0.0, line.GetLineWidth());
  // The length includes the height: 5000 in plan and 1200 up give about 5141.98.
  EXPECT_NEAR(std::sqrt(5000.0 * 5000.0 + 1200.0 * 1200.0), line.GetLineLength(0), kEps);
  EXPECT_EQ(T_CURV_D{}, line.GetCurvData());
  line.SetLine(line.p2, line.p1);  // reversed in place
  ExpectPoint({3000, 4000, 1200}, line.p1);
  ExpectPoint({0, 0, 0}, line.p2);

  // A curve between ends that meet in plan cannot be rebuilt.
  T_CURV_D curv;
  curv.dSweep = 90;
  EXPECT_FALSE(line.SetArcByCurv({0, 0, 0}, {0, 0, 3000}, curv));
}
