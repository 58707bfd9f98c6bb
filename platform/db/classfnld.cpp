/*
 * Archives each room's finish material key and finds the rooms using a material by scanning all
 * the records.
 */
#include "classfnld.h"

void T_FNLD_D::Serialize(CDBArchive& ar) { ar.Field(nFmatK); }

int CClassFnld::GetFnldListByFmat(UINT nFmatK, std::vector<UINT>& roomKeys) const {
  roomKeys.clear();
  for (const auto& [nKey, rec] : GetRecords())
    if (rec.nFmatK == nFmatK) roomKeys.push_back(nKey);
  return static_cast<int>(roomKeys.size());
}

DB_DEFINE_TABLE(CClassFnld)
