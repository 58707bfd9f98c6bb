// Splitting a straight line member at nodes inside it (CModelerCore::SplitAt does one split).
//
// These run inside an open step (CModelerCore::Run); CModeler2 opens it.
#pragma once

#include <vector>

#include "platform/base/types.h"

class CModelerCore;

class CModelerSplit {
 public:
  explicit CModelerSplit(CModelerCore& core) : m_core(core) {}

  // The member keeps [start, node], a new member takes [node, end]; 0 when the node does not
  // lie strictly inside the member (merge tolerance) or, on a wall, lies inside an opening.
  // A wall's openings go to the piece they lie in, measured from its first node.
  int Split(UINT nPont, UINT nMemb, UINT& nKeyOut);
  // Splits at every given node in order along the member; keys out = the pieces in order, the
  // original first. Nodes at an end of the piece they fall on (the member's own end nodes, or
  // a repeated position) make no piece; a node off the member, or inside a wall's opening,
  // fails the call.
  int Divide(const std::vector<UINT>& ponts, UINT nMemb, std::vector<UINT>& keysOut);

 private:
  CModelerCore& m_core;
};
