// Cutting a line member: where it crosses another in plan, which analysis nodes lie inside it,
// and how its node run divides into analysis members.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class CAnalysisNodeMap;

class CAnalysisLineSplitter {
 public:
  // The crossing of segments a1-a2 and b1-b2 in plan, farther than dTol from all four ends, at
  // the same height on both (within dTol): the point on a and its parameter along a. False for
  // parallel segments, a crossing outside either, or one at different heights.
  static bool CrossInPlan(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2,
                          double dTol, T_POINT3D& at, double& sA);

  // Appends the analysis nodes from a to b to nodes: nI, every node of the map lying inside the
  // segment (in order along it) unless bEndsOnly, nJ.
  static void NodesAlong(const CAnalysisNodeMap& map, UINT nI, const T_POINT3D& a, UINT nJ, const T_POINT3D& b,
                         bool bEndsOnly, std::vector<UINT>& nodes);

  // Divides a run of nodes into pieces at the inner nodes for which isBoundary answers true;
  // neighbouring pieces share that node. The pieces are given by the places in the run where
  // they start and end: piece i runs from nodes[cuts[i]] to nodes[cuts[i + 1]]. No cut for a
  // run of fewer than two nodes.
  template <class IS_BOUNDARY>
  static void SplitAt(const std::vector<UINT>& nodes, IS_BOUNDARY&& isBoundary, std::vector<size_t>& cuts) {
    cuts.clear();
    if (nodes.size() < 2) return;
    cuts.push_back(0);
    for (size_t i = 1; i + 1 < nodes.size(); ++i)
      if (isBoundary(nodes[i])) cuts.push_back(i);
    cuts.push_back(nodes.size() - 1);
  }
};
