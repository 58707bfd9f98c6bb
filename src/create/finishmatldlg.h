// The least finish dialog ("CCmdFinishMatl_AssignDlg"): the finish of FA and how its region is
// given. Fields "kind" (3 rectangle, 4 polygon, anything else member selection), "fmat" (the
// finish material's key) and, to name a material instead, "name", "dl" and "ll" (dead and
// live load, current pressure unit): a material of that name takes the loads, or is added.
#pragma once

#include <string>

#include "platform/db/classfnld.h"
#include "src/create/sectdlg.h"

class CCmdFinishMatl_AssignDlg {
 public:
  static constexpr const char* kClassName = "CCmdFinishMatl_AssignDlg";
  // Runs the dialog; IDOK when it was accepted with a finish material of the model, which is
  // then in the finish record, and the kind in nInputKind; IDCANCEL otherwise (nothing changed).
  static int DoModal(T_FNLD_D& finish, int& nInputKind);
  static std::string Validate(const T_DLG_FIELDS& fields);
};
