/*
 * Finds hinge results in two steps. FindSet first turns a case kind, case key and stage into the
 * key of a result set, and that key together with a hinge or wall key then selects rows. A set key
 * of 0 stands for no set and gives an empty answer. The row lists passed in are replaced, not
 * extended.
 */
#include "posthinge.h"

#include <climits>

#include "platform/db/database.h"
#include "platform/db/results/resultruns.h"

namespace {

// Any kind other than pushover counts as time history, so a new kind needs its own branch here.
UINT FamilyOf(int nKind) { return nKind == CASE_KIND_PUSHOVER ? RESULT_FAMILY_PUSHOVER : RESULT_FAMILY_TIME_HISTORY; }

// The rows of one wall in a set, in row order, at most nCount.
template <class TABLE, class ROW>
int WallRows(const TABLE* pTable, UINT nSetK, UINT nMembK, int nCount, std::vector<ROW>& rows) {
  rows.clear();
  if (!pTable || !nSetK) return 0;
  std::vector<UINT> keys;
  pTable->GetRowsOfSet(nSetK, keys);
  for (UINT k : keys) {
    // The limit counts rows already accepted for this wall, not rows visited in the set. A count
    // of 0 or less therefore gives no rows.
    if (static_cast<int>(rows.size()) >= nCount) break;
    const ROW* p = pTable->Find(k);
    if (p && p->nMembK == nMembK) rows.push_back(*p);
  }
  return static_cast<int>(rows.size());
}

}  // namespace

UINT CPostHinge::FindSet(int nKind, UINT nCaseK, int nStage) const {
  const CClassPRset* pSets = m_pDB ? m_pDB->GetTable<CClassPRset>() : nullptr;
  return pSets ? pSets->FindSet(nKind, nCaseK, nStage, FamilyOf(nKind)) : 0;
}

int CPostHinge::GetHgsmPO(UINT nHingeK, UINT nCaseK, std::vector<T_HGSM_POVR_D>& rows) const {
  rows.clear();
  const CClassHgsm* pTable = m_pDB ? m_pDB->GetTable<CClassHgsm>() : nullptr;
  // Frame hinge rows of a time-history case come from the set at stage 0, while GetWhsvNL passes
  // its step index as the stage.
  const UINT nSetK = FindSet(CASE_KIND_TIME_HISTORY, nCaseK, 0);
  // Set and hinge together address a single row, so the result is 0 or 1 rows.
  if (const T_HGSM_POVR_D* p = pTable && nSetK ? pTable->Find(nSetK, nHingeK) : nullptr) rows.push_back(*p);
  return static_cast<int>(rows.size());
}

int CPostHinge::GetHgstPO(UINT nHingeK, UINT nCaseK, int nStep, std::vector<T_HGST_POVR_D>& rows) const {
  rows.clear();
  const CClassHgst* pTable = m_pDB ? m_pDB->GetTable<CClassHgst>() : nullptr;
  const UINT nSetK = FindSet(CASE_KIND_PUSHOVER, nCaseK, nStep);
  if (const T_HGST_POVR_D* p = pTable && nSetK ? pTable->Find(nSetK, nHingeK) : nullptr) rows.push_back(*p);
  return static_cast<int>(rows.size());
}

int CPostHinge::GetWhsvNL(UINT nMembK, int nCount, UINT nCaseK, int nStepIndex,
                          std::vector<T_WHSV_POVR_D>& rows) const {
  return WallRows(m_pDB ? m_pDB->GetTable<CClassWhsv>() : nullptr, FindSet(CASE_KIND_TIME_HISTORY, nCaseK, nStepIndex),
                  nMembK, nCount, rows);
}

int CPostHinge::GetWhsvPO(UINT nMembK, int nCount, UINT nCaseK, int nStep, std::vector<T_WHSV_POVR_D>& rows) const {
  return WallRows(m_pDB ? m_pDB->GetTable<CClassWhsv>() : nullptr, FindSet(CASE_KIND_PUSHOVER, nCaseK, nStep), nMembK,
                  nCount, rows);
}

int CPostHinge::GetWhstPO(UINT nMembK, UINT, int nCount, UINT nCaseK, int nStep,
                          std::vector<T_WHST_POVR_D>& rows) const {
  return WallRows(m_pDB ? m_pDB->GetTable<CClassWhst>() : nullptr, FindSet(CASE_KIND_PUSHOVER, nCaseK, nStep), nMembK,
                  nCount, rows);
}

int CPostHinge::GetTimeStepNL(UINT nCaseK) const {
  const CClassPRset* pSets = m_pDB ? m_pDB->GetTable<CClassPRset>() : nullptr;
  const CClassWhsv* pWalls = m_pDB ? m_pDB->GetTable<CClassWhsv>() : nullptr;
  if (!pSets || !pWalls) return 0;
  // INT_MAX means that no stage has been found yet, and the return line turns it into 0.
  int nFirst = INT_MAX;
  std::vector<UINT> rows;
  for (const auto& [k, s] : pSets->GetRecords()) {
    if (s.nKind != CASE_KIND_TIME_HISTORY || s.nCaseK != nCaseK || s.nFamily != RESULT_FAMILY_TIME_HISTORY) continue;
    pWalls->GetRowsOfSet(k, rows);
    // A set without wall rows is passed over. With stages 3, 5 and 8, of which 3 has no wall rows,
    // the answer is 5.
    if (!rows.empty() && s.nStage < nFirst) nFirst = s.nStage;
  }
  return nFirst == INT_MAX ? 0 : nFirst;
}
