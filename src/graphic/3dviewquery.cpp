// The temporary 3-D view's column and tracing-line queries: what the member-creation tool asks
// of the view. They answer from the screen stores of the last drawing (made now when it is out
// of date) and from the model tables.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/unitctrl.h"
#include "src/graphic/3dview.h"

namespace {

constexpr int kColumn = 101;
// Half the side of the pick box: the box reaches this many pixels from the cursor in each
// direction.
constexpr int kPickHalf = CModelScene::kPickBox;

// A drag may run in any direction, while the rectangle tests are given the smaller corner first.
// Dragging from (30,5) to (10,20) gives c1 (10,5) and c2 (30,20).
void Normalise(const T_PIXEL& p1, const T_PIXEL& p2, T_PIXEL& c1, T_PIXEL& c2) {
  c1 = T_PIXEL{std::min(p1.x, p2.x), std::min(p1.y, p2.y)};
  c2 = T_PIXEL{std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
}

// Pixels get a z of 0, so a distance between them is measured in the screen plane and in pixels.
T_POINT3D Pt(const T_PIXEL& p) { return T_POINT3D{static_cast<double>(p.x), static_cast<double>(p.y), 0.0}; }
T_POINT3D Pt(const C3DPoint& p) { return T_POINT3D{p.x, p.y, p.z}; }

// Inside the box, or crossing its border.
bool SegmentTouchesBox(const T_PIXEL& c1, const T_PIXEL& c2, const T_PIXEL& s, const T_PIXEL& e) {
  return CModelScene::SegmentInsideRect(c1, c2, s, e) || CModelScene::SegmentCrossesRect(c1, c2, s, e);
}

// Keys sorted by their distances, ascending; equal distances keep their order.
void SortByDistance(std::vector<UINT>& keys, const std::vector<double>& dists) {
  // Sorts indices instead of keys because each distance is tied to its key by position; both
  // vectors must have the same length. Keys {7,8,9} with distances {5,1,3} give the order {1,2,0}
  // and so {8,9,7}. The distances themselves are not reordered.
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dists[a] < dists[b]; });
  std::vector<UINT> sorted;
  sorted.reserve(keys.size());
  for (size_t i : order) sorted.push_back(keys[i]);
  keys = std::move(sorted);
}

}  // namespace

// Null when the view has no database document. The queries below rely on this and test the result,
// or a table taken from it, before going on.
DB_CDataBase* C3DView::GetModelDB() const {
  CDBDoc* pDoc = GetDBDoc();
  return pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
}

int C3DView::GetPointsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) {
  // The scene answers from pixel positions, so the projection has to be current before it is
  // asked.
  EnsureProjection();
  return m_scene.GetPointsInRect(p1, p2, keys);
}

int C3DView::GetObjectsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) {
  EnsureProjection();
  return m_scene.GetObjectsInRect(p1, p2, keys);
}

// Reads the levels from the scene's story map, not from the story table. Both outputs are left
// untouched when the story is not in that map.
BOOL C3DView::GetStoryLevels(UINT nStorK, double& dLevel, double& dHeight) {
  EnsureProjection();
  const auto& stories = m_scene.GetStoryMap();
  auto it = stories.find(nStorK);
  if (it == stories.end()) return FALSE;
  dLevel = it->second.dLevel;
  dHeight = it->second.dHeight;
  return TRUE;
}

// Walks the story's column members, lifts each one's first node to the top of the story and keeps
// those lying on the line through p and q. The result holds the keys of these nodes, not of the
// members, sorted by their distance from p. Two columns that share a first node give its key
// twice.
int C3DView::GetColumnsOnLine(UINT nStorK, const C3DPoint& p, const C3DPoint& q, std::vector<UINT>& keys) {
  keys.clear();
  double dLevel = 0.0, dHeight = 0.0;
  if (!nStorK || !GetStoryLevels(nStorK, dLevel, dHeight)) return 0;
  const DB_CDataBase* pDB = GetModelDB();
  if (!pDB) return 0;
  // The height given to each tested node. GetColumnsOnDmln builds its line ends at the same
  // height, and other callers should pass p and q there too, since the points compared carry a z.
  const double z = dLevel + dHeight;
  // The tolerance goes through the unit converter, so the comparison below uses a converted length
  // and not the bare 1e-6.
  const double tol = CUnitCtrl::ConvValueTgtUnit2CurUnit(1, 2, 1, 1e-6);
  const CClassPont* pPont = pDB->GetClassPont();
  std::vector<double> dists;
  for (const auto& [key, memb] : pDB->GetClassMemb()->GetRecords()) {
    if (memb.nMembType != kColumn || memb.nStorK != nStorK || memb.nodes.empty()) continue;
    const T_PONT_D* pBase = pPont->Find(memb.nodes.front());
    if (!pBase) continue;
    const T_POINT3D at{pBase->x, pBase->y, z};
    if (CMathFunc::mathDistanceToLine(Pt(p), Pt(q), at) > tol) continue;
    keys.push_back(memb.nodes.front());
    // Measured in plan from p only: with p at (0,0), a column at (3,4) has distance 5 and comes
    // before one at (6,8) with distance 10.
    dists.push_back(std::hypot(at.x - p.x, at.y - p.y));
  }
  if (keys.size() > 1) SortByDistance(keys, dists);
  return static_cast<int>(keys.size());
}

int C3DView::GetColumnsOnDmln(UINT nDmlnK, std::vector<UINT>& keys) {
  keys.clear();
  const DB_CDataBase* pDB = GetModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  const CClassDmpt* pDmpt = pDB ? pDB->GetTable<CClassDmpt>() : nullptr;
  // Each lookup depends on the one before, so a null line covers a missing document, table or key
  // alike.
  const T_DMLN_D* pLine = pDmln ? pDmln->Find(nDmlnK) : nullptr;
  if (!pLine || !pDmpt) return 0;
  const T_DMPT_D* p1 = pDmpt->Find(pLine->nDmptK1);
  const T_DMPT_D* p2 = pDmpt->Find(pLine->nDmptK2);
  double dLevel = 0.0, dHeight = 0.0;
  if (!p1 || !p2 || !GetStory() || !GetStoryLevels(GetStory(), dLevel, dHeight)) return 0;
  const double z = dLevel + dHeight;
  // The line's first point is passed as p, so the columns come back ordered from that end.
  return GetColumnsOnLine(GetStory(), C3DPoint(p1->x, p1->y, z), C3DPoint(p2->x, p2->y, z), keys);
}

int C3DView::GetColumnsInPolygon(UINT nStorK, const std::vector<C3DPoint>& polygon, std::vector<UINT>& keys) {
  keys.clear();
  if (polygon.size() < 3) return 0;
  // Needed before the corners are converted, since WorldToScreen uses the current projection. The
  // test itself is then made in pixels, so the answer depends on how the model is being viewed.
  EnsureProjection();
  std::vector<T_PIXEL> screen;
  screen.reserve(polygon.size());
  for (const C3DPoint& p : polygon) screen.push_back(m_scene.WorldToScreen(p));
  return CollectColumnsInPolygon(nStorK, screen, keys);
}

// Takes a polygon already in pixels and tests only the drawn position of each column's first node,
// not the whole column. It returns node keys, as GetColumnsOnLine does, but in table order.
int C3DView::CollectColumnsInPolygon(UINT nStorK, const std::vector<T_PIXEL>& polygon, std::vector<UINT>& keys) {
  keys.clear();
  const DB_CDataBase* pDB = GetModelDB();
  if (!nStorK || !pDB) return 0;
  EnsureProjection();
  for (const auto& [key, memb] : pDB->GetClassMemb()->GetRecords()) {
    if (memb.nMembType != kColumn || memb.nStorK != nStorK || memb.nodes.empty()) continue;
    const T_DRAW_PONT_INFO* pDrawn = m_scene.FindPoint(memb.nodes.front());
    // A node that the scene did not draw has no screen position, so its column cannot be chosen.
    if (!pDrawn) continue;
    if (CModelScene::PointInPolygon(polygon, T_PIXEL{pDrawn->x, pDrawn->y}, TRUE)) keys.push_back(memb.nodes.front());
  }
  return static_cast<int>(keys.size());
}

// Selects drawn columns by rectangle, with the drag direction deciding how strict the test is.
// Unlike the queries above, it returns the keys of the drawn member records, not of their nodes.
// The first argument has no effect.
int C3DView::GetColumnsInRect(int, const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) {
  keys.clear();
  EnsureProjection();
  T_PIXEL c1, c2;
  Normalise(p1, p2, c1, c2);
  // Read from the raw corners, because Normalise loses the direction. A drag from x 200 to x 100
  // also takes columns that merely cross the border; from 100 to 200 a column must lie wholly
  // inside.
  const bool bCrossing = p2.x < p1.x;
  for (const T_DRAW_MEMB_INFO& m : m_scene.GetMemberList()) {
    if (m.nType != kColumn || m.pts.size() != 2) continue;
    if (CModelScene::SegmentInsideRect(c1, c2, m.pts[0], m.pts[1]) ||
        (bCrossing && CModelScene::SegmentCrossesRect(c1, c2, m.pts[0], m.pts[1])))
      keys.push_back(m.nKey);
  }
  return static_cast<int>(keys.size());
}

// Mode 0 takes a pick box around p1 and ignores p2; mode 1 takes the rectangle dragged from p1 to
// p2; any other mode finds nothing. In both modes touching the box is enough, whatever the drag
// direction.
int C3DView::GetDmlnsInRect(int nMode, const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) {
  keys.clear();
  T_PIXEL c1, c2;
  if (nMode == 0) {
    c1 = T_PIXEL{p1.x - kPickHalf, p1.y - kPickHalf};
    c2 = T_PIXEL{p1.x + kPickHalf, p1.y + kPickHalf};
  } else if (nMode == 1) {
    Normalise(p1, p2, c1, c2);
  } else {
    return 0;
  }
  EnsureProjection();
  for (const T_DRAW_LINE_INFO& l : m_scene.GetDmlnList(0))
    if (SegmentTouchesBox(c1, c2, T_PIXEL{l.x1, l.y1}, T_PIXEL{l.x2, l.y2})) keys.push_back(l.nKey);
  return static_cast<int>(keys.size());
}

// Finds the kind 0 tracing line nearest to the cursor among those touching the pick box. The
// output key is written only when a line is found, so on FALSE the caller's value stays as it was.
BOOL C3DView::PickDmln(const T_PIXEL& p, UINT& nDmlnK) {
  const DB_CDataBase* pDB = GetModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  if (!pDmln) return FALSE;
  EnsureProjection();
  const T_PIXEL c1{p.x - kPickHalf, p.y - kPickHalf}, c2{p.x + kPickHalf, p.y + kPickHalf};
  bool bFound = false;
  double best = 0.0;
  for (const T_DRAW_LINE_INFO& l : m_scene.GetDmlnList(0)) {
    const T_PIXEL s{l.x1, l.y1}, e{l.x2, l.y2};
    if (!SegmentTouchesBox(c1, c2, s, e)) continue;
    const T_DMLN_D* pLine = pDmln->Find(l.nKey);
    if (!pLine || pLine->nKind != 0) continue;
    const double d = CMathFunc::mathDistanceToLine(Pt(s), Pt(e), Pt(p));
    // The first hit is taken whatever its distance, as best means nothing until then. The strict
    // comparison lets the earlier line in the list win a tie.
    if (!bFound || d < best) {
      bFound = true;
      best = d;
      nDmlnK = l.nKey;
    }
  }
  return bFound ? TRUE : FALSE;
}

int C3DView::GetDmlnCrossPointsInRect(int nMode, const T_PIXEL& p1, const T_PIXEL& p2,
                                      std::vector<C3DPoint>& points) {
  points.clear();
  const DB_CDataBase* pDB = GetModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  if (!pDmln) return 0;
  // Crossings are placed at the top of the current story, or at height 0 when no story is current.
  const double z = GetStory() ? pDB->GetClassStor()->GetStorTopLevel(GetStory()) : 0.0;
  std::vector<UINT> keys;
  GetDmlnsInRect(nMode, p1, p2, keys);
  // Only kind 0 lines are crossed with each other; keys no longer in the table are dropped with
  // the other kinds.
  std::erase_if(keys, [&](UINT k) {
    const T_DMLN_D* pLine = pDmln->Find(k);
    return !pLine || pLine->nKind != 0;
  });
  T_PIXEL c1, c2;
  Normalise(p1, p2, c1, c2);
  std::vector<UINT> crossed;
  std::vector<T_DMPT_D> found;
  std::vector<int> inner;
  // Each line is crossed with the lines before it in the list, so every pair once.
  while (!keys.empty()) {
    // Taking the key off first keeps a line from being crossed with itself. Keys {1,2,3} give 3
    // against {1,2}, then 2 against {1}; the last key has no partner and ends the loop.
    const UINT nKey = keys.back();
    keys.pop_back();
    if (keys.empty()) break;
    pDmln->GetIntersectPointBy2Dmln(nKey, crossed, found, inner, keys, 0, 1);
    for (const T_DMPT_D& c : found) {
      const C3DPoint pt(c.x, c.y, z);
      // Two lines can both touch the box and still meet outside it, so each crossing is tested by
      // itself. The projection was brought up to date by GetDmlnsInRect above.
      if (CModelScene::PointInRect(c1, c2, m_scene.WorldToScreen(pt))) points.push_back(pt);
    }
  }
  return static_cast<int>(points.size());
}

// Works from the line set chosen in the display options, not from a list of drawn lines. It finds
// nothing in result mode, without a current story, or while bDmlnCenter is off.
int C3DView::GetDmlnIntersectionsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<T_POINT3D>& points) {
  points.clear();
  CDBDoc* pDoc = GetDBDoc();
  const DB_CDataBase* pDB = GetModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  const T_3DVIEW_DISP_OPTION& opt = m_scene.GetOptions();
  // The document may be used here only because pDmln is tested first: a table exists only if
  // GetModelDB found a document.
  if (!pDmln || pDoc->IsPostMode() || !opt.bDmlnCenter || !GetStory()) return 0;
  EnsureProjection();
  // The options are held by reference, so the set is read as it stands after the projection
  // update.
  if (!opt.nDmlnSet) return 0;
  const double z = pDB->GetClassStor()->GetStorTopLevel(GetStory());
  T_PIXEL c1, c2;
  Normalise(p1, p2, c1, c2);
  std::set<std::pair<UINT, UINT>> taken;
  std::vector<UINT> keys, candidates, crossed;
  std::vector<T_DMPT_D> found;
  std::vector<int> inner;
  pDmln->GetKeyList(opt.nDmlnSet, keys);
  for (UINT nKey : keys) {
    const T_DMLN_D* pLine = pDmln->Find(nKey);
    if (!pLine || pLine->nKind != 0) continue;
    // Narrows the work to lines that may meet this one. The line itself, missing keys and kinds
    // other than 0 are then removed before the crossing test.
    m_scene.GetDmlnMgr().FindOverlapping(*pLine, candidates);
    std::erase_if(candidates, [&](UINT k) {
      const T_DMLN_D* pOther = pDmln->Find(k);
      return k == nKey || !pOther || pOther->nKind != 0;
    });
    if (candidates.empty()) continue;
    pDmln->GetIntersectPointBy2Dmln(nKey, crossed, found, inner, candidates, 0, 1);
    // The crossing points and the keys of the lines crossed are matched by position, so the loop
    // stops at the shorter of the two.
    for (size_t i = 0; i < found.size() && i < crossed.size(); ++i) {
      const UINT k = crossed[i];
      if (taken.count({nKey, k}) || taken.count({k, nKey})) continue;
      const T_POINT3D pt{found[i].x, found[i].y, z};
      if (!CModelScene::PointInRect(c1, c2, m_scene.WorldToScreen(C3DPoint(pt.x, pt.y, pt.z)))) continue;
      points.push_back(pt);
      taken.insert({nKey, k});
    }
  }
  return static_cast<int>(points.size());
}

// Gathers the end points of lines inside the rectangle, then the crossings. Duplicates are not
// removed: an end shared by two such lines appears twice.
int C3DView::GetDmlnSnapPointsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<T_POINT3D>& points) {
  points.clear();
  CDBDoc* pDoc = GetDBDoc();
  const DB_CDataBase* pDB = GetModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  const CClassDmpt* pDmpt = pDB ? pDB->GetTable<CClassDmpt>() : nullptr;
  if (!pDmln || !pDmpt || pDoc->IsPostMode() || !GetStory()) return 0;
  EnsureProjection();
  const double z = pDB->GetClassStor()->GetStorTopLevel(GetStory());
  T_PIXEL c1, c2;
  Normalise(p1, p2, c1, c2);
  for (const T_DRAW_LINE_INFO& l : m_scene.GetDmlnList(1)) {
    // The whole line must be inside; a line with one end outside contributes neither end.
    if (!CModelScene::SegmentInsideRect(c1, c2, T_PIXEL{l.x1, l.y1}, T_PIXEL{l.x2, l.y2})) continue;
    const T_DMLN_D* pLine = pDmln->Find(l.nKey);
    if (!pLine) continue;
    if (const T_DMPT_D* p = pDmpt->Find(pLine->nDmptK1)) points.push_back(T_POINT3D{p->x, p->y, z});
    if (const T_DMPT_D* p = pDmpt->Find(pLine->nDmptK2)) points.push_back(T_POINT3D{p->x, p->y, z});
  }
  // A separate vector is needed because GetDmlnIntersectionsInRect clears its output, which would
  // lose the ends collected so far.
  std::vector<T_POINT3D> crossings;
  GetDmlnIntersectionsInRect(p1, p2, crossings);
  points.insert(points.end(), crossings.begin(), crossings.end());
  return static_cast<int>(points.size());
}

// Cuts the tracing line at its crossings with other kind 0 lines and returns the piece the cursor
// falls on. FALSE means that the line or one of its end points was not found, and a and b are then
// untouched.
BOOL C3DView::GetDmlnSegmentAtPoint(const T_PIXEL& p, UINT nDmlnK, C3DPoint& a, C3DPoint& b) {
  const DB_CDataBase* pDB = GetModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  const CClassDmpt* pDmpt = pDB ? pDB->GetTable<CClassDmpt>() : nullptr;
  const T_DMLN_D* pLine = pDmln && pDmpt ? pDmln->Find(nDmlnK) : nullptr;
  const T_DMPT_D* e1 = pLine ? pDmpt->Find(pLine->nDmptK1) : nullptr;
  const T_DMPT_D* e2 = pLine ? pDmpt->Find(pLine->nDmptK2) : nullptr;
  if (!e1 || !e2) return FALSE;
  EnsureProjection();
  const double z = GetStory() ? pDB->GetClassStor()->GetStorTopLevel(GetStory()) : 0.0;
  // The ends must stay at indices 0 and 1: index 0 is the origin of the distances below, and the
  // pair is the answer when there are no crossings.
  std::vector<C3DPoint> pts{C3DPoint(e1->x, e1->y, z), C3DPoint(e2->x, e2->y, z)};
  std::vector<UINT> candidates, crossed;
  std::vector<T_DMPT_D> found;
  std::vector<int> inner;
  m_scene.GetDmlnMgr().FindOverlapping(*pLine, candidates);
  std::erase_if(candidates, [&](UINT k) {
    const T_DMLN_D* pOther = pDmln->Find(k);
    return k == nDmlnK || !pOther || pOther->nKind != 0;
  });
  if (!candidates.empty()) {
    pDmln->GetIntersectPointBy2Dmln(nDmlnK, crossed, found, inner, candidates, 0, 1);
    for (const T_DMPT_D& c : found) pts.emplace_back(c.x, c.y, z);
  }
  a = pts[0];
  b = pts[1];
  if (pts.size() < 3) return TRUE;
  const T_PIXEL first = m_scene.WorldToScreen(pts[0]);
  // Squared distances order the points just as well without a root. The cursor must be measured by
  // this same function to be comparable.
  auto dist2 = [&](const T_PIXEL& q) {
    const double dx = q.x - first.x, dy = q.y - first.y;
    return dx * dx + dy * dy;
  };
  std::vector<std::pair<double, size_t>> order;
  // The index travels with each distance so that the result comes from the model points and not
  // from rounded pixels.
  for (size_t i = 0; i < pts.size(); ++i) order.emplace_back(i == 0 ? 0.0 : dist2(m_scene.WorldToScreen(pts[i])), i);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& l, const auto& r) { return l.first < r.first; });
  const double s = dist2(p);
  for (size_t j = 0; j + 1 < order.size(); ++j)
    if (order[j].first <= s && s < order[j + 1].first) {
      a = pts[order[j].second];
      b = pts[order[j + 1].second];
      break;
    }
  return TRUE;
}
