// Triangulation of a plan polygon with holes by ear clipping.
//
// The polygon is given as rings of indices into a point list (x and y count; z is ignored): one
// outer ring and any number of holes lying inside it, each in either orientation. Every hole is
// joined to the outer ring by a bridge edge to the nearest point it sees, so that one ring walks
// round the outer outline and each hole; the ears of that ring are then cut off one by one.
//
// The triangles are index triples into the point list, counter-clockwise seen from above. No
// triangle has zero area: a point lying on a straight stretch of the outline is never cut off as
// an ear of its own but ends up a corner of a triangle beside it. The areas of the triangles add
// up to the area of the outer ring less the holes.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class CEarClip {
 public:
  using Triangle = std::array<size_t, 3>;

  // Fills the triangles (the list is replaced). FALSE, with no triangle, when a ring has fewer
  // than three points, an index is outside the list, the outer ring has no area or no ear can be
  // found (a ring that crosses itself or a hole that leaves the outline).
  static BOOL Triangulate(const std::vector<T_POINT3D>& pts, const std::vector<size_t>& outer,
                          const std::vector<std::vector<size_t>>& holes, std::vector<Triangle>& tris);

  // Twice the signed plan area of a ring: positive when counter-clockwise seen from above.
  static double SignedArea2(const std::vector<T_POINT3D>& pts, const std::vector<size_t>& ring);
  // The plan area of a triangle, positive when counter-clockwise.
  static double TriangleArea(const std::vector<T_POINT3D>& pts, const Triangle& t);
};
