// The convex hull of plan points.
#pragma once

#include <vector>

#include "geomtypes.h"
#include "platform/base/types.h"
#include "point3d.h"

class CAlgoConvexhull {
 public:
  // Reorders the points so that the first n are the corners of their plan convex hull,
  // counter-clockwise from the corner of least x (least y among equals), and returns n. Points
  // on a hull edge or within dTol of its line are no corners, nor are repeated points (the
  // first of equal points is kept); the points that are no corners follow in their given order.
  // All points on one line give the two ends; one distinct point gives 1.
  static int Find(std::vector<T_POINT3D>& points, double dTol = 0.0);
  // The same for keys whose plan positions are positions[i] for keys[i] (same length, else 0
  // and nothing moves): keys and positions are reordered alike.
  static int Find(std::vector<UINT>& keys, std::vector<T_POINT3D>& positions, double dTol = 0.0);
};
