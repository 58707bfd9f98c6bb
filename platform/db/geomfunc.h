// Plan polygons: point containment and the properties of a closed outline.
#pragma once

#include <vector>

#include "geomtypes.h"
#include "lineg.h"
#include "platform/base/types.h"
#include "point3d.h"

// The properties of a plane figure: area, centroid (in the coordinates of its outline),
// second moments about the centroidal axes parallel to x and y (Ixx = ∫(y − cy)² dA,
// Iyy = ∫(x − cx)² dA), their product Ixy = ∫(x − cx)(y − cy) dA, and the outline's box.
struct T_GEOM_SECT_D {
  double dArea = 0.0;
  double dCx = 0.0;
  double dCy = 0.0;
  double dIxx = 0.0;
  double dIyy = 0.0;
  double dIxy = 0.0;
  T_REGION2D region;
};

class CGeomFunc {
 public:
  // Whether pt lies inside the polygon (corners in order, the last joined to the first, either
  // direction) in plan. A point within dTol of an edge lies on the boundary: TRUE when
  // nBoundary is 1, FALSE when it is 0. Fewer than three corners hold no point.
  static BOOL IsPointInPolygon2(const T_POINT2D& pt, const std::vector<T_POINT2D>& polygon, int nBoundary, double dTol);
  static BOOL IsPointInPolygon2(const T_POINT3D& pt, const std::vector<T_POINT3D>& polygon, int nBoundary, double dTol);
  // Whether pt lies in the rectangle widened by dTol on every side (its edges included).
  static BOOL IsPointInRegion(const T_POINT2D& pt, const T_REGION2D& region, double dTol = 0.0);
  // Whether pt lies in the outline and in none of its holes. A point within dTol of the
  // outline or of a hole's edge lies on the boundary: TRUE when nBoundary is 1, else FALSE.
  static BOOL IsPointInRegion(const T_POINT2D& pt, const std::vector<T_POINT2D>& outline,
                              const std::vector<std::vector<T_POINT2D>>& holes, int nBoundary, double dTol);

  // The overlap of two plan polygons (corners in order, either direction), as outlines in
  // overlaps (the list is replaced). At least one of the two must be convex: the other is cut
  // by it. Corners within dTol of each other merge; an overlap of no area (within dTol) is
  // none. TRUE when they overlap.
  static BOOL Intersect2Polygon(const std::vector<T_POINT2D>& a, const std::vector<T_POINT2D>& b,
                                std::vector<std::vector<T_POINT2D>>& overlaps, double dTol);

  // Joins the lines into one closed plan outline and computes its properties. The lines may
  // come in any order and direction; ends within dTol meet; lines shorter than dTol are
  // dropped; arcs count as chords of at most 10 degrees of sweep. FALSE when the lines do not
  // make exactly one closed outline, or it encloses no area. The properties of one outline do
  // not depend on its material: dE1 and dE2 (the material's elastic values) are not used.
  static BOOL MakeandCalculateSection(const std::vector<T_LINE_G>& lines, T_GEOM_SECT_D& result, double dE1, double dE2,
                                      double dTol);
};
