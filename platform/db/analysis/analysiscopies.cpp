/*
 * Gathers load cases, stiffness factors, links and groups from the modelling database into one
 * in-memory set, which a separate step hands to the result writer. Factors and groups are spread
 * through the pieces map, while load cases and links never touch it. A caller can therefore ask
 * NeedsPieces first and pass Build an empty map when the answer is false.
 */
#include "analysiscopies.h"

#include "platform/db/classelnk.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemg.h"
#include "platform/db/classsprs.h"
#include "platform/db/database.h"
#include "platform/db/results/resultwriter.h"

namespace {

// Null means the member has no entry; callers then skip it without failing.
const std::vector<UINT>* PiecesOf(const T_PMEMB_PIECES& pieces, UINT nMembK) {
  const auto it = pieces.find(nMembK);
  return it == pieces.end() ? nullptr : &it->second;
}

}  // namespace

bool CAnalysisCopies::NeedsPieces(const DB_CDataBase& mdb) {
  const CClassFrsf* pFrsf = mdb.GetTable<CClassFrsf>();
  const CClassWssf* pWssf = mdb.GetTable<CClassWssf>();
  const CClassMemg* pMemg = mdb.GetTable<CClassMemg>();
  return (pFrsf && pFrsf->GetCount()) || (pWssf && pWssf->GetCount()) || (pMemg && pMemg->GetCount());
}

void CAnalysisCopies::Build(const DB_CDataBase& mdb, const T_PMEMB_PIECES& pieces, const PNodeOfPont& fnPNode,
                            T_ANALYSIS_COPIES& out) {
  // Starting from an empty set keeps records of an earlier Build out of this one.
  out = T_ANALYSIS_COPIES{};
  if (const CClassStld* p = mdb.GetTable<CClassStld>())
    for (const auto& [key, rec] : p->GetRecords()) out.stlds[key] = T_PSTLD_D{rec.strType, rec.strName};

  // A factor on member 4 with pieces {9, 10} gives records 9 and 10 the same dFactor.
  if (const CClassFrsf* p = mdb.GetTable<CClassFrsf>())
    for (const auto& [key, rec] : p->GetRecords())
      if (const auto* list = PiecesOf(pieces, key))
        for (UINT k : *list) out.frsfs[k].dFactor = rec.dFactor;

  if (const CClassWssf* p = mdb.GetTable<CClassWssf>())
    for (const auto& [key, rec] : p->GetRecords())
      if (const auto* list = PiecesOf(pieces, key))
        for (UINT k : *list) out.wssfs[k].dFactor = rec.dFactor;

  if (const CClassElnk* p = mdb.GetTable<CClassElnk>())
    for (const auto& [key, rec] : p->GetRecords()) {
      const UINT i = fnPNode ? fnPNode(rec.nPontI) : rec.nPontI;
      const UINT j = fnPNode ? fnPNode(rec.nPontJ) : rec.nPontJ;
      // Key 0 stands for no node, so one unresolved end drops the whole link.
      if (i && j) out.elnks[key] = T_PELNK_D{rec.nType, i, j, rec.dStiff, rec.dBeta};
    }

  if (const CClassMemg* p = mdb.GetTable<CClassMemg>())
    for (const auto& [key, rec] : p->GetRecords()) {
      T_PMEMG_D g{rec.nKind, rec.strName, {}, rec.nSetK};
      // Members {3, 1} with pieces 3→{7, 8} and 1→{5} give {7, 8, 5}; a member listed twice adds
      // its pieces twice.
      for (UINT m : rec.membs)
        if (const auto* list = PiecesOf(pieces, m)) g.pmembs.insert(g.pmembs.end(), list->begin(), list->end());
      if (!g.pmembs.empty()) out.memgs[key] = std::move(g);
    }
}

BOOL CAnalysisCopies::Write(CResultWriter& w, const T_ANALYSIS_COPIES& c) {
  // The chain stops at the first refusal, so later tables are not attempted while earlier ones
  // have already been handed over.
  const bool bOk = w.ReplaceTable<CClassPStld>(c.stlds) && w.ReplaceTable<CClassPFrsf>(c.frsfs) &&
                   w.ReplaceTable<CClassPWssf>(c.wssfs) && w.ReplaceTable<CClassPElnk>(c.elnks) &&
                   w.ReplaceTable<CClassPMemg>(c.memgs);
  return bOk ? TRUE : FALSE;
}
