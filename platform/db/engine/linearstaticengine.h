// The linear-static analysis of a document: the engine of the run controller's analysis slot.
//
// On the UI thread (Prepare): the analysis-model check (which regenerates a stale analysis model
// first; an error refuses the run), the solver model with the loads and floor loads of every
// static case (CLinearModelBuilder), the recovery plan and the load combinations
// (CAutoLcomCtrl), all in one input that the snapshot carries. On the worker (Run): the solve
// (phase Analysing), then the member forces of every case (phase ReadingResults), looking at the
// cancel token between phases and cases. It hands back one write: the combinations, the analysis
// loads and, per static case, a set of displacements, reactions and member forces. It touches no
// table and prints nothing itself: progress lines go through the snapshot.
#pragma once

#include <functional>
#include <string>

#include "platform/db/results/runctrl.h"

class CLinearStaticEngine : public IRunEngine {
 public:
  static constexpr const char* kEngineId = "calyra-linear";
  static constexpr const char* kEngineVersion = "1";

  bool Prepare(CDBDoc* pDoc, T_RUN_SNAPSHOT& snapshot, std::string& strError) override;
  T_RUN_PACKAGE Run(const T_RUN_SNAPSHOT& snapshot, const CRunCancelToken& cancel) override;

  // Tests: called on the worker as each phase begins (Analysing, ReadingResults), before the
  // token is looked at. Set before a run starts.
  std::function<void(ERunState)> onPhase;
};
