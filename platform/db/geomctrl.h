// Local axes of members.
#pragma once

#include "platform/base/types.h"
#include "point3d.h"

class CGeomCtrl {
 public:
  // The local axes of a line member from p1 to p2 turned by dAngle degrees: axes[0] = local x
  // along the member, axes[2] = local z, axes[1] = local y (= z × x), all global unit vectors.
  // Before the turn, local z is the part of global Z across the member, or of global X for a
  // vertical member; y and z then turn counter-clockwise about local x. FALSE (axes
  // unchanged) when p1 and p2 coincide.
  static BOOL CalcFrameLocalVector(const T_POINT3D& p1, const T_POINT3D& p2, double dAngle, double axes[3][3]);
};
