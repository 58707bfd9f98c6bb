// Slab bars: a slab's bar arrangement of one direction is up to two named bars, each with its
// spacing (mm). The rules (docs/model-tables.md, "Bars"):
// - area per unit length: each named bar's area (CMatlDB) ÷ its spacing, summed (mm2 per mm); a
//   bar without a name, of a name the bar table does not have, or without a spacing adds nothing;
// - name: the first bar's text, or both texts joined by "+" when the second is not empty;
// - spacing: the first bar's spacing.
#pragma once

#include <string>

struct T_GSLAB_REBAR {
  std::string strName1;
  double dSpace1 = 0.0;  // mm
  std::string strName2;
  double dSpace2 = 0.0;  // mm
};

class CDB_RebarTool {
 public:
  static double Get_RebarArea_Slab_PerUnitLength(const T_GSLAB_REBAR& rebar);
  static std::string Get_RebarName_Slab(const std::string& strName1, const std::string& strName2);
  static double Get_RebarSpace_Multi(const T_GSLAB_REBAR& rebar);
};
