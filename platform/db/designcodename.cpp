/*
 * Turns the model's stored design-standard kind into a code name; the concrete and steel names
 * share one lookup, so they agree.
 */
#include "designcodename.h"

#include "classloadctrl.h"
#include "database.h"

std::string CDesignCodeName::GetStandardName(int nStandardKind) {
  switch (nStandardKind) {
    case 1:
      return "KBC2009";
    case 2:
      return "KBC2016";
    case 3:
      return "KDS 41 00 00 : 2019";
    case 4:
      return "KDS 41 00 00 : 2022";
    default:
      return {};
  }
}

namespace {

std::string StoredStandardName(const DB_CDataBase* pDB) {
  const CClassStnd* pStnd = pDB ? pDB->GetTable<CClassStnd>() : nullptr;
  T_STND_D stnd;
  // A null database, a missing table or no record under key 1 gives an empty name, as an unknown
  // kind does.
  if (!pStnd || !pStnd->Get(1, stnd)) return {};
  return CDesignCodeName::GetStandardName(stnd.nStandardKind);
}

}  // namespace

std::string CDesignCodeName::GetDesignCodeNameCon(const DB_CDataBase* pDB) { return StoredStandardName(pDB); }

std::string CDesignCodeName::GetDesignCodeNameStl(const DB_CDataBase* pDB) { return StoredStandardName(pDB); }
