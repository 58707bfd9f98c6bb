#include "relationwriter.h"

#include <algorithm>
#include <vector>

#include "platform/db/analysis/analysisbuild.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"

namespace {
// Makes the table hold exactly recs, inside the open step.
template <class TABLE>
bool Replace(TABLE* p, const std::map<UINT, typename TABLE::Record>& recs) {
  std::vector<UINT> keys;
  p->GetKeyList(keys);
  for (UINT k : keys)
    if (!recs.count(k) && !p->TR_Del(k)) return false;
  for (const auto& [k, r] : recs) {
    const typename TABLE::Record* cur = p->Find(k);
    if (cur && *cur == r) continue;
    if (!(cur ? p->TR_Modify(k, r) : p->TR_Add(k, r))) return false;
  }
  return true;
}
}  // namespace

BOOL CAnalysisRelationWriter::Write(const CAnalysisBuild& build) {
  m_bGroupChanged = false;
  CClassPrel* pPrel = m_pDB ? m_pDB->GetTable<CClassPrel>() : nullptr;
  CClassAmem* pAmem = m_pDB ? m_pDB->GetTable<CClassAmem>() : nullptr;
  CClassMgrp* pMgrp = m_pDB ? m_pDB->GetTable<CClassMgrp>() : nullptr;
  if (!pPrel || !pAmem) return FALSE;
  if (!Replace(pPrel, build.relations)) return FALSE;

  std::map<UINT, T_AMEM_D> amems;
  for (const auto& [k, rel] : build.relations) {
    auto it = build.out.membs.find(k);
    T_AMEM_D a;
    a.nMembType = it != build.out.membs.end() ? it->second.nMembType : 0;
    a.nSectK = rel.nSectK;
    a.nMatlK = rel.nMatlK;
    amems[k] = a;
  }
  if (!Replace(pAmem, amems)) return FALSE;

  if (!pMgrp) return TRUE;
  const auto groups = pMgrp->GetRecords();
  for (const auto& [k, g] : groups) {
    T_MGRP_D kept = g;
    std::erase_if(kept.prels, [&](UINT r) { return !build.relations.count(r); });
    if (kept.prels.size() == g.prels.size()) continue;
    if (!pMgrp->TR_Modify(k, kept)) return FALSE;
    m_bGroupChanged = true;
  }
  return TRUE;
}
