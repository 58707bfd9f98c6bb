#include "debugmodelchecks.h"

#include <algorithm>

#include "platform/base/msgprinter.h"
#include "platform/db/classmemb.h"
#include "platform/db/database.h"
#include "platform/db/geomfunc.h"

namespace {

constexpr double kInsideTol = 0.0001;

struct SlabOutline {
  UINT nKey = 0;
  UINT nNo = 0;
  UINT nStorK = 0;
  std::vector<T_POINT3D> polygon;
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // plan extents
};

bool ExtentsMeet(const SlabOutline& a, const SlabOutline& b, double tol) {
  return a.x0 <= b.x1 + tol && b.x0 <= a.x1 + tol && a.y0 <= b.y1 + tol && b.y0 <= a.y1 + tol;
}

// A corner of one outline strictly inside the other.
bool CornerInside(const std::vector<T_POINT3D>& corners, const std::vector<T_POINT3D>& polygon) {
  return std::any_of(corners.begin(), corners.end(), [&](const T_POINT3D& p) {
    return CGeomFunc::IsPointInPolygon2(p, polygon, 0, kInsideTol) != FALSE;
  });
}

void Warn(UINT nNo1, UINT nNo2) { GMsgOutFormatNF("[경고] 겹치는 슬래브가 있습니다: %d, %d", static_cast<int>(nNo1), static_cast<int>(nNo2)); }

}  // namespace

void CDebugModelChecks::CheckSlabs(const DB_CDataBase* pDB, int nMode) {
  if (!pDB) return;
  const CClassMemb* pMemb = pDB->GetClassMemb();
  if (!pMemb) return;

  std::vector<UINT> keys;
  pMemb->GetKeyList(keys);
  // Every slab with an outline, in table order.
  std::vector<SlabOutline> slabs;
  for (UINT k : keys) {
    const T_MEMB_D* rec = pMemb->Find(k);
    if (!rec || !CClassMemb::IsSlab(rec->nMembType)) continue;
    SlabOutline s;
    if (!pMemb->GetPontDList3D(k, s.polygon) || s.polygon.size() < 3) continue;
    s.nKey = k;
    s.nNo = rec->nNo;
    s.nStorK = rec->nStorK;
    s.x0 = s.x1 = s.polygon.front().x;
    s.y0 = s.y1 = s.polygon.front().y;
    for (const T_POINT3D& p : s.polygon) {
      s.x0 = std::min(s.x0, p.x);
      s.x1 = std::max(s.x1, p.x);
      s.y0 = std::min(s.y0, p.y);
      s.y1 = std::max(s.y1, p.y);
    }
    slabs.push_back(std::move(s));
  }

  for (const SlabOutline& m : slabs) {
    if (nMode == SLAB_INNER) {
      // The members of m's story wholly within its outline, the last first.
      std::vector<UINT> storyKeys;
      for (UINT k : keys) {
        const T_MEMB_D* rec = pMemb->Find(k);
        if (rec && rec->nStorK == m.nStorK) storyKeys.push_back(k);
      }
      std::vector<UINT> inside;
      pMemb->GetKeyListWithPolygon2D(m.polygon, storyKeys, inside);
      for (auto it = inside.rbegin(); it != inside.rend(); ++it) {
        if (*it == m.nKey) continue;
        const T_MEMB_D* rec = pMemb->Find(*it);
        if (rec && CClassMemb::IsSlab(rec->nMembType)) Warn(m.nNo, rec->nNo);
      }
    } else {
      // The slabs of m's story whose extents meet m's, the last first; they meet m's both ways.
      for (auto it = slabs.rbegin(); it != slabs.rend(); ++it) {
        const SlabOutline& k = *it;
        if (k.nKey == m.nKey || k.nStorK != m.nStorK || !ExtentsMeet(m, k, kInsideTol)) continue;
        if (CornerInside(k.polygon, m.polygon) || CornerInside(m.polygon, k.polygon)) Warn(m.nNo, k.nNo);
      }
    }
  }
}
