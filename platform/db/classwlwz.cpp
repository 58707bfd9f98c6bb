/*
 * Stores wind directions by load case and the data of the two load wizards. A load case without a
 * wind record reads as angle 0 and not reversed, so the angle alone does not tell whether a record
 * exists.
 */
#include "classwlwz.h"

void T_WIND_D::Serialize(CDBArchive& ar) {
  ar.Field(dAngle);
  ar.Field(bReverse);
}

void CClassWind::GetWindKeyList(std::vector<UINT>& keys, int /*nReserved*/) const { GetKeyList(keys); }

BOOL CClassWind::IsReverseDirectionWind(UINT nStldK) const {
  const T_WIND_D* p = Find(nStldK);
  return p && p->bReverse ? TRUE : FALSE;
}

double CClassWind::GetAngleFromStldK(UINT nStldK) const {
  const T_WIND_D* p = Find(nStldK);
  return p ? p->dAngle : 0.0;
}

void T_WLWZ_D::Serialize(CDBArchive& ar) {
  for (int& n : nValue) ar.Field(n);
  for (double& d : dValue) ar.Field(d);
}

void T_SNWZ_D::Serialize(CDBArchive& ar) {
  ar.Field(dLoad);
  std::uint32_t n = static_cast<std::uint32_t>(memberSets.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    // A count the bytes left cannot hold is a broken record, not a reason to allocate.
    if (ar.IsFailed() || n > ar.GetRemaining() / 4) {
      ar.SetFailed();
      return;
    }
    // Creates the empty sets first, because the loop below fills existing ones when loading and
    // writes them when saving.
    memberSets.assign(n, {});
  }
  for (std::vector<UINT>& set : memberSets) ar.Field(set);
}

DB_DEFINE_TABLE(CClassWind)
DB_DEFINE_TABLE(CClassWlwz)
DB_DEFINE_TABLE(CClassSnwz)
