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
  // Beams and braces are prisms of their section along their axis, the top at the axis: depth
  // (the first size) down the member's local z and width (the second) across its local y;
  // faces: start cap, end cap, then one side face per outline edge. Walls are their panel,
  // one face: start bottom, end bottom, end top, start top. With bOption (the line option) a
  // beam or brace is its axis instead, one face of its two ends (no section needed); a wall
  // stays its panel.
  static int MakeShapeMember(const DB_CDataBase* pDB, UINT nMembK, int bAllEdges, int bOption, int nReserved,
                             int& nPolyCount, std::vector<int>& vertCounts, std::vector<int>& indices,
                             std::vector<int>& edgeVisible, std::vector<double>& coords, int bShrink,
                             double dShrink, int nReserved2 = 0, int nLast = 1);
  // The shape of an analysis element of the result database: one face through its nodes in
  // order (a two-node element: one visible edge). 0 when a node is missing or it has fewer than
  // two.
  // The shape of one sub-element of a super element: first name the super element and the
  // shrink factor, then ask each sub-element. A sub-element's nodes are analysis nodes or
  // sub-element nodes that stand for one (T_PSEMAP_D); its face is shrunk about its centroid.
  // SetSuperElementShapeDirect answers FALSE (and clears the super element) for an element
  // without a sub-element map; GetSuperElementShape 0 for a sub-element not in the map or
  // with a node that cannot be found.
  static BOOL SetSuperElementShapeDirect(const DB_CDataBase* pDB, UINT nSuperElemK, double dShrink);
  static int GetSuperElementShape(const DB_CDataBase* pDB, UINT nSubElemK, int& nPolyCount, std::vector<int>& vertCounts,
                                  std::vector<int>& indices, std::vector<int>& edgeVisible,
                                  std::vector<double>& coords);
  // Shrinks a polygon about the mean of its vertices by the factor (1 keeps it).
  static void MakeShrink(std::vector<T_POINT3D>& polygon, double dFactor);
  static int MakeShapeElement(const DB_CDataBase* pDB, UINT nElemK, int bAllEdges, int bOption, int nReserved,
                              int& nPolyCount, std::vector<int>& vertCounts, std::vector<int>& indices,
                              std::vector<int>& edgeVisible, std::vector<double>& coords, int bShrink = 0,
                              double dShrink = 0.0);
};
