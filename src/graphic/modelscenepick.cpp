// Picking, snapping and selection on what the last drawing showed, and the screen tests.
#include <algorithm>
#include <cmath>

#include "modelscene.h"
#include "platform/db/database.h"
#include "platform/db/viewctrl.h"
#include "src/graphic/matrix.h"

namespace {

// Cross product of (b - a) and (c - a) in pixels.
long long Orient(const T_PIXEL& a, const T_PIXEL& b, const T_PIXEL& c) {
  // The factors are widened before multiplying: differences of 50000 pixels both ways give
  // 2,500,000,000, which a 32-bit int can't hold. Zero means the three points lie on one line.
  return static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(b.y - a.y) * (c.x - a.x);
}

// Tests only the box spanned by a and b, so it proves p is on the segment only once Orient has
// given 0 for the same points.
bool OnSegment(const T_PIXEL& a, const T_PIXEL& b, const T_PIXEL& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

double DistanceToSegment(const T_PIXEL& a, const T_PIXEL& b, const T_PIXEL& p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of the segment, clamped to its ends. For a
  // (0,0), b (10,0), p (13,4), t is 1.3, becomes 1, and the distance is 5. A segment of no length
  // keeps t at 0 and measures to a.
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Needs at least one point, because front() is read first; both callers check for three.
void Bounds(const std::vector<T_PIXEL>& poly, T_PIXEL& lo, T_PIXEL& hi) {
  lo = hi = poly.front();
  for (const T_PIXEL& p : poly) {
    lo.x = std::min(lo.x, p.x);
    lo.y = std::min(lo.y, p.y);
    hi.x = std::max(hi.x, p.x);
    hi.y = std::max(hi.y, p.y);
  }
}

// Gives PointInRect the low and high corners it needs, whichever way the mouse was dragged: (30,5)
// and (10,20) become (10,5) and (30,20).
void Ordered(const T_PIXEL& p1, const T_PIXEL& p2, T_PIXEL& c1, T_PIXEL& c2) {
  c1 = T_PIXEL{std::min(p1.x, p2.x), std::min(p1.y, p2.y)};
  c2 = T_PIXEL{std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Points from pixels

BOOL CModelScene::GetSnapPoint(const T_PIXEL& p, C3DPoint& out) const {
  std::vector<UINT> keys;
  if (!m_snap.FindNearest(p, kSnapTolerance, keys)) return FALSE;
  // Among equally near candidates the one nearest to the viewer; the first on a tie.
  bool bFound = false;
  double best = 0.0;
  for (UINT k : keys) {
    C3DPoint pt;
    if (!m_snap.GetPoint(k, pt)) continue;
    double depth = 0.0;
    // A greater depth is nearer to the viewer. The comparison below is strict, so the first key
    // keeps a tie.
    WorldToScreen(pt, &depth);
    if (!bFound || depth > best) {
      out = pt;
      best = depth;
      bFound = true;
    }
  }
  return bFound ? TRUE : FALSE;
}

BOOL CModelScene::GetPlanePoint(const T_PIXEL& p, double z, C3DPoint& out) const {
  // The screen matrix only scales and moves each axis: its inverse is taken axis by axis, which
  // keeps whole model numbers whole where a general inverse would round them.
  if (m_screen[0] == 0.0 || m_screen[4] == 0.0) return FALSE;
  // The pixel in view coordinates, before depth is known.
  const double v[2] = {(p.x - m_screen[6]) / m_screen[0], (p.y - m_screen[7]) / m_screen[4]};
  double q0[4], q1[4], q2[4];
  // Three points of the plane at height z, carried into the view, give two edge vectors there;
  // their cross product n is the plane's normal in view space.
  ProjectPointToView(m_view, C3DPoint(0, 0, z), m_bDrawnPerspective, q0);
  ProjectPointToView(m_view, C3DPoint(1, 0, z), m_bDrawnPerspective, q1);
  ProjectPointToView(m_view, C3DPoint(0, 1, z), m_bDrawnPerspective, q2);
  const double a[3] = {q1[0] - q0[0], q1[1] - q0[1], q1[2] - q0[2]};
  const double b[3] = {q2[0] - q0[0], q2[1] - q0[1], q2[2] - q0[2]};
  const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  // The view ray through (v.x, v.y, 0) along view z.
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // n[2] is compared with the normal's length, so the test doesn't depend on scale. When it is
  // nearly zero the plane is seen edge-on and the ray has no single meeting point with it.
  if (!(len > 0.0) || std::fabs(n[2]) <= 1e-10 * len) return FALSE;
  // Solves n . (q0 - (v.x, v.y, t)) = 0 for the depth t. For a plane facing the viewer n is (0, 0,
  // n2), and t is simply q0[2].
  const double t = (n[0] * (q0[0] - v[0]) + n[1] * (q0[1] - v[1]) + n[2] * q0[2]) / n[2];
  // The inversion works in place, so it gets a copy and m_view stays intact.
  double invView[16];
  std::copy(m_view, m_view + 16, invView);
  if (!CMatrix::Inverse4(invView)) return FALSE;
  const double x[4] = {v[0], v[1], t, 1.0};
  double m[4];
  CMatrix::MultVec4(x, invView, m);
  out = C3DPoint(m[0], m[1], m[2]);
  return TRUE;
}

// The working plane is the top of the current story: level 3 and height 4 give 7. A story number
// not in the map gives 0.
double CModelScene::GetStoryPlaneZ() const {
  auto it = m_stories.find(m_nStory);
  return it == m_stories.end() ? 0.0 : it->second.dLevel + it->second.dHeight;
}

// out is set on every path: the snap point, else the point on the story plane, else the origin.
// Only pbSnapped, which may be null, tells a snap from the rest.
void CModelScene::GetPickPoint(const T_PIXEL& p, C3DPoint& out, BOOL bRefuseSnap, BOOL* pbSnapped) const {
  out = C3DPoint(0, 0, 0);
  if (pbSnapped) *pbSnapped = FALSE;
  if (!bRefuseSnap && GetSnapPoint(p, out)) {
    if (pbSnapped) *pbSnapped = TRUE;
    return;
  }
  if (!GetPlanePoint(p, GetStoryPlaneZ(), out)) out = C3DPoint(0, 0, 0);
}

// Takes x and y from a and b, overwrites their z, and derives the other two corners: a (0,0) and b
// (4,3) give A (0,3) and B (4,0).
int CModelScene::GetRectCornersOnStory(C3DPoint& a, C3DPoint& b, C3DPoint& A, C3DPoint& B) const {
  const double z = GetStoryPlaneZ();
  a.z = b.z = z;
  A = C3DPoint(a.x, b.y, z);
  B = C3DPoint(b.x, a.y, z);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Selection

void CModelScene::GetPickedObjects(const T_SCENE_PICK& pick, std::vector<UINT>& points,
                                   std::vector<UINT>& membs) const {
  // The shape of the pick is decided in a fixed order: intersect line, polygon, drag range, then
  // single click. Each branch returns, so an earlier one hides the later ones.
  points.clear();
  membs.clear();
  const bool bPoints = pick.nObjSelectMode != OBJSEL_MEMBERS && !pick.bNoPoints;
  const bool bMembs = pick.nObjSelectMode != OBJSEL_NODES;
  auto typeOk = [&](const T_DRAW_MEMB_INFO& m) { return !pick.fnMembFilter || pick.fnMembFilter(m.nType); };
  if (pick.bLine) {
    // An intersect line: the members one of its segments crosses (an area member by its outline).
    if (!bMembs || pick.shape.size() < 2) return;
    for (const T_DRAW_MEMB_INFO& m : m_membs) {
      if (!typeOk(m) || m.pts.size() < 2) continue;
      // A two-point member has one edge, while an outline also needs the closing edge from its
      // last point to its first, which the modulo below supplies.
      const size_t nEdges = m.pts.size() == 2 ? 1 : m.pts.size();
      bool bHit = false;
      for (size_t i = 0; i + 1 < pick.shape.size() && !bHit; ++i)
        for (size_t e = 0; e < nEdges && !bHit; ++e)
          bHit = SegmentsIntersect(pick.shape[i], pick.shape[i + 1], m.pts[e], m.pts[(e + 1) % m.pts.size()]) != FALSE;
      if (bHit) membs.push_back(m.nKey);
    }
    return;
  }
  if (pick.shape.size() >= 3) {
    // A polygon: the nodes inside it and the members with every point inside it.
    if (bPoints)
      for (const T_DRAW_PONT_INFO& p : m_points)
        if (PointInPolygon(pick.shape, T_PIXEL{p.x, p.y}, TRUE)) points.push_back(p.nKey);
    if (bMembs)
      for (const T_DRAW_MEMB_INFO& m : m_membs) {
        if (!typeOk(m) || m.pts.empty()) continue;
        // Only the member's points are tested, not the edges between them.
        if (std::all_of(m.pts.begin(), m.pts.end(), [&](const T_PIXEL& q) { return PointInPolygon(pick.shape, q, TRUE); }))
          membs.push_back(m.nKey);
      }
    return;
  }
  if (pick.bRange) {
    T_PIXEL c1, c2;
    Ordered(pick.press, pick.release, c1, c2);
    // Dragging to the left also picks what the rectangle merely touches; dragging to the right
    // picks only what is wholly inside. The raw pixels are compared because Ordered has dropped
    // the direction.
    const bool bCrossing = pick.release.x < pick.press.x;
    if (bPoints)
      for (const T_DRAW_PONT_INFO& p : m_points)
        if (PointInRect(c1, c2, T_PIXEL{p.x, p.y})) points.push_back(p.nKey);
    if (bMembs)
      for (const T_DRAW_MEMB_INFO& m : m_membs) {
        if (!typeOk(m) || m.pts.size() < 2) continue;
        bool in;
        // The crossing tests extend the inside tests. An outline that surrounds the whole
        // rectangle has no edge touching it, hence RectInsidePolygon; its edge test is off because
        // PolygonCrossesRect has just been tried.
        if (m.pts.size() == 2)
          in = SegmentInsideRect(c1, c2, m.pts[0], m.pts[1]) ||
               (bCrossing && SegmentCrossesRect(c1, c2, m.pts[0], m.pts[1]));
        else
          in = PolygonInsideRect(c1, c2, m.pts) ||
               (bCrossing && (PolygonCrossesRect(c1, c2, m.pts) || RectInsidePolygon(c1, c2, m.pts, FALSE)));
        if (in) membs.push_back(m.nKey);
      }
    return;
  }
  const T_PIXEL c = pick.press;
  const T_PIXEL b1{c.x - kPickBox, c.y - kPickBox}, b2{c.x + kPickBox, c.y + kPickBox};
  // A node under the cursor wins over the members through it.
  if (bPoints) {
    const T_DRAW_PONT_INFO* best = nullptr;
    // The strict comparison keeps the first of several nodes at equal depth.
    for (const T_DRAW_PONT_INFO& p : m_points)
      if (PointInRect(b1, b2, T_PIXEL{p.x, p.y}) && (!best || p.dDepth > best->dDepth)) best = &p;
    if (best) {
      points.push_back(best->nKey);
      return;
    }
  }
  if (!bMembs) return;
  const T_DRAW_MEMB_INFO* best = nullptr;
  // Line members come first, so a beam along the edge of a slab can be picked although the slab
  // also lies under the cursor.
  for (const T_DRAW_MEMB_INFO& m : m_membs) {
    if (m.pts.size() != 2 || !typeOk(m)) continue;
    if ((SegmentInsideRect(b1, b2, m.pts[0], m.pts[1]) || SegmentCrossesRect(b1, b2, m.pts[0], m.pts[1])) &&
        (!best || m.dDepth > best->dDepth))
      best = &m;
  }
  if (!best) {
    // Area members around the cursor: the nearest to the viewer, the smaller on screen at one
    // depth.
    double bestArea = 0.0;
    for (const T_DRAW_MEMB_INFO& m : m_membs) {
      if (m.pts.size() < 3 || !typeOk(m) || !PointInPolygon(m.pts, c, TRUE)) continue;
      const double area = GetPolygonArea(m.pts);
      // With two outlines at depth 5 and areas 400 and 100, the one of 100 wins, so a small area
      // stays reachable inside a larger one in its plane.
      if (!best || m.dDepth > best->dDepth || (m.dDepth == best->dDepth && area < bestArea)) {
        best = &m;
        bestArea = area;
      }
    }
  }
  if (best) membs.push_back(best->nKey);
}

int CModelScene::SelectAtPick(const T_SCENE_PICK& pick) {
  DB_CDataBase* pDB = GetCurrentDB();
  CViewCtrl* pCtrl = pDB ? pDB->GetViewCtrl() : nullptr;
  if (!pCtrl) return 0;
  std::vector<UINT> points, membs;
  GetPickedObjects(pick, points, membs);
  // The same keys go out as points and members, or as nodes and elements in post mode; the unused
  // pair is passed as null.
  const std::vector<UINT>* pPonts = m_bPostMode ? nullptr : &points;
  const std::vector<UINT>* pMembs = m_bPostMode ? nullptr : &membs;
  const std::vector<UINT>* pNodes = m_bPostMode ? &points : nullptr;
  const std::vector<UINT>* pElems = m_bPostMode ? &membs : nullptr;
  if (pick.bRemove)
    pCtrl->Unselect(nullptr, pPonts, pMembs, pNodes, pElems);
  else
    pCtrl->Select(nullptr, pPonts, pMembs, pNodes, pElems, 0, 0, FALSE);
  // Returned even when nothing was picked; 0 means there was no database or view control.
  return 1;
}

int CModelScene::GetPointsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) const {
  keys.clear();
  T_PIXEL c1, c2;
  Ordered(p1, p2, c1, c2);
  for (const T_DRAW_PONT_INFO& p : m_points)
    if (PointInRect(c1, c2, T_PIXEL{p.x, p.y})) keys.push_back(p.nKey);
  return static_cast<int>(keys.size());
}

// The order of the corners matters here, unlike in GetPointsInRect: p2 to the left of p1 makes it
// a crossing pick.
int CModelScene::GetObjectsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) const {
  std::vector<UINT> points;
  T_SCENE_PICK pick;
  pick.bRange = true;
  pick.press = p1;
  pick.release = p2;
  pick.nObjSelectMode = OBJSEL_MEMBERS;
  GetPickedObjects(pick, points, keys);
  return static_cast<int>(keys.size());
}

// ---------------------------------------------------------------------------------------------
// Screen tests

BOOL CModelScene::PointInRect(const T_PIXEL& c1, const T_PIXEL& c2, const T_PIXEL& p) {
  // The borders count as inside. c1 must hold the lower x and y, or no point passes.
  return (c1.x <= p.x && p.x <= c2.x && c1.y <= p.y && p.y <= c2.y) ? TRUE : FALSE;
}

BOOL CModelScene::SegmentInsideRect(const T_PIXEL& c1, const T_PIXEL& c2, const T_PIXEL& s0, const T_PIXEL& s1) {
  // A rectangle is convex, so both ends inside put the whole segment inside.
  return (PointInRect(c1, c2, s0) && PointInRect(c1, c2, s1)) ? TRUE : FALSE;
}

// A segment lying strictly inside touches no side and gives FALSE, which is why the callers also
// ask SegmentInsideRect.
BOOL CModelScene::SegmentCrossesRect(const T_PIXEL& c1, const T_PIXEL& c2, const T_PIXEL& s0, const T_PIXEL& s1) {
  const T_PIXEL a{c1.x, c1.y}, b{c2.x, c1.y}, c{c2.x, c2.y}, d{c1.x, c2.y};
  return (SegmentsIntersect(s0, s1, a, b) || SegmentsIntersect(s0, s1, b, c) || SegmentsIntersect(s0, s1, c, d) ||
          SegmentsIntersect(s0, s1, d, a))
             ? TRUE
             : FALSE;
}

BOOL CModelScene::SegmentsIntersect(const T_PIXEL& a0, const T_PIXEL& a1, const T_PIXEL& b0, const T_PIXEL& b1) {
  const long long d1 = Orient(b0, b1, a0), d2 = Orient(b0, b1, a1);
  const long long d3 = Orient(a0, a1, b0), d4 = Orient(a0, a1, b1);
  // A proper crossing: each segment has its ends on opposite sides of the other. For (0,0)-(4,4)
  // and (0,4)-(4,0), d1 and d2 are -16 and 16, d3 and d4 are 16 and -16.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return TRUE;
  // Touching ends and overlapping collinear segments give a zero above, and count as meeting when
  // that end lies within the other segment.
  if ((d1 == 0 && OnSegment(b0, b1, a0)) || (d2 == 0 && OnSegment(b0, b1, a1)) ||
      (d3 == 0 && OnSegment(a0, a1, b0)) || (d4 == 0 && OnSegment(a0, a1, b1)))
    return TRUE;
  return FALSE;
}

// An empty outline gives TRUE, so callers must rule it out themselves.
BOOL CModelScene::PolygonInsideRect(const T_PIXEL& c1, const T_PIXEL& c2, const std::vector<T_PIXEL>& poly) {
  for (const T_PIXEL& p : poly)
    if (!PointInRect(c1, c2, p)) return FALSE;
  return TRUE;
}

BOOL CModelScene::PolygonCrossesRect(const T_PIXEL& c1, const T_PIXEL& c2, const std::vector<T_PIXEL>& poly) {
  for (size_t i = 0; i < poly.size(); ++i)
    if (SegmentCrossesRect(c1, c2, poly[i], poly[(i + 1) % poly.size()])) return TRUE;
  return FALSE;
}

BOOL CModelScene::PointInPolygon(const std::vector<T_PIXEL>& poly, const T_PIXEL& p, BOOL bPreTest) {
  if (poly.size() < 3) return FALSE;
  // This only saves time: pixels are whole numbers, so one outside the bounds is at least a pixel
  // from every edge and would fail below too.
  if (bPreTest) {
    T_PIXEL lo, hi;
    Bounds(poly, lo, hi);
    if (!PointInRect(lo, hi, p)) return FALSE;
  }
  // On (within a pixel of) an edge counts as inside.
  for (size_t i = 0; i < poly.size(); ++i)
    if (DistanceToSegment(poly[i], poly[(i + 1) % poly.size()], p) < 1.0) return TRUE;
  // Crossings of a ray to the right; each edge counts its lower end but not its upper one, so a
  // ray through a vertex counts once where the outline passes and twice where it turns back.
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const T_PIXEL& a = poly[i];
    const T_PIXEL& b = poly[j];
    // Both ends on one side of the ray means no crossing. It also skips level edges, which would
    // divide by zero below.
    if ((a.y > p.y) == (b.y > p.y)) continue;
    // For a (10,0), b (20,10) and p (12,5), x is 15, right of p, so the state flips.
    const double x = a.x + static_cast<double>(p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x > p.x) inside = !inside;
  }
  return inside ? TRUE : FALSE;
}

BOOL CModelScene::RectInsidePolygon(const T_PIXEL& c1, const T_PIXEL& c2, const std::vector<T_PIXEL>& poly,
                                    BOOL bEdgeTest) {
  if (poly.size() < 3) return FALSE;
  T_PIXEL lo, hi;
  Bounds(poly, lo, hi);
  if (!PointInRect(lo, hi, c1) || !PointInRect(lo, hi, c2)) return FALSE;
  // Four corners inside don't prove the sides stay inside a concave outline; bEdgeTest adds that
  // check, and refuses a rectangle that touches the outline.
  if (bEdgeTest && PolygonCrossesRect(c1, c2, poly)) return FALSE;
  const T_PIXEL corners[4] = {c1, c2, T_PIXEL{c1.x, c2.y}, T_PIXEL{c2.x, c1.y}};
  for (const T_PIXEL& c : corners)
    if (!PointInPolygon(poly, c, FALSE)) return FALSE;
  return TRUE;
}

// Shoelace sum over the closed outline; the absolute value makes the winding direction irrelevant.
// A 10 by 10 square at the origin sums to 200 and gives 100.
double CModelScene::GetPolygonArea(const std::vector<T_PIXEL>& poly) {
  if (poly.size() < 3) return 0.0;
  double s = 0.0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const T_PIXEL& a = poly[i];
    const T_PIXEL& b = poly[(i + 1) % poly.size()];
    s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::fabs(s) / 2.0;
}
