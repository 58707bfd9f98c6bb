/*
 * Stores tracing drawings and lists them by the stories that show them.
 */
#include "classtrln.h"

#include <set>

#include "classstor.h"
#include "database.h"

void T_TRLN_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(nKind);
  ar.Field(nShow);
  for (int& n : nLayer) ar.Field(n);
  // For a version 1 record the placing keeps its zero defaults.
  if (!ar.HasRecordVersion(2)) return;  // models saved before the drawing's placing
  ar.Field(dX);
  ar.Field(dY);
  ar.Field(dValue);
}

void CClassTrln::GetKeyListByStorOrder(std::vector<UINT>& keys) const {
  keys.clear();
  // Holds the drawings already listed, so one shared by two stories appears once and the second
  // loop adds just the rest.
  std::set<UINT> taken;
  if (const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr)
    for (const auto& [k, s] : pStor->GetRecords())
      if (Exist(s.nTrlnK) && taken.insert(s.nTrlnK).second) keys.push_back(s.nTrlnK);
  for (const auto& [k, r] : GetRecords())
    if (!taken.count(k)) keys.push_back(k);
}

DB_DEFINE_TABLE(CClassTrln)
