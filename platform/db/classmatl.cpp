/*
 * Stores the materials, finds those of a kind from its own records, and finds those in use by
 * scanning the material keys of the members. Without a member table, no material counts as used.
 */
#include "classmatl.h"

#include <set>

#include "classmemb.h"
#include "database.h"

void T_MATL_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(strKind);
  ar.Field(dElastic);
  ar.Field(dPoisson);
  ar.Field(dUnitWeight);
}

void CClassMatl::GetKeyListByType(const std::string& strKind, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.strKind == strKind) keys.push_back(k);
}

UINT CClassMatl::FirstOfKind(const char* szKind) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strKind == szKind) return k;
  return 0;
}

void CClassMatl::GetUsedKeyList(std::vector<UINT>& keys) const {
  keys.clear();
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  if (!pMemb) return;
  // The set sorts and drops repeats, while nLast only saves inserts: member materials 3, 3, 5, 3
  // insert 3, 5 and 3 again, and the list is 3, 5.
  std::set<UINT> used;
  UINT nLast = 0;  // members of one material mostly come together
  for (const auto& [k, m] : pMemb->GetRecords())
    if (m.nMatlK != 0 && m.nMatlK != nLast) used.insert(nLast = m.nMatlK);
  keys.assign(used.begin(), used.end());
}

BOOL CClassMatl::IsUsedMatl(UINT nKey) const {
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  // Key 0 means no material; without this test, members lacking one would match it.
  if (!pMemb || nKey == 0) return FALSE;
  for (const auto& [k, m] : pMemb->GetRecords())
    if (m.nMatlK == nKey) return TRUE;
  return FALSE;
}

DB_DEFINE_TABLE(CClassMatl)
