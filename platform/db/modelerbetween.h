// Members made between two existing members: equal divisions joined across (both members
// split at the joints), and purlins or girths at a spacing along both members.
//
// Each operation runs through CModelerCore::Run and leaves no change when it fails; the rules
// are in docs/geometry.md, "Creating area and point members".
#pragma once

#include <vector>

#include "modeler2.h"
#include "point3d.h"
#include "platform/base/types.h"

class CModelerCore;

class CModelerBetween {
 public:
  explicit CModelerBetween(CModelerCore& core) : m_core(core) {}

  // nCount members joining the points at i / (nCount + 1) of both straight line members, the
  // second taken in the direction in which the joints do not cross; both are split there.
  int CreateMembBetweenMembs(UINT k1, UINT k2, int nCount, const T_MODELER2_PARAM_MEMB& param,
                             std::vector<UINT>& keysOut);
  // Members joining the points at 0, s, 2s, ... along both members (straight line members, or
  // point members from bottom to top) up to the shorter length.
  int CreatePurlinGirth(UINT k1, UINT k2, double dSpacing, const T_MODELER2_PARAM_MEMB& param,
                        std::vector<UINT>& keysOut);

  // Whether the plan segments a1-a2 and b1-b2 cross in both interiors.
  static bool SegmentsCross(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2);

 private:
  // The two ends of a member: a straight line member's nodes, or a point member's bottom and
  // top (bPointToo); FALSE for other members.
  BOOL Ends(UINT nMemb, bool bPointToo, T_POINT3D& a, T_POINT3D& b) const;
  // Adds a member of the param between two nodes; 0 on failure.
  UINT AddJoint(UINT n1, UINT n2, const T_MODELER2_PARAM_MEMB& param);

  CModelerCore& m_core;
};
