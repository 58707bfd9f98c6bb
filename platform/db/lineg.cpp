/*
 * Builds straight lines and plan arcs from several kinds of input and measures them back. The
 * setters reduce their input to two ends, a centre and a signed sweep, on which the getters rely.
 * Plan distances and angles ignore height, which enters only in the ends, the halfway point and
 * the length. Each arc is built in a local and assigned last, so arguments may be the line's own
 * points.
 */
#include "lineg.h"

#include <cmath>

#include "mathfunc.h"

namespace {

double PlanDistance(const T_POINT3D& a, const T_POINT3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The counter-clockwise plan angle from the direction from to the direction to, in [0, 360).
double CcwAngle(const T_POINT3D& from, const T_POINT3D& to) {
  // The first argument is measured from the second, so the target direction goes first; -90
  // becomes 270.
  const double a = CMathFunc::mathCrossAngle2D(to, from);
  return a < 0.0 ? a + 360.0 : a;
}

T_POINT3D PlanVector(const T_POINT3D& from, const T_POINT3D& to) { return {to.x - from.x, to.y - from.y, 0.0}; }

}  // namespace

void T_LINE_G::SetLine(const T_POINT3D& start, const T_POINT3D& end) {
  T_LINE_G line;  // the arguments may be this line's own points
  line.p1 = start;
  line.p2 = end;
  *this = line;
}

BOOL T_LINE_G::SetArcBy3Points(const T_POINT3D& start, const T_POINT3D& middle, const T_POINT3D& end, double dTol) {
  if (PlanDistance(start, middle) <= dTol || PlanDistance(start, end) <= dTol || PlanDistance(middle, end) <= dTol)
    return FALSE;
  T_POINT3D foot;
  // The foot lies on the unbounded chord line, so this rejects a nearly collinear middle, for
  // which d below would approach zero.
  if (!CMathFunc::mathPLCrossPoint2D(middle, start, end, foot) || PlanDistance(foot, middle) <= dTol) return FALSE;

  // Circumcentre in plan, relative to the start.
  const double bx = middle.x - start.x, by = middle.y - start.y;
  const double cx = end.x - start.x, cy = end.y - start.y;
  const double d = 2.0 * (bx * cy - by * cx);
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const T_POINT3D centre{start.x + (cy * b2 - by * c2) / d, start.y + (bx * c2 - cx * b2) / d, start.z};

  const T_POINT3D vs = PlanVector(centre, start);
  const double toEnd = CcwAngle(vs, PlanVector(centre, end));
  const double toMiddle = CcwAngle(vs, PlanVector(centre, middle));
  T_LINE_G arc;
  arc.p1 = start;
  arc.p2 = end;
  arc.p3 = centre;
  arc.bCurve = true;
  // The middle point picks one of the two arcs. From (1,0) through (-1,0) to (0,1), toEnd is 90
  // and toMiddle 180, so the sweep is 90 - 360 = -270.
  arc.dSweep = toMiddle < toEnd ? toEnd : toEnd - 360.0;
  *this = arc;
  return TRUE;
}

BOOL T_LINE_G::SetArcByCenter(const T_POINT3D& start, const T_POINT3D& centre, const T_POINT3D& end) {
  const double rs = PlanDistance(centre, start);
  const double re = PlanDistance(centre, end);
  if (rs <= CMathFunc::m_NormalZero || re <= CMathFunc::m_NormalZero) return FALSE;
  const double sweep = CcwAngle(PlanVector(centre, start), PlanVector(centre, end));
  if (sweep <= 1e-9) return FALSE;
  T_LINE_G arc;
  arc.p1 = start;
  // Scaling by rs / re puts the end on the start's circle, as GetRadius measures only from the
  // start.
  arc.p2 = {centre.x + (end.x - centre.x) * rs / re, centre.y + (end.y - centre.y) * rs / re, end.z};
  arc.p3 = {centre.x, centre.y, start.z};
  arc.bCurve = true;
  arc.dSweep = sweep;
  *this = arc;
  return TRUE;
}

BOOL T_LINE_G::SetArcByCurv(const T_POINT3D& start, const T_POINT3D& end, const T_CURV_D& curv) {
  if (!curv.IsCurved()) {
    SetLine(start, end);
    return TRUE;
  }
  const double chord = PlanDistance(start, end);
  if (chord <= CMathFunc::m_NormalZero) return FALSE;
  double sweep = curv.dSweep;
  // tan(sweep / 4) = 2 · sagitta / chord.
  if (sweep == 0.0) sweep = 4.0 * std::atan(2.0 * curv.dWidth / chord) / CMathFunc::m_trrad;
  // Written as a negation so that a NaN sweep also fails.
  if (!(std::fabs(sweep) < 360.0)) return FALSE;
  // The centre lies on the chord's perpendicular bisector, left of the chord for a
  // counter-clockwise sweep below 180.
  const double ux = (end.x - start.x) / chord, uy = (end.y - start.y) / chord;
  // The sign of h carries the side: with a chord of 2, a sweep of 90 gives h = 1, while 270 or -90
  // gives -1, right of the chord.
  const double h = (chord / 2.0) / std::tan(sweep / 2.0 * CMathFunc::m_trrad);
  T_LINE_G arc;
  arc.p1 = start;
  arc.p2 = end;
  arc.p3 = {(start.x + end.x) / 2.0 - uy * h, (start.y + end.y) / 2.0 + ux * h, start.z};
  arc.bCurve = true;
  arc.dSweep = sweep;
  *this = arc;
  return TRUE;
}

T_CURV_D T_LINE_G::GetCurvData() const {
  T_CURV_D curv;
  if (bCurve) {
    // Both values are stored, and SetArcByCurv prefers the sweep, so the sagitta does not decide
    // the rebuilt shape.
    curv.dWidth = GetLineWidth();
    curv.dSweep = dSweep;
  }
  return curv;
}

BOOL T_LINE_G::GetLineCenter(T_POINT3D& pt) const {
  if (!bCurve) {
    pt = {(p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0, (p1.z + p2.z) / 2.0};
    return TRUE;
  }
  if (GetRadius() <= CMathFunc::m_NormalZero) return FALSE;
  T_POINT3D mid{p1.x, p1.y, p3.z};
  CMathFunc::mathRotate(dSweep / 2.0, p3, T_POINT3D{0.0, 0.0, 1.0}, mid);
  // Turning about a vertical axis keeps the height, so the mean of the end heights is set
  // afterwards.
  mid.z = (p1.z + p2.z) / 2.0;
  pt = mid;
  return TRUE;
}

double T_LINE_G::GetLineWidth() const {
  if (!bCurve) return 0.0;
  const double half = std::fabs(dSweep) / 2.0 * CMathFunc::m_trrad;
  // Beyond a half turn the cosine is negative and the sagitta exceeds the radius: radius 1 and
  // sweep 270 give about 1.707.
  const double sagitta = GetRadius() * (1.0 - std::cos(half));
  return dSweep < 0.0 ? -sagitta : sagitta;
}

double T_LINE_G::GetLineLength(int /*nMode*/) const {
  if (!bCurve) return CMathFunc::mathLength(p1, p2);
  const double planLength = GetRadius() * std::fabs(dSweep) * CMathFunc::m_trrad;
  // Unrolled, the helix is the hypotenuse of the plan arc length and the rise.
  return std::hypot(planLength, p2.z - p1.z);
}

double T_LINE_G::GetRadius() const { return bCurve ? PlanDistance(p3, p1) : 0.0; }
