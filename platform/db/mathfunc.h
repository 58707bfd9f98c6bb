// Vector arithmetic of the model: lengths, angles, rotation, rounding, intersections and feet.
//
// Angles given to or returned by these functions are degrees, except mathCos, which takes
// radians (multiply degrees by m_trrad). Signed plan angles are counter-clockwise positive seen
// from above (+Z towards the viewer).
#pragma once

#include <vector>

#include <numbers>

#include "geomtypes.h"
#include "platform/base/types.h"
#include "point3d.h"

class CMathFunc {
 public:
  // Degrees to radians.
  static constexpr double m_trrad = std::numbers::pi / 180.0;
  // A vector no longer than this is the zero vector.
  static constexpr double m_NormalZero = 1e-10;

  // Scales the vector to length 1; FALSE (vector unchanged) for the zero vector.
  static BOOL mathNormalize(T_POINT3D& v);
  static BOOL mathNormalize(double& x, double& y, double& z);
  static BOOL mathNormalize(T_POINT2D& v);

  static double mathLength(double dx, double dy, double dz);
  static double mathLength(const T_POINT3D& v);
  // The distance between two points.
  static double mathLength(const T_POINT3D& a, const T_POINT3D& b);
  // The area vector of a closed ring of points (Newell): normal to its plane, counter-clockwise
  // seen from its tip, its length twice the ring's area.
  static T_POINT3D mathAreaVector(const std::vector<T_POINT3D>& ring);

  // The signed plan angle of a measured from b, counter-clockwise positive, in (-180, 180].
  // Only x and y count; the vectors need not be normalised; 0 when either is the zero vector.
  static double mathCrossAngle2D(const T_POINT3D& a, const T_POINT3D& b);
  static double mathCrossAngle2D(const T_POINT2D& a, const T_POINT2D& b);
  // The unsigned angle between two 3-D vectors, in [0, 180]; 0 when either is the zero vector.
  static double mathCrossAngle(const T_POINT3D& a, const T_POINT3D& b);
  // The angle between v and axis in [0, 180] degrees, negative when v lies clockwise of the axis
  // seen from above (the vertical component of axis x v below zero); 0 when either is the zero
  // vector. An eccentricity vector read against a member's axis gets its sign from it: left of
  // the axis positive.
  static double mathCrossAngleNormalizeWithSign(const T_POINT3D& v, const T_POINT3D& axis);

  static double mathCos(double dRadian);

  // Turns pt by dAngle degrees about the axis through centre, counter-clockwise when looking
  // against the axis (right-hand rule). FALSE (pt unchanged) for a zero axis.
  static BOOL mathRotate(double dAngle, const T_POINT3D& centre, const T_POINT3D& axis, T_POINT3D& pt);

  // v rounded to nDigits decimals (negative: tens, hundreds...), halves away from zero. The
  // value is rounded as it reads in decimal, so 2.675 gives 2.68 and 1.005 gives 1.01.
  static double mathRoundOff(double v, int nDigits);

  // The closest points of the infinite lines a1-a2 and b1-b2: non-zero when the lines are not
  // parallel and the points lie within dTol of each other; pt is their middle.
  static int mathIntersectLine(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2,
                               double dTol, T_POINT3D& pt);
  // The closest points of the segments a1-a2 and b1-b2: non-zero when the lines are not
  // parallel and each closest point lies on its segment (ends extended by dTol); dDist is the
  // gap between the two points and pt their middle, however large the gap.
  static int mathIntersectLine2(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2,
                                double dTol, double& dDist, T_POINT3D& pt);
  // Where the line through pt along dir meets the plane through planePt with the given
  // normal: non-zero when they meet (the line is not parallel to the plane).
  static int mathIntersectPointToPlane(const T_POINT3D& dir, const T_POINT3D& pt, const T_POINT3D& normal,
                                       const T_POINT3D& planePt, T_POINT3D& out);
  // The foot of p on the line l1-l2 in plan: x and y of the foot, z of the line at that place.
  // FALSE for a line without plan length.
  static BOOL mathPLCrossPoint2D(const T_POINT3D& p, const T_POINT3D& l1, const T_POINT3D& l2, T_POINT3D& foot);
  // The 3-D distance of p from the segment l1-l2 (from l1 when the segment has no length).
  static double mathDistanceToLine(const T_POINT3D& l1, const T_POINT3D& l2, const T_POINT3D& p);
  // Turns a global vector into its components along the local axes (axes[i] = local axis i as
  // a global unit vector), in place.
  static void mathGCS2UCS(double& x, double& y, double& z, const double axes[3][3]);
};
