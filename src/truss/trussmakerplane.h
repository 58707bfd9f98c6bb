// Plane trusses in the x-z plane: a second chord from the origin, a first chord H1 above its start
// and H2 above its end, one of five web patterns, optional verticals, and the merging of straight
// chord members at the nodes no diagonal reaches.
#pragma once

#include "src/truss/trussmaker.h"

class CTrussMakerPlane : public CTrussMaker {
 public:
  BOOL Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) override;

 private:
  // Joins the two chord members at each chord node that no diagonal reaches into one member.
  static void MergeStraight(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems);
};
