/*
 * Moves, rotates, mirrors, projects and copies nodes together with the members standing on them.
 * Each operation reduces the selection to sorted unique keys with Collect, then passes a function
 * for node records, and where needed one for member records, to ApplyInPlace or ApplyCopy. The
 * first changes the records and merges nodes that meet others; the second places new nodes, maps
 * the members onto them and carries over their attached records and openings. The service's entry
 * points run each operation as one step of CModelerCore.
 */
#include "modelertransform.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "classawop.h"
#include "classmemb.h"
#include "classoffs.h"
#include "classpont.h"
#include "database.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "modeler2.h"
#include "modelercore.h"
#include "modeleropenings.h"
#include "platform/base/msgdll.h"

namespace {
// The plan direction of r1-r2 as a unit vector; FALSE when the two points coincide in plan.
bool PlanDirection(const T_POINT3D& r1, const T_POINT3D& r2, double& ux, double& uy) {
  const double len = std::hypot(r2.x - r1.x, r2.y - r1.y);
  // Written as a negated comparison so that a length that is not a number is refused too.
  if (!(len > CMathFunc::m_NormalZero)) return false;
  ux = (r2.x - r1.x) / len;
  uy = (r2.y - r1.y) / len;
  return true;
}

// Turns x and y about the vertical axis through the base point; the height offset of the node is
// left alone. The values are captured by copy, so the function can outlive this call.
CModelerTransform::FnPont RotatePont(double dAngle, double bx, double by) {
  return [=](T_PONT_D& r) {
    T_POINT3D p{r.x, r.y, 0.0};
    CMathFunc::mathRotate(dAngle, T_POINT3D{bx, by, 0.0}, T_POINT3D{0.0, 0.0, 1.0}, p);
    r.x = p.x;
    r.y = p.y;
  };
}

// Changes the angle of point members only; other members get their new direction from their
// rotated nodes.
CModelerTransform::FnMemb RotateMemb(double dAngle) {
  return [=](T_MEMB_D& m) {
    if (CClassMemb::IsGeometryPoint(static_cast<UINT>(m.nMembType)))
      m.dAngle = CModelerTransform::NormalizeAngle(m.dAngle + dAngle);
  };
}
}  // namespace

// Brings an angle in degrees into the range above -180 up to and including 180: 190 becomes -170,
// -180 becomes 180, and 540 is first cut to 180 and stays there.
double CModelerTransform::NormalizeAngle(double dAngle) {
  double a = std::fmod(dAngle, 360.0);
  if (a <= -180.0) a += 360.0;
  if (a > 180.0) a -= 360.0;
  return a;
}

// The second key list holds nodes only for a curved member; for others it can hold something else,
// such as the wall of an opening, and must not be read as nodes.
std::vector<UINT> CModelerTransform::NodesOf(const T_MEMB_D& rec) {
  std::vector<UINT> v = rec.nodes;
  if (rec.bCurved) v.insert(v.end(), rec.keys2.begin(), rec.keys2.end());
  return v;
}

bool CModelerTransform::UsesNode(const T_MEMB_D& rec, UINT nPont) {
  const std::vector<UINT> v = NodesOf(rec);
  return std::find(v.begin(), v.end(), nPont) != v.end();
}

std::vector<UINT> CModelerTransform::MembsUsing(UINT nPont) const {
  // The member table's node index also lists the second key lists of members whose second
  // list does not hold nodes (an opening's wall); keep only the members that stand on it.
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  std::vector<UINT> membs;
  pMemb->GetMembsOfNode(nPont, membs);
  membs.erase(std::remove_if(membs.begin(), membs.end(),
                             [&](UINT k) {
                               const T_MEMB_D* p = pMemb->Find(k);
                               return !p || !UsesNode(*p, nPont);
                             }),
              membs.end());
  return membs;
}

// Looks only among the members on the first node, since a match has to use that one too. Both node
// lists are sorted before comparing, so a line from 1 to 2 matches one from 2 to 1. The type and
// the set of nodes decide; nothing else in the records is compared.
UINT CModelerTransform::FindSameMember(const T_MEMB_D& rec) const {
  if (rec.nodes.empty()) return 0;
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  std::vector<UINT> mine = rec.nodes;
  std::sort(mine.begin(), mine.end());
  for (UINT k : MembsUsing(rec.nodes.front())) {
    const T_MEMB_D* p = pMemb->Find(k);
    if (!p || p->nMembType != rec.nMembType || p->nodes.size() != rec.nodes.size()) continue;
    std::vector<UINT> theirs = p->nodes;
    std::sort(theirs.begin(), theirs.end());
    if (theirs == mine) return k;
  }
  return 0;
}

// Expects rec with its nodes already mapped to the copy's place; nSrc tells whose side records to
// duplicate. Returns the new key, or 0 on failure, when records added so far are left for the
// enclosing step to deal with.
UINT CModelerTransform::AddMemberCopy(UINT nSrc, T_MEMB_D rec) {
  DB_CDataBase* pDB = m_core.GetDB();
  CClassMemb* pMemb = pDB->GetClassMemb();
  const T_MEMB_D* pSrc = pMemb->Find(nSrc);
  if (!pSrc || pMemb->IsCollapsed(rec)) return 0;
  const UINT nSrcMbtpK = pSrc->nMbtpK;
  // Cleared first so that the copy never shares this record with its source; it gets a duplicate
  // of its own below, or keeps 0 when the source has none.
  rec.nMbtpK = 0;
  if (CClassBase* pMbtp = CClassMemb::GetMbtpTable() ? pDB->GetClass(CClassMemb::GetMbtpTable()) : nullptr)
    if (nSrcMbtpK && pMbtp->Exist(nSrcMbtpK)) {
      const UINT k = pMbtp->GetNewKey();
      if (!k || !pMbtp->PrivateCopy(nSrcMbtpK, k)) return 0;
      rec.nMbtpK = k;
    }
  rec.nNo = pMemb->GetNewNo();
  pMemb->UpdateCoords(rec);
  const UINT key = pMemb->GetNewKey();
  if (!key || !pMemb->PrivateAdd(key, rec)) return 0;
  // Attached tables use the member's key as their own, so each record is duplicated under the new
  // key. This has to come before CopyOpenings, which looks up the opening list under that key.
  for (UINT id : CClassMemb::GetAttachedTables())
    if (CClassBase* t = pDB->GetClass(id))
      if (t->Exist(nSrc) && !t->PrivateCopy(nSrc, key)) return 0;
  return CopyOpenings(key) ? key : 0;
}

// On entry the list under the new wall still names the source wall's openings. Each opening is
// duplicated as a member of its own and the list entry is pointed at the duplicate, so the two
// walls share none. A wall without a list succeeds at once.
BOOL CModelerTransform::CopyOpenings(UINT nWall) {
  DB_CDataBase* pDB = m_core.GetDB();
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassAwop* pAwop = pDB->GetTable<CClassAwop>();
  const T_AWOP_D* pList = pAwop ? pAwop->Find(nWall) : nullptr;
  if (!pList) return TRUE;
  // Worked on as a copy and written back once, after all its entries have new keys.
  T_AWOP_D list = *pList;
  const UINT nStorK = pMemb->GetStorK(nWall);
  CClassBase* pMbtp = CClassMemb::GetMbtpTable() ? pDB->GetClass(CClassMemb::GetMbtpTable()) : nullptr;
  for (T_AWOP_ITEM& item : list.items) {
    const T_MEMB_D* pOpen = pMemb->Find(item.nOpenK);
    if (!pOpen) return FALSE;
    T_MEMB_D open = *pOpen;
    // An opening names its wall in keys2, so the duplicate must be tied to the new wall and take
    // that wall's story.
    open.keys2 = {nWall};
    open.nStorK = nStorK;
    open.nMbtpK = 0;
    if (pMbtp && pOpen->nMbtpK && pMbtp->Exist(pOpen->nMbtpK)) {
      const UINT k = pMbtp->GetNewKey();
      if (!k || !pMbtp->PrivateCopy(pOpen->nMbtpK, k)) return FALSE;
      open.nMbtpK = k;
    }
    open.nNo = pMemb->GetNewNo();
    const UINT key = pMemb->GetNewKey();
    if (!key || !pMemb->PrivateAdd(key, open)) return FALSE;
    for (UINT id : CClassMemb::GetAttachedTables())
      if (CClassBase* t = pDB->GetClass(id))
        if (t->Exist(item.nOpenK) && !t->PrivateCopy(item.nOpenK, key)) return FALSE;
    item.nOpenK = key;
  }
  return pAwop->PrivateModify(nWall, list);
}

// Returns the node already at this position of the story when there is one, leaving its record as
// it is; otherwise adds a node with a new number. 0 means a coordinate was not finite or the add
// failed.
UINT CModelerTransform::PlacePontRecord(const T_PONT_D& rec) {
  CClassPont* pPont = m_core.GetDB()->GetClassPont();
  if (!std::isfinite(rec.x) || !std::isfinite(rec.y) || !std::isfinite(rec.dOffset)) return 0;
  if (UINT k = pPont->GetByPos(pPont->ConvTo3DPos(rec), rec.nStorK)) return k;
  T_PONT_D add = rec;
  add.nNo = pPont->GetNewNo();
  const UINT key = pPont->GetNewKey();
  if (!key || !pPont->PrivateAdd(key, add)) return 0;
  return key;
}

// Adds the nodes of the chosen members to the chosen nodes and drops keys that do not exist.
// Members 7 (nodes 3, 4) and 8 (nodes 4, 5) with node 4 also chosen give nodes 3, 4, 5, so a
// shared node is transformed once. False when nothing is left.
bool CModelerTransform::Collect(const std::vector<UINT>& ponts, const std::vector<UINT>& membs,
                                std::vector<UINT>& nodes, std::vector<UINT>& members) const {
  const CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  nodes.clear();
  members.clear();
  for (UINT k : membs)
    if (const T_MEMB_D* p = pMemb->Find(k)) {
      members.push_back(k);
      for (UINT n : NodesOf(*p))
        if (pPont->Exist(n)) nodes.push_back(n);
    }
  for (UINT n : ponts)
    if (pPont->Exist(n)) nodes.push_back(n);
  for (auto* v : {&nodes, &members}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  return !nodes.empty() || !members.empty();
}

// Expects lists from Collect, as the keys are looked up unchecked and the node order matters for
// merging. Member records are changed first, then all nodes, and merging waits until every node
// has its final place.
int CModelerTransform::ApplyInPlace(const std::vector<UINT>& nodes, const std::vector<UINT>& members,
                                    const FnPont& fnPont, const FnMemb& fnMemb, bool bAmongMoved) {
  CClassPont* pPont = m_core.GetDB()->GetClassPont();
  CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  if (fnMemb)
    for (UINT k : members) {
      T_MEMB_D rec = *pMemb->Find(k);
      const T_MEMB_D before = rec;
      fnMemb(rec);
      if (!(rec == before) && !pMemb->PrivateModify(k, rec)) return 0;
    }
  CModelerOpenings openings(m_core.GetDB());
  // The openings are tracked while the nodes are still at their old places and restored after the
  // last merge, so every node change has to stay between these two calls.
  openings.Track(nodes);
  std::vector<UINT> moved;
  for (UINT n : nodes) {
    T_PONT_D rec = *pPont->Find(n);
    const T_PONT_D before = rec;
    fnPont(rec);
    if (!std::isfinite(rec.x) || !std::isfinite(rec.y) || !std::isfinite(rec.dOffset)) return 0;
    // A node the function leaves where it was, such as one already on the projection line, counts
    // as unmoved and can therefore be a merge target below.
    if (rec == before) continue;
    if (!pPont->PrivateModify(n, rec)) return 0;
    moved.push_back(n);
  }
  // Moved nodes that meet a node of their story merge into the nearest unmoved one, else (when
  // moved nodes may meet each other) into the nearest moved one of lower key.
  const std::set<UINT> movedSet(moved.begin(), moved.end());
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  std::vector<UINT> kept;
  for (UINT n : moved) {
    // Since all nodes have moved by now, a node may take the old place of another: moving nodes at
    // x = 0 and x = 5 by 5 puts them at 5 and 10, and they do not merge.
    UINT target = m_core.NearestNode(n, tol, [&](UINT k) { return k != n && !movedSet.count(k); });
    // No unmoved node was near, so this can find only moved ones. Keys ascend, so when 3, 5 and 8
    // meet at one point, 3 is kept and the other two merge into it.
    if (!target && bAmongMoved) target = m_core.NearestNode(n, tol, [n](UINT k) { return k < n; });
    if (!target) {
      kept.push_back(n);
      continue;
    }
    if (!pPont->PrivateMerge(n, target)) return 0;
  }
  // Only nodes that still exist after all the merges go on to the member check.
  kept.erase(std::remove_if(kept.begin(), kept.end(), [&](UINT n) { return !pPont->Exist(n); }), kept.end());
  if (!pPont->OnPrivateModifyCheckMembByPoint(kept)) return 0;
  return openings.Restore() ? 1 : 0;
}

// Places all node copies first, since the members need the complete map from old to new keys. New
// member keys are appended to created, so repeated calls collect into one list.
int CModelerTransform::ApplyCopy(const std::vector<UINT>& nodes, const std::vector<UINT>& members,
                                 const FnPont& fnPont, const FnMemb& fnMemb, std::vector<UINT>& created) {
  const CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  std::map<UINT, UINT> map;
  for (UINT n : nodes) {
    T_PONT_D rec = *pPont->Find(n);
    fnPont(rec);
    const UINT k = PlacePontRecord(rec);
    if (!k) return 0;
    // A copy may land on its own source, for example a node on the mirror line; the map then sends
    // the key to itself.
    map[n] = k;
  }
  for (UINT m : members) {
    T_MEMB_D rec = *pMemb->Find(m);
    for (UINT& n : rec.nodes)
      if (auto it = map.find(n); it != map.end()) n = it->second;
    if (rec.bCurved)
      for (UINT& n : rec.keys2)
        if (auto it = map.find(n); it != map.end()) n = it->second;
    if (fnMemb) fnMemb(rec);
    // A member lying wholly on the mirror line maps onto its own nodes, is found here as its own
    // duplicate and is not added again.
    if (pMemb->IsCollapsed(rec) || FindSameMember(rec)) continue;
    const UINT k = AddMemberCopy(m, rec);
    if (!k) return 0;
    created.push_back(k);
  }
  return 1;
}

int CModelerTransform::Move(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy,
                            double dz) {
  std::vector<UINT> nodes, members;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz) || !Collect(ponts, membs, nodes, members))
    return 0;
  // Tested after Collect, so a zero move of an empty selection still returns 0, while one of
  // existing objects succeeds without writing.
  if (dx == 0.0 && dy == 0.0 && dz == 0.0) return 1;
  return ApplyInPlace(
      nodes, members,
      [=](T_PONT_D& r) {
        r.x += dx;
        r.y += dy;
        // With nOffsetRef 1 the offset counts in the opposite direction, so dz = 2 lowers dOffset
        // by 2 instead of raising it.
        r.dOffset += r.nOffsetRef == 1 ? -dz : dz;
      },
      nullptr, false);
}

int CModelerTransform::Copy(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy,
                            double dz, int n, std::vector<UINT>* pKeysOut) {
  std::vector<UINT> nodes, members, created;
  if (n < 1 || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz) ||
      !Collect(ponts, membs, nodes, members))
    return 0;
  for (int k = 1; k <= n; ++k) {
    // Each copy is made from the source and not from the copy before it, so rounding does not
    // build up: dx = 3 and n = 3 give offsets of 3, 6 and 9.
    const double ex = dx * k, ey = dy * k, ez = dz * k;
    auto fn = [=](T_PONT_D& r) {
      r.x += ex;
      r.y += ey;
      r.dOffset += r.nOffsetRef == 1 ? -ez : ez;
    };
    if (!ApplyCopy(nodes, members, fn, nullptr, created)) return 0;
  }
  // Holds new members only, not nodes, and is set only after every copy succeeded.
  if (pKeysOut) *pKeysOut = created;
  return 1;
}

int CModelerTransform::Rotate(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dAngle,
                              double bx, double by) {
  std::vector<UINT> nodes, members;
  if (!std::isfinite(dAngle) || !std::isfinite(bx) || !std::isfinite(by) || !Collect(ponts, membs, nodes, members))
    return 0;
  if (dAngle == 0.0) return 1;
  return ApplyInPlace(nodes, members, RotatePont(dAngle, bx, by), RotateMemb(dAngle), false);
}

int CModelerTransform::RotateCopy(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, int nCount,
                                  double dAngle, double bx, double by, std::vector<UINT>* pKeysOut) {
  std::vector<UINT> nodes, members, created;
  if (nCount < 1 || !std::isfinite(dAngle) || !std::isfinite(bx) || !std::isfinite(by) ||
      !Collect(ponts, membs, nodes, members))
    return 0;
  // The angle grows from the source each time: 90 degrees with nCount 3 gives copies at 90, 180
  // and 270.
  for (int k = 1; k <= nCount; ++k)
    if (!ApplyCopy(nodes, members, RotatePont(dAngle * k, bx, by), RotateMemb(dAngle * k), created)) return 0;
  if (pKeysOut) *pKeysOut = created;
  return 1;
}

int CModelerTransform::Mirror(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, const T_POINT3D& r1,
                              const T_POINT3D& r2, bool bCopy, std::vector<UINT>* pKeysOut) {
  std::vector<UINT> nodes, members, created;
  double ux = 0.0, uy = 0.0;
  if (!PlanDirection(r1, r2, ux, uy) || !Collect(ponts, membs, nodes, members)) return 0;
  // Keeps the part along the axis and turns the part across it. For an axis along x through the
  // origin, the point (3, 2) has along = 3 and goes to (6 - 3, 0 - 2) = (3, -2).
  auto fnPont = [=](T_PONT_D& r) {
    const double px = r.x - r1.x, py = r.y - r1.y;
    const double along = px * ux + py * uy;
    r.x = r1.x + 2.0 * along * ux - px;
    r.y = r1.y + 2.0 * along * uy - py;
  };
  // Dividing by m_trrad turns radians into degrees, the unit of dAngle.
  const double dLineAngle = std::atan2(uy, ux) / CMathFunc::m_trrad;
  // For an axis at 90 degrees, a point member at 30 goes to 2 * 90 - 30 = 150. An area keeps its
  // first node and has the rest reversed, so 1, 2, 3, 4 becomes 1, 4, 3, 2.
  auto fnMemb = [=](T_MEMB_D& m) {
    const UINT t = static_cast<UINT>(m.nMembType);
    if (CClassMemb::IsGeometryPoint(t)) {
      m.dAngle = NormalizeAngle(2.0 * dLineAngle - m.dAngle);
    } else if (CClassMemb::IsGeometryLine(t)) {
      // A mirrored arc turns the other way.
      if (m.bCurved) {
        m.dArcWidth = -m.dArcWidth;
        m.dArcSweep = -m.dArcSweep;
      }
    } else if (CClassMemb::IsGeometryArea(t) && m.nodes.size() > 2) {
      // Keep the outline's sense of turn.
      std::reverse(m.nodes.begin() + 1, m.nodes.end());
    }
  };
  // Offsets are mirrored only once the nodes and members succeeded, and here on the selected
  // members themselves.
  if (!bCopy) return ApplyInPlace(nodes, members, fnPont, fnMemb, false) && MirrorOffsets(members, ux, uy) ? 1 : 0;
  // Only the created copies get mirrored offsets; the sources keep theirs, and so do existing
  // members that made a copy unnecessary.
  if (!ApplyCopy(nodes, members, fnPont, fnMemb, created) || !MirrorOffsets(created, ux, uy)) return 0;
  if (pKeysOut) *pKeysOut = created;
  return 1;
}

// Turns the offset records of the members to the other side of an axis given by the unit vector
// (ux, uy). Members without a record are passed over, and a record that comes out equal is not
// written.
BOOL CModelerTransform::MirrorOffsets(const std::vector<UINT>& membs, double ux, double uy) {
  CClassOffs* pOffs = m_core.GetDB()->GetTable<CClassOffs>();
  if (!pOffs) return TRUE;
  for (UINT k : membs) {
    const T_OFFS_D* p = pOffs->Find(k);
    if (!p) continue;
    T_OFFS_D o = *p;
    // The eccentricity goes to the other side: a member keeps its node order (and a point
    // member's local y turns over with its mirrored angle), so its sign or its side turns.
    if (o.nOffsType == T_OFFS_D::OFFS_BY_DISPLACEMENT) {
      o.dEcc1 = 0.0 - o.dEcc1;  // no negative zero
      o.dEccJ = 0.0 - o.dEccJ;
    } else if (o.nOffsType == T_OFFS_D::OFFS_BY_BASE_MEMB) {
      // Swaps 1 and 0; a value other than 1 becomes 1.
      o.nDir = o.nDir == 1 ? 0 : 1;
    }
    // The level vector is mirrored in plan.
    if (o.dLevelVecX != 0.0 || o.dLevelVecY != 0.0) {
      // The same reflection as for nodes but without an origin, since this is a direction: for an
      // axis along x, (1, 1) becomes (1, -1). The product is taken before either component is
      // overwritten.
      const double along = o.dLevelVecX * ux + o.dLevelVecY * uy;
      o.dLevelVecX = 2.0 * along * ux - o.dLevelVecX;
      o.dLevelVecY = 2.0 * along * uy - o.dLevelVecY;
    }
    if (!(o == *p) && !pOffs->PrivateModify(k, o)) return FALSE;
  }
  return TRUE;
}

int CModelerTransform::Project(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, const T_POINT3D& r1,
                               const T_POINT3D& r2, bool bCopy) {
  std::vector<UINT> nodes, members, created;
  double ux = 0.0, uy = 0.0;
  if (!PlanDirection(r1, r2, ux, uy) || !Collect(ponts, membs, nodes, members)) return 0;
  // Drops the part across the line, so for a line along x through the origin (3, 2) goes to (3,
  // 0). The line is endless: points beyond r1 or r2 are projected as well.
  auto fnPont = [=](T_PONT_D& r) {
    const double along = (r.x - r1.x) * ux + (r.y - r1.y) * uy;
    r.x = r1.x + along * ux;
    r.y = r1.y + along * uy;
  };
  // Merging among moved nodes is switched on here because different nodes can fall on one point:
  // (3, 2) and (3, 5) both end at (3, 0).
  if (!bCopy) return ApplyInPlace(nodes, members, fnPont, nullptr, true);
  return ApplyCopy(nodes, members, fnPont, nullptr, created);
}

// Replaces a member's record after checking that the member and all nodes of the new record exist.
// Nothing is written before these checks pass.
int CModelerTransform::UpdateMemb(UINT nKey, const T_MEMB_D& rec) {
  CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const T_MEMB_D* pCur = pMemb->Find(nKey);
  if (!pCur || pMemb->IsCollapsed(rec)) return 0;
  for (UINT n : NodesOf(rec))
    if (!pPont->Exist(n)) return 0;
  T_MEMB_D next = rec;
  // Coordinates are updated before the comparison, so that a record differing only in outdated
  // ones counts as unchanged and succeeds without a write.
  pMemb->UpdateCoords(next);
  if (next == *pCur) return 1;
  return pMemb->PrivateModify(nKey, next) ? 1 : 0;
}

// --- the service's entry points

namespace {
constexpr int kMembCmd = CClassMemb::UR_MEMB_CMD;
}

int CModeler2::TR_MoveObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy,
                              double dz, int) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_MOVE", kMembCmd,
                  [&] { return CModelerTransform(core).Move(ponts, membs, dx, dy, dz); });
}

int CModeler2::TR_CopyObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy,
                              double dz, int n, int, int, int, int, std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = core.Run("IDS_MAIN_CMD_EDIT_COPY", kMembCmd,
                         [&] { return CModelerTransform(core).Copy(ponts, membs, dx, dy, dz, n, &keys); });
  // After a failure the caller gets an empty list, not the keys collected up to that point.
  if (pKeysOut) *pKeysOut = r ? keys : std::vector<UINT>{};
  return r;
}

int CModeler2::TR_RotateObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dAngle,
                                double bx, double by, int, int, int) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_ROTATE", kMembCmd,
                  [&] { return CModelerTransform(core).Rotate(ponts, membs, dAngle, bx, by); });
}

int CModeler2::TR_RotateCopyObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, int nCount,
                                    double dAngle, double bx, double by, int, int, int,
                                    std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = core.Run("IDS_MAIN_CMD_EDIT_ROTATE", kMembCmd, [&] {
    return CModelerTransform(core).RotateCopy(ponts, membs, nCount, dAngle, bx, by, &keys);
  });
  if (pKeysOut) *pKeysOut = r ? keys : std::vector<UINT>{};
  return r;
}

int CModeler2::TR_MirrorObjectsN(int, const std::vector<UINT>& ponts, const std::vector<UINT>& membs,
                                 const T_POINT3D& r1, const T_POINT3D& r2, int, int, int,
                                 std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = core.Run("IDS_MAIN_CMD_EDIT_MIRROR", kMembCmd,
                         [&] { return CModelerTransform(core).Mirror(ponts, membs, r1, r2, true, &keys); });
  if (pKeysOut) *pKeysOut = r ? keys : std::vector<UINT>{};
  return r;
}

// Mirrors the objects in place, where TR_MirrorObjectsN leaves them and adds mirrored copies.
int CModeler2::TR_MirrorObjectsY(int, const std::vector<UINT>& ponts, const std::vector<UINT>& membs,
                                 const T_POINT3D& r1, const T_POINT3D& r2, int, int, int) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_MIRROR", kMembCmd,
                  [&] { return CModelerTransform(core).Mirror(ponts, membs, r1, r2, false, nullptr); });
}

int CModeler2::TR_ProjectObjects(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, int bCopy,
                                 const T_POINT3D& r1, const T_POINT3D& r2, double, double, int, int, int) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_PROJECT", kMembCmd,
                  [&] { return CModelerTransform(core).Project(ponts, membs, r1, r2, bCopy != 0); });
}

int CModeler2::TR_UpdateMemb(int, UINT nKey, const T_MEMB_D& rec, std::vector<UINT>& keysOut,
                             CClassMemb* pMembTable, int) {
  keysOut.clear();
  CModelerCore core(GetDataBase());
  if (!core.GetDB()) return 0;
  // The table passed in only supplies the name shown for the step; UpdateMemb writes to the
  // database's own member table.
  const CClassMemb* pMemb = pMembTable ? pMembTable : core.GetDB()->GetClassMemb();
  const int r = core.RunText(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pMemb->GetDataName(), kMembCmd,
                             [&] { return CModelerTransform(core).UpdateMemb(nKey, rec); });
  if (r) keysOut = {nKey};
  return r;
}
