/*
 * Stores cranes and keeps the link between cranes and their girder members, which is held only in
 * each crane's girder list and searched from there.
 */
#include "classclwz.h"

#include <algorithm>

void T_CLWZ_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dCapacity);
  std::uint32_t n = static_cast<std::uint32_t>(wheelLoads.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    // The count comes from the archive, so it is checked before memory is reserved: at 8 bytes a
    // double, 80 remaining bytes admit at most 10 loads.
    if (ar.IsFailed() || n > ar.GetRemaining() / 8) {
      ar.SetFailed();
      return;
    }
    wheelLoads.assign(n, 0.0);
  }
  for (double& d : wheelLoads) ar.Field(d);
  ar.Field(girders);
}

BOOL CClassClwz::SetCurClwzK(UINT nKey) {
  if (nKey != 0 && !Exist(nKey)) return FALSE;
  m_nCurClwz = nKey;
  return TRUE;
}

UINT CClassClwz::GetKeyByMembK(UINT nMembK) const {
  if (nMembK == 0) return 0;
  for (const auto& [k, r] : GetRecords())
    if (std::find(r.girders.begin(), r.girders.end(), nMembK) != r.girders.end()) return k;
  return 0;
}

BOOL CClassClwz::TR_ModifyByMembK(UINT nClwzK, const std::vector<UINT>& membs) {
  if (!Exist(nClwzK)) return FALSE;
  auto listed = [&](UINT k) { return std::find(membs.begin(), membs.end(), k) != membs.end(); };
  std::vector<UINT> keys;
  std::vector<T_CLWZ_D> recs;
  for (const auto& [k, r] : GetRecords()) {
    // Edits a copy, so that unchanged cranes can be skipped below and the changed ones written in
    // a single TR_Modify call.
    T_CLWZ_D n = r;
    if (k == nClwzK) {
      // Girders the crane already has stay, even when membs does not name them.
      for (UINT m : membs)
        if (std::find(n.girders.begin(), n.girders.end(), m) == n.girders.end()) n.girders.push_back(m);
    } else {
      std::erase_if(n.girders, listed);
    }
    if (n == r) continue;
    keys.push_back(k);
    recs.push_back(std::move(n));
  }
  return keys.empty() ? TRUE : TR_Modify(keys, recs);
}

BOOL CDgnStlCraneGirder::ReCalcCraneGirderLoad(UINT, const std::vector<UINT>&) { return m_pDB ? TRUE : FALSE; }

DB_DEFINE_TABLE(CClassClwz)
