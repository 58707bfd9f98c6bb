/*
 * Builds a sorted list of command codes and names from the database's tables.
 */
#include "classfunc.h"

#include <map>

#include "classbase.h"
#include "database.h"
#include "platform/base/sortedmapkeys.h"

int CClassFunc::GetCmdList(const DB_CDataBase* pDB, std::vector<std::pair<int, std::string>>& list) {
  list.clear();
  if (!pDB) return 0;
  std::map<UINT, std::string> byCode;
  // A class ID of 100 gives 1000 + DBOP_CMD; if two tables shared a code, the later name would
  // replace the earlier.
  for (const CClassBase* t : pDB->GetClassList())
    if (t) byCode[t->GetClassID() * 10 + DBOP_CMD] = std::string("UR_") + t->GetTableName() + "_CMD";
  std::vector<UINT> codes;
  GetSortedMapKeys(byCode, codes);
  for (UINT c : codes) list.emplace_back(static_cast<int>(c), byCode[c]);
  return static_cast<int>(list.size());
}
