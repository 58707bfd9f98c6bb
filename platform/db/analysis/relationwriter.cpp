#include "relationwriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/db/analysis/analysisbuild.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"

BOOL CAnalysisRelationWriter::Write(CAnalysisBuild& build) {
  m_bGroupChanged = false;
  CClassPrel* pPrel = m_pDB ? m_pDB->GetTable<CClassPrel>() : nullptr;
  CClassAmem* pAmem = m_pDB ? m_pDB->GetTable<CClassAmem>() : nullptr;
  CClassMgrp* pMgrp = m_pDB ? m_pDB->GetTable<CClassMgrp>() : nullptr;
  if (!pPrel || !pAmem) return FALSE;
  // Each table is written whole, as one change of the step: the table holds exactly these
  // records afterwards. The relations are handed over, not copied.
  if (!pPrel->PrivateReplaceAll(std::move(build.relations))) return FALSE;
  const CClassPrel::RecordMap& relations = pPrel->GetRecords();

  // The analysis members' records, by the same keys: both maps run in key order.
  CClassAmem::RecordMap amems;
  auto it = build.out.membs.begin();
  for (const auto& [k, rel] : relations) {
    while (it != build.out.membs.end() && it->first < k) ++it;
    T_AMEM_D a;
    a.nMembType = it != build.out.membs.end() && it->first == k ? it->second.nMembType : 0;
    a.nSectK = rel.nSectK;
    a.nMatlK = rel.nMatlK;
    amems.emplace_hint(amems.end(), k, a);
  }
  if (!pAmem->PrivateReplaceAll(std::move(amems))) return FALSE;

  if (!pMgrp) return TRUE;
  const auto groups = pMgrp->GetRecords();
  for (const auto& [k, g] : groups) {
    T_MGRP_D kept = g;
    std::erase_if(kept.prels, [&](UINT r) { return !relations.count(r); });
    if (kept.prels.size() == g.prels.size()) continue;
    if (!pMgrp->TR_Modify(k, kept)) return FALSE;
    m_bGroupChanged = true;
  }
  return TRUE;
}
