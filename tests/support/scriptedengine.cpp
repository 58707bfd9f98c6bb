/*
 * Plays the part of a run engine by acting out a preset action and handing back a prepared
 * package. Run first sends the progress lines, then succeeds, fails or waits on a latch, and
 * finally records the call under a lock so that another thread can read the list. The package
 * makers compute nothing: they store a write function that later puts the rows into a result
 * writer. Such a function owns copies of its data, and it must add a set before the rows that
 * refer to it, because the writer hands out the set's key.
 */
#include "scriptedengine.h"

#include <chrono>
#include <map>

#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/results/resultwriter.h"

void CRunLatch::Release() {
  {
    // Setting the flag under the lock keeps a waiter from missing it between its test and its
    // sleep. The flag is not reset, so later waits pass at once.
    std::lock_guard<std::mutex> g(m_lock);
    m_bReleased = true;
  }
  m_cv.notify_all();
}

bool CRunLatch::Wait(const CRunCancelToken& cancel) {
  std::unique_lock<std::mutex> g(m_lock);
  // Set before the first test, so HasWaiter also turns true when the latch is already open, and it
  // stays true after the wait.
  m_bWaiting = true;
  // The token has no wake of its own: look at it between short waits.
  while (!m_bReleased && !cancel.IsCancelled()) m_cv.wait_for(g, std::chrono::milliseconds(5));
  // Cancellation wins: a latch that was released but whose token is set by now still counts as not
  // released.
  return m_bReleased && !cancel.IsCancelled();
}

T_RUN_PACKAGE CScriptedEngine::Run(const T_RUN_SNAPSHOT& snapshot, const CRunCancelToken& cancel) {
  for (const std::string& l : m_progress)
    if (snapshot.fnProgress) snapshot.fnProgress(l);
  T_RUN_PACKAGE out;
  switch (m_action) {
    case EAction::Succeed:
      out = m_pkg;
      out.bDone = true;
      break;
    case EAction::Fail:
      out.strError = m_strFail;
      break;
    case EAction::WaitLatch:
      if (m_latch.Wait(cancel)) {
        out = m_pkg;
        out.bDone = true;
      } else {
        out.bCancelled = true;
      }
      break;
    case EAction::NeverEnd: {
      // Nobody else can reach this local latch, so only the cancel token ends the wait.
      CRunLatch never;
      never.Wait(cancel);
      out.bCancelled = true;
      break;
    }
  }
  // Recorded after the action, so a run that is still blocked is missing from GetCalls until it
  // returns.
  std::lock_guard<std::mutex> g(m_lock);
  m_calls.push_back({snapshot.type, snapshot.strModelDigest, snapshot.groupKeys, cancel.IsCancelled()});
  return out;
}

std::vector<CScriptedEngine::T_CALL> CScriptedEngine::GetCalls() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_calls;
}

T_RUN_PACKAGE CScriptedEngine::MakeEmptyPackage() {
  T_RUN_PACKAGE pkg;
  pkg.strEngineId = "scripted";
  pkg.strEngineVersion = "1";
  return pkg;
}

T_RUN_PACKAGE CScriptedEngine::MakeStaticPackage(const std::vector<UINT>& nodes, double dx) {
  T_RUN_PACKAGE pkg = MakeEmptyPackage();
  pkg.nFamilies = RESULT_FAMILY_STATIC;
  // Captures by value, because the function runs after this one has returned.
  pkg.fnWrite = [nodes, dx](CResultWriter& w) {
    const UINT set = w.AddSet({CASE_KIND_STATIC, 1, 0, RESULT_FAMILY_STATIC});
    if (set == 0) return false;
    for (UINT n : nodes) {
      T_DISP_D row;
      row.nSetK = set;
      row.nEntityK = n;
      row.dVal[0] = dx;
      if (w.AddValue<CClassDisp>(row) == 0) return false;
    }
    return true;
  };
  return pkg;
}

T_RUN_PACKAGE CScriptedEngine::MakeDesignPackage(const std::vector<UINT>& members, double ratio) {
  T_RUN_PACKAGE pkg = MakeEmptyPackage();
  pkg.nFamilies = RESULT_FAMILY_RC_BEAM;
  pkg.fnWrite = [members, ratio](CResultWriter& w) {
    // Keyed by member, so a member given twice yields one record.
    CClassPRstr::RecordMap recs;
    for (UINT m : members) {
      T_PRSTR_D r;
      r.dRatio0 = ratio;
      recs[m] = r;
    }
    return w.ReplaceTable<CClassPRstr>(recs) != FALSE;
  };
  return pkg;
}

namespace {
template <class TABLE>
std::vector<typename TABLE::Record> RowsOf(const DB_CDataBase& db) {
  std::vector<typename TABLE::Record> rows;
  if (const TABLE* p = db.GetTable<TABLE>())
    for (const auto& [k, r] : p->GetRecords()) rows.push_back(r);
  return rows;
}

// Rows still carry the set keys of the fixture, and these are swapped for the keys the writer gave
// out: if set 7 was stored as 1, a row with nSetK 7 is written with 1. A row whose set is not in
// the map fails the whole write.
template <class TABLE>
bool AddRows(CResultWriter& w, std::vector<typename TABLE::Record> rows, const std::map<UINT, UINT>& setKeys) {
  for (auto& r : rows) {
    auto it = setKeys.find(r.nSetK);
    if (it == setKeys.end()) return false;
    r.nSetK = it->second;
    if (w.AddValue<TABLE>(r) == 0) return false;
  }
  return true;
}
}  // namespace

T_RUN_PACKAGE CScriptedEngine::MakeFixturePackage(const std::string& text, std::string& strError) {
  T_RUN_PACKAGE pkg = MakeEmptyPackage();
  CMDBCtrl mdb;
  strError.clear();
  if (!CResultFixture::LoadText(text, "scripted.json", mdb, strError)) return pkg;
  const DB_CDataBase& db = *mdb.GetDBPost();
  // With several runs in the fixture, the last record decides the families.
  if (const CClassPRun* pRuns = db.GetTable<CClassPRun>(); pRuns && !pRuns->GetRecords().empty())
    pkg.nFamilies = pRuns->GetRecords().rbegin()->second.nFamilies;
  std::map<UINT, T_PRSET_D> sets;
  if (const CClassPRset* p = db.GetTable<CClassPRset>())
    for (const auto& [k, r] : p->GetRecords()) sets[k] = r;
  // The database dies with this function, so the rows are copied into the closure.
  pkg.fnWrite = [sets, disp = RowsOf<CClassDisp>(db), reac = RowsOf<CClassReac>(db), strg = RowsOf<CClassStrg>(db),
                 mbcl = RowsOf<CClassMbcl>(db), mbbr = RowsOf<CClassMbbr>(db), mbwc = RowsOf<CClassMbwc>(db),
                 mbwg = RowsOf<CClassMbwg>(db)](CResultWriter& w) {
    std::map<UINT, UINT> keys;
    for (const auto& [k, set] : sets) {
      const UINT nNew = w.AddSet(set);
      if (nNew == 0) return false;
      keys[k] = nNew;
    }
    return AddRows<CClassDisp>(w, disp, keys) && AddRows<CClassReac>(w, reac, keys) &&
           AddRows<CClassStrg>(w, strg, keys) && AddRows<CClassMbcl>(w, mbcl, keys) &&
           AddRows<CClassMbbr>(w, mbbr, keys) && AddRows<CClassMbwc>(w, mbwc, keys) &&
           AddRows<CClassMbwg>(w, mbwg, keys);
  };
  return pkg;
}
