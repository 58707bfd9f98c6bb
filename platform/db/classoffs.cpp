#include "classoffs.h"

#include <algorithm>

void T_OFFS_D::Serialize(CDBArchive& ar) {
  ar.Field(nOffsType);
  ar.Field(nBaseMemb1);
  ar.Field(nBaseMemb2);
  ar.Field(nDir);
  ar.Field(dEcc1);
  ar.Field(dEcc2);
  ar.Field(nEndsDiffer);
  ar.Field(dEccJ);
  ar.Field(nLevelType);
  ar.Field(nLevelMode);
  ar.Field(dLevelDist);
  ar.Field(nLinkSlabK);
  ar.Field(dLevelVecX);
  ar.Field(dLevelVecY);
  ar.Field(dLevelVecZ);
}

BOOL CClassOffs::TR_Add(const std::vector<UINT>& keys, const std::vector<T_OFFS_D>& recs, int) {
  if (keys.size() != recs.size() && recs.size() != 1) return FALSE;
  std::vector<UINT> sorted(keys);
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return FALSE;
  return RunWrite(false, DBOP_ADD, [&]() -> BOOL {
    for (size_t i = 0; i < keys.size(); ++i) {
      const T_OFFS_D& rec = recs[recs.size() == 1 ? 0 : i];
      if (const T_OFFS_D* cur = Find(keys[i])) {
        if (!(*cur == rec) && !PrivateModify(keys[i], rec)) return FALSE;
      } else if (!PrivateAdd(keys[i], rec)) {
        return FALSE;
      }
    }
    return TRUE;
  });
}
