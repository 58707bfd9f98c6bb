// Point members of the geometry service (columns, pedestals, footings, pile caps, piles) and
// the foundations placed under columns and walls.
//
// A point member has one node, its top end. A column reaches down to its story's level plus
// its bottom offset; pedestals, footings, pile caps and piles hang below their node by their
// own depth, kept for now in T_MEMB_D::dSectR (the pedestal depth, or the first size of the
// section; a pile's length is not known yet and stays 0). Each operation runs through CModelerCore::Run and leaves no change when it fails;
// the rules are in docs/geometry.md, "Creating area and point members".
#pragma once

#include <vector>

#include "modeler2.h"
#include "point3d.h"
#include "platform/base/types.h"

class CModelerCore;

class CModelerPoint {
 public:
  explicit CModelerPoint(CModelerCore& core) : m_core(core) {}

  // A column whose node is the point raised by the first top height. nFlag 1 refuses a
  // second column of the same story on that node.
  int CreateColumnByPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param, std::vector<UINT>& keysOut,
                        int nFlag);
  // One point member of the param's type on the node at the point.
  int CreateMembAtPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param, UINT& nKeyOut);
  // One member of type 103, 104 or 105 on the base node of each column; keys in column order.
  int CreateFootingsAtColumns(const std::vector<UINT>& columns, UINT nSectK, int nType, std::vector<UINT>& keysOut);
  // One line foundation (215) on the base nodes of each wall.
  int CreateLineFoundsUnderWalls(const std::vector<UINT>& walls, UINT nSectK, std::vector<UINT>& keysOut);
  // One pedestal (102) under each column that has none; 0 when none was made.
  int CreatePedestals(const std::vector<UINT>& columns, double dDepth, std::vector<UINT>& keysOut);

  // The base node of a plan position of a story: the node of the story below at that story's
  // top, or on the lowest story a node of the story at its level; created when missing.
  UINT BaseNode(UINT nStorK, double x, double y);

 private:
  // How far a pedestal, footing or pile cap of the section hangs below its node: the
  // section's first size (its depth); 0 without the section, and 0 for piles.
  double DepthOf(int nType, UINT nSectK) const;
  // The material of a foundation of the section: the first steel material for a steel
  // section, else the first concrete material; the fallback when there is none.
  UINT FoundationMatl(UINT nSectK, UINT nFallback) const;
  // Whether a member of the type already uses every one of the nodes.
  bool HasMembOfTypeOn(const std::vector<UINT>& nodes, int nType) const;

  CModelerCore& m_core;
};
