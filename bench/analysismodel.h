// The building the analysis-model benchmark generates: nStories stories over a base story, on a
// square grid of nGrid x nGrid points a bay apart. On every story a column stands on each grid
// point, beams join neighbouring points (their mid-span nodes carry the sub-beams), each bay has
// two sub-beams crossing in its middle and a slab, and the 2 x 2 bays round the middle of the
// grid are a core: walls on its outline, no beams, sub-beams or slabs inside. The base story's
// grid points have fixed supports. Records go straight into the tables in one step.
#pragma once

#include <string>
#include <vector>

#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"

namespace bench {

struct T_ANALYSIS_FRAME {
  size_t nMembers = 0;
  size_t nNodes = 0;
};

inline T_ANALYSIS_FRAME BuildAnalysisFrame(DB_CDataBase& db, int nGrid, int nStories, double bay = 6000.0) {
  constexpr UINT kColSect = 1, kBeamSect = 2, kSubSect = 3, kWallThik = 1, kSlabThik = 2;
  db.InitNewModel();
  CClassStor* stor = db.GetClassStor();
  CClassPont* pont = db.GetClassPont();
  CClassMemb* memb = db.GetClassMemb();
  CDBCommandGuard step(&db, "analysis frame");
  db.GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000.0, 0.167, 24e-6});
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
  section(kColSect, CClassMemb::MEMB_COLUMN, 600, 600);
  section(kBeamSect, CClassMemb::MEMB_BEAM, 400, 700);
  section(kSubSect, CClassMemb::MEMB_SUBBEAM, 300, 500);
  db.GetTable<CClassThik>()->PrivateAdd(kWallThik, {1, "W250", 250.0, CClassMemb::MEMB_WALL});
  db.GetTable<CClassThik>()->PrivateAdd(kSlabThik, {2, "S200", 200.0, CClassMemb::MEMB_SLAB});

  std::vector<UINT> levels{stor->GetBaseStor()};
  for (int s = 0; s < nStories; ++s) {
    T_STOR_D r;
    r.dHeight = 3500;
    r.strName = std::to_string(s + 1) + "F";
    const UINT k = stor->GetNewKey();
    stor->PrivateAdd(k, r);
    levels.push_back(k);
  }

  const int n = nGrid;
  const int c0 = n / 2 - 1;  // the core's bays are c0 and c0 + 1 both ways
  auto inCore = [&](int i, int j) { return i >= c0 && i <= c0 + 1 && j >= c0 && j <= c0 + 1; };
  // On the core's outline (a bay edge from (i, j) along x or y).
  auto onCoreX = [&](int i, int j) { return i >= c0 && i <= c0 + 1 && (j == c0 || j == c0 + 2); };
  auto onCoreY = [&](int i, int j) { return j >= c0 && j <= c0 + 1 && (i == c0 || i == c0 + 2); };
  auto insideX = [&](int i, int j) { return i >= c0 && i <= c0 + 1 && j == c0 + 1; };
  auto insideY = [&](int i, int j) { return j >= c0 && j <= c0 + 1 && i == c0 + 1; };

  UINT nNo = 0;
  auto node = [&](double x, double y, UINT nStorK) {
    T_PONT_D p;
    p.x = x;
    p.y = y;
    p.nStorK = nStorK;
    p.nNo = ++nNo;
    const UINT k = pont->GetNewKey();
    pont->PrivateAdd(k, p);
    return k;
  };
  UINT nMembNo = 0;
  auto member = [&](int nType, std::vector<UINT> nodes, UINT nSectK, UINT nStorK) {
    T_MEMB_D m;
    m.nMembType = nType;
    m.nNo = ++nMembNo;
    m.nSectK = nSectK;
    m.nMatlK = 1;
    m.nStorK = nStorK;
    for (UINT p : nodes) m.nodes.push_back(p);
    memb->UpdateCoords(m);
    memb->PrivateAdd(memb->GetNewKey(), m);
  };

  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) db.GetTable<CClassSpts>()->PrivateAdd(node(i * bay, j * bay, levels[0]), {"111111"});
  for (size_t s = 1; s < levels.size(); ++s) {
    const UINT sk = levels[s];
    std::vector<UINT> grid(n * n), midX(n * n), midY(n * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) grid[i * n + j] = node(i * bay, j * bay, sk);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (i + 1 < n && !insideX(i, j)) midX[i * n + j] = node((i + 0.5) * bay, j * bay, sk);
        if (j + 1 < n && !insideY(i, j)) midY[i * n + j] = node(i * bay, (j + 0.5) * bay, sk);
      }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        member(CClassMemb::MEMB_COLUMN, {grid[i * n + j]}, kColSect, sk);
        if (i + 1 < n && !insideX(i, j)) {
          if (onCoreX(i, j))
            member(CClassMemb::MEMB_WALL, {grid[i * n + j], grid[(i + 1) * n + j]}, kWallThik, sk);
          else
            member(CClassMemb::MEMB_BEAM, {grid[i * n + j], grid[(i + 1) * n + j]}, kBeamSect, sk);
        }
        if (j + 1 < n && !insideY(i, j)) {
          if (onCoreY(i, j))
            member(CClassMemb::MEMB_WALL, {grid[i * n + j], grid[i * n + j + 1]}, kWallThik, sk);
          else
            member(CClassMemb::MEMB_BEAM, {grid[i * n + j], grid[i * n + j + 1]}, kBeamSect, sk);
        }
      }
    for (int i = 0; i + 1 < n; ++i)
      for (int j = 0; j + 1 < n; ++j) {
        if (inCore(i, j)) continue;
        member(CClassMemb::MEMB_SUBBEAM, {midX[i * n + j], midX[i * n + j + 1]}, kSubSect, sk);
        member(CClassMemb::MEMB_SUBBEAM, {midY[i * n + j], midY[(i + 1) * n + j]}, kSubSect, sk);
        member(CClassMemb::MEMB_SLAB,
               {grid[i * n + j], grid[(i + 1) * n + j], grid[(i + 1) * n + j + 1], grid[i * n + j + 1]}, kSlabThik, sk);
      }
  }
  return {memb->GetCount(), pont->GetCount()};
}

}  // namespace bench
