/*
 * Keeps wall openings in place while walls are moved or joined. Move rewrites the distances of one
 * wall's openings, either in its own record or in another wall's list. Track and Restore work as a
 * pair on m_walls: Track stores the plan ends before nodes move, and Restore compares them with
 * the current ends, checks the fit and calls Move for the shift.
 */
#include "modeleropenings.h"

#include <algorithm>
#include <cmath>

#include "classawop.h"
#include "classmemb.h"
#include "classpont.h"
#include "classtwop.h"
#include "database.h"
#include "flagctrl.h"
#include "modelercore.h"

namespace {
constexpr double kZero = 1e-9;

double Clean(double v) { return std::fabs(v) < kZero ? 0.0 : v; }

bool IsStraightWall(const T_MEMB_D& m) {
  return CClassMemb::IsWall(static_cast<UINT>(m.nMembType)) && !m.bCurved && m.nodes.size() == 2 &&
         m.nodes.front() != m.nodes.back();
}

double PlanLength(const T_POINT3D& a, const T_POINT3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

BOOL CModelerOpenings::Move(UINT nFrom, UINT nTo, const std::function<double(double)>& fnMap) {
  CClassAwop* pAwop = m_pDB->GetTable<CClassAwop>();
  const T_AWOP_D* pFrom = pAwop ? pAwop->Find(nFrom) : nullptr;
  if (!pFrom) return TRUE;
  const CClassTwop* pTwop = m_pDB->GetTable<CClassTwop>();
  T_AWOP_D moved = *pFrom;
  for (T_AWOP_ITEM& it : moved.items) {
    const T_TWOP_D* type = pTwop ? pTwop->Find(it.nTwopK) : nullptr;
    const double width = type ? type->dWidth : 0.0;
    // Both edges are mapped because a reversed direction swaps them. On a wall 6 long turned
    // around, an opening at 1 with width 2 maps to 5 and 3, and the left edge becomes 3. Without a
    // known type the width counts as 0.
    it.dDist = Clean(std::min(fnMap(it.dDist), fnMap(it.dDist + width)));
  }
  if (nFrom == nTo) return moved == *pFrom || pAwop->PrivateModify(nTo, moved);
  T_AWOP_D target = pAwop->Exist(nTo) ? *pAwop->Find(nTo) : T_AWOP_D{};
  target.items.insert(target.items.end(), moved.items.begin(), moved.items.end());
  // The old list goes before the new one is written, so an opening is not listed under two walls.
  // From here pFrom must not be used, hence the copy in moved.
  if (!pAwop->PrivateDel(nFrom)) return FALSE;
  if (!(pAwop->Exist(nTo) ? pAwop->PrivateModify(nTo, target) : pAwop->PrivateAdd(nTo, target))) return FALSE;
  CClassMemb* pMemb = m_pDB->GetClassMemb();
  for (const T_AWOP_ITEM& it : moved.items)
    if (const T_MEMB_D* pOpen = pMemb->Find(it.nOpenK)) {
      T_MEMB_D open = *pOpen;
      open.keys2 = {nTo};
      if (!pMemb->PrivateModify(it.nOpenK, open)) return FALSE;
    }
  return TRUE;
}

void CModelerOpenings::Track(const std::vector<UINT>& ponts) {
  const CClassAwop* pAwop = m_pDB->GetTable<CClassAwop>();
  if (!pAwop || pAwop->GetCount() == 0) return;
  const CClassMemb* pMemb = m_pDB->GetClassMemb();
  const CClassPont* pPont = m_pDB->GetClassPont();
  std::vector<UINT> membs;
  for (UINT n : ponts) {
    // The node index also lists an opening under its wall's key: only walls standing on n count.
    pMemb->GetMembsOfNode(n, membs);
    for (UINT k : membs) {
      const T_MEMB_D* w = pMemb->Find(k);
      if (!w || !IsStraightWall(*w) || !pAwop->Exist(k) || m_walls.count(k)) continue;
      if (w->nodes.front() != n && w->nodes.back() != n) continue;
      T_ENDS ends;
      if (pPont->Get3DPos(w->nodes.front(), ends.a) && pPont->Get3DPos(w->nodes.back(), ends.b))
        m_walls.emplace(k, ends);
    }
  }
}

BOOL CModelerOpenings::Restore() {
  const CClassMemb* pMemb = m_pDB->GetClassMemb();
  const CClassPont* pPont = m_pDB->GetClassPont();
  // Not tested for null below, because Track notes walls only when this table exists.
  const CClassAwop* pAwop = m_pDB->GetTable<CClassAwop>();
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Plan distance decides, so an end that only changed its height counts as unmoved.
  auto moved = [](const T_POINT3D& was, const T_POINT3D& is) { return PlanLength(was, is) > kZero; };
  for (const auto& [wall, was] : m_walls) {
    const T_MEMB_D* w = pMemb->Find(wall);
    T_ENDS is;
    if (!w || !IsStraightWall(*w) || !pAwop->Exist(wall) || !pPont->Get3DPos(w->nodes.front(), is.a) ||
        !pPont->Get3DPos(w->nodes.back(), is.b))
      continue;
    const bool bFirst = moved(was.a, is.a), bLast = moved(was.b, is.b);
    if (!bFirst && !bLast) continue;
    const double before = PlanLength(was.a, was.b), after = PlanLength(is.a, is.b);
    // Only the first end moved: the openings keep their distances from the last end.
    const double shift = bFirst && !bLast ? after - before : 0.0;
    std::vector<T_AWOP_INFO> infos;
    pAwop->GetWallOpeningInfo(wall, infos);
    for (const T_AWOP_INFO& o : infos) {
      // An opening that already reached outside its wall does not block the change.
      const bool bInside = o.dDist >= -tol && o.dDist + o.dWidth <= before + tol;
      const double d = o.dDist + shift;
      // Take a wall 10 long with an opening at 1: moving the first end inward by 4 leaves 6, the
      // shift is -4, and the opening would start at -3, so the call is refused.
      if (bInside && (d < -tol || d + o.dWidth > after + tol)) {
        CModelerCore::Refuse("IDS_DB_MODELER_OPENING_LEAVES_WALL");
        return FALSE;
      }
    }
    if (shift != 0.0 && !Move(wall, wall, [shift](double d) { return d + shift; })) return FALSE;
  }
  return TRUE;
}
