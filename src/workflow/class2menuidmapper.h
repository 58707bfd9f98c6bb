// Which workflow step a committed model change concerns: each record table that a step creates
// (and, for members, each member type) maps to the menu command of that step. One mapper serves
// the process, held by the module manager under its key.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/appbase.h"
#include "platform/base/types.h"
#include "platform/db/dbchange.h"

class DB_CDataBase;

// The model holds no model control table yet: its class id 0 names no table, so the step of the
// model control data counts as without data.
inline constexpr UINT kClassIdModelControl = 0;

class CClass2MenuIDMapper : public CDynModule {
 public:
  static constexpr const char* kModuleKey = "A93E07C2_51D8_4B6F_8E24_C7016B3D";

  struct T_ROW {
    UINT nClassID;  // the record table
    int nSubKey;    // a member type, or 0
    UINT nMenuID;
  };
  // The rows in the order they are entered.
  static const std::vector<T_ROW>& GetRows();
  // The tables whose changes are looked at, in the order an entry is tried.
  static const std::vector<UINT>& GetWatchedTables();

  CClass2MenuIDMapper();
  // The process's mapper, made and registered on the first call.
  static CClass2MenuIDMapper* GetInstance();

  // The menu id of a table's command code (its class id * 10 + 5) and sub key; 0 when none.
  UINT GetMenuId(int nCode, int nSubKey) const;

  // The menu ids of the steps whose data a committed step changed, in the change list's order
  // collapsed into a set. Entries of tables not watched, and members of a type without a row,
  // add nothing. A member that is gone (deleted) no longer tells its type: it adds the ids of
  // every member row, so that those steps are looked at again. FALSE without a change list or
  // without changes.
  BOOL CollectMenuIds(const T_UPDATE_DBCHANGES* pHint, std::set<UINT>& ids) const;

 private:
  std::map<std::pair<int, int>, UINT> m_map;
};
