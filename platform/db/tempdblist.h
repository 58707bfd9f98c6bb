// The library's temporary databases (the result databases of slab details are of kinds 6 and 7)
// as the lists of the program show them. The kernel makes none, so every list is empty.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CMDBCtrl;

struct T_TEMP_DB_INFO {
  std::string strName;
  UINT nID = 0;
  int nKind = 0;
};

// The temporary databases of a kind, in the order they were made.
inline std::vector<T_TEMP_DB_INFO> GetTempDBList(const CMDBCtrl& /*mdb*/, int /*nKind*/) { return {}; }
