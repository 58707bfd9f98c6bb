// The closed bays of a plan graph of line members.
#pragma once

#include <vector>

#include "geomtypes.h"
#include "platform/base/types.h"

// One straight line member of the plan graph: its key, and its two nodes with their plan
// positions.
struct T_PATH_MEMB {
  UINT nMembKey = 0;
  UINT nNode1 = 0;
  T_POINT2D pos1;
  UINT nNode2 = 0;
  T_POINT2D pos2;
};

// One closed bay: member i runs from nodeKeys[i] to nodeKeys[i + 1] (the last back to the
// first), counter-clockwise.
struct T_CLOSED_PATH {
  std::vector<UINT> membKeys;
  std::vector<UINT> nodeKeys;
  bool operator==(const T_CLOSED_PATH&) const = default;
};

class IClosedPathFinder {
 public:
  // The minimal closed faces of the graph in plan: the bays that no member crosses, without the
  // outer face of each connected part. Nodes are told apart by key (the first position given
  // for a key counts); members are taken to meet only at their nodes. Members with one node at
  // both ends, dangling members and other members that bound no bay on both sides (bridges)
  // are left out; a part inside a bay does not cut a hole in it. Each path starts at its least
  // node key; paths come sorted by their node lists. Returns the number of paths.
  static int Find(const std::vector<T_PATH_MEMB>& members, std::vector<T_CLOSED_PATH>& paths);
};
