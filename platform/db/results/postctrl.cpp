/*
 * Answers result queries from the stored tables: presence flags come from the run records, case
 * addresses become load combination records, and values are read in the user's units.
 * SelectLoadComb turns a combination into either one stored set key or lists of set keys with
 * factors. GetValue, behind the typed queries, reads that selection, adds up terms where needed
 * and converts from SI. A value query therefore needs a successful selection first, while
 * GetMinVertDisp finds its own set and ignores the selection. Output arguments are written only on
 * success.
 */
#include "postctrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/db/database.h"
#include "platform/db/docsettings.h"
#include "platform/db/results/posteigen.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/results/storynodes.h"
#include "platform/db/unitctrl.h"

namespace {

// The kind must be 0 to 31, since a wider or negative shift is undefined; IsFlag tests this before
// it shifts a stored kind.
constexpr UINT RunKindBit(int nKind) { return 1u << static_cast<UINT>(nKind); }
constexpr UINT kAnalysisRuns = RunKindBit(RUN_KIND_ANALYSIS) | RunKindBit(RUN_KIND_FIXTURE);
constexpr UINT kDesignRuns = RunKindBit(RUN_KIND_DESIGN) | RunKindBit(RUN_KIND_FIXTURE);
constexpr UINT kAnyResultRuns = kAnalysisRuns | kDesignRuns;

// The families of analysis value sets (what a case address selects).
constexpr UINT kValueFamilies = RESULT_FAMILY_STATIC | RESULT_FAMILY_COMBINATION | RESULT_FAMILY_EIGEN |
                                RESULT_FAMILY_SPECTRUM | RESULT_FAMILY_PUSHOVER | RESULT_FAMILY_TIME_HISTORY;

// Combinations are left out on purpose: MakeLoadComb handles them before it asks here.
bool IsCaseKind(int nKind) {
  switch (nKind) {
    case CASE_KIND_STATIC:
    case CASE_KIND_SPECTRUM:
    case CASE_KIND_PSMLC:
    case CASE_KIND_PESPC:
    case CASE_KIND_PUSHOVER:
    case CASE_KIND_PESST:
    case CASE_KIND_TIME_HISTORY:
    case CASE_KIND_EIGEN:
      return true;
    default:
      return false;
  }
}

// The key of a stored value set of the address, 0 when there is none.
UINT FindValueSet(const CClassPRset* pSets, int nKind, UINT nCaseK, int nStage) {
  if (!pSets) return 0;
  // The first match in record order wins. The family mask passes over a set that shares the
  // address but holds no analysis values, such as design output.
  for (const auto& [key, set] : pSets->GetRecords())
    if (set.nKind == nKind && set.nCaseK == nCaseK && set.nStage == nStage && (set.nFamily & kValueFamilies))
      return key;
  return 0;
}

// Neither stage nor family is compared, so a case can exist here and still have no value set at
// the stage SelectLoadComb is given.
bool CaseExists(const CClassPStld* pStld, const CClassPRset* pSets, int nKind, UINT nCaseK) {
  if (nKind == CASE_KIND_STATIC && pStld && pStld->Exist(nCaseK)) return true;
  if (!pSets) return false;
  for (const auto& [key, set] : pSets->GetRecords())
    if (set.nKind == nKind && set.nCaseK == nCaseK) return true;
  return false;
}

}  // namespace

BOOL CPostCtrl4DrawInfo::IsDrawInfoEnable() const {
  return m_pPost ? m_pPost->IsFlag(POST_FLAG_DRAWING_INFO) : FALSE;
}

// The selection holds set keys of the previous database, which could name other sets in the new
// one, so it is dropped with the change.
void CPostCtrl::SetDBPost(DB_CDataBase* pDBPost) {
  m_pDB = pDBPost;
  ClearSelection();
}

const std::vector<T_POST_FLAG_ROW>& CPostCtrl::GetFlagTable() {
  // Fixture runs are in both kind masks and so can decide analysis and design flags alike. Only
  // the eigen row also demands records in a table.
  static const std::vector<T_POST_FLAG_ROW> rows{
      {POST_FLAG_STATIC, kAnalysisRuns, RESULT_FAMILY_STATIC, 0},
      {POST_FLAG_EIGEN, kAnalysisRuns, RESULT_FAMILY_EIGEN, RCID_PEIGV},
      {POST_FLAG_PUSHOVER, kAnalysisRuns, RESULT_FAMILY_PUSHOVER, 0},
      {POST_FLAG_TIME_HISTORY, kAnalysisRuns, RESULT_FAMILY_TIME_HISTORY, 0},
      {POST_FLAG_DESIGN, kDesignRuns, RESULT_FAMILY_DESIGN, 0},
      {POST_FLAG_RC_DESIGN, kDesignRuns, RESULT_FAMILY_RC_DESIGN, 0},
      {POST_FLAG_RC_BEAM, kDesignRuns, RESULT_FAMILY_RC_BEAM, 0},
      {POST_FLAG_RC_COLUMN, kDesignRuns, RESULT_FAMILY_RC_COLUMN, 0},
      {POST_FLAG_RC_WALL, kDesignRuns, RESULT_FAMILY_RC_WALL, 0},
      {POST_FLAG_STEEL_DESIGN, kDesignRuns, RESULT_FAMILY_STEEL_DESIGN, 0},
      {POST_FLAG_SRC_DESIGN, kDesignRuns, RESULT_FAMILY_SRC_DESIGN, 0},
      {POST_FLAG_CHECKER, kAnyResultRuns, RESULT_FAMILY_CHECKER, 0},
      {POST_FLAG_DRAWING_INFO, kDesignRuns, RESULT_FAMILY_DRAWING_INFO, 0},
  };
  return rows;
}

template <class TABLE>
const TABLE* CPostCtrl::Table() const {
  // Null without a database, so callers test one pointer to cover that case too.
  return m_pDB ? m_pDB->GetTable<TABLE>() : nullptr;
}

BOOL CPostCtrl::IsFlag(EPostFlag nFlag) const {
  const CClassPRun* pRuns = Table<CClassPRun>();
  if (!pRuns) return FALSE;
  for (const T_POST_FLAG_ROW& row : GetFlagTable()) {
    if (row.nFlag != nFlag) continue;
    // The latest run of the row's kinds that wrote one of its families decides.
    const auto& runs = pRuns->GetRecords();
    // Walking backwards meets the run with the last key first, so "latest" rests on the order of
    // the run keys.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      const T_PRUN_D& run = it->second;
      // The range test must come before RunKindBit, as the kind is read from a stored record.
      if (run.nRunKind < 0 || run.nRunKind > 31 || !(row.nRunKinds & RunKindBit(run.nRunKind))) continue;
      if (!(run.nFamilies & row.nFamilies)) continue;
      // An unfinished latest run hides older finished ones: with run 1 done and run 2 not done,
      // both listing the static family, the static flag is FALSE. A later run 3 that lists only
      // design families is skipped and changes nothing.
      if (run.nState != RUN_STATE_DONE) return FALSE;
      if (row.nCountClassID) {
        const CClassBase* pCount = m_pDB->GetClass(row.nCountClassID);
        if (!pCount || pCount->GetCount() == 0) return FALSE;
      }
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}

int CPostCtrl::GetNumEigv() const {
  const CClassPEigv* p = Table<CClassPEigv>();
  return p ? p->GetNumEigv() : 0;
}
int CPostCtrl::GetNumConstructionStages() const {
  const CClassPErsq* p = Table<CClassPErsq>();
  return p ? static_cast<int>(p->GetCount()) : 0;
}
int CPostCtrl::GetNumPushoverCases() const {
  const CClassPolc* p = Table<CClassPolc>();
  return p ? static_cast<int>(p->GetCount()) : 0;
}
int CPostCtrl::GetNumTimeHistoryCases() const {
  const CClassThnl* p = Table<CClassThnl>();
  return p ? static_cast<int>(p->GetCount()) : 0;
}

BOOL CPostCtrl::GetEiFreq(int nMode, T_FREQ_D& freq) const { return CPostEigen(m_pDB).GetEiFreq(nMode, freq); }
BOOL CPostCtrl::GetEiMpam(int nMode, T_MPAM_D& mpam) const { return CPostEigen(m_pDB).GetEiMpam(nMode, mpam); }

BOOL CPostCtrl::IsCheckAvailable(UINT nCheckCode) const {
  const CClassPChkr* p = Table<CClassPChkr>();
  const T_PCHKR_D* r = p ? p->Find(nCheckCode) : nullptr;
  return r && r->bAvailable ? TRUE : FALSE;
}
// FALSE also covers a check without a record, so it doesn't prove that the check passed;
// IsCheckAvailable tells the two apart.
BOOL CPostCtrl::IsCheckNoGood(UINT nCheckCode) const {
  const CClassPChkr* p = Table<CClassPChkr>();
  const T_PCHKR_D* r = p ? p->Find(nCheckCode) : nullptr;
  return r && r->bNoGood ? TRUE : FALSE;
}
BOOL CPostCtrl::ExistNoGoodResult() const {
  const CClassPChkr* p = Table<CClassPChkr>();
  if (!p) return FALSE;
  for (const auto& [key, rec] : p->GetRecords())
    if (rec.bNoGood) return TRUE;
  return FALSE;
}

BOOL CPostCtrl::MakeLoadComb(int nKind, UINT nCaseK, T_PLCOM_D& lc) const {
  if (nCaseK == 0) return FALSE;
  if (nKind == CASE_KIND_COMBINATION) {
    const CClassPLcom* pLcom = Table<CClassPLcom>();
    return pLcom && pLcom->Get(nCaseK, lc) ? TRUE : FALSE;
  }
  if (!IsCaseKind(nKind)) return FALSE;
  const CClassPStld* pStld = Table<CClassPStld>();
  std::string strModalName;
  // The modal name serves two ends: it proves that the case exists even without a static record or
  // stored set, and it supplies the name below.
  const bool bModal = CPostEigen(m_pDB).GetCaseName(nKind, nCaseK, strModalName) != FALSE;
  if (!bModal && !CaseExists(pStld, Table<CClassPRset>(), nKind, nCaseK)) return FALSE;
  T_PLCOM_D rec;
  const T_PSTLD_D* pCase = nKind == CASE_KIND_STATIC && pStld ? pStld->Find(nCaseK) : nullptr;
  // The static case's own name comes first, then the modal name, then the key as digits, so an
  // otherwise unnamed case 3 is called "3".
  rec.strName = pCase ? pCase->strName : bModal ? strModalName : std::to_string(nCaseK);
  // One component of factor 1.0 is the form SelectLoadComb recognises as a plain case.
  rec.AddComponent(static_cast<UINT>(nKind), nCaseK, 1.0);
  lc = rec;
  return TRUE;
}

// Flattens nested combinations into stored sets by multiplying factors on the way down: a
// component of factor 0.5 inside a combination taken 1.2 times becomes a term of 0.6. On failure
// terms may already hold some entries, so the caller must discard the list.
bool CPostCtrl::ExpandComb(const T_PLCOM_D& comb, double dFactor, int nStage, int nDepth, SelComb& terms) const {
  const CClassPRset* pSets = Table<CClassPRset>();
  const CClassPLcom* pLcom = Table<CClassPLcom>();
  for (size_t i = 0; i < comb.GetComponentCount(); ++i) {
    const int nKind = static_cast<int>(comb.kinds[i]);
    const UINT nCaseK = comb.caseKeys[i];
    const double f = dFactor * comb.factors[i];
    if (nKind == CASE_KIND_COMBINATION) {
      const T_PLCOM_D* pComb = pLcom ? pLcom->Find(nCaseK) : nullptr;
      // An envelope picks extremes and can't be written as a sum of factored sets, so one nested
      // here fails the whole expansion.
      if (!pComb || pComb->nEnvelope) return false;
      // A combination's own set takes precedence over its components and ends the descent,
      // whatever the depth.
      if (const UINT nSetK = FindValueSet(pSets, CASE_KIND_COMBINATION, nCaseK, nStage)) {
        terms.push_back({nSetK, f});
        continue;
      }
      // Starting from depth 0, nested combinations are opened down to depth 4, and one without its
      // own set below that fails. The limit also ends the recursion when combinations refer to
      // each other in a circle.
      if (nDepth >= kMaxCombDepth || !ExpandComb(*pComb, f, nStage, nDepth + 1, terms)) return false;
      continue;
    }
    const UINT nSetK = FindValueSet(pSets, nKind, nCaseK, nStage);
    if (!nSetK) return false;
    terms.push_back({nSetK, f});
  }
  return true;
}

BOOL CPostCtrl::SelectLoadComb(const T_PLCOM_D& lc, int nStage, int nMode) {
  // Clearing first means that every failing return below leaves nothing selected, rather than the
  // previous case.
  ClearSelection();
  m_nSelMode = nMode;
  const CClassPRset* pSets = Table<CClassPRset>();
  if (!pSets) return FALSE;
  // A stored combination selects its own set, when it has one.
  if (const CClassPLcom* pLcom = Table<CClassPLcom>()) {
    const UINT nCombK = pLcom->GetKey(lc.strName, lc.nLoadType);
    const T_PLCOM_D* pComb = nCombK ? pLcom->Find(nCombK) : nullptr;
    // Name and load type only locate the record. The full comparison keeps a combination with the
    // same name but other components from picking up the stored set's values.
    if (pComb && *pComb == lc) {
      m_nSelSetK = FindValueSet(pSets, CASE_KIND_COMBINATION, nCombK, nStage);
      if (m_nSelSetK) return TRUE;
    }
  }
  if (lc.GetComponentCount() == 0) return FALSE;
  // A case: one component of factor 1.
  if (!lc.nEnvelope && lc.GetComponentCount() == 1 && lc.factors[0] == 1.0 &&
      static_cast<int>(lc.kinds[0]) != CASE_KIND_COMBINATION) {
    // Only a factor of exactly 1 comes this way; a lone case with factor 1.4 is expanded below
    // into a single term.
    m_nSelSetK = FindValueSet(pSets, static_cast<int>(lc.kinds[0]), lc.caseKeys[0], nStage);
    return m_nSelSetK ? TRUE : FALSE;
  }
  // A combination is added up by the queries; an envelope's components are combinations.
  std::vector<SelComb> combs;
  if (lc.nEnvelope) {
    const CClassPLcom* pLcom = Table<CClassPLcom>();
    for (size_t i = 0; i < lc.GetComponentCount(); ++i) {
      T_PLCOM_D one;
      // Wrapping each component lets ExpandComb treat cases and combinations alike. The wrapper
      // uses depth 0, so the combinations of an envelope start at depth 1.
      one.AddComponent(lc.kinds[i], lc.caseKeys[i], 1.0);
      if (static_cast<int>(lc.kinds[i]) == CASE_KIND_COMBINATION && !(pLcom && pLcom->Find(lc.caseKeys[i])))
        return FALSE;
      SelComb terms;
      if (!ExpandComb(one, 1.0, nStage, 0, terms)) return FALSE;
      combs.push_back(std::move(terms));
    }
  } else {
    SelComb terms;
    if (!ExpandComb(lc, 1.0, nStage, 0, terms)) return FALSE;
    combs.push_back(std::move(terms));
  }
  // Stored only after every component has been expanded, so a failure halfway can't leave part of
  // an envelope selected.
  m_selCombs = std::move(combs);
  return TRUE;
}

// Goes through millimetres: 0.0125 m gives 12.5 in mm or 1.25 in cm. An unknown unit code returns
// the metres unchanged and never indexes the table.
double CPostCtrl::ToLength(double v) {
  // Millimetres in one length unit, by code (0 mm, 1 cm, 2 m).
  static constexpr double kLengthMM[] = {1.0, 10.0, 1000.0};
  const int n = CUnitCtrl::GetDocSettings().nCurLengthUnit;
  return T_DOC_SETTINGS::IsLengthUnit(n) ? v * 1000.0 / kLengthMM[n] : v;
}

// Divides by the newtons in one unit: 9806.65 N gives 1000 kgf, 9.80665 kN or 1 tonf. An unknown
// unit code returns newtons.
double CPostCtrl::ToForce(double v) {
  // Newtons in one force unit, by code (0 kgf, 1 N, 2 kN, 3 tonf).
  static constexpr double kForceN[] = {9.80665, 1.0, 1000.0, 9806.65};
  const int n = CUnitCtrl::GetDocSettings().nCurForceUnit;
  return T_DOC_SETTINGS::IsForceUnit(n) ? v / kForceN[n] : v;
}

// Shared body of the typed queries. With a single stored set the row is copied and nPart has no
// effect; otherwise the terms are summed afresh on each call. The result is built in a local
// record, so pRec keeps its contents on failure.
template <class TABLE, class T_REC>
BOOL CPostCtrl::GetValue(UINT nEntityK, T_REC* pRec, bool bMemberForces, int nPart) const {
  if (!pRec || !IsSelected()) return FALSE;
  const TABLE* p = Table<TABLE>();
  if (!p) return FALSE;
  T_REC rec;
  if (m_nSelSetK) {
    const T_REC* pRow = p->Find(m_nSelSetK, nEntityK);
    if (!pRow) return FALSE;
    rec = *pRow;
  } else {
    // Each combination is the sum of its terms; an envelope keeps the largest or smallest.
    bool bFirst = true;
    for (const SelComb& comb : m_selCombs) {
      decltype(rec.dVal) sum{};
      for (const T_SEL_TERM& t : comb) {
        const T_REC* pRow = p->Find(t.nSetK, nEntityK);
        // One missing row fails the query, because a sum without that term would look like a valid
        // result.
        if (!pRow) return FALSE;
        // For example, terms of 1.2 × 10 and 1.6 × 5 add up to 20.
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += t.dFactor * pRow->dVal[i];
      }
      // The first combination seeds the extremes. Starting from zero would answer 0 as the largest
      // of -3 and -5 instead of -3.
      if (bFirst) {
        rec.dVal = sum;
        bFirst = false;
        continue;
      }
      // Each component is compared on its own, so the values of one answered record may come from
      // different combinations and need not occur together.
      for (size_t i = 0; i < sum.size(); ++i)
        rec.dVal[i] = nPart == ENVELOPE_PART_MIN ? std::min(rec.dVal[i], sum[i]) : std::max(rec.dVal[i], sum[i]);
    }
    // The summed record has no single source row, so the entity key is filled in by hand.
    rec.nEntityK = nEntityK;
  }
  // Per six components: forces, then torsion and moments; or displacements, then rotations.
  for (size_t i = 0; i < rec.dVal.size(); ++i) {
    // The index modulo 6 repeats the pattern for longer records: value 7 is a force, value 9 a
    // moment. Moments take both conversions, so 1000 N·m becomes 1000 kN·mm. Rotations stay as
    // they are.
    double& v = rec.dVal[i];
    if (bMemberForces)
      v = i % 6 < 3 ? ToForce(v) : ToForce(ToLength(v));
    else if (i % 6 < 3)
      v = ToLength(v);
  }
  *pRec = rec;
  return TRUE;
}

BOOL CPostCtrl::GetDisp(UINT nNodeK, T_DISP_D* pRec, void*, void*, int nReserved) const {
  return GetValue<CClassDisp>(nNodeK, pRec, false, nReserved);
}
BOOL CPostCtrl::GetReac(UINT nNodeK, T_REAC_D* pRec, void*, void*, int nReserved) const {
  return GetValue<CClassReac>(nNodeK, pRec, true, nReserved);
}
BOOL CPostCtrl::GetMbgd(UINT nPMembK, T_STRG_D* pRec, void*, void*, int nReserved) const {
  return GetValue<CClassStrg>(nPMembK, pRec, true, nReserved);
}
BOOL CPostCtrl::GetMbcl(UINT nPMembK, T_MBCL_D* pRec, void*, void*, int nReserved) const {
  return GetValue<CClassMbcl>(nPMembK, pRec, true, nReserved);
}
BOOL CPostCtrl::GetMbbr(UINT nPMembK, T_MBBR_D* pRec, void*, void*, int nReserved) const {
  return GetValue<CClassMbbr>(nPMembK, pRec, true, nReserved);
}
BOOL CPostCtrl::GetMbwg(UINT nWallSeqK, T_MBWG_D* pRec, void*, void*, int nReserved) const {
  return GetValue<CClassMbwg>(nWallSeqK, pRec, true, nReserved);
}
BOOL CPostCtrl::GetMbwc(UINT nWallSeqK, T_MBWC_D* pRec, void*, void*, int nReserved) const {
  return GetValue<CClassMbwc>(nWallSeqK, pRec, true, nReserved);
}

BOOL CPostCtrl::GetMaxDispAtTopStory(int nDir, double& dValue, UINT& nNodeK) const {
  if (!m_pDB || !IsSelected()) return FALSE;
  // The last entry is taken as the top story, which relies on Collect ordering the stories
  // upwards.
  const std::vector<T_STORY_NODE_SET> stories = CStoryNodes::Collect(*m_pDB);
  if (stories.empty()) return FALSE;
  // Any direction other than 1 reads Y.
  const size_t c = nDir == 1 ? 0 : 1;
  bool bFound = false;
  double best = 0.0;
  UINT nBest = 0;
  for (const T_STORY_NODE& n : stories.back().nodes) {
    T_DISP_D d;
    // A node without a displacement row is skipped and doesn't fail the search. GetDisp is called
    // without a part, so an envelope enters with its largest values.
    if (!GetDisp(n.nNodeK, &d)) continue;
    // Magnitudes are compared but the signed value is kept: -8 beats 5 and is answered as -8. On a
    // tie the earlier node stays.
    if (!bFound || std::fabs(d.dVal[c]) > std::fabs(best)) {
      best = d.dVal[c];
      nBest = n.nNodeK;
      bFound = true;
    }
  }
  if (!bFound) return FALSE;
  dValue = best;
  nNodeK = nBest;
  return TRUE;
}

BOOL CPostCtrl::GetMinVertDisp(int nKind, double& dValue) const {
  const CClassPStld* pStld = Table<CClassPStld>();
  const CClassPRset* pSets = Table<CClassPRset>();
  const CClassDisp* pDisp = Table<CClassDisp>();
  if (!pStld || !pSets || !pDisp) return FALSE;
  UINT nCaseK = 0;
  // Any kind other than 0 asks for the first live-load case.
  if (nKind == 0) {
    nCaseK = pStld->GetDeadCaseKey();
  } else {
    std::vector<UINT> lives;
    pStld->GetLiveKeyList(lives);
    nCaseK = lives.empty() ? 0 : lives.front();
  }
  // Only the static set at stage 0 counts, whichever case and stage are selected.
  const UINT nSetK = nCaseK ? pSets->FindSet(CASE_KIND_STATIC, nCaseK, 0, RESULT_FAMILY_STATIC) : 0;
  if (!nSetK) return FALSE;
  std::vector<UINT> rows;
  pDisp->GetRowsOfSet(nSetK, rows);
  bool bFound = false;
  double dMin = 0.0;
  // The smallest signed value wins, so when every node moves up the answer is positive: of 0.002
  // and 0.001 it is 0.001.
  for (UINT k : rows)
    if (const T_DISP_D* r = pDisp->Find(k); r && (!bFound || r->dVal[2] < dMin)) {
      dMin = r->dVal[2];
      bFound = true;
    }
  if (!bFound) return FALSE;
  // The rows were read straight from the table in metres, so the conversion that GetValue does
  // elsewhere is done here.
  dValue = ToLength(dMin);
  return TRUE;
}
