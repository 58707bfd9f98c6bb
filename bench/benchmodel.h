// What the benchmarks share: the buildings they measure and the median of timed runs.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classsprs.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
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

// The load cases of the solved frame.
inline constexpr UINT kCaseD = 1, kCaseL = 2, kCaseWX = 3;

// A frame to solve, built through the geometry service in N and mm: nBaysX x nBaysY bays of
// 6000 and nStories stories of 3000 over the base story, whose grid points are fixed; on every
// story a column (500 x 500) on each grid point, beams (300 x 600) along both grid directions and
// a slab (150) in every bay, with a slab load type of 3 kN/m² dead and 2.5 kN/m² live. Cases D
// (self weight), L and WX (1 kN along X at every node of the line x = 0 above the base).
// Concrete: E 25 GPa, 24 kN/m³. The caller's database holds a new model; returns the model's
// member count (slabs included).
inline size_t BuildSolveFrame(DB_CDataBase& db, int nBaysX, int nBaysY, int nStories) {
  constexpr double kBay = 6000.0;
  constexpr UINT kColSect = 1, kBeamSect = 2, kSlabThik = 1, kSltp = 1;
  CClassStor* stor = db.GetClassStor();
  {
    CDBCommandGuard step(&db, "tables");
    db.GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000.0, 0.2, 24e-6});
    auto section = [&](UINT k, int nType, double w, double d) {
      T_SECT_D s;
      s.nID = static_cast<int>(k);
      s.strName = "S" + std::to_string(k);
      s.strShape = "SB";
      s.nMembType = nType;
      s.dSize = {w, d};
      CSectUtil::CalcSectData(s);
      db.GetTable<CClassSect>()->PrivateAdd(k, s);
    };
    section(kColSect, CClassMemb::MEMB_COLUMN, 500, 500);
    section(kBeamSect, CClassMemb::MEMB_BEAM, 300, 600);
    db.GetTable<CClassThik>()->PrivateAdd(kSlabThik, {1, "S150", 150.0, CClassMemb::MEMB_SLAB});
    db.GetTable<CClassSltp>()->PrivateAdd(kSltp, {"Office", 3e-3, 2.5e-3});  // N/mm²
    db.GetTable<CClassStld>()->PrivateAdd(kCaseD, {"D", "D"});
    db.GetTable<CClassStld>()->PrivateAdd(kCaseL, {"L", "L"});
    db.GetTable<CClassStld>()->PrivateAdd(kCaseWX, {"WX", "W"});
    db.GetTable<CClassSwgt>()->PrivateAdd(1, {kCaseD, {0, 0, -1}});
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
  CDBCommandGuard step(&db, "frame");
  // The base story's grid points, fixed.
  T_MODELER2_PARAM_PONT base;
  base.nStorK = stor->GetBaseStor();
  for (int i = 0; i <= nBaysX; ++i)
    for (int j = 0; j <= nBaysY; ++j) {
      UINT nNode = 0;
      m.TR_CreatePoint({i * kBay, j * kBay, 0}, base, nNode);
      if (nNode) db.GetTable<CClassSpts>()->PrivateAdd(nNode, {"111111"});
    }
  T_MODELER2_PARAM_MEMB col, beam, slab;
  col.nMembType = CClassMemb::MEMB_COLUMN;
  col.nSectK = kColSect;
  beam.nMembType = CClassMemb::MEMB_BEAM;
  beam.nSectK = kBeamSect;
  slab.nMembType = CClassMemb::MEMB_SLAB;
  slab.nSectK = kSlabThik;
  col.nMatlK = beam.nMatlK = slab.nMatlK = 1;
  std::vector<UINT> made;
  for (UINT sk : keys) {
    col.nStorK = beam.nStorK = slab.nStorK = sk;
    col.dTopHeight1 = stor->GetStoryHeight(sk);
    const double level = stor->GetStorStartLevel(sk);
    for (int i = 0; i <= nBaysX; ++i)
      for (int j = 0; j <= nBaysY; ++j) m.TR_CreateColumnByPos({i * kBay, j * kBay, level}, col, made, 0);
    for (int i = 0; i <= nBaysX; ++i)
      for (int j = 0; j < nBaysY; ++j) m.TR_CreateLineMemberBy2Pos({i * kBay, j * kBay, 0}, {i * kBay, (j + 1) * kBay, 0}, beam, 0);
    for (int j = 0; j <= nBaysY; ++j)
      for (int i = 0; i < nBaysX; ++i) m.TR_CreateLineMemberBy2Pos({i * kBay, j * kBay, 0}, {(i + 1) * kBay, j * kBay, 0}, beam, 0);
    for (int i = 0; i < nBaysX; ++i)
      for (int j = 0; j < nBaysY; ++j) {
        std::vector<UINT> slabs;
        m.TR_CreateByRect({i * kBay, j * kBay, 0}, {(i + 1) * kBay, (j + 1) * kBay, 0}, slab, 1, &slabs);
        for (UINT k : slabs) db.GetTable<CClassSbla>()->PrivateAdd(k, {kSltp});
      }
  }
  // The wind along X on the nodes of the line x = 0 above the base.
  UINT nLoad = 0;
  for (const auto& [k, p] : db.GetClassPont()->GetRecords())
    if (p.nStorK != stor->GetBaseStor() && std::abs(p.x) < 1.0)
      db.GetTable<CClassPtld>()->PrivateAdd(++nLoad, {kCaseWX, k, {1000.0, 0, 0, 0, 0, 0}});
  return db.GetClassMemb()->GetCount();
}

}  // namespace bench
