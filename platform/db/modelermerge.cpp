/*
 * Merges nodes, joins collinear members and extends members to a boundary, inside the step that
 * the TR_ functions at the end open with CModelerCore::Run. Key lists are reduced to sets, so
 * duplicates do no harm, and records are looked up again after writes because a merge or join can
 * delete them. Openings are stored as distances from a wall's first node, so they go through
 * CModelerOpenings when that node changes. A result of 0 means that nothing changed or that a
 * write failed.
 */
#include "modelermerge.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "classawop.h"
#include "classmemb.h"
#include "classpont.h"
#include "database.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "modeler2.h"
#include "modelercore.h"
#include "modeleropenings.h"
#include "modelertransform.h"

namespace {
constexpr double kZero = 1e-9;

bool IsStraightLine(const T_MEMB_D& m) {
  return CClassMemb::IsGeometryLine(static_cast<UINT>(m.nMembType)) && !m.bCurved && m.nodes.size() == 2 &&
         m.nodes.front() != m.nodes.back();
}

double Clean(double v) { return std::fabs(v) < kZero ? 0.0 : v; }
}  // namespace

int CModelerMerge::DivisionFamily(int nMembType) {
  const UINT t = static_cast<UINT>(nMembType);
  if (CClassMemb::IsBrace(t)) return 0;
  if (CClassMemb::IsBeam(t)) return 1;
  if (CClassMemb::IsWall(t)) return 2;
  if (nMembType == CClassMemb::MEMB_LINEFOUND) return 3;
  return 0;
}

// The walls are noted before the first merge, and their openings are put right after the last one,
// when the end positions are final. A NaN or infinite tolerance ends the call before anything is
// touched.
int CModelerMerge::MergePoints(const std::vector<UINT>& ponts, double dTol) {
  CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const double tol = dTol < 0.0 ? CFlagCtrl::GetMergeToleranceCurrentUnit() : dTol;
  if (!std::isfinite(tol)) return 0;
  const std::set<UINT> given(ponts.begin(), ponts.end());
  CModelerOpenings openings(m_core.GetDB());
  openings.Track({given.begin(), given.end()});
  // From the highest key down, so that of two nodes given together the lower key stays.
  std::set<UINT> receivers;  // nodes that took another in: they stay where they are
  bool changed = false;
  for (auto it = given.rbegin(); it != given.rend(); ++it) {
    const UINT n = *it;
    // With nodes 3, 5 and 8 at 0, 6 and 12 and a tolerance of 10, 8 merges into 5, which then
    // stays, and 3 merges into 5 too. Were 5 free to go on to 3, the members of 8 would travel 12.
    if (receivers.count(n) || !pPont->Exist(n)) continue;
    const UINT target = m_core.NearestNode(n, tol, [n](UINT k) { return k != n; });
    if (!target) continue;
    if (!pPont->PrivateMerge(n, target)) return 0;
    receivers.insert(target);
    changed = true;
  }
  if (changed && !openings.Restore()) return 0;
  return changed ? 1 : 0;
}

// False with bFailed false means that the pair does not qualify and nothing was written, so the
// caller may try another. With bFailed true a write was refused midway and the whole step has to
// be given up.
bool CModelerMerge::TryJoin(UINT a, UINT b, UINT s, double tol, bool& bFailed) {
  bFailed = false;
  CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const T_MEMB_D A = *pMemb->Find(a);
  const T_MEMB_D B = *pMemb->Find(b);
  if (!IsStraightLine(A) || !IsStraightLine(B)) return false;
  if (A.nMembType != B.nMembType || A.nSectK != B.nSectK || A.dSectR != B.dSectR || A.nMatlK != B.nMatlK ||
      A.nStorK != B.nStorK || A.dAngle != B.dAngle)
    return false;
  const size_t iA = A.nodes.front() == s ? 0 : 1;
  const size_t iB = B.nodes.front() == s ? 0 : 1;
  if (A.nodes[iA] != s || B.nodes[iB] != s) return false;
  const UINT farA = A.nodes[1 - iA], farB = B.nodes[1 - iB];
  if (farA == farB) return false;
  // The members' own ends (level difference and J-end height applied).
  T_POINT3D a1, a2, b1, b2;
  if (!pMemb->GetLineInfo(a, a1, a2) || !pMemb->GetLineInfo(b, b1, b2)) return false;
  const T_POINT3D psA = iA == 0 ? a1 : a2, pa = iA == 0 ? a2 : a1;
  const T_POINT3D psB = iB == 0 ? b1 : b2, pb = iB == 0 ? b2 : b1;
  // Sharing a node is not enough, because level offsets can leave the two ends at different
  // heights there.
  if (CMathFunc::mathLength(psA, psB) > tol + kZero) return false;
  const T_POINT3D ab{pb.x - pa.x, pb.y - pa.y, pb.z - pa.z};
  const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
  if (len2 <= tol * tol) return false;
  // A t between 0 and 1 puts the shared end between the far ends and rules out a member folding
  // back over the other. Far ends at x 0 and 10 with the shared end at 4 give 40 / 100 = 0.4; far
  // ends at 0 and 2 give 8 / 4 = 2, which fails.
  const double t = ((psA.x - pa.x) * ab.x + (psA.y - pa.y) * ab.y + (psA.z - pa.z) * ab.z) / len2;
  if (t <= 0.0 || t >= 1.0 || CMathFunc::mathDistanceToLine(pa, pb, psA) > tol + kZero) return false;

  // The lower key survives in its own direction and reaches the other's far end.
  const bool aSurvives = a < b;
  const UINT keep = aSurvives ? a : b, gone = aSurvives ? b : a;
  T_MEMB_D rec = aSurvives ? A : B;
  const size_t iKeep = aSurvives ? iA : iB;
  const UINT farGone = aSurvives ? farB : farA;
  const T_POINT3D ownKeep = aSurvives ? pa : pb, ownGone = aSurvives ? pb : pa;
  T_POINT3D endI, endJ;  // the new member's own ends
  // The shared node is replaced in its own slot, which keeps the survivor's direction: {10, 11}
  // joined at 11 with {12, 11} becomes {10, 12}.
  if (iKeep == 1) {
    rec.nodes = {rec.nodes[0], farGone};
    endI = ownKeep;
    endJ = ownGone;
  } else {
    rec.nodes = {farGone, rec.nodes[1]};
    endI = ownGone;
    endJ = ownKeep;
  }
  T_POINT3D nodeI, nodeJ;
  if (!pPont->Get3DPos(rec.nodes[0], nodeI) || !pPont->Get3DPos(rec.nodes[1], nodeJ)) return false;
  // The offsets are derived anew so that the far ends keep their heights. With both nodes at z
  // 3000 and ends at 2900 and 2950, the level difference is 100 and the J-end height is 3000 -
  // 2950 - 100 = -50.
  rec.dLevelDiff = Clean(nodeI.z - endI.z);
  rec.dJEndHeight = Clean(nodeJ.z - endJ.z - rec.dLevelDiff);
  pMemb->UpdateCoords(rec);
  // Openings are measured in plan from the survivor's (maybe new) first node along its line.
  const CClassAwop* pAwop = m_core.GetDB()->GetTable<CClassAwop>();
  const bool bOpenings = pAwop && (pAwop->Exist(keep) || pAwop->Exist(gone));
  const double ux = nodeJ.x - nodeI.x, uy = nodeJ.y - nodeI.y, ulen = std::hypot(ux, uy);
  // A vertical member has no plan length to divide by; without openings the distances go unused,
  // so it can still join.
  if (bOpenings && !(ulen > kZero)) return false;
  auto along = [&](const T_POINT3D& p) { return ((p.x - nodeI.x) * ux + (p.y - nodeI.y) * uy) / ulen; };
  const T_MEMB_D& G = aSurvives ? B : A;
  T_POINT3D keepFirst, goneFirst, goneLast;
  if (!pPont->Get3DPos((aSurvives ? A : B).nodes.front(), keepFirst) || !pPont->Get3DPos(G.nodes.front(), goneFirst) ||
      !pPont->Get3DPos(G.nodes.back(), goneLast))
    return false;
  // Zero unless the survivor got a new first node. If the absorbed member in front of it is 4
  // long, an opening at 1 moves to 5.
  const double shift = along(keepFirst);
  const double glen = std::hypot(goneLast.x - goneFirst.x, goneLast.y - goneFirst.y);
  if (bOpenings && !(glen > kZero)) return false;
  // Goes through a plan point, so a member of the opposite direction works too: if it runs from 10
  // back to 4 on the new line, distance 1 lands at 9.
  auto goneMap = [&](double d) {
    const double f = d / glen;
    return along({goneFirst.x + f * (goneLast.x - goneFirst.x), goneFirst.y + f * (goneLast.y - goneFirst.y), 0.0});
  };
  bFailed = true;
  CModelerOpenings openings(m_core.GetDB());
  // The survivor's own openings are shifted first; the absorbed ones join the same list already
  // measured on the new line, and a later shift would move them again.
  if (bOpenings &&
      (!openings.Move(keep, keep, [&](double d) { return d + shift; }) || !openings.Move(gone, keep, goneMap)))
    return false;
  if (!pMemb->PrivateDelWithAttached(gone) || !pMemb->PrivateModify(keep, rec)) return false;
  if (CModelerTransform(m_core).MembsUsing(s).empty() && !pPont->PrivateDel(s)) return false;
  bFailed = false;
  return true;
}

// A pass stops at its first join and the scan starts over, so a row of three becomes one: the
// first takes in the second, and its new end then meets the third. The loop ends because a join
// removes a member.
int CModelerMerge::MergeMembers(const std::vector<UINT>& membs, double dTol) {
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const double tol = dTol < 0.0 ? CFlagCtrl::GetMergeToleranceCurrentUnit() : dTol;
  if (!std::isfinite(tol)) return 0;
  std::set<UINT> given;
  for (UINT k : membs)
    if (const T_MEMB_D* p = pMemb->Find(k); p && IsStraightLine(*p)) given.insert(k);
  CModelerTransform tf(m_core);
  bool changed = false;
  for (bool progress = true; progress;) {
    progress = false;
    for (UINT a : given) {
      const T_MEMB_D* pa = pMemb->Find(a);
      if (!pa) continue;
      const std::vector<UINT> ends = pa->nodes;
      for (UINT s : ends) {
        const std::vector<UINT> users = tf.MembsUsing(s);
        // A third member on the node would lose its end if the two were joined through it.
        if (users.size() != 2) continue;
        const UINT b = users[0] == a ? users[1] : users[0];
        if (!given.count(b)) continue;
        bool failed = false;
        if (TryJoin(a, b, s, tol, failed)) {
          progress = true;
          break;
        }
        if (failed) return 0;
      }
      if (progress) break;
    }
    if (progress) {
      changed = true;
      std::erase_if(given, [&](UINT k) { return !pMemb->Exist(k); });
    }
  }
  return changed ? 1 : 0;
}

// An unshared node is moved itself. A shared one stays for its other members, and m gets the node
// found at the new place or a fresh one. Story and offset carry over from the old node; m must
// exist.
UINT CModelerMerge::MoveEnd(UINT m, int nEnd, double x, double y) {
  CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  CClassPont* pPont = m_core.GetDB()->GetClassPont();
  CModelerTransform tf(m_core);
  T_MEMB_D rec = *pMemb->Find(m);
  const size_t idx = nEnd == 0 ? 0 : rec.nodes.size() - 1;
  const UINT old = rec.nodes[idx];
  T_PONT_D node = *pPont->Find(old);
  node.x = x;
  node.y = y;
  const bool shared = tf.MembsUsing(old).size() > 1;
  const UINT existing = pPont->GetByPos(pPont->ConvTo3DPos(node), node.nStorK);
  if (!shared) {
    // The member's own node goes along, and merges into a node already standing there.
    if (!pPont->PrivateModify(old, node)) return 0;
    if (existing && existing != old) return pPont->PrivateMerge(old, existing) ? existing : 0;
    return pPont->OnPrivateModifyCheckMembByPoint({old}) ? old : 0;
  }
  UINT key = existing;
  if (!key) {
    node.nNo = pPont->GetNewNo();
    key = pPont->GetNewKey();
    if (!key || !pPont->PrivateAdd(key, node)) return 0;
  }
  rec.nodes[idx] = key;
  // The end may have landed on the member's other node. The key is still returned as success, so
  // the caller has to check whether m exists.
  if (pMemb->IsCollapsed(rec)) return pMemb->PrivateDelWithAttached(m) ? key : 0;
  pMemb->UpdateCoords(rec);
  return pMemb->PrivateModify(m, rec) ? key : 0;
}

int CModelerMerge::Extend(const std::vector<UINT>& membs, UINT nBoundary) {
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const T_MEMB_D* pB = pMemb->Find(nBoundary);
  if (!pB || !IsStraightLine(*pB)) return 0;
  const int nBoundaryType = pB->nMembType;
  const T_POINT3D c = m_core.PosOf(pB->nodes.front()), d = m_core.PosOf(pB->nodes.back());
  const double sx = d.x - c.x, sy = d.y - c.y;
  const double lenS = std::hypot(sx, sy);
  if (!(lenS > kZero)) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  std::vector<UINT> pieces{nBoundary};  // the boundary and the pieces split off it
  std::set<UINT> done;
  int changed = 0;
  for (UINT m : membs) {
    if (m == nBoundary || !done.insert(m).second) continue;
    const T_MEMB_D* pm = pMemb->Find(m);
    if (!pm || !IsStraightLine(*pm)) continue;
    const int nType = pm->nMembType;
    const T_POINT3D a = m_core.PosOf(pm->nodes.front()), b = m_core.PosOf(pm->nodes.back());
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double lenR = std::hypot(rx, ry);
    // This equals lenR * lenS times the sine of the angle between the lines, so the test below
    // rejects near-parallel pairs whatever their lengths.
    const double den = rx * sy - ry * sx;
    if (!(lenR > kZero) || std::fabs(den) <= kZero * lenR * lenS) continue;
    // t is 0 at the first node and 1 at the last. A member from (0,0) to (4,0) and a boundary from
    // (6,-3) to (6,3) give 36 / 24 = 1.5, which is 2 beyond the last end. A meeting point inside
    // the member leaves it alone, so nothing is shortened.
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    int nEnd;
    if (t > 1.0 && (t - 1.0) * lenR > tol)
      nEnd = 1;
    else if (t < 0.0 && -t * lenR > tol)
      nEnd = 0;
    else
      continue;
    const UINT node = MoveEnd(m, nEnd, a.x + t * rx, a.y + t * ry);
    if (!node) return 0;
    // A new first node takes the openings' distances along with it: they stay in place.
    if (nEnd == 0 && pMemb->Exist(m) &&
        !CModelerOpenings(m_core.GetDB()).Move(m, m, [&](double d) { return d - t * lenR; }))
      return 0;
    ++changed;
    const int fam = DivisionFamily(nType);
    if (!fam || fam != DivisionFamily(nBoundaryType)) continue;
    const T_POINT3D p = m_core.PosOf(node);
    for (UINT piece : pieces) {
      const T_MEMB_D* pp = pMemb->Find(piece);
      double u = 0.0, dist = 0.0;
      if (!pp || pp->nStorK != pPont->GetStorK(node) || !m_core.ParamOnMember(piece, p, u, dist)) continue;
      const T_POINT3D e1 = m_core.PosOf(pp->nodes.front()), e2 = m_core.PosOf(pp->nodes.back());
      const double len = std::hypot(e2.x - e1.x, e2.y - e1.y);
      if (dist > tol || u * len <= tol || (1.0 - u) * len <= tol) continue;
      // Meeting in plan is not enough; the piece must also pass the node at its height.
      if (std::fabs(e1.z + u * (e2.z - e1.z) - p.z) > tol) continue;
      UINT newPiece = 0;
      if (!m_core.SplitAt(piece, node, newPiece)) return 0;
      // Growing the vector does not disturb the range loop, because the break follows at once.
      pieces.push_back(newPiece);
      break;
    }
  }
  return changed ? 1 : 0;
}

// --- the service's entry points

int CModeler2::TR_MergePoints(const std::vector<UINT>& ponts, double dTol, int) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_MERGE", CClassPont::UR_PONT_CMD,
                  [&] { return CModelerMerge(core).MergePoints(ponts, dTol); });
}

int CModeler2::TR_MergeMembers(const std::vector<UINT>& membs, double dTol, int, int, int) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_MERGE", CClassMemb::UR_MEMB_CMD,
                  [&] { return CModelerMerge(core).MergeMembers(membs, dTol); });
}

int CModeler2::TR_ExtendMembers(const std::vector<UINT>& membs, UINT nBoundary) {
  CModelerCore core(GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_EXTEND", CClassMemb::UR_MEMB_CMD,
                  [&] { return CModelerMerge(core).Extend(membs, nBoundary); });
}
