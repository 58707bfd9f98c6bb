// Vector arithmetic: angles and their signs, rotation, rounding, intersections and feet.
#include "platform/db/mathfunc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kEps = 1e-9;

// The default tolerance suits values near 1; tests with coordinates in the thousands pass a wider
// one.
void ExpectPoint(const T_POINT3D& expected, const T_POINT3D& actual, double eps = kEps) {
  EXPECT_NEAR(expected.x, actual.x, eps);
  EXPECT_NEAR(expected.y, actual.y, eps);
  EXPECT_NEAR(expected.z, actual.z, eps);
}

}  // namespace

// The result is positive when the first vector lies counter-clockwise of the second, and its range
// is above -180 up to and including 180. The case with y = -0.0 guards the upper end: a plain
// atan2 of those components gives -180. For (-1, -1) from (0, 1), 225 - 90 = 135 degrees.
TEST(MathFunc, CrossAngle2DIsTheSignedAngleOfTheFirstVectorFromTheSecond) {
  struct Case {
    T_POINT3D a, b;
    double deg;
  } cases[] = {
      {{0, 1, 0}, {1, 0, 0}, 90.0},      {{0.6, 0.8, 0}, {1, 0, 0}, 53.13010235415598},
      {{0, -1, 0}, {1, 0, 0}, -90.0},    {{-1, 0, 0}, {1, 0, 0}, 180.0},                  // never -180
      {{-1, -0.0, 0}, {1, 0, 0}, 180.0}, {{1, 0, 0}, {0.6, 0.8, 0}, -53.13010235415598},  // swapped: the sign turns
      {{0, 5, 7}, {2, 0, -3}, 90.0},                                                      // any length; z ignored
      {{-1, -1, 0}, {0, 1, 0}, 135.0},   {{0, 0, 0}, {1, 0, 0}, 0.0},                     // zero vector
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.a.x << ", " << c.a.y << ") from (" << c.b.x << ", " << c.b.y << ")");
    // The overloads for 3-D and plan points must agree, which also shows that z has no influence.
    EXPECT_NEAR(c.deg, CMathFunc::mathCrossAngle2D(c.a, c.b), 1e-9);
    EXPECT_NEAR(c.deg, CMathFunc::mathCrossAngle2D(T_POINT2D{c.a.x, c.a.y}, T_POINT2D{c.b.x, c.b.y}), 1e-9);
  }
}

// An offset vector read against a member's axis: left of the axis (seen from above) positive.
TEST(MathFunc, CrossAngleNormalizeWithSignIsNegativeClockwiseOfTheAxis) {
  // Unlike the function above, this one takes the measured vector first and a member's axis second
  // by purpose, but the sign works alike: (-1, -1) against +X lies to the right and gives -135.
  // Lengths do not matter, as (0, 100) against a unit axis shows.
  struct Case {
    T_POINT3D v, axis;
    double deg;
  } cases[] = {
      {{0, 100, 0}, {1, 0, 0}, 90.0},                                 // left of a beam along +X
      {{0, -100, 0}, {1, 0, 0}, -90.0},                               // right of it
      {{3, 0, 0}, {0, -1, 0}, 90.0},                                  // left of an axis along -Y
      {{-1, -1, 0}, {1, 0, 0}, -135.0}, {{2, 0, 0}, {1, 0, 0}, 0.0},  // along the axis
      {{-2, 0, 0}, {1, 0, 0}, 180.0},                                 // against it: no side, no sign
      {{0, 0, 0}, {1, 0, 0}, 0.0},                                    // zero vector
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.v.x << ", " << c.v.y << ") against (" << c.axis.x << ", " << c.axis.y
                                    << ")");
    EXPECT_NEAR(c.deg, CMathFunc::mathCrossAngleNormalizeWithSign(c.v, c.axis), 1e-9);
  }
}

// Swapping the vectors leaves the angle unchanged, since in space there is no side from which to
// give it a sign; the range is 0 to 180. A zero vector gives 0 rather than a failure.
TEST(MathFunc, CrossAngleIsUnsignedInThreeDimensionsAndCosTakesRadians) {
  EXPECT_NEAR(90.0, CMathFunc::mathCrossAngle({1, 0, 0}, {0, 0, 3}), kEps);
  EXPECT_NEAR(90.0, CMathFunc::mathCrossAngle({0, 0, 3}, {1, 0, 0}), kEps);
  EXPECT_NEAR(180.0, CMathFunc::mathCrossAngle({1, 1, 1}, {-2, -2, -2}), kEps);
  EXPECT_NEAR(45.0, CMathFunc::mathCrossAngle({0, 1, 1}, {0, 0, 1}), kEps);
  EXPECT_NEAR(0.0, CMathFunc::mathCrossAngle({0, 0, 0}, {0, 0, 1}), kEps);
  // mathCrossAngle returns degrees and mathCos expects radians, so m_trrad has to stand between
  // them. The angle here is 60 degrees.
  EXPECT_NEAR(
      0.5, CMathFunc::mathCos(CMathFunc::mathCrossAngle({1, 0, 0}, {1, std::sqrt(3.0), 0}) * CMathFunc::m_trrad), kEps);
}

TEST(MathFunc, NormalizeRefusesTheZeroVectorAndLengthMeasures) {
  T_POINT3D v{3, 0, 4};
  ASSERT_TRUE(CMathFunc::mathNormalize(v));
  ExpectPoint({0.6, 0, 0.8}, v);
  T_POINT3D zero{0, 0, 0};
  // The refusal leaves the vector as it was, so a caller that ignores the result still holds zeros
  // and not the outcome of a division by zero.
  EXPECT_FALSE(CMathFunc::mathNormalize(zero));
  ExpectPoint({0, 0, 0}, zero);
  T_POINT2D plan{0, 0};
  EXPECT_FALSE(CMathFunc::mathNormalize(plan));
  // Two overloads: three numbers are the components of one vector, sqrt(9 + 16 + 144) = 13, while
  // two points give the distance between them, here with differences 3, 4 and 0.
  EXPECT_DOUBLE_EQ(13.0, CMathFunc::mathLength(3, 4, 12));
  EXPECT_DOUBLE_EQ(5.0, CMathFunc::mathLength({1, 1, 1}, {4, 5, 1}));
}

// Angles are in degrees and follow the right hand about the axis. A turn of 120 degrees about (1,
// 1, 1) carries x onto y. In the case centred at (1, 1) the point (2, 1) lies 1 to the right and
// lands 1 to the left, at (0, 1).
TEST(MathFunc, RotateTurnsCounterClockwiseAboutTheAxisThroughTheCentre) {
  struct Case {
    double deg;
    T_POINT3D centre, axis, pt, expected;
  } cases[] = {
      {90, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {-90, {0, 0, 0}, {0, 0, 5}, {1, 0, 0}, {0, -1, 0}},  // axis length does not matter
      {180, {1, 1, 0}, {0, 0, 1}, {2, 1, 5}, {0, 1, 5}},   // height kept about a vertical axis
      {90, {0, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},  // reversed axis turns the other way
      {90, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {120, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    // mathRotate changes the point it is given, so the case's own point is copied first.
    T_POINT3D p = c.pt;
    ASSERT_TRUE(CMathFunc::mathRotate(c.deg, c.centre, c.axis, p));
    ExpectPoint(c.expected, p);
  }
  T_POINT3D p{1, 2, 3};
  // An axis without length gives no direction to turn about; the call fails and the point stays
  // put.
  EXPECT_FALSE(CMathFunc::mathRotate(90, {0, 0, 0}, {0, 0, 0}, p));
  ExpectPoint({1, 2, 3}, p);
}

// Rounding follows the decimal digits a reader sees, not the stored binary value. Scaling 1.005 by
// 100 gives 100.49999999999999, which plain rounding would take down to 1.00, yet 1.01 is
// required. Negative digits round to the left of the point: with -1, 1234.5 goes to 1230 and 1235
// to 1240. Halves move away from zero on both sides, so -2.5 becomes -3.
TEST(MathFunc, RoundOffRoundsTheDecimalValueHalfAwayFromZero) {
  struct Case {
    double v;
    int digits;
    double expected;
  } cases[] = {
      {2.675, 2, 2.68},  // 2.67499999... in binary
      {1.005, 2, 1.01},
      {-1.005, 2, -1.01},
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {0.0449, 2, 0.04},
      {0.9996, 3, 1.0},
      {9.995, 2, 10.0},
      {53.13010235415598, 2, 53.13},
      {1234.5, -1, 1230.0},
      {1235.0, -1, 1240.0},
      {0.004, 2, 0.0},
      {0.006, 1, 0.0},
      {0.5, 0, 1.0},
      {123.456, 5, 123.456},
      {0.000123456, 5, 0.00012},
      {0.0, 2, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " to " << c.digits);
    EXPECT_DOUBLE_EQ(c.expected, CMathFunc::mathRoundOff(c.v, c.digits));
  }
}

// The tolerance applies to the ends of the segments, not to the gap between them: the skew pair is
// 3 apart with tolerance 0.01 and still gives a result, with the point halfway at z = 1.5. A
// segment ending at 4.995 is 0.005 short and accepted, and the point reported is (5, 0, 0) on the
// extended line. Parallel lines have no single closest pair and are refused, even when they
// overlap.
TEST(MathFunc, IntersectLine2ReportsTheGapAndMiddleOfTheClosestPointsWithinBothSegments) {
  struct Case {
    const char* name;
    T_POINT3D a1, a2, b1, b2;
    double tol;
    int result;
    double dist;
    T_POINT3D pt;
  } cases[] = {
      {"crossing", {0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, 0.01, 1, 0.0, {5, 0, 0}},
      {"skew, gap reported", {0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, 0.01, 1, 3.0, {5, 0, 1.5}},
      {"touching at an end", {0, 0, 0}, {5, 0, 0}, {5, -5, 0}, {5, 5, 0}, 0.0, 1, 0.0, {5, 0, 0}},
      {"end short by less than tol", {0, 0, 0}, {4.995, 0, 0}, {5, -5, 0}, {5, 5, 0}, 0.01, 1, 0.0, {5, 0, 0}},
      {"end short by more than tol", {0, 0, 0}, {4.9, 0, 0}, {5, -5, 0}, {5, 5, 0}, 0.01, 0, 0.0, {}},
      {"beyond the other segment", {0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 5, 0}, 0.01, 0, 0.0, {}},
      {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, 0.01, 0, 0.0, {}},
      {"collinear overlap", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {15, 0, 0}, 0.01, 0, 0.0, {}},
      {"no length", {0, 0, 0}, {0, 0, 0}, {5, -5, 0}, {5, 5, 0}, 0.01, 0, 0.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from values that no case expects, so an output left unset on success would show.
    double dist = -1;
    T_POINT3D pt{-1, -1, -1};
    // Reduces the returned value to 1 or 0, so the test relies on nothing but zero or not zero.
    // The outputs are compared for successful cases alone.
    ASSERT_EQ(c.result, CMathFunc::mathIntersectLine2(c.a1, c.a2, c.b1, c.b2, c.tol, dist, pt) != 0 ? 1 : 0);
    if (c.result) {
      EXPECT_NEAR(c.dist, dist, kEps);
      ExpectPoint(c.pt, pt);
    }
  }
}

// In contrast to mathIntersectLine2, the lines run on past their points and the tolerance limits
// the gap. The vertical line is given from z = 0 to 100 but meets the beam at 3000 + 500 * 5 / 10
// = 3250.
TEST(MathFunc, IntersectLineMeetsInfiniteLinesWithinTheTolerance) {
  T_POINT3D pt;
  // A vertical line through (5, 0) meets a sloped beam from (0, 0, 3000) to (10, 0, 3500) at its level.
  ASSERT_TRUE(CMathFunc::mathIntersectLine({5, 0, 0}, {5, 0, 100}, {0, 0, 3000}, {10, 0, 3500}, 1.0, pt));
  ExpectPoint({5, 0, 3250}, pt, 1e-6);
  // Off by 2 in plan: no meeting with tolerance 1.
  EXPECT_FALSE(CMathFunc::mathIntersectLine({5, 2, 0}, {5, 2, 100}, {0, 0, 3000}, {10, 0, 3500}, 1.0, pt));
  // Parallel lines are refused although they are just 1 apart and the tolerance is 5.
  EXPECT_FALSE(CMathFunc::mathIntersectLine({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, 5.0, pt));
}

TEST(MathFunc, IntersectPointToPlaneMovesAlongTheDirectionOntoThePlane) {
  T_POINT3D out;
  // A sloped plane z = 1000 + 0.5 x, reached straight up from (2000, 300, 0).
  ASSERT_TRUE(CMathFunc::mathIntersectPointToPlane({0, 0, 1}, {2000, 300, 0}, {-0.5, 0, 1}, {0, 0, 1000}, out));
  ExpectPoint({2000, 300, 2000}, out, 1e-6);
  // A direction that lies in the plane's own direction does not reach it, and a zero normal
  // defines no plane; both are refused.
  EXPECT_FALSE(CMathFunc::mathIntersectPointToPlane({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1000}, out));
  EXPECT_FALSE(CMathFunc::mathIntersectPointToPlane({0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1000}, out));
}

TEST(MathFunc, FootAndDistanceOfAPointFromALine) {
  T_POINT3D foot;
  // The foot lies on the line in plan, beyond its end if need be, at the line's height there.
  ASSERT_TRUE(CMathFunc::mathPLCrossPoint2D({3, 4, 99}, {0, 0, 0}, {10, 0, 100}, foot));
  ExpectPoint({3, 0, 30}, foot);
  ASSERT_TRUE(CMathFunc::mathPLCrossPoint2D({15, -2, 0}, {0, 0, 0}, {10, 0, 0}, foot));
  ExpectPoint({15, 0, 0}, foot);
  // The two ends differ in height alone, so in plan the line has no direction and there is no
  // foot.
  EXPECT_FALSE(CMathFunc::mathPLCrossPoint2D({1, 1, 0}, {2, 2, 0}, {2, 2, 5}, foot));

  // The distance is measured to the segment.
  EXPECT_DOUBLE_EQ(4.0, CMathFunc::mathDistanceToLine({0, 0, 0}, {10, 0, 0}, {3, 4, 0}));
  EXPECT_DOUBLE_EQ(5.0, CMathFunc::mathDistanceToLine({0, 0, 0}, {10, 0, 0}, {13, 4, 0}));
  EXPECT_DOUBLE_EQ(5.0, CMathFunc::mathDistanceToLine({0, 0, 0}, {0, 0, 0}, {0, 3, 4}));
}

TEST(MathFunc, GCS2UCSGivesTheComponentsAlongTheLocalAxes) {
  // Local x along global y, local y along -x, local z along z.
  const double axes[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  double x = 2, y = 3, z = 4;
  // Each row of axes is a local axis in global components, and each result is the dot product with
  // one row: y' = -1 * 2 = -2. The values are replaced in place, so the three products must use
  // the original x, y and z.
  CMathFunc::mathGCS2UCS(x, y, z, axes);
  EXPECT_DOUBLE_EQ(3.0, x);
  EXPECT_DOUBLE_EQ(-2.0, y);
  EXPECT_DOUBLE_EQ(4.0, z);
}
