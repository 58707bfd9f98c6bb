#include "geomctrl.h"

#include <cmath>

#include "mathfunc.h"

BOOL CGeomCtrl::CalcFrameLocalVector(const T_POINT3D& p1, const T_POINT3D& p2, double dAngle, double axes[3][3]) {
  T_POINT3D x{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  if (!CMathFunc::mathNormalize(x)) return FALSE;

  // A member within 1e-6 rad of the vertical takes its reference from global X.
  const bool vertical = std::hypot(x.x, x.y) <= 1e-6;
  const T_POINT3D ref = vertical ? T_POINT3D{1.0, 0.0, 0.0} : T_POINT3D{0.0, 0.0, 1.0};
  const double along = ref.x * x.x + ref.y * x.y + ref.z * x.z;
  T_POINT3D z0{ref.x - along * x.x, ref.y - along * x.y, ref.z - along * x.z};
  CMathFunc::mathNormalize(z0);
  const T_POINT3D y0{z0.y * x.z - z0.z * x.y, z0.z * x.x - z0.x * x.z, z0.x * x.y - z0.y * x.x};

  const double c = std::cos(dAngle * CMathFunc::m_trrad);
  const double s = std::sin(dAngle * CMathFunc::m_trrad);
  const T_POINT3D y{c * y0.x + s * z0.x, c * y0.y + s * z0.y, c * y0.z + s * z0.z};
  const T_POINT3D z{c * z0.x - s * y0.x, c * z0.y - s * y0.y, c * z0.z - s * y0.z};
  const T_POINT3D all[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    axes[i][0] = all[i].x;
    axes[i][1] = all[i].y;
    axes[i][2] = all[i].z;
  }
  return TRUE;
}
