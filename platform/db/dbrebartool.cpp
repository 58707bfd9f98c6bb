#include "dbrebartool.h"

#include "matldb.h"

namespace {

double RebarAreaPerLength(const std::string& strName, double dSpace) {
  T_BAR_DATA bar;
  if (strName.empty() || !(dSpace > 0.0) || !CMatlDB::GetBarData(strName, bar)) return 0.0;
  return bar.dArea / dSpace;
}

}  // namespace

double CDB_RebarTool::Get_RebarArea_Slab_PerUnitLength(const T_GSLAB_REBAR& rebar) {
  return RebarAreaPerLength(rebar.strName1, rebar.dSpace1) + RebarAreaPerLength(rebar.strName2, rebar.dSpace2);
}

std::string CDB_RebarTool::Get_RebarName_Slab(const std::string& strName1, const std::string& strName2) {
  return strName2.empty() ? strName1 : strName1 + "+" + strName2;
}

double CDB_RebarTool::Get_RebarSpace_Multi(const T_GSLAB_REBAR& rebar) { return rebar.dSpace1; }
