// A point or a displacement in model space.
#pragma once

struct T_POINT3D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const T_POINT3D&) const = default;
};
