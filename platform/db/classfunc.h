// Lists over the database's tables for the developer tools.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

class CClassFunc {
 public:
  // The step codes of the database's tables (UR_XXXX_CMD) with their names, ascending by code;
  // their count.
  static int GetCmdList(const DB_CDataBase* pDB, std::vector<std::pair<int, std::string>>& list);
};
