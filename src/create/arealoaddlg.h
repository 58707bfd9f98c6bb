// The least area-load dialog ("CCmdAreaLoad_AssignDlg"): the load of AL and how its region is
// given. Fields "kind" (1 rectangle, 2 polygon, 3 and 4 member selection), "value" (the load,
// current pressure unit), "number" (the load's number) and "dialogValue" (handed in, kept).
#pragma once

#include <string>

#include "src/create/sectdlg.h"

// The area-load record the dialog fills.
struct AreaDataD {
  double dValue = 0.0;  // handed to the modeller with the number
  int nNumber = 1;
  int nInputKind = 1;

  void Initialize() { *this = AreaDataD{}; }
};

class CCmdAreaLoad_AssignDlg {
 public:
  static constexpr const char* kClassName = "CCmdAreaLoad_AssignDlg";
  // Runs the dialog on the record; 1 (IDOK) when it was accepted with valid fields, which are
  // then in data; else the record is unchanged.
  static int DoModal(AreaDataD& data, int nDialogValue);
  // What is wrong with the fields; empty when nothing.
  static std::string Validate(const T_DLG_FIELDS& fields);
};
