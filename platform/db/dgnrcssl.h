// The slab design's side of the exports: the unit switch around a design read, and the slab
// design report of a group made from the group's stored slab design result.
#pragma once

#include "platform/base/types.h"
#include "platform/db/unitindex.h"

struct DGNKR_SLAB;
struct T_RSLB_D;

class CDgnCommon {
 public:
  // Makes the design's unit set (millimetres and kilonewtons) current; saved keeps the set to
  // restore.
  static void ChangeUnitBeforeDesign(T_UNIT_INDEX& saved);
  static void RestoreUnitAfterDesign(const T_UNIT_INDEX& saved);
};

class CDgnRcsSl {
 public:
  // The report of the group: the slab type of the project's design defaults, and in every zone
  // the first two positions of the short direction from the result's layers A1 and A2, of the
  // long direction from B1 and B2 (bar "D" and its size, spacing in the current length unit).
  // FALSE without a result of the group.
  BOOL Get_Inpudata4Report(UINT nGrpK, const T_RSLB_D& res, DGNKR_SLAB& slab) const;
};
