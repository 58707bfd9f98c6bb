// Plan geometry values: a plan point and a plan rectangle.
#pragma once

struct T_POINT2D {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const T_POINT2D&) const = default;
};

// An axis-aligned plan rectangle.
struct T_REGION2D {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  bool operator==(const T_REGION2D&) const = default;
};
