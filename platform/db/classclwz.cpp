#include "classclwz.h"

#include <algorithm>

void T_CLWZ_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dCapacity);
  std::uint32_t n = static_cast<std::uint32_t>(wheelLoads.size());
  ar.Field(n);
  if (ar.IsLoading()) {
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
