// Slab bars: a slab's bar arrangement of one direction is up to two named bars, each with its
// spacing (mm). The rules (docs/model-tables.md, "Bars"):
// - area per unit length: each named bar's area (CMatlDB) ÷ its spacing, summed (mm2 per mm); a
//   bar without a name, of a name the bar table does not have, or without a spacing adds nothing;
// - name: the first bar's text, or both texts joined by "+" when the second is not empty;
// - spacing: the first bar's spacing.
// Bar names by grade: a bar of a grade is drawn with the grade's prefix before its size number
// ("SD400" and "D13": "HD13"); the prefixes are a data table (docs/model-tables.md, "Bars").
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
  // The same two rules for two layer texts and their spacings.
  static std::string Get_RebarName_Multi(const std::string& strName1, const std::string& strName2) {
    return Get_RebarName_Slab(strName1, strName2);
  }
  static double Get_RebarSpace_Multi(const std::string& strName1, const std::string& strName2, double dSpace1,
                                     double dSpace2) {
    return Get_RebarSpace_Multi(T_GSLAB_REBAR{strName1, dSpace1, strName2, dSpace2});
  }
  // The bar prefix of a grade ("SD400": "HD"); "D" for an empty or unknown grade.
  static std::string GetUseRbarName(const std::string& strGrade);
  // The bar (or the bars joined by "+") named with the grade's prefix: "D13+D16" with "SD400"
  // gives "HD13+HD16". A part without a size number stays as it is; an empty text stays empty.
  static std::string GetBarNamebyStrength(const std::string& strBar, const std::string& strGrade);
  // The same with the grade of a yield strength in MPa (400: "SD400").
  static std::string GetBarNamebyStrength(const std::string& strBar, double dStrength);
};
