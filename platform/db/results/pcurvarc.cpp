#include "pcurvarc.h"

#include <cmath>

#include "resultmodel.h"

BOOL T_PCURV_ARC::Set(const T_POINT3D& first, const T_POINT3D& last, const T_PCURV_D& curve) {
  const double dx = last.x - first.x;
  const double dy = last.y - first.y;
  const double c = std::hypot(dx, dy);
  if (!(c > 0.0) || !(curve.dRatio > 0.0) || !std::isfinite(curve.dRatio)) return FALSE;
  const double s = curve.dRatio * c;
  const double r = (c * c / 4.0 + s * s) / (2.0 * s);
  // The unit normal to the left of first → last; the bulge is on the left for side 0.
  const double nx = -dy / c;
  const double ny = dx / c;
  const double toBulge = curve.dSide != 0.0 ? -1.0 : 1.0;
  // The centre lies R - s from the chord's middle, away from the bulge.
  const double d = -(r - s) * toBulge;
  centre.x = (first.x + last.x) / 2.0 + d * nx;
  centre.y = (first.y + last.y) / 2.0 + d * ny;
  centre.z = (first.z + last.z) / 2.0;
  dRadius = r;
  return TRUE;
}
