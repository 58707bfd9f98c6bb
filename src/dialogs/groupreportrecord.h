// The options of the calculation report's member groups while the user chooses them, and the
// record the command "DRR" keeps across a pick of a representative member in the model view.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// One report type (0 to 12) with its member groups.
struct T_Group_Report_Opt_D {
  int nType = -1;                     // the report type, -1 when unset
  int nPrint = 0;                     // 1 when the type goes into the report
  std::vector<UINT> aGroupKeys;       // the member groups of the type
  std::vector<std::string> aNames;    // the report name of each group
  std::vector<int> aChecks;           // 1 when the group goes into the report
  std::vector<UINT> aMembKeys;        // the chosen representative member (a relation key), 0 none
  void Clear();
};

struct T_CL_GROUP_REPORT_D {
  static constexpr int TYPE_COUNT = 13;
  int bPicking = 0;          // a member pick is under way
  int nSavedActivation = 0;  // the model view's activation mode before the pick
  int nCurType = 0;          // the type whose groups the group grid shows
  UINT nPickGroupK = 0;      // the group a member is picked for
  UINT nPickedMembK = 0;     // the member picked in the view, 0 none
  std::vector<T_Group_Report_Opt_D> aTypes;
  // The first five fields 0 and no types.
  void Clear();
};
