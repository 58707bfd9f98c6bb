// Nodes of the geometry service: a node at a point (merging with the node already there) and
// a node from a whole record. Each operation runs through CModelerCore::Run and leaves no
// change when it fails; the rules are in docs/geometry.md, "Creating nodes and line members".
#pragma once

#include "modeler2.h"
#include "point3d.h"
#include "platform/base/types.h"

class CModelerCore;
struct T_PONT_D;

class CModelerNode {
 public:
  explicit CModelerNode(CModelerCore& core) : m_core(core) {}

  // The node at the point: in view kind 1 on the plane (top) of the param's story, in view
  // kind 2 at the global point on the story whose range holds its z. The node already there
  // (merge tolerance) is reused. TRUE with its key, FALSE (key 0) when no node can be placed.
  int CreatePoint(const T_POINT3D& pt, const T_MODELER2_PARAM_PONT& param, UINT& nKeyOut);
  // A node with the record's fields and the next number, or the node of the record's story
  // already at its position; 0 when the record's story does not exist.
  UINT CreatePointFromRecord(const T_PONT_D& rec);

 private:
  CModelerCore& m_core;
};
