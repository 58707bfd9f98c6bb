/*
 * Works out slab bar areas and rewrites bar names for a steel grade, from the bar table and a
 * small prefix table. The functions keep no state; the strength overload builds a grade name and
 * hands over to the grade overload, which takes its prefix from GetUseRbarName.
 */
#include "dbrebartool.h"

#include <cmath>
#include <cctype>

#include "matldb.h"

namespace {

double RebarAreaPerLength(const std::string& strName, double dSpace) {
  T_BAR_DATA bar;
  // The negated test also turns away a NaN spacing, and it keeps the division below from a zero. A
  // bar of 100 mm2 at 200 mm gives 0.5 mm2 per mm.
  if (strName.empty() || !(dSpace > 0.0) || !CMatlDB::GetBarData(strName, bar)) return 0.0;
  return bar.dArea / dSpace;
}

// The prefix each grade's bars are drawn with (the grades of deformed bars and their usual
// marks; docs/model-tables.md names the source).
struct T_GRADE_PREFIX {
  const char* grade;
  const char* prefix;
};
// Grades are compared as whole texts, so a variant such as "SD400W" needs its own row or it gets
// the default "D".
constexpr T_GRADE_PREFIX kGradePrefixes[] = {
    {"SD300", "D"},   {"SD350", "D"},    {"SD400", "HD"},   {"SD400W", "HD"}, {"SD400S", "HD"},
    {"SD500", "SHD"}, {"SD500W", "SHD"}, {"SD500S", "SHD"}, {"SD600", "UHD"}, {"SD600S", "UHD"},
    {"SD700", "UHD"},
};

}  // namespace

double CDB_RebarTool::Get_RebarArea_Slab_PerUnitLength(const T_GSLAB_REBAR& rebar) {
  return RebarAreaPerLength(rebar.strName1, rebar.dSpace1) + RebarAreaPerLength(rebar.strName2, rebar.dSpace2);
}

std::string CDB_RebarTool::Get_RebarName_Slab(const std::string& strName1, const std::string& strName2) {
  return strName2.empty() ? strName1 : strName1 + "+" + strName2;
}

double CDB_RebarTool::Get_RebarSpace_Multi(const T_GSLAB_REBAR& rebar) { return rebar.dSpace1; }

std::string CDB_RebarTool::GetUseRbarName(const std::string& strGrade) {
  for (const T_GRADE_PREFIX& g : kGradePrefixes)
    if (strGrade == g.grade) return g.prefix;
  return "D";
}

std::string CDB_RebarTool::GetBarNamebyStrength(const std::string& strBar, double dStrength) {
  return GetBarNamebyStrength(strBar, "SD" + std::to_string(std::lround(dStrength)));
}

std::string CDB_RebarTool::GetBarNamebyStrength(const std::string& strBar, const std::string& strGrade) {
  const std::string prefix = GetUseRbarName(strGrade);
  std::string out;
  size_t start = 0;
  // The test is <= because a trailing "+" leaves start at the text's end, and one more pass then
  // keeps it: "D13+" with "SD400" gives "HD13+".
  while (start <= strBar.size() && !strBar.empty()) {
    const size_t plus = strBar.find('+', start);
    const std::string part = strBar.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    size_t i = 0;
    while (i < part.size() && std::isalpha(static_cast<unsigned char>(part[i]))) ++i;
    const bool bSized = i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]));
    if (!out.empty() || start > 0) out += '+';
    // The old letters are dropped, not added to: "SHD13" with "SD400" becomes "HD13", and a bare
    // "13" does too.
    out += bSized ? prefix + part.substr(i) : part;
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return out;
}
