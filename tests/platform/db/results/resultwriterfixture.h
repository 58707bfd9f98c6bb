// Test helpers of the result writer: value rows, a small write, a snapshot of the tables the
// writer fills, and a listener that keeps the database each code-3 hint names.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/base/updatebus.h"
#include "platform/db/dbchange.h"
#include "platform/db/results/resultwriter.h"

namespace resultfixture {

template <class T_REC>
T_REC Row(UINT nSetK, UINT nEntityK, double dFirst) {
  T_REC r;
  r.nSetK = nSetK;
  r.nEntityK = nEntityK;
  for (size_t i = 0; i < r.dVal.size(); ++i) r.dVal[i] = dFirst + static_cast<double>(i);
  return r;
}

inline T_PRUN_D RunRecord(int nKind, UINT nFamilies, const char* szEngine = "linear") {
  T_PRUN_D run;
  run.nRunKind = nKind;
  run.strEngineId = szEngine;
  run.strEngineVersion = "1.0";
  run.strModelDigest = "9f2c";
  run.dStartTime = 1796000000.0;
  run.dEndTime = 1796000007.0;
  run.nFamilies = nFamilies;
  return run;
}

// One static write: set (kind 1, case 1) with displacements of nodes 1 and 2 and a beam row of
// member 1, the values starting at dBase. The set's key, 0 when the commit failed.
inline UINT WriteStaticCase(DB_CDataBase* pDBPost, double dBase, UINT nCaseK = 1) {
  CResultWriter w(pDBPost);
  if (!w.Begin(RunRecord(RUN_KIND_ANALYSIS, RESULT_FAMILY_STATIC))) return 0;
  const UINT set = w.AddSet({CASE_KIND_STATIC, nCaseK, 0, RESULT_FAMILY_STATIC});
  w.AddValue<CClassDisp>(Row<T_DISP_D>(set, 1, dBase));
  w.AddValue<CClassDisp>(Row<T_DISP_D>(set, 2, dBase + 100.0));
  w.AddValue<CClassStrg>(Row<T_STRG_D>(set, 1, dBase + 200.0));
  return w.Commit() ? set : 0;
}

// Every record of the tables the writer fills.
struct ResultSnapshot {
  DBRecordMap<T_PRUN_D> runs;
  DBRecordMap<T_PRSET_D> sets;
  DBRecordMap<T_DISP_D> disp;
  DBRecordMap<T_REAC_D> reac;
  DBRecordMap<T_STRG_D> strg;
  DBRecordMap<T_MBCL_D> mbcl;
  DBRecordMap<T_MBBR_D> mbbr;
  DBRecordMap<T_MBWC_D> mbwc;
  DBRecordMap<T_MBWG_D> mbwg;
  DBRecordMap<T_PRSTR_D> rstr;
  DBRecordMap<T_PCHKR_D> chkr;
  bool operator==(const ResultSnapshot&) const = default;
};

inline ResultSnapshot SnapResults(const DB_CDataBase& db) {
  return {db.GetTable<CClassPRun>()->GetRecords(), db.GetTable<CClassPRset>()->GetRecords(),
          db.GetTable<CClassDisp>()->GetRecords(), db.GetTable<CClassReac>()->GetRecords(),
          db.GetTable<CClassStrg>()->GetRecords(), db.GetTable<CClassMbcl>()->GetRecords(),
          db.GetTable<CClassMbbr>()->GetRecords(), db.GetTable<CClassMbwc>()->GetRecords(),
          db.GetTable<CClassMbwg>()->GetRecords(), db.GetTable<CClassPRstr>()->GetRecords(),
          db.GetTable<CClassPChkr>()->GetRecords()};
}

// Each code-3 broadcast with the database its hint names and the records it lists.
class DBChangeListener : public CDBUpdateConnector {
 public:
  struct Heard {
    long code = 0;
    const DB_CDataBase* pDB = nullptr;
    std::vector<T_DB_CHANGE_ITEM> items;
  };
  void OnUpdate(CView*, long lHint, CObject* pHint) override {
    Heard h;
    h.code = lHint;
    if (auto* p = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint)) {
      h.pDB = p->pDB;
      h.items = p->items;
    }
    heard.push_back(h);
  }
  std::vector<Heard> heard;
};

}  // namespace resultfixture
