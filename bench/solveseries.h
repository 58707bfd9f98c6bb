// The whole linear analysis of building-sized frames (bench::BuildSolveFrame): per frame, in a
// process of its own, the frame is built, its analysis model generated, then analysed through
// the document's run controller with the synchronous executor, as a user's run would be; the
// medians of several runs of each phase are printed with the counts and the peak memory, and for
// each series the exponent of a least-squares fit of the total time against the member count.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchmodel.h"
#include "platform/base/wndmsg.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/dbdoc.h"
#include "platform/db/engine/linearstaticengine.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/runexecutor.h"
#include "platform/db/unitctrl.h"

namespace bench {

// One frame's figures: counts, then seconds of each phase (medians), then the peak memory.
struct T_SOLVE_FIGURES {
  int nBaysX = 0, nBaysY = 0, nStories = 0;
  size_t nNodes = 0, nMembers = 0, nSlabs = 0, nDofs = 0, nFactorNonZeros = 0;
  double generation = 0, check = 0, input = 0, assembly = 0, factor = 0, solves = 0, recovery = 0, writing = 0;
  double total = 0;
  double peakMiB = 0;
};

// The peak resident size of the process so far, MiB.
inline double PeakRssMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Builds the frame and runs its analysis nRuns times (each after a fresh generation). False when
// a step fails.
inline bool SolveFrame(int nBaysX, int nBaysY, int nStories, int nRuns, T_SOLVE_FIGURES& out) {
  using Sec = std::chrono::duration<double>;
  CUnitCtrl::ResetDocSettings();
  CDBDoc doc;
  doc.OnNewDocument();
  T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
  s.nCurLengthUnit = s.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_MM;
  s.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
  doc.SetDocSettings(s);
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  BuildSolveFrame(*db, nBaysX, nBaysY, nStories);
  db->GetUndoCtrl()->Clear();
  auto engine = std::make_shared<CLinearStaticEngine>();
  doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, engine);
  doc.GetRunCtrl()->SetExecutor(std::make_unique<CRunSyncExecutor>());

  out.nBaysX = nBaysX;
  out.nBaysY = nBaysY;
  out.nStories = nStories;
  std::vector<double> gen, check, input, assembly, factor, solves, recovery, writing, total;
  for (int r = 0; r < nRuns; ++r) {
    if (doc.IsPostMode()) doc.SetModePre();
    const auto a = Clock::now();
    if (!C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 0)) return false;
    const auto b = Clock::now();
    doc.RunAnalysis();
    CMsgQueue::Pump();
    const auto c = Clock::now();
    if (doc.IsExcuted() || doc.GetRunCtrl()->GetState() != ERunState::Done) return false;
    const T_LINEAR_RUN_STATS& st = engine->GetStats();
    gen.push_back(Sec(b - a).count());
    check.push_back(st.dCheck);
    input.push_back(st.dInput);
    assembly.push_back(st.dAssembly);
    factor.push_back(st.dFactor);
    solves.push_back(st.dSolve);
    recovery.push_back(st.dRecovery);
    writing.push_back(Sec(c - st.tComputed).count());
    total.push_back(Sec(c - a).count());
    out.nNodes = st.nNodes;
    out.nDofs = st.nEquations;
    out.nFactorNonZeros = st.nFactorNonZeros;
  }
  const DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  out.nMembers = out.nSlabs = 0;
  for (const auto& [k, m] : post->GetTable<CClassPMemb>()->GetRecords())
    (m.nMembType == CClassMemb::MEMB_SLAB ? out.nSlabs : out.nMembers)++;
  out.generation = Median(gen);
  out.check = Median(check);
  out.input = Median(input);
  out.assembly = Median(assembly);
  out.factor = Median(factor);
  out.solves = Median(solves);
  out.recovery = Median(recovery);
  out.writing = Median(writing);
  out.total = Median(total);
  out.peakMiB = PeakRssMiB();
  return true;
}

// The figures as one line of numbers, and back.
inline std::string FiguresLine(const T_SOLVE_FIGURES& f) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%d %d %d %zu %zu %zu %zu %zu %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.3f",
                f.nBaysX, f.nBaysY, f.nStories, f.nNodes, f.nMembers, f.nSlabs, f.nDofs, f.nFactorNonZeros,
                f.generation, f.check, f.input, f.assembly, f.factor, f.solves, f.recovery, f.writing, f.total,
                f.peakMiB);
  return buf;
}
inline bool ParseFigures(const std::string& line, T_SOLVE_FIGURES& f) {
  return std::sscanf(line.c_str(), "%d %d %d %zu %zu %zu %zu %zu %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &f.nBaysX,
                     &f.nBaysY, &f.nStories, &f.nNodes, &f.nMembers, &f.nSlabs, &f.nDofs, &f.nFactorNonZeros,
                     &f.generation, &f.check, &f.input, &f.assembly, &f.factor, &f.solves, &f.recovery, &f.writing,
                     &f.total, &f.peakMiB) == 18;
}

// The exponent b of the least-squares fit log y = a + b log x.
inline double FitExponent(const std::vector<double>& x, const std::vector<double>& y) {
  const size_t n = x.size();
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < n; ++i) {
    const double lx = std::log(x[i]), ly = std::log(y[i]);
    sx += lx;
    sy += ly;
    sxx += lx * lx;
    sxy += lx * ly;
  }
  const double d = static_cast<double>(n) * sxx - sx * sx;
  return n >= 2 && d != 0.0 ? (static_cast<double>(n) * sxy - sx * sy) / d : 0.0;
}

inline void PrintFiguresHeader() {
  std::printf("%-16s %6s %7s %6s %7s %10s %6s %6s %6s %6s %6s %6s %6s %6s %7s %8s\n", "frame", "nodes", "members",
              "slabs", "dofs", "factor nz", "gen", "check", "input", "assem", "factor", "solves", "recov", "write",
              "total s", "peak MiB");
}
inline void PrintFigures(const T_SOLVE_FIGURES& f) {
  char name[32];
  std::snprintf(name, sizeof name, "%dx%d, %d st.", f.nBaysX, f.nBaysY, f.nStories);
  std::printf("%-16s %6zu %7zu %6zu %7zu %10zu %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %7.2f %8.1f\n", name,
              f.nNodes, f.nMembers, f.nSlabs, f.nDofs, f.nFactorNonZeros, f.generation, f.check, f.input, f.assembly,
              f.factor, f.solves, f.recovery, f.writing, f.total, f.peakMiB);
}

}  // namespace bench
