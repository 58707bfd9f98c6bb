/*
 * Stores the basement marks and lists the marked stories by walking the story table and looking up
 * each key among the marks.
 */
#include "classbsmt.h"

#include "classstor.h"
#include "database.h"

void T_BSMT_D::Serialize(CDBArchive& ar) { ar.Field(bBasement); }

void CClassBsmt::GetBasementStorKeyList(const DB_CDataBase* pDB, std::vector<UINT>& keys) {
  // Cleared first, so a missing database or table leaves an empty list.
  keys.clear();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  const CClassBsmt* pMark = pDB ? pDB->GetTable<CClassBsmt>() : nullptr;
  if (!pStor || !pMark) return;
  for (const auto& [k, s] : pStor->GetRecords()) {
    const T_BSMT_D* p = pMark->Find(k);
    if (p && p->bBasement) keys.push_back(k);
  }
}

DB_DEFINE_TABLE(CClassBsmt)
