/*
 * Answers which nodes and members belong to a set of keys, by scanning the record tables of a
 * database. Both queries turn the condition's texts into a key set, choose a branch by the
 * condition's kind and append the keys of the records that match. They keep no state between
 * calls, and the database is only read.
 */
#include "dbquery.h"

#include <cstdlib>
#include <set>

#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "database.h"
#include "results/resultmodel.h"

namespace {

// The set drops duplicate keys and makes each test in the scans a quick lookup. strtol stops at
// the first character that is not a digit, so "12 " gives 12.
std::set<UINT> KeysOf(const CQueryCondition& cond) {
  std::set<UINT> keys;
  for (const std::string& text : cond.keys) keys.insert(static_cast<UINT>(std::strtol(text.c_str(), nullptr, 10)));
  return keys;
}

}  // namespace

BOOL CDBQuery::GetKeyListByAttrPre(DB_CDataBase* pDB, const CQueryCondition& cond, std::vector<UINT>& ponts,
                                   std::vector<UINT>& membs) {
  ponts.clear();
  membs.clear();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return FALSE;
  std::set<UINT> keys = KeysOf(cond);
  switch (cond.nKind) {
    case KIND_MATERIAL:
    case KIND_SECTION:
    case KIND_THICKNESS:
      for (const auto& [k, m] : pMemb->GetRecords()) {
        // nSectK carries a section key or a thickness key depending on the member's type. Without
        // the type tests, a search for section 3 would also return a wall whose thickness key is
        // 3.
        const bool bSect = CClassMemb::IsSectionType(static_cast<UINT>(m.nMembType)) != FALSE;
        const bool bThik = CClassMemb::IsThicknessType(static_cast<UINT>(m.nMembType)) != FALSE;
        const bool bHit = cond.nKind == KIND_MATERIAL  ? keys.count(m.nMatlK) != 0
                          : cond.nKind == KIND_SECTION ? bSect && keys.count(m.nSectK) != 0
                                                       : bThik && keys.count(m.nSectK) != 0;
        if (bHit) membs.push_back(k);
      }
      return TRUE;
    case KIND_PLAN: {
      const CClassStor* pStor = pDB->GetClassStor();
      std::set<UINT> stories;
      if (pStor)
        for (const auto& [k, s] : pStor->GetRecords())
          if (keys.count(s.nPlanK)) stories.insert(k);
      // The story branch below reads keys as story keys, so the plan keys must be exchanged before
      // the fall through. If no story lies on the plans, the set is empty and the query gives
      // empty lists with TRUE.
      keys = std::move(stories);
      [[fallthrough]];
    }
    case KIND_STORY:
      if (const CClassPont* pPont = pDB->GetClassPont())
        for (const auto& [k, p] : pPont->GetRecords())
          if (keys.count(p.nStorK)) ponts.push_back(k);
      for (const auto& [k, m] : pMemb->GetRecords())
        if (keys.count(m.nStorK)) membs.push_back(k);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CDBQuery::GetKeyListByAttr(DB_CDataBase* pDB, const CQueryCondition& cond, std::vector<UINT>& nodes,
                                std::vector<UINT>& pmembs) {
  nodes.clear();
  pmembs.clear();
  const auto* pPMemb = pDB ? pDB->GetTable<CClassPMemb>() : nullptr;
  if (!pPMemb) return FALSE;
  const std::set<UINT> keys = KeysOf(cond);
  switch (cond.nKind) {
    case KIND_MATERIAL:
    case KIND_SECTION:
    case KIND_THICKNESS:
      for (const auto& [k, m] : pPMemb->GetRecords()) {
        UINT nMatlK = 0, nSectK = 0, nThikK = 0;
        // A member whose keys cannot be had is passed over; the query itself goes on.
        if (!pPMemb->GetMatlSectThik(k, nMatlK, nSectK, nThikK)) continue;
        const UINT nKey = cond.nKind == KIND_MATERIAL ? nMatlK : cond.nKind == KIND_SECTION ? nSectK : nThikK;
        // Key 0 stands for no match here, even if the condition holds a text that converts to 0.
        if (nKey != 0 && keys.count(nKey)) pmembs.push_back(k);
      }
      return TRUE;
    case KIND_STORY:
      if (const auto* pNode = pDB->GetTable<CClassPNode>())
        for (const auto& [k, n] : pNode->GetRecords())
          if (keys.count(n.nStorK)) nodes.push_back(k);
      for (const auto& [k, m] : pPMemb->GetRecords())
        if (keys.count(m.nStorK)) pmembs.push_back(k);
      return TRUE;
    case KIND_RELEASE: {
      const auto* pPFrls = pDB->GetTable<CClassPFrls>();
      // Without a release table there is nothing to find, which counts as an answered query with
      // empty lists.
      if (!pPFrls) return TRUE;
      // Releases are kept by element, and several elements can lead to the same member. The set
      // keeps each member once and in key order; an element that leads to member 0 is left out.
      std::set<UINT> membs;
      for (const auto& [k, rec] : pPFrls->GetRecords())
        if (UINT m = pPMemb->GetMembKeyByElemKey(k)) membs.insert(m);
      pmembs.assign(membs.begin(), membs.end());
      return TRUE;
    }
    default:
      return FALSE;
  }
}
