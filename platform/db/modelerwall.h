// Walls of the geometry service: straight and curved walls by their base points and top
// heights, and openings drawn on a wall's line. Each operation runs through
// CModelerCore::Run and leaves no change when it fails; the rules are in docs/geometry.md,
// "Creating nodes and line members".
#pragma once

#include <vector>

#include "lineg.h"
#include "modeler2.h"
#include "point3d.h"
#include "platform/base/types.h"

class CModelerCore;

class CModelerWall {
 public:
  explicit CModelerWall(CModelerCore& core) : m_core(core) {}

  // A wall on base points: shape 1 [start, end] straight, 2 [start, middle, end] and
  // 3 [centre, start, end] arcs. Its nodes are its top ends, the first and second top heights
  // above the base points; both heights within the level tolerance: refused. Divided at
  // crossings when the param's wall division flag is set. A param of type 302 makes an
  // opening in the wall under the line instead (CreateOpening).
  int CreateWallByPoints(const std::vector<T_POINT3D>& pts, const T_MODELER2_PARAM_MEMB& param, int nShape,
                         std::vector<UINT>& keysOut);
  // An opening of the straight wall of the story under the line p1-p2 (collinear within the
  // merge tolerance): an opening member without nodes (the wall's key in its second key list)
  // and an entry in the wall's opening list with the type of sill (the points' height above
  // the wall's base), width (the line's length) and the param's opening height. No wall under
  // the line, an opening past the wall's ends or over another opening: refused.
  int CreateOpening(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                    std::vector<UINT>& keysOut);

 private:
  CModelerCore& m_core;
};
