/*
 * Sets the type and lists, or the whole pick record, back to unset.
 */
#include "groupreportrecord.h"

void T_Group_Report_Opt_D::Clear() {
  nType = -1;
  aGroupKeys.clear();
  aNames.clear();
  aChecks.clear();
  aMembKeys.clear();
}

void T_CL_GROUP_REPORT_D::Clear() { *this = T_CL_GROUP_REPORT_D{}; }
