/*
 * Reads the model database and writes warnings to the message window: overlapping slabs, plan ids
 * that disagree between nodes, and segments held by more than one member. Each check that takes
 * the database returns quietly when it or a needed table is absent. The slab check gathers
 * outlines with their extents and then compares them within a story; the plan check goes plan by
 * plan and holds the last story against the others; the segment check builds one list per member
 * and passes them to CheckSegmentLists, which needs no database.
 */
#include "debugmodelchecks.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/msgprinter.h"
#include "platform/base/waitcursor.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsegm.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/geomfunc.h"

namespace {

constexpr double kInsideTol = 0.0001;

// One slab's corners, at least three once CheckSlabs has filled it, with x0 <= x1 and y0 <= y1;
// nNo is what the warnings print, while nKey tells the slabs apart.
struct SlabOutline {
  UINT nKey = 0;
  UINT nNo = 0;
  UINT nStorK = 0;
  std::vector<T_POINT3D> polygon;
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // plan extents
};

// A gap of up to tol still counts as meeting: with tol 0.0001, x ranges 0 to 5 and 5.00005 to 9
// meet, 0 to 5 and 5.001 to 9 do not.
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
    // The size check above leaves at least three corners, so front() exists; starting from a real
    // corner keeps 0 out of extents that do not contain it.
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
        // The cheap tests come before the corner tests. Both slabs take a turn as m, so an overlap
        // of 3 and 7 is reported as 3, 7 and again as 7, 3.
        if (k.nKey == m.nKey || k.nStorK != m.nStorK || !ExtentsMeet(m, k, kInsideTol)) continue;
        // Both directions are needed: a small slab within a large one has corners inside it, but
        // the large one has none inside the small.
        if (CornerInside(k.polygon, m.polygon) || CornerInside(m.polygon, k.polygon)) Warn(m.nNo, k.nNo);
      }
    }
  }
}

void CDebugModelChecks::CheckPlanIds(const DB_CDataBase* pDB) {
  const CClassPlan* pPlan = pDB ? pDB->GetTable<CClassPlan>() : nullptr;
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  const CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  if (!pPlan || !pStor || !pPont) return;
  CWaitCursor wait;

  GMsgOutNF("");
  GMsgOutNF("[알림] Start of Check Plan ID Validation ===========================");
  GMsgOutNF("");
  std::vector<UINT> plans, stories, ponts;
  pPlan->GetKeyList(plans);
  for (UINT nPlanK : plans) {
    pStor->GetKeyListByPlanK(nPlanK, stories);
    // Plan id -> node of the story; after the loop, of the last story.
    std::unordered_map<UINT, UINT> byPlanId;
    std::vector<UINT> lastStory;  // the last story's nodes in the map, in key order
    for (UINT nStorK : stories) {
      byPlanId.clear();
      lastStory.clear();
      pPont->GetKeyListOfStory(nStorK, ponts);
      for (UINT k : ponts) {
        const T_PONT_D* p = pPont->Find(k);
        if (!p) return;  // an unreadable node ends the check
        // The map keeps the first node of an id: nodes 4, 9 and 12 with one id give 9, 4 and 12,
        // 4. Repeats stay out of lastStory, and id 0 is never entered, so it is neither a
        // duplicate nor compared later.
        auto it = byPlanId.find(p->nPlanId);
        if (it != byPlanId.end()) {
          GMsgOutFormatNF("[경고] 같은 층에 같은 plan id를 갖는 pont가 있습니다 : %d, %d", static_cast<int>(p->nNo),
                          static_cast<int>(pPont->Find(it->second)->nNo));
        } else if (p->nPlanId != 0) {
          byPlanId.emplace(p->nPlanId, k);
          lastStory.push_back(k);
        }
      }
    }
    // A plan used by fewer than two stories has nothing to compare, though its duplicates have
    // been reported by now.
    if (stories.size() < 2) continue;
    const UINT nLastK = stories.back();
    const std::string lastName = pStor->GetNameWithModule(nLastK);
    for (UINT k : lastStory) {
      const T_PONT_D& p = *pPont->Find(k);
      // The decrement in the condition skips the last story itself and lets an unsigned i stop at
      // 0: three stories give i = 1, then 0.
      for (size_t i = stories.size() - 1; i-- > 0;) {
        const UINT nOtherK = stories[i];
        const UINT nSame = pPont->GetByPlanPos(p.x, p.y, nOtherK, 0.0);
        if (!nSame) {
          GMsgOutFormatNF(
              "[경고] 같은 Plan을 사용하는 Story에 동일 PlanID의 Pont가 없습니다 : Story(%s, %s), Pont(%d), PlanID(%d)",
              lastName.c_str(), pStor->GetNameWithModule(nOtherK).c_str(), static_cast<int>(p.nNo),
              static_cast<int>(p.nPlanId));
          continue;
        }
        const T_PONT_D* q = pPont->Find(nSame);
        if (!q) return;
        if (q->nPlanId != p.nPlanId)
          GMsgOutFormatNF("[경고] 같은 위치에 다른 plan id를 갖는 pont가 있습니다 : Story(%s, %s), Pont(%d, %d), PlanID(%d)",
                          lastName.c_str(), pStor->GetNameWithModule(nOtherK).c_str(), static_cast<int>(p.nNo),
                          static_cast<int>(q->nNo), static_cast<int>(p.nPlanId));
      }
    }
  }
  GMsgOutNF("");
  GMsgOutNF("[알림] End of Check Plan ID Validation ===========================");
  GMsgOutNF("");
}

void CDebugModelChecks::CheckSegments(const DB_CDataBase* pDB) {
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  const CClassSegm* pSegm = pDB ? pDB->GetTable<CClassSegm>() : nullptr;
  if (!pMemb || !pSegm) return;
  // Each member's segments in key order (as GetKeyListOfMemb gives them), in one pass.
  std::unordered_map<UINT, std::vector<UINT>> byMemb;
  for (const auto& [key, rec] : pSegm->GetRecords()) byMemb[rec.nMembK].push_back(key);
  std::vector<std::pair<UINT, std::vector<UINT>>> membs;
  for (const auto& [key, rec] : pMemb->GetRecords()) {
    // A member without segments gets an empty list. The segment lists can be moved, as each member
    // key comes up just once.
    auto it = byMemb.find(key);
    membs.emplace_back(rec.nNo, it == byMemb.end() ? std::vector<UINT>() : std::move(it->second));
  }
  CheckSegmentLists(membs);
}

void CDebugModelChecks::CheckSegmentLists(const std::vector<std::pair<UINT, std::vector<UINT>>>& membs) {
  GMsgOutNF("");
  GMsgOutNF("[알림] Check Segment Validation ===========================");
  GMsgOutNF("");
  std::unordered_map<UINT, UINT> owner;  // segment -> the member number that holds it first
  for (const auto& [nNo, segms] : membs) {
    for (auto it = segms.rbegin(); it != segms.rend(); ++it) {
      // emplace leaves an existing owner in place, so later holders are reported against the
      // first: member 1 with 5, 6 and member 2 with 6 give one warning, 2, 1, 6.
      auto [found, bNew] = owner.emplace(*it, nNo);
      if (!bNew)
        GMsgOutFormatNF("[경고] 두 Member(No. %d, %d)가 동일 Segment(%d)를 가지고 있습니다.", static_cast<int>(nNo),
                        static_cast<int>(found->second), static_cast<int>(*it));
    }
  }
  GMsgOutNF("");
  GMsgOutNF("[알림] End of Check Segment Validation ===========================");
  GMsgOutNF("");
}
