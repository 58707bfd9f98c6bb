// Floor loads carried to the edges that support a slab, in the slab's plan.
//
// Each source is a polygon with a force per area in each load case. It is cut to the slab's
// outline less its openings (integer coordinates in units of the tolerance); what is left is the
// loaded region, whose area is the exact area of the cut polygons.
//
// - Receiving edges: every supporting edge of a two-way slab; of a one-way slab those at 45° or
//   more to its load direction. Every point of the region goes to its nearest receiving edge, at
//   the foot of the point on it; equal distances split equally.
// - The region is sampled at the cell centres of a square grid laid symmetrically over its
//   bounding box, pitch the shortest receiving edge / kCellsPerEdge (a region no centre falls in
//   is sampled at its centroid). Each cell's area goes to kBins equal bins of its edge; the
//   region's bins are scaled so that they add up to its exact area, so the loads carried equal
//   the loads applied.
// - An edge's bins become a piecewise-linear line load with its nodes at the bin ends whose
//   integral over every bin is that bin's load: of the line loads that keep every bin, the one
//   closest to the average of the neighbouring bins. Where that line load would turn against
//   the load by more than a twentieth of the largest bin or stray from the neighbouring bins by more than a tenth of
//   the largest bin (a load that starts or stops inside the edge), each bin keeps its own uniform load: the profile
//   then has two points at each bin end.
//
// Units are the caller's: lengths as given, forces per area in, forces per length out.
#pragma once

#include <Eigen/Core>
#include <map>
#include <vector>

#include "platform/base/types.h"

using TPlanRing = std::vector<Eigen::Vector2d>;

struct T_FLOOR_SOURCE {
  TPlanRing outline;
  std::map<UINT, double> intensity;  // force per area by load case
};

struct T_FLOOR_EDGE {
  Eigen::Vector2d a, b;
};

struct T_FLOOR_SLAB {
  TPlanRing outline;
  std::vector<TPlanRing> openings;
  std::vector<T_FLOOR_EDGE> edges;  // the supporting edges
  bool bTwoWay = true;
  double dDirDeg = 0.0;  // a one-way slab's load direction, from the plan's x axis
};

// The load one edge receives in one case: force per length at distances from the edge's a end,
// linear between them, and its total force.
struct T_FLOOR_LINE_LOAD {
  size_t nEdge = 0;
  UINT nLcK = 0;
  std::vector<std::pair<double, double>> profile;
  double dTotal = 0.0;
};

class CFloorLoadDistributor {
 public:
  static constexpr int kBins = 20;
  static constexpr double kCellsPerEdge = 40.0;

  // Appends the loads of every edge and case that receives any to out, in edge then case order.
  // False, with out unchanged, when a loaded region has no receiving edge.
  static bool Distribute(const T_FLOOR_SLAB& slab, const std::vector<T_FLOOR_SOURCE>& sources, double dTol,
                         std::vector<T_FLOOR_LINE_LOAD>& out);

  // The area of the slab's outline less its openings, as the distribution cuts it.
  static double NetArea(const T_FLOOR_SLAB& slab, double dTol);

  // The area two plan polygons share, cut as the sources are.
  static double SharedArea(const TPlanRing& a, const TPlanRing& b, double dTol);
};
