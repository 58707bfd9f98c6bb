// Speed of the floor loads in the linear-static input: builds the benchmark frame of
// bench/analysismodel.h (every bay a slab on beams or core walls, a self-weight case and a slab
// load type of 5 kN/m² dead and 2.5 kN/m² live on every slab), generates its analysis model and
// times CLinearModelBuilder::Build with and without the floor loads (the slabs' load type and
// self weight taken away), as medians of several runs, against the written generation (target:
// the floor loads take at most ten times as long as the written generation). Also
// prints the loads applied and carried, which must agree. Arguments: grid size (11), story count
// (10). Run through scripts/bench; never part of the tests.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/analysismodel.h"
#include "bench/benchmodel.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classloads.h"
#include "platform/db/classsprs.h"
#include "platform/db/dbdoc.h"
#include "platform/db/engine/linearmodelbuilder.h"
#include "platform/db/unitctrl.h"

namespace {
using bench::Clock;
using bench::MedianMs;

double Ms(Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); }

// The slab loads of a case listed for the frame elements and walls, force units, downwards.
double Carried(const T_LINEAR_MODEL& lm, UINT nLcK) {
  double f = 0.0;
  for (const auto& [k, r] : lm.loads.bmld)
    if (r.nLoadKind == PLOAD_KIND_SLAB && r.nLcK == nLcK) f -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  for (const auto& [k, r] : lm.loads.wlld)
    if (r.nLoadKind == PLOAD_KIND_SLAB && r.nLcK == nLcK) f -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  return f;
}
}  // namespace

int main(int argc, char** argv) {
  const int nGrid = argc > 1 ? std::max(4, std::atoi(argv[1])) : 11;
  const int nStories = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  CUnitCtrl::ResetDocSettings();  // mm and kN
  CDBDoc doc;
  doc.OnNewDocument();
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  const bench::T_ANALYSIS_FRAME f = bench::BuildAnalysisFrame(*db, nGrid, nStories);
  constexpr double kDead = 5e-6, kLive = 2.5e-6;  // kN/mm²
  size_t nSlabs = 0;
  double slabArea = 0.0;  // mm²
  {
    CDBCommandGuard step(db, "floor loads");
    db->GetTable<CClassStld>()->PrivateAdd(1, {"DL", "D"});
    db->GetTable<CClassStld>()->PrivateAdd(2, {"LL", "L"});
    db->GetTable<CClassSwgt>()->PrivateAdd(1, {1, {0, 0, -1}});
    db->GetTable<CClassSltp>()->PrivateAdd(1, {"Office", kDead, kLive});
    for (const auto& [k, m] : db->GetClassMemb()->GetRecords()) {
      if (m.nMembType != CClassMemb::MEMB_SLAB) continue;
      T_MEMB_D slab = m;
      slab.nSlabLoadType = 1;
      db->GetClassMemb()->PrivateModify(k, slab);
      db->GetTable<CClassSbla>()->PrivateAdd(k, {1});
      ++nSlabs;
      double a = 0.0;
      for (size_t i = 0, j = m.coords.size() - 1; i < m.coords.size(); j = i++)
        a += (m.coords[j].x * m.coords[i].y - m.coords[i].x * m.coords[j].y) / 2.0;
      slabArea += std::fabs(a);
    }
  }
  db->GetUndoCtrl()->Clear();
  std::printf("model: %zu members, %zu nodes, %zu slabs (grid %d x %d, %d stories)\n", f.nMembers, f.nNodes, nSlabs,
              nGrid, nGrid, nStories);

  const auto a = Clock::now();
  if (!C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 0)) {
    std::fprintf(stderr, "the generation failed\n");
    return 1;
  }
  const double generation = Ms(a);
  const DB_CDataBase& post = *doc.GetMDBCtrl()->GetDBPost();

  T_LINEAR_MODEL lm;
  bool ok = true;
  const double with = MedianMs(3, [&] { ok = CLinearModelBuilder::Build(post, *db, lm) && ok; });
  if (!ok) {
    std::fprintf(stderr, "the build failed: %s\n", lm.strFailure.c_str());
    return 1;
  }
  const double dead = Carried(lm, 1), live = Carried(lm, 2);
  const size_t nRecords = lm.loads.bmld.size() + lm.loads.wlld.size(), nPres = lm.loads.ppres.size();
  {
    // The same model without its floor loads: the rest of the build.
    CDBCommandGuard step(db, "no floor loads");
    db->GetTable<CClassSbla>()->PrivateDelAll();
    db->GetTable<CClassSwgt>()->PrivateDelAll();
  }
  const double without = MedianMs(3, [&] { ok = CLinearModelBuilder::Build(post, *db, lm) && ok; });
  if (!ok) {
    std::fprintf(stderr, "the build failed: %s\n", lm.strFailure.c_str());
    return 1;
  }

  // The slabs' 200 mm at the unit weight of the frame's material.
  const double weight = 200.0 * db->GetTable<CClassMatl>()->GetRecords().at(1).dUnitWeight;
  std::printf("dead: applied %.3f kN, carried %.3f kN; live: applied %.3f kN, carried %.3f kN\n",
              (kDead + weight) * slabArea, dead, kLive * slabArea, live);
  std::printf("%zu slab-load records, %zu plate pressures\n", nRecords, nPres);
  std::printf("\n%-52s %9s %9s\n", "(medians of 3 runs)", "ms", "us/slab");
  auto row = [&](const char* what, double ms) {
    std::printf("%-52s %9.1f %9.1f\n", what, ms, ms * 1000.0 / static_cast<double>(nSlabs));
  };
  row("written generation of the analysis model", generation);
  row("linear input without floor loads", without);
  row("linear input with floor loads", with);
  row("the floor loads (target <= 10 x the written generation)", with - without);
  return 0;
}
