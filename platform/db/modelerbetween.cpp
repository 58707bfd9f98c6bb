/*
 * Joins two existing members with new ones, either at equal divisions or at a fixed spacing. Both
 * operations read the end points of the two members, turn the second if the joints would cross,
 * place a node on each member for every joint and add a member between each pair of nodes. The
 * equal divisions also split both members at those nodes, while the spacing version leaves them
 * whole. All writes happen inside one step, so a 0 from any stage takes back nodes, splits and
 * members together.
 */
#include "modelerbetween.h"

#include <algorithm>
#include <cmath>

#include "classmemb.h"
#include "classpont.h"
#include "database.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "modelercore.h"

namespace {

const char* const kStepText = "IDS_WG_CMD_MC_Create_Member";

T_POINT3D Lerp(const T_POINT3D& a, const T_POINT3D& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The side of c from the plan line a-b: +1 left, -1 right, 0 on it (within a relative 1e-12).
int Side(const T_POINT3D& a, const T_POINT3D& b, const T_POINT3D& c) {
  const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // Dividing the cross product by both lengths would give the sine of the angle, so the limit does
  // not depend on the size of the model. If either length is zero, both values are 0 and the point
  // counts as on the line.
  const double scale = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - a.x, c.y - a.y);
  if (std::fabs(cross) <= 1e-12 * scale) return 0;
  return cross > 0.0 ? 1 : -1;
}

// Takes the second member the other way round when the joints of its ends cross and the
// joints the other way round do not. TRUE when it turned.
bool OrientSecond(const T_POINT3D& a1, const T_POINT3D& a2, T_POINT3D& b1, T_POINT3D& b2) {
  // With the first member from (0,0) to (0,4) and the second from (5,4) to (5,0), the joints
  // (0,0)-(5,4) and (0,4)-(5,0) cross. Swapping the second member's ends gives two parallel
  // joints.
  if (CModelerBetween::SegmentsCross(a1, b1, a2, b2) && !CModelerBetween::SegmentsCross(a1, b2, a2, b1)) {
    std::swap(b1, b2);
    return true;
  }
  return false;
}

// The keys are cleared again on failure because fn may have pushed some before a later joint
// failed, and those members are gone once the step is cancelled.
int RunCreate(CModelerCore& core, std::vector<UINT>& keysOut, const std::function<int()>& fn) {
  keysOut.clear();
  const int r = core.Run(kStepText, CClassMemb::UR_MEMB_CMD, fn);
  if (!r) keysOut.clear();
  return r;
}

}  // namespace

bool CModelerBetween::SegmentsCross(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1,
                                    const T_POINT3D& b2) {
  const int s1 = Side(a1, a2, b1), s2 = Side(a1, a2, b2);
  const int s3 = Side(b1, b2, a1), s4 = Side(b1, b2, a2);
  // The products must be strictly negative, so segments that merely touch at an end or lie on one
  // line do not count as crossing.
  return s1 * s2 < 0 && s3 * s4 < 0;
}

BOOL CModelerBetween::Ends(UINT nMemb, bool bPointToo, T_POINT3D& a, T_POINT3D& b) const {
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const T_MEMB_D* r = pMemb->Find(nMemb);
  if (!r) return FALSE;
  const UINT t = static_cast<UINT>(r->nMembType);
  if (CClassMemb::IsGeometryLine(t)) {
    if (r->bCurved || r->nodes.size() < 2) return FALSE;
    a = m_core.PosOf(r->nodes.front());
    b = m_core.PosOf(r->nodes.back());
    return TRUE;
  }
  if (bPointToo && CClassMemb::IsGeometryPoint(t)) {
    std::vector<T_POINT3D> pts;
    if (!pMemb->GetPontDList3D(nMemb, pts) || pts.size() != 2) return FALSE;
    a = pts[0];
    b = pts[1];
    return TRUE;
  }
  return FALSE;
}

UINT CModelerBetween::AddJoint(UINT n1, UINT n2, const T_MODELER2_PARAM_MEMB& param) {
  // Both ends on one node would make a member without length; CreateMembBetweenMembs fails on
  // this, while CreatePurlinGirth skips such pairs beforehand.
  if (!n1 || !n2 || n1 == n2) return 0;
  DB_CDataBase* pDB = m_core.GetDB();
  T_MEMB_D rec;
  rec.nMembType = param.nMembType;
  rec.nSectK = param.nSectK;
  rec.nMatlK = param.nMatlK;
  rec.dAngle = param.dAngle;
  rec.dLevelDiff = param.dLevelDiff;
  rec.dJEndHeight = param.dJEndHeight;
  rec.nodes = {n1, n2};
  if (param.nViewKind != 2) {
    rec.nStorK = m_core.StoryOf(param.nStorK);
  } else {
    // In view kind 2 the member takes the story of its higher node; at equal heights n1 decides.
    const UINT hi = m_core.PosOf(n2).z > m_core.PosOf(n1).z ? n2 : n1;
    rec.nStorK = pDB->GetClassPont()->GetStorK(hi);
  }
  return m_core.AddMember(rec);
}

int CModelerBetween::CreateMembBetweenMembs(UINT k1, UINT k2, int nCount, const T_MODELER2_PARAM_MEMB& param,
                                            std::vector<UINT>& keysOut) {
  return RunCreate(m_core, keysOut, [&]() -> int {
    const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
    if (nCount < 1 || k1 == k2 || !CClassMemb::IsGeometryLine(static_cast<UINT>(param.nMembType))) return 0;
    T_POINT3D a1, a2, b1, b2;
    if (!Ends(k1, false, a1, a2) || !Ends(k2, false, b1, b2)) return 0;
    const bool turned = OrientSecond(a1, a2, b1, b2);
    const int kind = param.nViewKind == 2 ? 2 : 1;
    const UINT s1 = pMemb->GetStorK(k1), s2 = pMemb->GetStorK(k2);
    std::vector<UINT> on1, on2;
    for (int i = 1; i <= nCount; ++i) {
      // With nCount 3 the joints fall at 0.25, 0.5 and 0.75, never at the ends, where SplitAt
      // would refuse to split.
      const double t = static_cast<double>(i) / (nCount + 1);
      const UINT n1 = m_core.PlaceNode(Lerp(a1, a2, t), s1, kind);
      const UINT n2 = m_core.PlaceNode(Lerp(b1, b2, t), s2, kind);
      if (!n1 || !n2) return 0;
      on1.push_back(n1);
      on2.push_back(n2);
    }
    // Split each member at its joints in order along it.
    auto split = [&](UINT memb, const std::vector<UINT>& nodes) {
      // SplitAt leaves the part up to the node under the old key and returns the rest as next, so
      // the following node must lie on next. This works only if the nodes run from the member's
      // own first end to its last.
      UINT cur = memb;
      for (UINT n : nodes) {
        UINT next = 0;
        if (!m_core.SplitAt(cur, n, next)) return false;
        cur = next;
      }
      return true;
    };
    std::vector<UINT> along2 = on2;
    // After a turn, on2 runs against the second member's own direction, so its splits need the
    // reverse order. The original on2 stays as it is, since on1[i] and on2[i] form a joint.
    if (turned) std::reverse(along2.begin(), along2.end());
    if (!split(k1, on1) || !split(k2, along2)) return 0;
    for (size_t i = 0; i < on1.size(); ++i) {
      const UINT key = AddJoint(on1[i], on2[i], param);
      if (!key) return 0;
      keysOut.push_back(key);
    }
    return 1;
  });
}

int CModelerBetween::CreatePurlinGirth(UINT k1, UINT k2, double dSpacing, const T_MODELER2_PARAM_MEMB& param,
                                       std::vector<UINT>& keysOut) {
  return RunCreate(m_core, keysOut, [&]() -> int {
    const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
    const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
    // Written as a negated comparison so that a NaN spacing is refused too.
    if (!(dSpacing > tol) || k1 == k2 || !CClassMemb::IsGeometryLine(static_cast<UINT>(param.nMembType))) return 0;
    T_POINT3D a1, a2, b1, b2;
    if (!Ends(k1, true, a1, a2) || !Ends(k2, true, b1, b2)) return 0;
    OrientSecond(a1, a2, b1, b2);
    const double len1 = CMathFunc::mathLength(a1, a2), len2 = CMathFunc::mathLength(b1, b2);
    const double len = std::min(len1, len2);
    if (len <= tol) return 0;
    const int kind = param.nViewKind == 2 ? 2 : 1;
    const UINT s1 = pMemb->GetStorK(k1), s2 = pMemb->GetStorK(k2);
    // The tolerance keeps the last joint when the length falls just short of a multiple. A length
    // of 6 at spacing 2 gives n = 3 and joints at 0, 2, 4 and 6.
    const int n = static_cast<int>(std::floor((len + tol) / dSpacing));
    for (int i = 0; i <= n; ++i) {
      // The clamp stops that last joint from passing the end of the shorter member.
      const double d = std::min(i * dSpacing, len);
      // The same distance is used on both members, not the same fraction: for lengths 6 and 8, d =
      // 6 is the end of the first but 0.75 along the second.
      const UINT n1 = m_core.PlaceNode(Lerp(a1, a2, d / len1), s1, kind);
      const UINT n2 = m_core.PlaceNode(Lerp(b1, b2, d / len2), s2, kind);
      if (!n1 || !n2) return 0;
      // Where the two members meet, both points give one node; no joint is made there and the rest
      // go on.
      if (n1 == n2) continue;
      const UINT key = AddJoint(n1, n2, param);
      if (!key) return 0;
      keysOut.push_back(key);
    }
    return keysOut.empty() ? 0 : 1;
  });
}

// --- the service's entry points

int CModeler2::TR_CreateMembBetweenMembs(UINT k1, UINT k2, int nCount, const T_MODELER2_PARAM_MEMB& param,
                                         std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerBetween(core).CreateMembBetweenMembs(k1, k2, nCount, param, keys);
  // On failure keys is empty, so whatever the caller's vector held before is dropped.
  if (pKeysOut) *pKeysOut = keys;
  return r;
}

int CModeler2::TR_CreatePurlinGirth(UINT k1, UINT k2, double dSpacing, const T_MODELER2_PARAM_MEMB& param,
                                    std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerBetween(core).CreatePurlinGirth(k1, k2, dSpacing, param, keys);
  if (pKeysOut) *pKeysOut = keys;
  return r;
}
