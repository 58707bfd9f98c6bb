/*
 * Stores stair sets, each a group key with three key lists, using one field table for
 * serialization, and finds the sets of a group.
 */
#include "classsset.h"

const CFieldTable<T_SSET_D>& T_SSET_D::Fields() {
  static const CFieldTable<T_SSET_D> t{
      {"groupKey", &T_SSET_D::nMgrpK},
      {"part1", &T_SSET_D::part1},
      {"part2", &T_SSET_D::part2},
      {"part3", &T_SSET_D::part3},
  };
  return t;
}

int CClassSset::GetKeyListInStairGroup(UINT nMgrpK, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nMgrpK == nMgrpK) keys.push_back(k);
  return static_cast<int>(keys.size());
}

BOOL CClassSset::GetStairSetInfo(const T_SSET_D& set, T_STAIR_SET_INFO2& info) {
  // Filled before the test, so FALSE means three empty lists, not an untouched info.
  info.parts = {set.part1, set.part2, set.part3};
  for (const std::vector<UINT>& part : info.parts)
    if (!part.empty()) return TRUE;
  return FALSE;
}

DB_DEFINE_TABLE(CClassSset)

void T_SSET_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
