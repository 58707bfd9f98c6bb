// Test helper: results the presence flags see, written the way an engine writes them.
#pragma once

#include "platform/db/results/resultwriter.h"

namespace postresults {

// Writes a run record of the kind, families and state (no values). TRUE when committed.
inline bool WriteRun(DB_CDataBase* pDBPost, UINT nFamilies, int nState = RUN_STATE_DONE,
                     int nRunKind = RUN_KIND_ANALYSIS) {
  CResultWriter w(pDBPost);
  T_PRUN_D run;
  run.nRunKind = nRunKind;
  run.strEngineId = "test";
  run.nFamilies = nFamilies;
  run.nState = nState;
  if (!w.Begin(run)) return false;
  return w.Commit() != FALSE;
}

// Static analysis results exist afterwards (IsPostEnable).
inline bool GiveStaticResults(DB_CDataBase* pDBPost) { return WriteRun(pDBPost, RESULT_FAMILY_STATIC); }
// The latest analysis was cancelled: no results are shown afterwards.
inline bool CancelResults(DB_CDataBase* pDBPost) {
  return WriteRun(pDBPost, RESULT_FAMILY_STATIC, RUN_STATE_CANCELLED);
}

}  // namespace postresults
