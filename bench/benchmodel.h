// What the benchmarks share: the building they measure and the median of timed runs.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// The current resident size in bytes (second field of /proc/self/statm, in pages).
inline long long CurrentRssBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long long total = 0, resident = 0;
  const int n = std::fscanf(f, "%lld %lld", &total, &resident);
  std::fclose(f);
  return n == 2 ? resident * static_cast<long long>(sysconf(_SC_PAGESIZE)) : -1;
}

// The median of runs timings of fn, in milliseconds.
inline double MedianMs(int runs, const std::function<void()>& fn) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = Clock::now();
    fn();
    t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// Stories of 3000 above a base story; beams along both grid directions on every story.
inline void Build(DB_CDataBase& db, int nStories, int nGrid, double bay) {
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

}  // namespace bench
