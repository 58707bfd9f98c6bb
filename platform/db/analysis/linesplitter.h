// Cutting a line member: where it crosses another in plan, which analysis nodes lie inside it,
// and how its node run divides into analysis members.
#pragma once

#include <functional>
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

  // The analysis nodes from a to b: nI, every node of the map lying inside the segment (in order
  // along it) unless bEndsOnly, nJ.
  static std::vector<UINT> NodesAlong(const CAnalysisNodeMap& map, UINT nI, const T_POINT3D& a, UINT nJ,
                                      const T_POINT3D& b, bool bEndsOnly);

  // Divides a run of nodes into pieces at the inner nodes for which isBoundary answers true;
  // neighbouring pieces share that node.
  static std::vector<std::vector<UINT>> SplitAt(const std::vector<UINT>& nodes,
                                                const std::function<bool(UINT)>& isBoundary);
};
