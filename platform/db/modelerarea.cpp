/*
 * Builds area members (slabs, mats, stairs, openings) from rectangles, line outlines and polygons,
 * and fills the bays between beams and walls with slabs. The CModeler2 entry points at the end
 * make a CModelerCore for the database and hand it to a CModelerArea, whose creation methods run
 * their work through m_core.Run. There a non-zero result means success, and 0 makes the operation
 * fail. Outlines pass from OutlineCorners through CreateFromCorners to AddArea, while rectangles
 * and polygons reach AddArea directly; it places the nodes and adds the record. Automatic slabs
 * take their corners from closed paths of existing members and write their records without
 * AddArea. Points closer than the merge tolerance count as the same point throughout.
 */
#include "modelerarea.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "closedpathfinder.h"
#include "database.h"
#include "flagctrl.h"
#include "geomfunc.h"
#include "mathfunc.h"
#include "modelercore.h"

namespace {

// Shared by the five creation methods, so their steps carry the same name.
const char* const kStepText = "IDS_WG_CMD_MC_Create_Member";

double Dist(const T_POINT3D& a, const T_POINT3D& b) { return CMathFunc::mathLength(a, b); }

// The ring without repeated neighbours (the last against the first included).
std::vector<T_POINT3D> CleanRing(const std::vector<T_POINT3D>& pts, double tol) {
  // A point is compared with the last one kept, not with its predecessor in the input: with a
  // tolerance of 1, x = 0, 0.6, 1.2 keeps 0 and 1.2. A ring of coincident points shrinks to one
  // point, so callers must check the count.
  std::vector<T_POINT3D> out;
  for (const T_POINT3D& p : pts)
    if (out.empty() || Dist(out.back(), p) > tol) out.push_back(p);
  while (out.size() > 1 && Dist(out.back(), out.front()) <= tol) out.pop_back();
  return out;
}

// Twice the signed plan area: positive for a counter-clockwise ring.
double SignedArea2(const std::vector<T_POINT3D>& pts) {
  // Shoelace sum over the edges, z ignored: (0,0), (4,0), (4,3), (0,3) gives 24, the same corners
  // in reverse order -24.
  double a = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const T_POINT3D& u = pts[i];
    const T_POINT3D& v = pts[(i + 1) % pts.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

// The length of the ring's area vector (Newell), twice its 3-D area.
double AreaVectorLength(const std::vector<T_POINT3D>& pts) { return CMathFunc::mathLength(CMathFunc::mathAreaVector(pts)); }

// The ring without corners that lie on the line of their neighbours.
std::vector<T_POINT3D> SimplifyRing(std::vector<T_POINT3D> pts, double tol) {
  // Removing a corner gives its neighbours new neighbours, so the scan starts again after each
  // removal. It stops at three corners, which keeps a thin ring from shrinking to a line.
  bool changed = true;
  while (changed && pts.size() > 3) {
    changed = false;
    for (size_t i = 0; i < pts.size(); ++i) {
      const T_POINT3D& prev = pts[(i + pts.size() - 1) % pts.size()];
      const T_POINT3D& next = pts[(i + 1) % pts.size()];
      if (CMathFunc::mathDistanceToLine(prev, next, pts[i]) <= tol) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return pts;
}

// Whether two rings have the same corners in the same cyclic order, either way round.
bool SameRing(const std::vector<T_POINT3D>& a, const std::vector<T_POINT3D>& b, double tol) {
  const size_t n = a.size();
  if (n == 0 || b.size() != n) return false;
  // More than one corner of b may lie within tolerance of a[0], so a failed match goes on to the
  // next candidate.
  for (size_t j = 0; j < n; ++j) {
    if (Dist(a[0], b[j]) > tol) continue;
    bool fwd = true, back = true;
    // Walks b both ways at once from the matching corner j. With n = 4, j = 1 and i = 3, a[3] is
    // held against b[0] forwards and b[2] backwards. Adding n before subtracting i keeps the
    // unsigned index from wrapping below zero.
    for (size_t i = 1; i < n && (fwd || back); ++i) {
      if (fwd && Dist(a[i], b[(j + i) % n]) > tol) fwd = false;
      if (back && Dist(a[i], b[(j + n - i) % n]) > tol) back = false;
    }
    if (fwd || back) return true;
  }
  return false;
}

// Fills just what the parameters give; nodes, story and step count are left to the caller. The
// thickness goes into dSectR.
T_MEMB_D AreaFromParam(const T_MODELER2_PARAM_MEMB& param) {
  T_MEMB_D m;
  m.nMembType = param.nMembType;
  m.nSectK = param.nSectK;
  m.dSectR = param.dThickness;
  m.nMatlK = param.nMatlK;
  m.dAngle = param.dAngle;
  // A new slab carries its floor loads two ways; the slab direction dialog can make it one-way.
  const int t = param.nMembType;
  if (t == 301 || t == 306 || (t >= 314 && t <= 316)) m.nSlabLoadType = 1;
  return m;
}

}  // namespace

// --- geometry

void CModelerArea::ArcChordPoints(const T_LINE_G& line, std::vector<T_POINT3D>& pts) {
  // Gives the points between the ends, without the ends themselves; the list stays empty for a
  // straight line or a zero sweep.
  pts.clear();
  if (!line.bCurve || line.dSweep == 0.0) return;
  // Pieces of at most 10 degrees: a sweep of 90 gives 9 pieces and 8 inner points, 95 gives 10
  // pieces. The small subtraction keeps rounding noise just above a whole number from adding a
  // piece.
  const int n = static_cast<int>(std::ceil(std::fabs(line.dSweep) / 10.0 - 1e-9));
  const T_POINT3D axis{0.0, 0.0, 1.0};
  for (int k = 1; k < n; ++k) {
    const double f = static_cast<double>(k) / n;
    T_POINT3D q = line.p1;
    CMathFunc::mathRotate(line.dSweep * f, line.p3, axis, q);
    // Turning about the vertical axis leaves the height at that of the start, so the height is
    // interpolated separately between the two ends.
    q.z = line.p1.z + (line.p2.z - line.p1.z) * f;
    pts.push_back(q);
  }
}

BOOL CModelerArea::OutlineCorners(const std::vector<T_LINE_G>& lines, bool bMustClose, double dTol,
                                  std::vector<T_POINT3D>& corners) {
  corners.clear();
  if (lines.empty()) return FALSE;
  std::vector<T_POINT3D> inner;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The lines must run head to tail in the order given; a line drawn the other way round is not
    // turned but fails the outline.
    if (i > 0 && Dist(lines[i].p1, lines[i - 1].p2) > dTol) return FALSE;
    // The end of a line is not added here, because it is the start of the next one or, on a closed
    // outline, the first corner.
    corners.push_back(lines[i].p1);
    ArcChordPoints(lines[i], inner);
    corners.insert(corners.end(), inner.begin(), inner.end());
  }
  // An open outline that is allowed gets its last end as an extra corner, and the ring closes with
  // a straight edge from there. Three sides of a rectangle therefore still give four corners.
  if (Dist(lines.back().p2, lines.front().p1) > dTol) {
    if (bMustClose) return FALSE;
    corners.push_back(lines.back().p2);
  }
  return TRUE;
}

// Offsets the edges outwards by d and puts each corner where its two moved edges meet; heights
// stay. Corners must have no repeated neighbours, since an edge without plan length has no
// direction. On FALSE the corners are unchanged.
BOOL CModelerArea::GrowOutline(std::vector<T_POINT3D>& corners, double d) {
  const size_t n = corners.size();
  if (n < 3) return FALSE;
  const double area2 = SignedArea2(corners);
  // Tested before the shortcut for d = 0, so an outline without plan area is refused even when
  // nothing is to be grown.
  if (std::fabs(area2) <= CMathFunc::m_NormalZero) return FALSE;
  if (d == 0.0) return TRUE;
  // The right-hand side of an edge is outside on a counter-clockwise ring and inside on a
  // clockwise one; the sign makes the normal point outwards for both.
  const double side = area2 > 0.0 ? 1.0 : -1.0;
  // Unit direction and outward normal of edge i (corner i to corner i + 1).
  std::vector<T_POINT2D> dir(n), normal(n);
  for (size_t i = 0; i < n; ++i) {
    T_POINT2D e{corners[(i + 1) % n].x - corners[i].x, corners[(i + 1) % n].y - corners[i].y};
    if (!CMathFunc::mathNormalize(e)) return FALSE;
    dir[i] = e;
    normal[i] = {side * e.y, -side * e.x};
  }
  std::vector<T_POINT3D> grown(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t h = (i + n - 1) % n;
    const T_POINT2D& e1 = dir[h];
    const T_POINT2D& e2 = dir[i];
    const double cross = e1.x * e2.y - e1.y * e2.x;
    T_POINT3D q = corners[i];
    // Nearly parallel neighbours have no usable intersection, and the division below would blow
    // up, so the corner just moves along the normal.
    if (std::fabs(cross) < 1e-9) {
      q.x += normal[i].x * d;
      q.y += normal[i].y * d;
    } else {
      // Start on the moved edge h and run along it to the moved edge i.
      const T_POINT2D w{(normal[i].x - normal[h].x) * d, (normal[i].y - normal[h].y) * d};
      // Corner (4,0) of a counter-clockwise 4 by 3 rectangle with d = 1: e1 = (1,0), e2 = (0,1), w
      // = (1,1), cross = 1, so t = 1 and the corner moves to (5,-1).
      const double t = (w.x * e2.y - w.y * e2.x) / cross;
      q.x += normal[h].x * d + e1.x * t;
      q.y += normal[h].y * d + e1.y * t;
    }
    grown[i] = q;
  }
  corners = std::move(grown);
  return TRUE;
}

// --- creation

UINT CModelerArea::AddArea(const std::vector<T_POINT3D>& corners, const T_MODELER2_PARAM_MEMB& param, bool bOnPlane,
                           int nSteps) {
  // The common path to a new area record. Nodes are placed before the later tests, so a return of
  // 0 can leave nodes behind that the surrounding Run has to take back; call it from inside one.
  DB_CDataBase* pDB = m_core.GetDB();
  if (!pDB || !CClassMemb::IsGeometryArea(static_cast<UINT>(param.nMembType))) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  const std::vector<T_POINT3D> pts = CleanRing(corners, tol);
  if (pts.size() < 3) return 0;
  const UINT story = m_core.StoryOf(param.nStorK);
  if (!story) return 0;
  const bool plan = param.nViewKind != 2;
  const double top = pDB->GetClassStor()->GetStorTopLevel(story);

  std::vector<UINT> nodes;
  for (T_POINT3D q : pts) {
    // In plan view a flat area is put on the top level of its story whatever heights the corners
    // came with; otherwise the corner's own height is passed on.
    if (plan && bOnPlane) q.z = top;
    const UINT k = m_core.PlaceNode(q, plan ? story : 0, plan ? 1 : 2);
    if (!k) return 0;
    // Neighbouring corners may end up on the same node; it is listed once.
    if (nodes.empty() || nodes.back() != k) nodes.push_back(k);
  }
  while (nodes.size() > 1 && nodes.back() == nodes.front()) nodes.pop_back();
  std::vector<T_POINT3D> placed;
  // Count and area are tested on the positions read back from the nodes, because those are what
  // the member will have, not the points asked for.
  for (UINT k : nodes) placed.push_back(m_core.PosOf(k));
  if (placed.size() < 3 || AreaVectorLength(placed) <= tol * tol) return 0;

  T_MEMB_D rec = AreaFromParam(param);
  rec.nodes = nodes;
  rec.nSlabDataI = nSteps;
  if (plan) {
    rec.nStorK = story;
  } else {
    // With global positions the record takes the story of its highest node, the first one on a
    // tie: heights 0, 0, 3000, 3000 choose the third node.
    size_t hi = 0;
    for (size_t i = 1; i < placed.size(); ++i)
      if (placed[i].z > placed[hi].z) hi = i;
    rec.nStorK = pDB->GetClassPont()->GetStorK(nodes[hi]);
  }
  // The record's story must be settled by now, as the search for a slab around the opening is
  // limited to that story.
  if (param.nMembType == CClassMemb::MEMB_OPENING && !IsInsideSlab(placed, rec.nStorK)) {
    CModelerCore::Refuse("IDS_DB_MODELER_OPENING_NO_SLAB");
    return 0;
  }
  return m_core.AddMember(rec);
}

// One slab has to contain all the corners; an opening that reaches across two adjoining slabs is
// refused.
bool CModelerArea::IsInsideSlab(const std::vector<T_POINT3D>& corners, UINT nStorK) const {
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  for (const auto& [k, r] : pMemb->GetRecords()) {
    if (r.nStorK != nStorK || !CClassMemb::IsSlab(static_cast<UINT>(r.nMembType))) continue;
    std::vector<T_POINT3D> outline;
    if (!pMemb->GetPontDList3D(k, outline)) continue;
    if (std::all_of(corners.begin(), corners.end(),
                    [&](const T_POINT3D& c) { return CGeomFunc::IsPointInPolygon2(c, outline, 1, tol); }))
      return true;
  }
  return false;
}

int CModelerArea::CreateByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                               std::vector<UINT>& keysOut) {
  keysOut.clear();
  return m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    // The two derived corners take their heights from p1 and p2 in turn, so with global positions
    // and different heights the result is a tilted plane rather than a twisted one.
    std::vector<T_POINT3D> c{p1, {p2.x, p1.y, p1.z}, p2, {p1.x, p2.y, p2.z}};
    // Makes the ring counter-clockwise whichever diagonal was drawn, with p1 still first: p1 =
    // (0,0), p2 = (4,-3) gives a sum of -24, and the swap turns it round.
    if (SignedArea2(c) < 0.0) std::swap(c[1], c[3]);
    const UINT k = AddArea(c, param, true, 0);
    if (!k) return 0;
    keysOut.push_back(k);
    return 1;
  });
}

// Expects to run inside the caller's step. The distance dEndDist matters for mats alone; stairs
// and type 316 are examined for a climb, and other types go on as flat areas.
int CModelerArea::CreateFromCorners(std::vector<T_POINT3D> corners, const T_MODELER2_PARAM_MEMB& param,
                                    double dEndDist, std::vector<UINT>& keysOut) {
  const int type = param.nMembType;
  int steps = 0;
  bool onPlane = true;
  if (type == CClassMemb::MEMB_MAT) {
    // Written as a negation so that a value that is not a number is refused along with negative
    // ones.
    if (!(dEndDist >= 0.0)) return 0;
    // GrowOutline fails on an edge of zero length, so repeated corners have to go first.
    corners = CleanRing(corners, CFlagCtrl::GetMergeToleranceCurrentUnit());
    if (!GrowOutline(corners, dEndDist)) return 0;
  } else if (type == CClassMemb::MEMB_STAIR || type == 316) {
    const double tolZ = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
    // One corner off the height of the first is enough to count as climbing. Such an area needs a
    // step count and keeps its corner heights; a level one is treated as flat with 0 steps.
    const bool climbs = std::any_of(corners.begin(), corners.end(),
                                    [&](const T_POINT3D& c) { return std::fabs(c.z - corners.front().z) > tolZ; });
    if (climbs) {
      if (param.nStairSteps < 1) {
        CModelerCore::Refuse("IDS_DB_MODELER_STAIR_NO_STEPS");
        return 0;
      }
      steps = param.nStairSteps;
      onPlane = false;
    }
  }
  const UINT k = AddArea(corners, param, onPlane, steps);
  if (!k) return 0;
  keysOut.push_back(k);
  return 1;
}

int CModelerArea::CreateByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param,
                                double dEndDist, std::vector<UINT>& keysOut) {
  keysOut.clear();
  return m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    std::vector<T_POINT3D> corners;
    if (!OutlineCorners(lines, true, CFlagCtrl::GetMergeToleranceCurrentUnit(), corners)) return 0;
    return CreateFromCorners(std::move(corners), param, dEndDist, keysOut);
  });
}

int CModelerArea::CreateByPolygon(const std::vector<T_POINT3D>& corners, const T_MODELER2_PARAM_MEMB& param,
                                  std::vector<UINT>& keysOut) {
  keysOut.clear();
  return m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    // Unlike a rectangle, a polygon is not flattened: the corner heights reach PlaceNode even in
    // plan view.
    const UINT k = AddArea(corners, param, false, 0);
    if (!k) return 0;
    keysOut.push_back(k);
    return 1;
  });
}

int CModelerArea::CreateMatByPolygon(const std::vector<T_LINE_G>& outline, const T_MODELER2_PARAM_MEMB& param,
                                     double dEndDist, std::vector<UINT>& keysOut) {
  keysOut.clear();
  // The type is set on a copy, so whatever type the caller filled in, the mat branch of
  // CreateFromCorners applies.
  T_MODELER2_PARAM_MEMB mat = param;
  mat.nMembType = CClassMemb::MEMB_MAT;
  return m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    std::vector<T_POINT3D> corners;
    if (!OutlineCorners(outline, false, CFlagCtrl::GetMergeToleranceCurrentUnit(), corners)) return 0;
    return CreateFromCorners(std::move(corners), mat, dEndDist, keysOut);
  });
}

bool CModelerArea::HasSlabWithOutline(const std::vector<UINT>& nodes, const std::vector<T_POINT3D>& outline,
                                      UINT nStorK) const {
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // A slab turns up once for each node it shares with the bay; the set keeps it from being
  // compared repeatedly.
  std::set<UINT> candidates;
  std::vector<UINT> users;
  for (UINT n : nodes) {
    pMemb->GetMembsOfNode(n, users);
    for (UINT m : users) {
      const T_MEMB_D* r = pMemb->Find(m);
      if (r && r->nStorK == nStorK && CClassMemb::IsSlab(static_cast<UINT>(r->nMembType))) candidates.insert(m);
    }
  }
  if (candidates.empty()) return false;
  // Both outlines are simplified, so a node in the middle of a straight edge makes no difference:
  // a bay of five nodes matches a slab of four corners if the fifth node lies on an edge.
  const std::vector<T_POINT3D> target = SimplifyRing(outline, tol);
  for (UINT m : candidates) {
    std::vector<T_POINT3D> pts;
    if (pMemb->GetPontDList3D(m, pts) && SameRing(SimplifyRing(CleanRing(pts, tol), tol), target, tol)) return true;
  }
  return false;
}

int CModelerArea::CreateSlabsAuto(const std::vector<UINT>& membs, const T_MODELER2_PARAM_MEMB& param,
                                  std::vector<UINT>& keysOut) {
  keysOut.clear();
  DB_CDataBase* pDB = m_core.GetDB();
  if (!pDB || !CClassMemb::IsSlab(static_cast<UINT>(param.nMembType))) return 0;
  return m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    const CClassMemb* pMemb = pDB->GetClassMemb();
    // The bounding members, by story.
    std::map<UINT, std::vector<UINT>> byStory;
    // Without a selection the beams and walls of the story bound the bays. With one, its line
    // members other than braces do, grouped by their own stories, and keys without a record are
    // passed over.
    if (membs.empty()) {
      const UINT story = m_core.StoryOf(param.nStorK);
      for (const auto& [k, r] : pMemb->GetRecords()) {
        const UINT t = static_cast<UINT>(r.nMembType);
        if (r.nStorK == story && (CClassMemb::IsBeam(t, 0) || CClassMemb::IsWall(t))) byStory[story].push_back(k);
      }
    } else {
      for (UINT k : membs) {
        const T_MEMB_D* r = pMemb->Find(k);
        if (!r) continue;
        const UINT t = static_cast<UINT>(r->nMembType);
        if (CClassMemb::IsGeometryLine(t) && !CClassMemb::IsBrace(t)) byStory[r->nStorK].push_back(k);
      }
    }

    // Paths are sought story by story, so members of different stories cannot close a bay
    // together.
    for (const auto& [story, keys] : byStory) {
      std::vector<T_PATH_MEMB> graph;
      for (UINT k : keys) {
        const T_MEMB_D* r = pMemb->Find(k);
        if (!r || r->nodes.size() < 2) continue;
        const T_POINT3D a = m_core.PosOf(r->nodes.front());
        const T_POINT3D b = m_core.PosOf(r->nodes.back());
        // The graph holds plan positions and end nodes; a curved member enters as its chord and
        // gets its shape back when the outline is built.
        graph.push_back({k, r->nodes.front(), {a.x, a.y}, r->nodes.back(), {b.x, b.y}});
      }
      std::vector<T_CLOSED_PATH> bays;
      IClosedPathFinder::Find(graph, bays);
      for (const T_CLOSED_PATH& bay : bays) {
        // The outline: the bay's nodes, with the chord points of curved members between them
        // (key 0: a point that still needs a node).
        std::vector<T_POINT3D> outline;
        std::vector<UINT> outlineNodes;
        const size_t n = bay.nodeKeys.size();
        for (size_t i = 0; i < n; ++i) {
          outline.push_back(m_core.PosOf(bay.nodeKeys[i]));
          outlineNodes.push_back(bay.nodeKeys[i]);
          // The member at index i is taken as the edge that leaves node i, so its chord points
          // belong directly after that node.
          const T_MEMB_D* r = pMemb->Find(bay.membKeys[i]);
          if (!r || !r->bCurved) continue;
          T_LINE_G arc;
          if (!arc.SetArcByCurv(m_core.PosOf(r->nodes.front()), m_core.PosOf(r->nodes.back()),
                                T_CURV_D{r->dArcWidth, r->dArcSweep}))
            continue;
          std::vector<T_POINT3D> inner;
          ArcChordPoints(arc, inner);
          // The chord points run from the member's first node; when the bay passes the member the
          // other way they must be reversed, or the outline would cross itself.
          if (r->nodes.front() != bay.nodeKeys[i]) std::reverse(inner.begin(), inner.end());
          for (const T_POINT3D& q : inner) {
            outline.push_back(q);
            outlineNodes.push_back(0);
          }
        }
        // Skips bays that already have their slab, so running the command again adds no
        // duplicates. The test comes before any node is placed, which keeps skipped bays from
        // leaving stray nodes.
        if (HasSlabWithOutline(bay.nodeKeys, outline, story)) continue;
        for (size_t i = 0; i < outline.size(); ++i)
          if (!outlineNodes[i] && !(outlineNodes[i] = m_core.PlaceNode(outline[i], story, param.nViewKind == 2 ? 2 : 1)))
            return 0;
        T_MEMB_D rec = AreaFromParam(param);
        rec.nStorK = story;
        rec.nodes = outlineNodes;
        const UINT key = m_core.AddMember(rec);
        // One bay that cannot be made fails the whole operation, not just that slab.
        if (!key) return 0;
        keysOut.push_back(key);
      }
    }
    // Finding no closed bay, or none without a slab, counts as failure.
    return keysOut.empty() ? 0 : 1;
  });
}

// --- the service's entry points

namespace {
int WithKeys(int result, const std::vector<UINT>& keys, std::vector<UINT>* pKeysOut) {
  // The caller's list is replaced whatever the result, so old keys do not survive a failed call; a
  // null pointer means the keys are not wanted.
  if (pKeysOut) *pKeysOut = keys;
  return result;
}
}  // namespace

int CModeler2::TR_CreateByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param, int,
                               std::vector<UINT>* pKeysOut) {
  // The database is looked up on each call, so a change through SetDataBase takes effect with the
  // next operation.
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerArea(core).CreateByRect(p1, p2, param, keys);
  return WithKeys(r, keys, pKeysOut);
}

int CModeler2::TR_CreateByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param,
                                double dEndDist, int, std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerArea(core).CreateByLines(lines, param, dEndDist, keys);
  return WithKeys(r, keys, pKeysOut);
}

int CModeler2::TR_CreateByPolygon(const std::vector<T_POINT3D>& corners, const T_MODELER2_PARAM_MEMB& param, int,
                                  std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerArea(core).CreateByPolygon(corners, param, keys);
  return WithKeys(r, keys, pKeysOut);
}

int CModeler2::TR_CreateMatByPolygon(const std::vector<T_LINE_G>& outline, const T_MODELER2_PARAM_MEMB& param,
                                     double dEndDist, int, std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerArea(core).CreateMatByPolygon(outline, param, dEndDist, keys);
  return WithKeys(r, keys, pKeysOut);
}

// An empty list of members is valid and stands for the story given in the parameters.
int CModeler2::TR_CreateSlabsAuto(const std::vector<UINT>& membs, const T_MODELER2_PARAM_MEMB& param,
                                  std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerArea(core).CreateSlabsAuto(membs, param, keys);
  return WithKeys(r, keys, pKeysOut);
}
