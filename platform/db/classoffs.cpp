/*
 * Stores member offsets and turns them into global displacement vectors for a member's two ends. A
 * batch write pairs keys with records and adds or modifies each one inside a single RunWrite call.
 * For geometry, CalcOffs takes the signed values from GetEccentricities and applies them along the
 * member's local axes or along the plan normal of its line, depending on the member type. The
 * level fields are stored here but take no part in that calculation.
 */
#include "classoffs.h"

#include <algorithm>
#include <cmath>

#include "classmemb.h"
#include "database.h"
#include "mathfunc.h"
#include "results/resultmodel.h"

void T_OFFS_D::Serialize(CDBArchive& ar) {
  ar.Field(nOffsType);
  ar.Field(nBaseMemb1);
  ar.Field(nBaseMemb2);
  ar.Field(nDir);
  ar.Field(dEcc1);
  ar.Field(dEcc2);
  ar.Field(nEndsDiffer);
  ar.Field(dEccJ);
  ar.Field(nLevelType);
  ar.Field(nLevelMode);
  ar.Field(dLevelDist);
  ar.Field(nLinkSlabK);
  ar.Field(dLevelVecX);
  ar.Field(dLevelVecY);
  ar.Field(dLevelVecZ);
}

BOOL CClassOffs::TR_Add(const std::vector<UINT>& keys, const std::vector<T_OFFS_D>& recs, int) {
  if (keys.size() != recs.size() && recs.size() != 1) return FALSE;
  // Duplicates are looked for in a sorted copy, because keys must keep its order: keys[i] belongs
  // to recs[i].
  std::vector<UINT> sorted(keys);
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return FALSE;
  return RunWrite(false, DBOP_ADD, [&]() -> BOOL {
    for (size_t i = 0; i < keys.size(); ++i) {
      const T_OFFS_D& rec = recs[recs.size() == 1 ? 0 : i];
      if (const T_OFFS_D* cur = Find(keys[i])) {
        // An existing record equal to the new one is skipped, so rewriting the same data causes no
        // modify.
        if (!(*cur == rec) && !PrivateModify(keys[i], rec)) return FALSE;
      } else if (!PrivateAdd(keys[i], rec)) {
        return FALSE;
      }
    }
    return TRUE;
  });
}

void CClassOffs::GetEccentricities(const T_OFFS_D& rec, double& dEccI, double& dEccJ, double& dEcc2) {
  dEccI = dEccJ = dEcc2 = 0.0;
  if (rec.nOffsType == T_OFFS_D::OFFS_NONE) return;
  // The sign turns both end values but not dEcc2. With nDir 1, dEcc1 200 and dEccJ 300, the ends
  // get -200 and -300 when they differ, else -200 twice.
  const double sign = rec.nDir == 1 ? -1.0 : 1.0;
  dEccI = sign * rec.dEcc1;
  dEccJ = rec.nEndsDiffer ? sign * rec.dEccJ : dEccI;
  dEcc2 = rec.dEcc2;
}

BOOL CClassOffs::CalcOffs(UINT nMembK, const T_OFFS_D& rec, T_POFFS_D& out, int) const {
  out.Initialize();
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* p = pMemb ? pMemb->Find(nMembK) : nullptr;
  std::vector<T_POINT3D> pts;
  if (!p || !pMemb->GetPontDList3D(nMembK, pts) || pts.empty()) return FALSE;
  double eI = 0.0, eJ = 0.0, e2 = 0.0;
  GetEccentricities(rec, eI, eJ, e2);
  const UINT t = static_cast<UINT>(p->nMembType);
  if (CClassMemb::IsColumn(t, 0) || t == CClassMemb::MEMB_FOOTING || t == CClassMemb::MEMB_PILECAP) {
    double axes[3][3] = {};
    if (!pMemb->CalcMembLocalVector(nMembK, axes)) return FALSE;
    // Both ends get the same vector, so a J end value of its own has no effect on these types.
    for (int k = 0; k < 3; ++k) {
      const double v = eI * axes[1][k] + e2 * axes[2][k];
      out.dOffs[static_cast<size_t>(k)] = v;
      out.dOffs[static_cast<size_t>(3 + k)] = v;
    }
    return TRUE;
  }
  if (CClassMemb::IsGeometryLine(t)) {
    if (pts.size() < 2) return FALSE;
    // The plan direction (dx, dy) turned a quarter left is (-dy, dx). For a line running (3, 4),
    // plan is 5 and the unit normal (-0.8, 0.6), so an eccentricity of 100 moves the end by (-80,
    // 60, 0).
    const double dx = pts[1].x - pts[0].x, dy = pts[1].y - pts[0].y;
    const double plan = std::hypot(dx, dy);
    // A vertical line member has no plan side: its eccentricity moves nothing.
    const double lx = plan > CMathFunc::m_NormalZero ? -dy / plan : 0.0;
    const double ly = plan > CMathFunc::m_NormalZero ? dx / plan : 0.0;
    out.dOffs = {eI * lx, eI * ly, 0.0, eJ * lx, eJ * ly, 0.0};
    return TRUE;
  }
  // Types that are neither of the above succeed with out as Initialize left it.
  return TRUE;
}

DB_DEFINE_TABLE(CClassOffs)
