// The creator of polylines and polygons (input modes 4 to 7 and 21): slabs, stairs, mats,
// slab openings and columns by their outline. Drawing by outline comes with automatic
// creation: until then the options of these modes work, and the first point says once that
// the command is not available yet and ends it.
#pragma once

#include "src/create/clcreatemembbase.h"

class CCLCreateMembByPLine : public CCLCreateMembBase {
 public:
  explicit CCLCreateMembByPLine(T_CLCREATE_STATE* pState) : CCLCreateMembBase(pState) {}
  int Execute(UINT nCmdID, const std::string& text, void* pTarget) override;
};
