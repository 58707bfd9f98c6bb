/*
 * Holds the plain geometry of cutting a member: where two segments cross in plan, and which nodes
 * of the map lie along one.
 */
#include "linesplitter.h"

#include <cmath>

#include "platform/db/analysis/analysisnodemap.h"

bool CAnalysisLineSplitter::CrossInPlan(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1,
                                        const T_POINT3D& b2, double dTol, T_POINT3D& at, double& sA) {
  const double ax = a2.x - a1.x, ay = a2.y - a1.y;
  const double bx = b2.x - b1.x, by = b2.y - b1.y;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la <= dTol || lb <= dTol) return false;
  const double den = ax * by - ay * bx;
  // The cross product is la * lb times the sine of the angle, so this limit does not depend on the
  // lengths.
  if (std::fabs(den) <= 1e-9 * la * lb) return false;  // parallel
  const double wx = b1.x - a1.x, wy = b1.y - a1.y;
  // Segment a from (0,0) to (10,0) and b from (4,-2) to (4,6) give den = 80, s = 0.4 and t = 0.25.
  const double s = (wx * by - wy * bx) / den;
  const double t = (wx * ay - wy * ax) / den;
  // Multiplying by the length turns a parameter into a distance that can be held against dTol.
  if (s * la <= dTol || (1.0 - s) * la <= dTol || t * lb <= dTol || (1.0 - t) * lb <= dTol) return false;
  const double za = a1.z + s * (a2.z - a1.z);
  const double zb = b1.z + t * (b2.z - b1.z);
  if (std::fabs(za - zb) > dTol) return false;
  at = T_POINT3D{a1.x + s * ax, a1.y + s * ay, za};
  sA = s;
  return true;
}

void CAnalysisLineSplitter::NodesAlong(const CAnalysisNodeMap& map, UINT nI, const T_POINT3D& a, UINT nJ,
                                       const T_POINT3D& b, bool bEndsOnly, std::vector<UINT>& nodes) {
  nodes.push_back(nI);
  if (!bEndsOnly) {
    // Kept between calls: the search allocates nothing once it has grown.
    thread_local std::vector<std::pair<double, UINT>> hits;
    map.FindOnSegment(a, b, hits);
    for (const auto& h : hits)
      if (h.second != nI && h.second != nJ && h.second != nodes.back()) nodes.push_back(h.second);
  }
  nodes.push_back(nJ);
}
