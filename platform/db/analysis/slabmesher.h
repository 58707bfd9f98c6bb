// The plate elements of a slab, a stair or a mat: its outline less its openings cut into
// elements of at most four nodes.
//
// The outline is the member's analysis nodes in order round it, every analysis node lying on it
// included (beam, wall and crossing nodes). With exactly four nodes, a strictly convex outline
// and no opening, the member is one quad; otherwise the area is cut into triangles by ear
// clipping over those nodes. Openings are cut out first, in whole units of the merge tolerance,
// so points closer than the tolerance are one; where an opening's edge leaves a point that is no
// outline node (its corners, where it crosses the outline), the mesh has a new node there, at
// the height of the outline's plane (a stair keeps its slope).
//
// Elements run counter-clockwise seen from above.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

// A node of the mesh: an analysis node of the outline (its key), or a new one (key 0).
struct T_SLABMESH_NODE {
  UINT nKey = 0;
  T_POINT3D pos;
  bool operator==(const T_SLABMESH_NODE&) const = default;
};

struct T_SLABMESH {
  // The outline's nodes as given, then the new nodes.
  std::vector<T_SLABMESH_NODE> nodes;
  // Each element: three or four places in nodes.
  std::vector<std::vector<size_t>> elems;
};

class CSlabMesher {
 public:
  // Meshes the outline (in either direction) less the openings (plan polygons; z is not read).
  // FALSE, with an empty mesh, when the outline has fewer than three nodes or no area in plan,
  // the tolerance is not positive, or the area left cannot be cut.
  static BOOL Mesh(const std::vector<T_SLABMESH_NODE>& outline, const std::vector<std::vector<T_POINT3D>>& openings,
                   double dTol, T_SLABMESH& mesh);

  // The plan area of an element of the mesh (positive: counter-clockwise).
  static double ElemArea(const T_SLABMESH& mesh, size_t nElem);
};
