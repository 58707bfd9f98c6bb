// What a member's ends carry over to its elements: eccentricities and lowered ends become rigid
// end offsets in each element's local axes, end releases go to the member's outermost elements.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

struct T_MEMB_D;
struct T_OFFS_D;
struct T_FRLS_D;
struct T_POFFS_D;
struct T_PFRLS_D;

class CAnalysisEndTransfer {
 public:
  // The offsets of the element from node pI to node pJ of a line member running from its node
  // mI to its node mJ: the eccentricity (positive to the left of the member's start → end, seen
  // from above; the J end's own when the record says so) and the lowering (level difference at
  // both ends, the J-end height growing along the member to the J end), as vectors from each
  // node to the element's end, turned into the element's local axes. A column's offsets are
  // its two eccentricities along local y and z. False when every value is 0.
  static bool CalcOffsets(const T_MEMB_D& memb, const T_OFFS_D* pOffs, bool bColumn, const T_POINT3D& mI,
                          const T_POINT3D& mJ, const T_POINT3D& pI, const T_POINT3D& pJ, T_POFFS_D& out);

  // Puts the member's I-end releases (bIEnd) and J-end releases (bJEnd) on the element's
  // record; false when nothing is released there.
  static bool ApplyReleases(const T_FRLS_D& rel, bool bIEnd, bool bJEnd, T_PFRLS_D& out);
};
