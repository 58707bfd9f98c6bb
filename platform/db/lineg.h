// A line or a plan arc between two points, and the curve data that a curved member keeps.
//
// An arc turns about the vertical axis through its centre: its sweep is in degrees,
// counter-clockwise positive seen from above, and never 0; its end lies on the circle through
// the start (same plan distance from the centre).
#pragma once

#include "platform/base/types.h"
#include "point3d.h"

struct T_LINE_G;

// The curvature of a line between its two ends: the signed sagitta (the arc's height over the
// middle of its chord) and the signed sweep in degrees, both positive for a counter-clockwise
// arc. Both 0: straight.
struct T_CURV_D {
  double dWidth = 0.0;
  double dSweep = 0.0;

  void Initialize() { *this = T_CURV_D{}; }
  bool IsCurved() const { return dWidth != 0.0 || dSweep != 0.0; }
  bool operator==(const T_CURV_D&) const = default;
};

struct T_LINE_G {
  T_POINT3D p1;         // start
  T_POINT3D p2;         // end
  bool bCurve = false;  // an arc
  double dSweep = 0.0;  // the arc's sweep, degrees, counter-clockwise positive
  T_POINT3D p3;         // the arc's centre (at the start's height)
  T_POINT3D axis{0.0, 0.0, 1.0};

  // A straight line from start to end.
  void SetLine(const T_POINT3D& start, const T_POINT3D& end);
  // The arc from start through middle to end, in plan. FALSE (line unchanged) when two of the
  // points coincide or the middle lies within dTol of the chord's line.
  BOOL SetArcBy3Points(const T_POINT3D& start, const T_POINT3D& middle, const T_POINT3D& end, double dTol = 1e-6);
  // The counter-clockwise arc about centre from start towards end; the end is moved onto the
  // circle along its radius (its height kept). FALSE (line unchanged) when start or end lies
  // on the centre, or end lies in the start's direction (no sweep).
  BOOL SetArcByCenter(const T_POINT3D& start, const T_POINT3D& centre, const T_POINT3D& end);
  // The line from start to end with the curvature of curv: the sweep when it is non-zero, else
  // the sagitta; a straight line when both are 0. FALSE (line unchanged) when curved ends
  // coincide in plan or a sagitta-only curve has no direction.
  BOOL SetArcByCurv(const T_POINT3D& start, const T_POINT3D& end, const T_CURV_D& curv);

  // The curve data of this line ((0, 0) for a straight line).
  T_CURV_D GetCurvData() const;
  // The point halfway along the line: the arc's middle point, or the midpoint. FALSE for an
  // arc whose start lies on its centre.
  BOOL GetLineCenter(T_POINT3D& pt) const;
  // The signed sagitta: positive for a counter-clockwise arc, 0 for a straight line.
  double GetLineWidth() const;
  // The length along the line: the arc length (an arc whose ends differ in height: along its
  // helix), or the distance of the ends. Only mode 0 is defined; other modes measure the same.
  double GetLineLength(int nMode = 0) const;
  // The plan radius of an arc (0 for a straight line).
  double GetRadius() const;
};
