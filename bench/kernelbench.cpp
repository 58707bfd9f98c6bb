// Speed and memory of the model kernel: builds a building of 20 stories on a 50 x 50 grid of
// beams (about 100,000 members with their nodes) through the geometry service, then times single
// operations in it and in a 10-member model, each as the median of several runs, and prints a
// table. Run through scripts/bench; never part of the tests.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"
#include "platform/db/modelfile.h"
#include "platform/db/unitctrl.h"

namespace {
using Clock = std::chrono::steady_clock;

double MedianMs(int runs, const std::function<void()>& fn) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = Clock::now();
    fn();
    t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

long MaxRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Stories of 3000 above a base story; beams along both grid directions on every story.
void Build(DB_CDataBase& db, int nStories, int nGrid, double bay) {
  db.InitNewModel();
  CClassStor* stor = db.GetClassStor();
  {
    CDBCommandGuard step(&db, "stories");
    for (int s = 0; s < nStories; ++s) {
      T_STOR_D r;
      r.dHeight = 3000;
      r.strName = std::to_string(s + 1) + "F";
      stor->PrivateAdd(stor->GetNewKey(), r);
    }
  }
  std::vector<UINT> keys;
  stor->GetKeyListWithoutBase(keys);
  CModeler2& m = CModeler2::Instance();
  m.SetDataBase(&db);
  CDBCommandGuard step(&db, "build");
  for (UINT sk : keys) {
    T_MODELER2_PARAM_MEMB p;
    p.nStorK = sk;
    p.nMembType = CClassMemb::MEMB_BEAM;
    p.nSectK = 1;
    p.nMatlK = 1;
    for (int i = 0; i < nGrid; ++i)
      for (int j = 0; j + 1 < nGrid; ++j) {
        m.TR_CreateLineMemberBy2Pos({i * bay, j * bay, 0}, {i * bay, (j + 1) * bay, 0}, p, 0);
        m.TR_CreateLineMemberBy2Pos({j * bay, i * bay, 0}, {(j + 1) * bay, i * bay, 0}, p, 0);
      }
  }
}

struct Row {
  const char* what;
  double small, large;
};

std::vector<Row> Measure(DB_CDataBase& small, DB_CDataBase& large) {
  std::vector<Row> rows;
  auto both = [&](const char* what, const std::function<void(DB_CDataBase&)>& op) {
    Row r{what, 0, 0};
    CModeler2::Instance().SetDataBase(&small);
    r.small = MedianMs(7, [&] { op(small); });
    CModeler2::Instance().SetDataBase(&large);
    r.large = MedianMs(7, [&] { op(large); });
    rows.push_back(r);
  };
  both("node creation with merging", [](DB_CDataBase& db) {
    T_MODELER2_PARAM_PONT p;
    p.nStorK = db.GetClassStor()->GetCurStor();
    UINT k = 0;
    CModeler2::Instance().TR_CreatePoint({1234.5, 678.9, 0}, p, k);
    db.GetUndoCtrl()->Undo(1);
  });
  both("beam dividing crossing beams", [](DB_CDataBase& db) {
    T_MODELER2_PARAM_MEMB p;
    p.nStorK = db.GetClassStor()->GetCurStor();
    p.nMembType = CClassMemb::MEMB_BEAM;
    CModeler2::Instance().TR_CreateLineMemberBy2Pos({1500, -1000, 0}, {1500, 7000, 0}, p, 1);
    db.GetUndoCtrl()->Undo(1);
  });
  std::vector<UINT> hundredS, hundredL;
  small.GetClassMemb()->GetKeyList(hundredS);
  large.GetClassMemb()->GetKeyList(hundredL);
  hundredS.resize(std::min<size_t>(hundredS.size(), 100));
  hundredL.resize(std::min<size_t>(hundredL.size(), 100));
  both("move of 100 members, undo, redo", [&](DB_CDataBase& db) {
    const auto& keys = &db == &small ? hundredS : hundredL;
    CModeler2::Instance().TR_MoveObjects({}, keys, 10, 0, 0);
    db.GetUndoCtrl()->Undo(1);
    db.GetUndoCtrl()->Redo(1);
    db.GetUndoCtrl()->Undo(1);
  });
  return rows;
}
}  // namespace

int main(int argc, char** argv) {
  const int nGrid = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50;
  const int nStories = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  CUnitCtrl::ResetDocSettings();
  DB_CDataBase small, large;
  Build(small, 1, 3, 3000);
  const long rssBefore = MaxRssKiB();
  const auto t0 = Clock::now();
  Build(large, nStories, nGrid, 3000);
  const double buildS = std::chrono::duration<double>(Clock::now() - t0).count();
  const long rssAfter = MaxRssKiB();
  const size_t members = large.GetClassMemb()->GetCount();
  const size_t nodes = large.GetClassPont()->GetCount();
  std::printf("model: %zu members, %zu nodes, built in %.1f s\n", members, nodes, buildS);
  std::printf("memory: about %.0f bytes per member (peak resident growth, nodes included)\n",
              members ? (rssAfter - rssBefore) * 1024.0 / static_cast<double>(members) : 0.0);
  large.GetUndoCtrl()->Clear();

  std::printf("\n%-36s %12s %12s %8s\n", "operation", "small ms", "large ms", "ratio");
  for (const Row& r : Measure(small, large))
    std::printf("%-36s %12.3f %12.3f %8.2f\n", r.what, r.small, r.large, r.small > 0 ? r.large / r.small : 0.0);

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "calyra-bench.tvlq";
  DB_CDataBase post(DBKIND_POST);
  const double saveMs = MedianMs(3, [&] { CModelFile::Write(file, large, post); });
  const double openMs = MedianMs(3, [&] {
    DB_CDataBase db, dbPost(DBKIND_POST);
    CModelFile::Read(file, db, dbPost);
  });
  const auto size = std::filesystem::file_size(file);
  std::printf("\nsave %.1f ms, open %.1f ms, file %.1f MiB\n", saveMs, openMs, size / 1048576.0);
  std::filesystem::remove(file);
  CModeler2::Instance().SetDataBase(nullptr);
  return 0;
}
