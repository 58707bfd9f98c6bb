// The linear-static analysis of a document: the engine of the run controller's analysis slot.
//
// On the UI thread (Prepare): the analysis-model check (which regenerates a stale analysis model
// first; an error refuses the run), the solver model with the loads and floor loads of every
// static case (CLinearModelBuilder), the recovery plan and the load combinations
// (CAutoLcomCtrl), all in one input that the snapshot carries. On the worker (Run): the solve
// (phase Analysing), then the member forces of every case (phase ReadingResults), looking at the
// cancel token between phases and cases. It hands back one write: the combinations, the analysis
// loads and, per static case, a set of displacements, reactions, member forces and story rows,
// with the story weights and masses (storyresultbuilder.h). It touches no table and prints
// nothing itself: progress lines go through the snapshot.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/db/results/runctrl.h"

// What the last run of an engine measured, for the benchmark: the solver model's size, and
// seconds of the analysis-model check, the input (solver model, loads, floor loads, combinations,
// the plans of the member forces and the story rows), the solver's assembly, factorisation and
// solves, and the member forces and story rows; and when the computation handed back its package.
struct T_LINEAR_RUN_STATS {
  size_t nNodes = 0, nElements = 0, nEquations = 0, nFactorNonZeros = 0;
  double dCheck = 0, dInput = 0, dAssembly = 0, dFactor = 0, dSolve = 0, dRecovery = 0;
  std::chrono::steady_clock::time_point tComputed;
};

class CLinearStaticEngine : public IRunEngine {
 public:
  static constexpr const char* kEngineId = "calyra-linear";
  static constexpr const char* kEngineVersion = "1";

  bool Prepare(CDBDoc* pDoc, T_RUN_SNAPSHOT& snapshot, std::string& strError) override;
  T_RUN_PACKAGE Run(const T_RUN_SNAPSHOT& snapshot, const CRunCancelToken& cancel) override;

  // Tests: called on the worker as each phase begins (Analysing, ReadingResults), before the
  // token is looked at. Set before a run starts.
  std::function<void(ERunState)> onPhase;

  // Of the last run; read once the run has ended.
  const T_LINEAR_RUN_STATS& GetStats() const { return m_stats; }

 private:
  T_LINEAR_RUN_STATS m_stats;
};
