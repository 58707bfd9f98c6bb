/*
 * Creates straight and curved line members and cuts them, and the members they meet, at common
 * nodes. A creation runs inside RunCreate: PlaceEnds finds or makes the two end nodes, and
 * AddAndDivide adds the record and passes its key to Divide. Divide first splits neighbours at the
 * new ends, then puts nodes at crossings, and last cuts the new member at the nodes found inside
 * it, so the crossing nodes have to exist before that last pass. A failure at any point returns 0
 * through RunCreate, which undoes the step. The CModeler2 functions at the end wrap these
 * operations, each with its own CModelerCore.
 */
#include "modelerline.h"

#include <algorithm>
#include <cmath>

#include "classawop.h"
#include "classmatl.h"
#include "classmemb.h"
#include "classpont.h"
#include "classsect.h"
#include "classstor.h"
#include "database.h"
#include "flagctrl.h"
#include "leveloperutil.h"
#include "modelercore.h"
#include "unitctrl.h"

namespace {

const char* const kStepText = "IDS_WG_CMD_MC_Create_Member";
constexpr int kCraneGirder = 231;

double PlanDist(const T_POINT3D& a, const T_POINT3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The spacing of the probes that look for nodes along a member: half a metre.
double ProbeStep() {
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_MM,
                                             CUnitCtrl::KIND_LENGTH, 500.0);
}

// Drops 0 and repeats but keeps the order of arrival, so a story shared by a member and its end
// nodes is searched once.
void AddUnique(std::vector<UINT>& v, UINT k) {
  if (k && std::find(v.begin(), v.end(), k) == v.end()) v.push_back(k);
}

}  // namespace

int CModelerLine::RunCreate(std::vector<UINT>& keysOut, const std::function<int()>& fn) {
  keysOut.clear();
  const int r = m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, fn);
  // Divide fills the list while it works, so after a failure it may name pieces that Run has
  // already taken back.
  if (!r) keysOut.clear();
  return r;
}

T_MEMB_D CModelerLine::RecordFromParam(const T_MODELER2_PARAM_MEMB& param) {
  T_MEMB_D m;
  m.nMembType = param.nMembType;
  m.nSectK = param.nSectK;
  m.nMatlK = param.nMatlK;
  m.dAngle = param.dAngle;
  m.dLevelDiff = param.dLevelDiff;
  m.dJEndHeight = param.dJEndHeight;
  return m;
}

int CModelerLine::FamilyOf(int nMembType) {
  const UINT t = static_cast<UINT>(nMembType);
  if (!CClassMemb::IsGeometryLine(t) || CClassMemb::IsBrace(t)) return 0;
  if (CClassMemb::IsBeam(t)) return 1;
  if (CClassMemb::IsWall(t)) return 2;
  if (nMembType == CClassMemb::MEMB_LINEFOUND) return 3;
  // The offset keeps these types apart from families 1 to 3: type 231 arriving here becomes family
  // 1231 and matches only its own type.
  return 1000 + nMembType;
}

UINT CModelerLine::StoryOfHighest(UINT n1, UINT n2) const {
  // At equal heights the first node decides.
  const UINT hi = m_core.PosOf(n2).z > m_core.PosOf(n1).z ? n2 : n1;
  return m_core.GetDB()->GetClassPont()->GetStorK(hi);
}

BOOL CModelerLine::PlaceEnds(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                             T_ENDS& ends) {
  ends = T_ENDS{};
  // With story 0 passed on, PlaceNode derives the story from the height of each point, and the
  // member then takes the story of its higher end.
  if (param.nViewKind == 2) {
    ends.n1 = m_core.PlaceNode(p1, 0, 2);
    ends.n2 = m_core.PlaceNode(p2, 0, 2);
    if (!ends.n1 || !ends.n2) return FALSE;
    ends.nStorK = StoryOfHighest(ends.n1, ends.n2);
    return ends.nStorK ? TRUE : FALSE;
  }
  const UINT story = m_core.StoryOf(param.nStorK);
  if (!story) return FALSE;
  const double top = m_core.GetDB()->GetClassStor()->GetStorTopLevel(story);
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Only the second end is lifted to the story plane. With the top level at 6.0, a brace given
  // from z 3.0 to z 3.0 runs from 3.0 up to 6.0.
  if (CClassMemb::IsBrace(static_cast<UINT>(param.nMembType))) {
    ends.n1 = m_core.PlaceNode(p1, 0, 1);
    ends.n2 = m_core.PlaceNode({p2.x, p2.y, top}, story, 1);
  } else if (PlanDist(p1, p2) <= tol) {
    ends.n1 = m_core.PlaceNode(p1, 0, 1);
    ends.n2 = m_core.PlaceNode(p2, 0, 1);
  } else {
    // The z of both points is dropped in favour of the story's top level.
    ends.n1 = m_core.PlaceNode({p1.x, p1.y, top}, story, 1);
    ends.n2 = m_core.PlaceNode({p2.x, p2.y, top}, story, 1);
  }
  // The end nodes may belong to other stories than the member, as with a brace starting lower
  // down; Divide therefore searches the stories of the nodes as well.
  ends.nStorK = story;
  return (ends.n1 && ends.n2) ? TRUE : FALSE;
}

int CModelerLine::AddAndDivide(T_MEMB_D rec, const T_ENDS& ends, int nMode, int nViewKind,
                               std::vector<UINT>& keysOut) {
  rec.nodes = {ends.n1, ends.n2};
  rec.nStorK = ends.nStorK;
  const UINT key = m_core.AddMember(rec);
  if (!key) return 0;
  // Divide puts the member itself in keysOut first, so the list is filled even when nothing is
  // cut. A failure here also takes back the member just added.
  return Divide(key, nMode, nViewKind, keysOut) ? 1 : 0;
}

int CModelerLine::CreateBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                               int bDivide, const T_CURV_D* pCurve, std::vector<UINT>& keysOut) {
  // Curves branch off before RunCreate because CreateArc calls it itself; a failed arc never gets
  // there, so the keys are cleared by hand.
  if (pCurve && pCurve->IsCurved()) {
    T_LINE_G arc;
    if (!arc.SetArcByCurv(p1, p2, *pCurve)) {
      keysOut.clear();
      return 0;
    }
    return CreateArc(arc, param, bDivide, keysOut);
  }
  return RunCreate(keysOut, [&]() -> int {
    if (!CClassMemb::IsGeometryLine(static_cast<UINT>(param.nMembType))) return 0;
    T_ENDS ends;
    if (!PlaceEnds(p1, p2, param, ends)) return 0;
    return AddAndDivide(RecordFromParam(param), ends, bDivide ? DIVIDE_ALL : DIVIDE_ENDS, param.nViewKind, keysOut);
  });
}

int CModelerLine::CreateArc(const T_LINE_G& arc, const T_MODELER2_PARAM_MEMB& param, int bDivide,
                            std::vector<UINT>& keysOut) {
  return RunCreate(keysOut, [&]() -> int {
    // CreateArcBy3Points and CreateArcByCenter hand over their arc untested, so one that did not
    // become a curve is refused here.
    if (!arc.bCurve || !CClassMemb::IsGeometryLine(static_cast<UINT>(param.nMembType))) return 0;
    T_ENDS ends;
    if (!PlaceEnds(arc.p1, arc.p2, param, ends)) return 0;
    T_MEMB_D rec = RecordFromParam(param);
    rec.bCurved = 1;
    // The two nodes fix only the ends; width and sweep carry the shape and are taken from the arc
    // as given, not from the placed nodes.
    rec.dArcWidth = arc.GetLineWidth();
    rec.dArcSweep = arc.dSweep;
    return AddAndDivide(rec, ends, bDivide ? DIVIDE_ALL : DIVIDE_ENDS, param.nViewKind, keysOut);
  });
}

int CModelerLine::CreateArcBy3Points(const T_POINT3D& p1, const T_POINT3D& p2, const T_POINT3D& p3,
                                     const T_MODELER2_PARAM_MEMB& param, int bDivide, std::vector<UINT>& keysOut) {
  T_LINE_G arc;
  // The chord runs from the first to the third point; p2 only bends it.
  arc.SetLine(p1, p3);
  arc.SetArcBy3Points(p1, p2, p3);
  return CreateArc(arc, param, bDivide, keysOut);
}

int CModelerLine::CreateArcByCenter(const T_POINT3D& centre, const T_POINT3D& start, const T_POINT3D& end,
                                    const T_MODELER2_PARAM_MEMB& param, int bDivide, std::vector<UINT>& keysOut) {
  T_LINE_G arc;
  arc.SetLine(start, end);
  // The centre goes between the two ends here, while this method takes it first.
  arc.SetArcByCenter(start, centre, end);
  return CreateArc(arc, param, bDivide, keysOut);
}

int CModelerLine::CreateLineFound(const T_POINT3D& p1, const T_POINT3D& p2, UINT nStorK, UINT nSectK, int bDivide,
                                  std::vector<UINT>& keysOut) {
  return RunCreate(keysOut, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    T_MODELER2_PARAM_MEMB param;
    param.nViewKind = 1;
    param.nStorK = m_core.StoryOf(nStorK);
    param.nMembType = CClassMemb::MEMB_LINEFOUND;
    param.nSectK = nSectK;
    const CClassSect* pSect = pDB->GetTable<CClassSect>();
    const CClassMatl* pMatl = pDB->GetTable<CClassMatl>();
    const T_SECT_D* s = pSect ? pSect->Find(nSectK) : nullptr;
    // A section that is not found is treated like one that is not steel and gets the GetBSectMatlK
    // material. Without a material table the param keeps its default.
    if (pMatl) param.nMatlK = (s && s->nKind == T_SECT_D::KIND_STEEL) ? pMatl->GetLCSectMatlK() : pMatl->GetBSectMatlK();
    T_ENDS ends;
    if (!PlaceEnds(p1, p2, param, ends)) return 0;
    return AddAndDivide(RecordFromParam(param), ends, bDivide ? DIVIDE_ALL : DIVIDE_ENDS, 1, keysOut);
  });
}

int CModelerLine::CreateCraneGirder(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                    std::vector<UINT>& keysOut) {
  return RunCreate(keysOut, [&]() -> int {
    T_MODELER2_PARAM_MEMB girder = param;
    // Replaces whatever type the caller's param holds, and does so before PlaceEnds, which chooses
    // the end heights by type.
    girder.nMembType = kCraneGirder;
    T_ENDS ends;
    if (!PlaceEnds(p1, p2, girder, ends)) return 0;
    // DIVIDE_NODES makes no nodes at crossings, yet members of the same family that hold an end of
    // the girder inside are still split.
    return AddAndDivide(RecordFromParam(girder), ends, DIVIDE_NODES, girder.nViewKind, keysOut);
  });
}

bool CModelerLine::IsInside(UINT nMemb, UINT nPont, double& t) const {
  const T_MEMB_D* m = m_core.GetDB()->GetClassMemb()->Find(nMemb);
  // End nodes are ruled out by key, before any measuring.
  if (!m || m->bCurved || m->nodes.size() != 2 || m->nodes.front() == nPont || m->nodes.back() == nPont) return false;
  double dist = 0.0;
  const T_POINT3D p = m_core.PosOf(nPont);
  if (!m_core.ParamOnMember(nMemb, p, t, dist)) return false;
  const T_POINT3D a = m_core.PosOf(m->nodes.front());
  const T_POINT3D b = m_core.PosOf(m->nodes.back());
  const double len = PlanDist(a, b);
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Parameters are turned into lengths so that the tolerance means the same on short and long
  // members: t 0.25 on a length of 8 is 2 from the start and 6 from the end. A vertical member has
  // plan length 0 and so holds no node inside.
  if (dist > tol || t * len <= tol || (1.0 - t) * len <= tol) return false;
  // The height is interpolated along the member: from z 3 to z 5, t 0.25 expects the node at 3.5.
  return std::fabs(a.z + t * (b.z - a.z) - p.z) <= tol;
}

bool CModelerLine::IsInOpening(UINT nWall, double t) const {
  DB_CDataBase* pDB = m_core.GetDB();
  const CClassAwop* pAwop = pDB->GetTable<CClassAwop>();
  const T_MEMB_D* w = pDB->GetClassMemb()->Find(nWall);
  // A wall without an opening record, or whose openings cannot be read, counts as having none.
  if (!pAwop || !w || w->nodes.size() != 2 || !pAwop->Exist(nWall)) return false;
  std::vector<T_AWOP_INFO> infos;
  if (!pAwop->GetWallOpeningInfo(nWall, infos)) return false;
  // Openings are stored as distances from the wall's first node, so t becomes a distance too: 0.5
  // on a wall of length 5 is 2.5. That lies inside an opening from 2 to 3, while cuts at 2 or 3
  // themselves are allowed because the edges are left out by the tolerance.
  const double d = t * PlanDist(m_core.PosOf(w->nodes.front()), m_core.PosOf(w->nodes.back()));
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  for (const T_AWOP_INFO& o : infos)
    if (d > o.dDist + tol && d < o.dDist + o.dWidth - tol) return true;
  return false;
}

BOOL CModelerLine::SplitMembersAtEnd(UINT nPont, UINT nExclude, int nFamily, const std::vector<UINT>& stories) {
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const T_POINT3D p = m_core.PosOf(nPont);
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  std::vector<UINT> cands;
  for (UINT story : stories) {
    // The small square around the node only preselects candidates; IsInside makes the decision.
    pMemb->GetLineMembsInRect(story, p.x - tol, p.y - tol, p.x + tol, p.y + tol, cands);
    for (UINT c : cands) {
      double t = 0.0;
      // After a split the node is an end of both pieces, so IsInside turns them down if another
      // story's search brings them up again.
      if (c == nExclude || FamilyOf(pMemb->GetMembType(c)) != nFamily || !IsInside(c, nPont, t)) continue;
      // A wall whose opening holds the node stays whole, and this is not a failure.
      if (nFamily == FamilyOf(CClassMemb::MEMB_WALL) && IsInOpening(c, t)) continue;
      UINT piece = 0;
      if (!m_core.SplitAt(c, nPont, piece)) return FALSE;
    }
  }
  return TRUE;
}

void CModelerLine::NodesInside(UINT nMemb, const std::vector<UINT>& stories,
                               std::vector<std::pair<double, UINT>>& found) const {
  found.clear();
  const T_MEMB_D* m = m_core.GetDB()->GetClassMemb()->Find(nMemb);
  if (!m || m->nodes.size() != 2) return;
  const CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const T_POINT3D a = m_core.PosOf(m->nodes.front());
  const T_POINT3D b = m_core.PosOf(m->nodes.back());
  const double len = std::hypot(PlanDist(a, b), b.z - a.z);
  const double step = ProbeStep();
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // A length of 1.2 with a step of 0.5 gives 3 intervals and so 4 probes, 0.4 apart, each with a
  // radius of 0.2 plus twice the tolerance. The minimum of 1 keeps the divisions by n valid for a
  // member of no length.
  const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
  // Every point of the member lies within half a step of a probe, so a probe radius of half
  // a step and the tolerance reaches every node near it.
  const double radius = len / n / 2.0 + tol * 2.0;
  std::vector<UINT> seen, near;
  for (UINT story : stories)
    for (int i = 0; i <= n; ++i) {
      const double f = static_cast<double>(i) / n;
      const T_POINT3D q{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
      pPont->GetAllByPos(q, story, radius, near);
      for (UINT k : near) {
        // Neighbouring probes overlap and report the same node again. Rejected nodes are
        // remembered too, so each is measured once.
        if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
        seen.push_back(k);
        double t = 0.0;
        if (IsInside(nMemb, k, t)) found.emplace_back(t, k);
      }
    }
  // Divide relies on this order along the member, since it cuts from the start towards the end.
  std::sort(found.begin(), found.end());
}

BOOL CModelerLine::Divide(UINT nMemb, int nMode, int nViewKind, std::vector<UINT>& pieces) {
  pieces = {nMemb};
  DB_CDataBase* pDB = m_core.GetDB();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const CClassPont* pPont = pDB->GetClassPont();
  const T_MEMB_D* pm = pMemb->Find(nMemb);
  // A missing member is a failure, but one without exactly two nodes is a success that leaves it
  // whole.
  if (!pm || pm->nodes.size() != 2) return pm ? TRUE : FALSE;
  const int family = FamilyOf(pm->nMembType);
  if (!family) return TRUE;
  // Everything needed from pm is copied out before the first split, because splits change the
  // member table.
  const UINT n1 = pm->nodes.front(), n2 = pm->nodes.back();
  const UINT story = pm->nStorK;
  const bool straight = !pm->bCurved;
  std::vector<UINT> stories;
  AddUnique(stories, story);
  AddUnique(stories, pPont->GetStorK(n1));
  AddUnique(stories, pPont->GetStorK(n2));

  // An end inside a member of the family splits that member, whatever the mode.
  if (!SplitMembersAtEnd(n1, nMemb, family, stories) || !SplitMembersAtEnd(n2, nMemb, family, stories)) return FALSE;
  // The neighbours have been split at both ends by now, so a curved member is still joined to them
  // although it is not cut itself.
  if (!straight || nMode == DIVIDE_ENDS) return TRUE;

  const T_POINT3D a = m_core.PosOf(n1);
  const T_POINT3D b = m_core.PosOf(n2);
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  const double levelTol = CLevelOperUtil::GetLevelTolerance();
  const double lenM = PlanDist(a, b);
  if (lenM <= tol) return TRUE;  // a vertical member is not divided

  if (nMode == DIVIDE_ALL) {
    // Members of the family and story that the new member crosses in both interiors.
    struct T_CROSS {
      double t;
      UINT nMemb;
      T_POINT3D pt;
    };
    // Crossings are collected completely before any node is placed or member split, so the
    // candidates and their records do not change during the search.
    std::vector<T_CROSS> crossings;
    std::vector<UINT> cands;
    pMemb->GetLineMembsInRect(story, std::min(a.x, b.x) - tol, std::min(a.y, b.y) - tol, std::max(a.x, b.x) + tol,
                              std::max(a.y, b.y) + tol, cands);
    const double rx = b.x - a.x, ry = b.y - a.y;
    for (UINT c : cands) {
      const T_MEMB_D* pc = pMemb->Find(c);
      if (c == nMemb || !pc || pc->bCurved || pc->nodes.size() != 2 || pc->nStorK != story) continue;
      if (FamilyOf(pc->nMembType) != family) continue;
      // Members sharing an end node already meet there, and two straight lines that are not
      // parallel have no second crossing.
      if (pc->nodes.front() == n1 || pc->nodes.front() == n2 || pc->nodes.back() == n1 || pc->nodes.back() == n2)
        continue;
      const T_POINT3D c1 = m_core.PosOf(pc->nodes.front());
      const T_POINT3D c2 = m_core.PosOf(pc->nodes.back());
      const double sx = c2.x - c1.x, sy = c2.y - c1.y;
      const double lenC = std::hypot(sx, sy);
      const double den = rx * sy - ry * sx;
      // den is the product of both lengths and the sine of the angle between them, so scaling the
      // limit by the lengths makes it a pure angle test, whatever the unit.
      if (lenC <= tol || std::fabs(den) <= 1e-9 * lenM * lenC) continue;  // parallel
      const double qx = c1.x - a.x, qy = c1.y - a.y;
      // Solves a + t*r = c1 + u*s in plan. For a (0,0), b (4,0), c1 (1,-1), c2 (1,1): den is 8, t
      // is 0.25 and u is 0.5, which is the point (1,0).
      const double t = (qx * sy - qy * sx) / den;
      const double u = (qx * ry - qy * rx) / den;
      // Contacts at an end of either member are no crossings; the split at the new ends and the
      // search for nodes inside deal with those.
      if (t * lenM <= tol || (1.0 - t) * lenM <= tol || u * lenC <= tol || (1.0 - u) * lenC <= tol) continue;
      const double zM = a.z + t * (b.z - a.z);
      const double zC = c1.z + u * (c2.z - c1.z);
      // Members that cross in plan but pass at different levels get no common node.
      if (std::fabs(zM - zC) > levelTol) continue;
      // Dropping the crossing here means that no node is made, so it does not cut the new wall
      // either.
      if (family == FamilyOf(CClassMemb::MEMB_WALL) && IsInOpening(c, u)) continue;
      crossings.push_back({t, c, {a.x + t * rx, a.y + t * ry, zM}});
    }
    // Sorted so that new nodes are created, and numbered, in order along the member.
    std::sort(crossings.begin(), crossings.end(), [](const T_CROSS& l, const T_CROSS& r) { return l.t < r.t; });
    for (const T_CROSS& x : crossings) {
      const UINT node = m_core.PlaceNode(x.pt, story, nViewKind == 2 ? 2 : 1);
      if (!node) return FALSE;
      double u = 0.0;
      UINT piece = 0;
      // PlaceNode may return an existing node close to the crossing, even an end of the crossed
      // member, so its place is tested again before the cut.
      if (IsInside(x.nMemb, node, u) && !m_core.SplitAt(x.nMemb, node, piece)) return FALSE;
    }
  }

  // The new member at every node of its stories lying inside it (the crossings' included).
  std::vector<std::pair<double, UINT>> inside;
  NodesInside(nMemb, stories, inside);
  // SplitAt leaves the part before the node to cur and gives the rest to the new key, so the next
  // node is looked for in the newest piece. Nodes at 2 and 5 on a member from 0 to 8 give 0-2, 2-5
  // and 5-8.
  UINT cur = nMemb;
  for (const auto& [t, node] : inside) {
    double tc = 0.0;
    // Skips a node that lies within the tolerance of the previous cut, where it would leave a
    // piece of almost no length.
    if (!IsInside(cur, node, tc)) continue;
    UINT next = 0;
    if (!m_core.SplitAt(cur, node, next)) return FALSE;
    pieces.push_back(next);
    cur = next;
  }
  return TRUE;
}

// --- the facade

int CModeler2::TR_CreateLineMemberBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                         int bDivide, const T_CURV_D* pCurve, int, int, int, int, int,
                                         std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerLine(core).CreateBy2Pos(p1, p2, param, bDivide, pCurve, keys);
  // The caller's list is overwritten on failure too, and is then empty. The unnamed int parameters
  // have no effect.
  if (pKeysOut) *pKeysOut = keys;
  return r;
}

int CModeler2::TR_CreateArcBy3Points(const T_POINT3D& p1, const T_POINT3D& p2, const T_POINT3D& p3,
                                     const T_MODELER2_PARAM_MEMB& param, int bDivide, std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerLine(core).CreateArcBy3Points(p1, p2, p3, param, bDivide, keys);
  if (pKeysOut) *pKeysOut = keys;
  return r;
}

// The list of T_LINE_G is accepted but has no influence on the arc.
int CModeler2::TR_CreateArcByCenter(const T_POINT3D& centre, const T_POINT3D& start, const T_POINT3D& end,
                                    const std::vector<T_LINE_G>*, const T_MODELER2_PARAM_MEMB& param, int bDivide,
                                    std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerLine(core).CreateArcByCenter(centre, start, end, param, bDivide, keys);
  if (pKeysOut) *pKeysOut = keys;
  return r;
}

int CModeler2::TR_CreateLineFoundBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, UINT nStorK, UINT nSectK,
                                        std::vector<UINT>& keysOut, int bDivide) {
  CModelerCore core(GetDataBase());
  // keysOut goes straight through, since RunCreate empties it before the work and again after a
  // failure.
  return CModelerLine(core).CreateLineFound(p1, p2, nStorK, nSectK, bDivide, keysOut);
}

int CModeler2::TR_CreateCraneGirderBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                          std::vector<UINT>& keysOut) {
  CModelerCore core(GetDataBase());
  return CModelerLine(core).CreateCraneGirder(p1, p2, param, keysOut);
}
