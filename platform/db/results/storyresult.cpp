/*
 * Reads story rows from the result database, converts them to the current units and orders them by
 * story level. Two templates do the shared work: ReadCaseRows goes through the result set of one
 * case, ReadStoryTable takes a whole table keyed by story. The public getters supply the table
 * type and a function that converts one row in place. Checks without stored rows just clear the
 * output and return a status.
 */
#include "storyresult.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"

std::atomic<bool> CPostCtrl4StoryResult::m_bIsThreadContinue{false};

namespace {

// The level of a story for the order of the rows.
double LevelOf(const DB_CDataBase& db, UINT nStorK) {
  const CClassPStor* p = db.GetTable<CClassPStor>();
  const T_PSTOR_D* s = p ? p->Find(nStorK) : nullptr;
  // A story without a record counts as level 0, so its rows sort among the stories at that height.
  return s ? s->dStartLevel : 0.0;
}

// Stories lowest first, then by key.
template <class T_REC>
void SortByLevel(const DB_CDataBase& db, std::vector<T_REC>& rows, UINT T_REC::*pStory) {
  std::stable_sort(rows.begin(), rows.end(), [&](const T_REC& a, const T_REC& b) {
    const double la = LevelOf(db, a.*pStory), lb = LevelOf(db, b.*pStory);
    // Equal levels fall back to the story key, which keeps the order the same from call to call.
    return la != lb ? la < lb : a.*pStory < b.*pStory;
  });
}

// The rows of a static case's set, converted by fn; -1 without a database.
template <class TABLE, class F>
int ReadCaseRows(const DB_CDataBase* pDB, int nKind, UINT nCaseK, std::vector<typename TABLE::Record>& rows, F fn) {
  // Cleared before any return, so a caller that reuses its vector never sees the rows of an
  // earlier case.
  rows.clear();
  if (!pDB) return -1;
  // Static cases keep their rows in the static family; spectrum and eigen cases in theirs, once
  // an engine (or a fixture) writes them.
  UINT nFamily = 0;
  // The case kind picks the family the set is looked up in; a kind outside these three yields 0
  // rows, not an error.
  switch (nKind) {
    case CASE_KIND_STATIC:
      nFamily = RESULT_FAMILY_STATIC;
      break;
    case CASE_KIND_SPECTRUM:
      nFamily = RESULT_FAMILY_SPECTRUM;
      break;
    case CASE_KIND_EIGEN:
      nFamily = RESULT_FAMILY_EIGEN;
      break;
    default:
      return 0;
  }
  const CClassPRset* pSets = pDB->GetTable<CClassPRset>();
  const TABLE* pTable = pDB->GetTable<TABLE>();
  // Set key 0 means that no set was found, and it ends in the same answer as a missing table: 0
  // rows.
  const UINT nSetK = pSets ? pSets->FindSet(nKind, nCaseK, 0, nFamily) : 0;
  if (!nSetK || !pTable) return 0;
  std::vector<UINT> keys;
  pTable->GetRowsOfSet(nSetK, keys);
  for (UINT k : keys)
    if (const auto* r = pTable->Find(k)) {
      // The record is copied before fn converts it, so the table keeps its stored units and a
      // second read does not convert twice.
      rows.push_back(*r);
      fn(rows.back());
    }
  // For these tables nEntityK holds the story key, which is what LevelOf looks up.
  SortByLevel(*pDB, rows, &TABLE::Record::nEntityK);
  return static_cast<int>(rows.size());
}

// The records of a story table keyed by story, converted by fn.
template <class TABLE, class F>
int ReadStoryTable(const DB_CDataBase* pDB, std::vector<typename TABLE::Record>& rows, F fn) {
  rows.clear();
  if (!pDB) return -1;
  const TABLE* pTable = pDB->GetTable<TABLE>();
  if (!pTable) return 0;
  // The story key is the map key and not part of what fn receives, so key and record are copied as
  // pairs and sorted together before the key is dropped.
  std::vector<std::pair<UINT, typename TABLE::Record>> keyed(pTable->GetRecords().begin(), pTable->GetRecords().end());
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    const double la = LevelOf(*pDB, a.first), lb = LevelOf(*pDB, b.first);
    return la != lb ? la < lb : a.first < b.first;
  });
  for (auto& [k, r] : keyed) {
    fn(r);
    rows.push_back(r);
  }
  return static_cast<int>(rows.size());
}

double Len(double v) { return CPostCtrl::ToLength(v); }
double Force(double v) { return CPostCtrl::ToForce(v); }

}  // namespace

int CStoryResult::Empty(StoryRows& rows) const {
  rows.clear();
  return m_pDB ? 0 : -1;
}

// The combination argument is not used; the rows depend on nCaseK alone, always as a static case.
int CStoryResult::GetSLD(UINT nCaseK, const T_PLCOM_D&, std::vector<T_TSLD_D>& rows) const {
  return ReadCaseRows<CClassTSld>(m_pDB, CASE_KIND_STATIC, nCaseK, rows, [](T_TSLD_D& r) {
    r.dX = Force(r.dX);
    r.dY = Force(r.dY);
    r.dZ = Force(r.dZ);
  });
}

int CStoryResult::GetSMS(std::vector<T_TSMS_D>& rows) const {
  // kg is N·s²/m: a force over a length per s².
  const double dMass = Force(1.0) / Len(1.0), dRot = Force(1.0) * Len(1.0);
  return ReadStoryTable<CClassTSms>(m_pDB, rows, [&](T_TSMS_D& r) {
    for (size_t i : {T_TSMS_D::MASS_X, T_TSMS_D::MASS_Y, T_TSMS_D::MASS_Z}) r.dVal[i] *= dMass;
    r.dVal[T_TSMS_D::MASS_ROT] *= dRot;
    r.dVal[T_TSMS_D::CENTRE_X] = Len(r.dVal[T_TSMS_D::CENTRE_X]);
    r.dVal[T_TSMS_D::CENTRE_Y] = Len(r.dVal[T_TSMS_D::CENTRE_Y]);
  });
}

int CStoryResult::GetSWT(std::vector<T_TSWT_D>& rows) const {
  return ReadStoryTable<CClassTSwt>(m_pDB, rows, [](T_TSWT_D& r) {
    for (double& v : r.dVal) v = Force(v);
  });
}

// Returning 0 tells the caller that no limit applies; the ratio argument is left as it was.
int CStoryResult::GetAllowShearWeightRatio(double&, int, void*, int, int) const { return 0; }
int CStoryResult::GetSFC(const T_PLCOM_D&, StoryRows& rows) const { return Empty(rows); }
int CStoryResult::GetSIC(const T_PLCOM_D&, StoryRows& rows, int, void*, int) const { return Empty(rows); }
int CStoryResult::GetSIG(const T_PLCOM_D&, StoryRows& rows, int) const { return Empty(rows); }
// Unlike the checks above, this one answers -1 even with a database, so callers can tell "cannot
// be computed" from "no rows".
int CStoryResult::GetCIC(const T_PLCOM_D&, StoryRows& rows, int, void*, int) const {
  rows.clear();
  return -1;
}

int CStoryResultPost::Empty(StoryRows& rows) const {
  rows.clear();
  return m_pDB ? 0 : -1;
}

int CStoryResultPost::GetSFR(int nKind, UINT nCaseK, std::vector<T_PSSFR_D>& rows) const {
  return ReadCaseRows<CClassPSsfr>(m_pDB, nKind, nCaseK, rows, [](T_PSSFR_D& r) { r.dShear = Force(r.dShear); });
}

// Height and drifts all pass through the same length conversion, so they stay comparable with each
// other.
int CStoryResultPost::GetDFT(int nKind, UINT nCaseK, std::vector<T_PDFT_D>& rows) const {
  return ReadCaseRows<CClassPDft>(m_pDB, nKind, nCaseK, rows, [](T_PDFT_D& r) {
    r.dHeight = Len(r.dHeight);
    for (double& d : r.dDrift) d = Len(d);
    r.dPairDrift1 = Len(r.dPairDrift1);
    r.dPairDrift2 = Len(r.dPairDrift2);
  });
}

int CStoryResultPost::GetDSP(int nKind, UINT nCaseK, std::vector<T_PDSP_D>& rows) const {
  return ReadCaseRows<CClassPDsp>(m_pDB, nKind, nCaseK, rows, [](T_PDSP_D& r) {
    r.dMax = Len(r.dMax);
    r.dAvg = Len(r.dAvg);
  });
}

int CStoryResultPost::GetTIC(int, UINT, StoryRows& rows) const { return Empty(rows); }

int CStoryResultPost::GetCIC(int, UINT, StoryRows& rows) const {
  rows.clear();
  return -1;
}

void CStoryResultPost::GetLoadCaseKeyList4WindSeis(std::vector<UINT>& windCases, std::vector<UINT>& seisCases,
                                                   std::vector<UINT>& spectrumCases) const {
  // All three lists are emptied before the database check, so without a database the caller gets
  // empty lists and not old keys.
  windCases.clear();
  seisCases.clear();
  spectrumCases.clear();
  if (!m_pDB) return;
  if (const CClassPStld* p = m_pDB->GetTable<CClassPStld>())
    for (const auto& [k, rec] : p->GetRecords()) {
      // The load type must match exactly; a static case of another type goes into neither list.
      if (rec.strType == "W") windCases.push_back(k);
      if (rec.strType == "E") seisCases.push_back(k);
    }
  if (const CClassPSplc* p = m_pDB->GetTable<CClassPSplc>())
    for (const auto& [k, rec] : p->GetRecords()) spectrumCases.push_back(k);
}
