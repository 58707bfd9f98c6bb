// Local axes of members, and the shapes the model pictures draw members and analysis elements
// with.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "point3d.h"

class DB_CDataBase;

class CGeomCtrl {
 public:
  // The local axes of a line member from p1 to p2 turned by dAngle degrees: axes[0] = local x
  // along the member, axes[2] = local z, axes[1] = local y (= z × x), all global unit vectors.
  // Before the turn, local z is the part of global Z across the member, or of global X for a
  // vertical member; y and z then turn counter-clockwise about local x. FALSE (axes
  // unchanged) when p1 and p2 coincide.
  static BOOL CalcFrameLocalVector(const T_POINT3D& p1, const T_POINT3D& p2, double dAngle, double axes[3][3]);

  // The shape of a member as polygons. Columns and pedestals are prisms of their section from
  // bottom to top: depth (the first size) along the member's y and width (the second) along
  // its x, both turned by the member's angle about Z; a round section ("SR", diameter first) is
  // a 16-gon. With bShrink the prism keeps dShrink of its length about its middle. Polygons:
  // bottom, top, then one side face per outline edge. Coordinates are x, y, z triples, indices
  // offsets into them (index / 3 is the vertex), one visible flag per polygon edge through all
  // polygons in order. bAllEdges 0 hides the side edges of a round prism. Other members, and a
  // section without sizes, give no shape: 0 (the lists emptied); else 1.
  static int MakeShapeMember(const DB_CDataBase* pDB, UINT nMembK, int bAllEdges, int bOption, int nReserved,
                             int& nPolyCount, std::vector<int>& vertCounts, std::vector<int>& indices,
                             std::vector<int>& edgeVisible, std::vector<double>& coords, int bShrink,
                             double dShrink, int nReserved2 = 0, int nLast = 1);
  // The shape of an analysis element of the result database: one face through its nodes in
  // order (a two-node element: one visible edge). 0 when a node is missing or it has fewer than
  // two.
  static int MakeShapeElement(const DB_CDataBase* pDB, UINT nElemK, int bAllEdges, int bOption, int nReserved,
                              int& nPolyCount, std::vector<int>& vertCounts, std::vector<int>& indices,
                              std::vector<int>& edgeVisible, std::vector<double>& coords, int bShrink = 0,
                              double dShrink = 0.0);
};
