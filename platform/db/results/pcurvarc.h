// The arc of a curved analysis element from its two ends and its curve record (T_PCURV_D): the
// plan circle through both ends whose sagitta is the record's ratio times the chord, bulging to
// the side the record names (docs/exchange-files.md, "Arcs").
#pragma once

#include "platform/base/types.h"
#include "platform/db/point3d.h"

struct T_PCURV_D;

struct T_PCURV_ARC {
  T_POINT3D centre;      // in plan on the chord's perpendicular, at the ends' mean height
  double dRadius = 0.0;  // plan radius

  // FALSE (nothing changed) when the ends coincide in plan or the ratio is not positive.
  BOOL Set(const T_POINT3D& first, const T_POINT3D& last, const T_PCURV_D& curve);
};
