/*
 * Archives the member inclusion options and maps their member types to member groups.
 * GetMgrpKeyListByImdrType takes the group types from GetMgrpTypesOfImdrType and scans the group
 * table of the same database for them.
 */
#include "classimdr.h"

#include <algorithm>

#include "classmgrp.h"
#include "database.h"

void T_IMDR_D::Serialize(CDBArchive& ar) {
  ar.Field(bInclude);
  for (int& flag : bIncludeType) ar.Field(flag);
  ar.Field(bMatResult);
  ar.Field(bTransferSlabResult);
}

// Takes the first record whatever its key; options stays untouched when the table is empty.
BOOL CClassImdr::Get(T_IMDR_D& options) const {
  const auto& records = GetRecords();
  if (records.empty()) return FALSE;
  options = records.begin()->second;
  return TRUE;
}

std::string CClassImdr::GetImdrTypeName(int nType) {
  static const char* const names[T_IMDR_D::TYPE_COUNT] = {"슬래브", "보", "기둥", "가새 및 트러스 부재", "볼트 접합",
                                                "베이스 플레이트", "매입 플레이트", "벽체", "계단", "기초",
                                                "트러스", "중도리 및 띠장", "크레인 거더"};
  return nType >= 0 && nType < T_IMDR_D::TYPE_COUNT ? names[nType] : std::string();
}

// Types 4, 5 and 6 have names but no group types, so their key lists come out empty.
std::vector<int> CClassImdr::GetMgrpTypesOfImdrType(int nType) {
  switch (nType) {
    case 0: return {301};
    case 1: return {271, 272};
    case 2: return {101};
    case 3: return {206};
    case 7: return {202, 226};
    case 8: return {316};
    case 9: return {103, 104, 215, 310};
    case 10: return {251, 252};
    case 11: return {261, 262};
    case 12: return {231};
    default: return {};
  }
}

// Type 1, for example, collects the keys of groups whose nType is 271 or 272. Without a database
// or group table the list is empty.
int CClassImdr::GetMgrpKeyListByImdrType(int nType, std::vector<UINT>& keys) const {
  keys.clear();
  const CClassMgrp* pMgrp = GetDB() ? GetDB()->GetTable<CClassMgrp>() : nullptr;
  if (!pMgrp) return 0;
  const std::vector<int> types = GetMgrpTypesOfImdrType(nType);
  for (const auto& [key, rec] : pMgrp->GetRecords())
    if (std::find(types.begin(), types.end(), rec.nType) != types.end()) keys.push_back(key);
  return static_cast<int>(keys.size());
}

DB_DEFINE_TABLE(CClassImdr)
