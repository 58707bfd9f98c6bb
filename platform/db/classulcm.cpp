/*
 * Stores load combinations and finds them by name.
 */
#include "classulcm.h"

void T_ULCM_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(nLoadType);
  ar.Field(caseKeys);
  std::uint32_t n = static_cast<std::uint32_t>(factors.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    // A double takes 8 bytes, so a count of 10 needs 80 bytes left; checking first avoids a huge
    // allocation from a damaged count.
    if (ar.IsFailed() || n != caseKeys.size() || n > ar.GetRemaining() / 8) {
      ar.SetFailed();
      return;
    }
    factors.assign(n, 0.0);
  }
  for (double& d : factors) ar.Field(d);
}

UINT CClassUlcm::GetKey(const std::string& strName) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strName == strName) return k;
  return 0;
}

DB_DEFINE_TABLE(CClassUlcm)
