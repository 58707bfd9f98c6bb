// The layers of the model picture and the cursor feedback.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <cmath>
#include <unordered_set>

#include "modelscene.h"
#include "platform/db/classawop.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/viewctrl.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/exportdisplaysetting.h"
#include "src/graphic/matrix.h"

namespace {

// Colour entries of the display options.
constexpr int kBackgroundBottom = 0;
constexpr int kBackgroundTop = 1;
constexpr int kCrossHair = 2;
constexpr int kSelection = 4;
constexpr int kRubberBand = 6;
constexpr int kNode = 7;
constexpr int kGridPoint = 162;
constexpr int kDmlnKind4 = 163;
constexpr int kDmlnKind0 = 164;
constexpr int kDmlnKind2 = 165;

// About an eighth of the opaque value 255, so lines and shapes under a member's fill stay
// readable; overlapping fills add up and look denser.
constexpr unsigned char kMemberFillAlpha = 30;

// The current options are asked again at each call and nothing is kept here, so a changed colour
// shows at the next drawing.
const CDispOptMgr& Opt() { return CDispOptMgr::GetCur(); }

// The alternative entry counts only when the options have no colour for the first one; with the
// default of -1 the first entry is asked for in any case.
CCanvasColor Color(int nEntry, int nAlt = -1) {
  if (nAlt >= 0 && !Opt().HasColor(nEntry)) return Opt().GetColor(nAlt);
  return Opt().GetColor(nEntry);
}

CCanvasPen Pen(const CCanvasColor& c, double width = 1.0, ECanvasPenStyle style = ECanvasPenStyle::Solid) {
  return CCanvasPen{c, width, style, {}};
}

CCanvasBrush Brush(const CCanvasColor& c) { return CCanvasBrush{c, false}; }

CCanvasPoint At(const T_PIXEL& p) { return CCanvasPoint{static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The first point is repeated at the end because a polyline does not close itself. Four points
// make a line of five; an empty list stays empty.
void DrawClosed(ICanvas& dc, const std::vector<T_PIXEL>& pts) {
  std::vector<CCanvasPoint> line;
  line.reserve(pts.size() + 1);
  for (const T_PIXEL& p : pts) line.push_back(At(p));
  if (!pts.empty()) line.push_back(At(pts.front()));
  dc.DrawPolyline(line);
}

void DrawSegment(ICanvas& dc, const T_PIXEL& a, const T_PIXEL& b) { dc.DrawLine(a.x, a.y, b.x, b.y); }

}  // namespace

// The alpha given replaces the one in both colours. The canvas keeps this translucent pen and
// brush afterwards, so a caller that goes on drawing must set its own again. Fewer than three
// points enclose nothing and leave the canvas as it was.
void FillPolygonAlpha(ICanvas& dc, unsigned char alpha, const CCanvasColor& pen, const CCanvasColor& fill,
                      const std::vector<T_PIXEL>& pts) {
  if (alpha == 0 || pts.size() < 3) return;
  CCanvasColor p = pen, f = fill;
  p.a = alpha;
  f.a = alpha;
  dc.SetPen(Pen(p));
  dc.SetBrush(Brush(f));
  std::vector<CCanvasPoint> poly;
  poly.reserve(pts.size());
  for (const T_PIXEL& q : pts) poly.push_back(At(q));
  dc.DrawPolygon(poly);
}

void CModelScene::DrawBackground(ICanvas& dc) const {
  dc.FillRectGradientV(0, 0, dc.GetWidth(), dc.GetHeight(), Color(kBackgroundTop), Color(kBackgroundBottom));
}

// Each axis is drawn from the projected origin in the direction of a second projected point,
// lengthened to the window border that this direction faces.
void CModelScene::DrawAxes(ICanvas& dc) {
  const double w = dc.GetWidth(), h = dc.GetHeight();
  const CCanvasColor colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  // The model length grows as the scale shrinks, so the second point stays far from the origin in
  // pixels and whole-pixel rounding hardly turns the direction. A scale of 0.01 gives 100000 model
  // units, a scale of 2 gives 500.
  const double len = 1000.0 / m_camera.scale;
  const C3DPoint ends[3] = {C3DPoint(len, 0, 0), C3DPoint(0, len, 0), C3DPoint(0, 0, len)};
  for (int i = 0; i < 3; ++i) {
    BOOL bO = TRUE, bA = TRUE;
    const T_PIXEL o = WorldToScreen(C3DPoint(0, 0, 0), nullptr, &bO);
    const T_PIXEL a = WorldToScreen(ends[i], nullptr, &bA);
    // An axis seen end on falls into one pixel and has no direction. Leaving it out also keeps dx
    // and dy from both being zero in the divisions below.
    if (!bO || !bA || o == a) continue;
    const double dx = a.x - o.x, dy = a.y - o.y;
    // Window y grows downwards, so dy is negated to make angles run counter-clockwise: an end 100
    // pixels right of and 100 above the origin gives 45 degrees, which still belongs to the right
    // edge.
    const double deg = std::atan2(-dy, dx) * 180.0 / 3.14159265358979323846;
    double ix, iy;
    // In the right and left sectors dx is at least as large as dy in size, and in the other two it
    // is the reverse, so the divisor is not zero. With w 800, the origin at (200, 400), dx 100 and
    // dy -50, the line ends at (800, 100).
    if (deg > -45.0 && deg <= 45.0) {  // right edge
      ix = w;
      iy = o.y + (ix - o.x) * dy / dx;
    } else if (deg > 45.0 && deg <= 135.0) {  // top edge
      iy = 0.0;
      ix = o.x + (iy - o.y) * dx / dy;
    } else if (deg > 135.0 || deg < -135.0) {  // left edge
      ix = 0.0;
      iy = o.y + (ix - o.x) * dy / dx;
    } else {  // bottom edge
      iy = h;
      ix = o.x + (iy - o.y) * dx / dy;
    }
    dc.SetPen(Pen(colours[i]));
    dc.DrawLine(o.x, o.y, static_cast<int>(ix + 0.5), static_cast<int>(iy + 0.5));
  }
}

void CModelScene::DrawDmlns(ICanvas& dc) {
  // The order must match the three lists of m_dmlns: kind 0, kind 2, kind 4.
  const int entries[3] = {kDmlnKind0, kDmlnKind2, kDmlnKind4};
  for (int list = 0; list < 3; ++list) {
    if (m_dmlns[list].empty()) continue;
    dc.SetPen(Pen(Color(entries[list])));
    // Two consecutive entries make one separate segment, so a whole list goes out in one call with
    // one pen.
    std::vector<CCanvasPoint> ends;
    ends.reserve(2 * m_dmlns[list].size());
    for (const T_DRAW_LINE_INFO& l : m_dmlns[list]) {
      ends.push_back(CCanvasPoint{double(l.x1), double(l.y1)});
      ends.push_back(CCanvasPoint{double(l.x2), double(l.y2)});
    }
    dc.DrawSegments(ends);
  }
}

// All vertices are projected once, then the polygons look their pixels up by index. Without pEdge
// the edges take the pen already set on the canvas, and faces are filled only when both pointers
// are given. The indices must hold as many entries as vertCounts adds up to.
BOOL CModelScene::DrawShape(ICanvas& dc, const T_MEMB_SHAPE& shape, const CCanvasColor* pFace,
                            const CCanvasPen* pEdge) {
  const size_t nVerts = shape.coords.size() / 3;
  std::vector<T_PIXEL> px(nVerts);
  std::vector<char> valid(nVerts);
  for (size_t i = 0; i < nVerts; ++i) {
    BOOL bValid = TRUE;
    // Growth is on, so the vertices of a drawn shape widen the model and view boxes, not just the
    // member's own points.
    px[i] = ProjectPoint(C3DPoint(shape.coords[3 * i], shape.coords[3 * i + 1], shape.coords[3 * i + 2]), true,
                         nullptr, &bValid);
    valid[i] = bValid ? 1 : 0;
  }
  if (pFace && pEdge) {
    // The faces first, in the face colour; the edges after them.
    dc.SetPen(Pen(*pFace));
    dc.SetBrush(Brush(*pFace));
    size_t at = 0;
    std::vector<CCanvasPoint> face;
    for (int count : shape.vertCounts) {
      face.clear();
      bool ok = count >= 3;
      for (int i = 0; i < count && ok; ++i) {
        const size_t v = static_cast<size_t>(shape.indices[at + static_cast<size_t>(i)]) / 3;
        // One vertex that cannot be projected drops the whole face, since a polygon without it
        // would cover the wrong area.
        ok = v < nVerts && valid[v];
        if (ok) face.push_back(At(px[v]));
      }
      if (ok) dc.DrawPolygon(face);
      // Advanced for a skipped face too, otherwise all later polygons would read the wrong
      // indices.
      at += static_cast<size_t>(count);
    }
    // The faces replaced the canvas pen. Setting the edge pen again also keeps DrawMembers right,
    // which remembers this pen as the one in force.
    dc.SetPen(*pEdge);
  }
  // Both counters run on through all polygons. With vertCounts 4 and 3 the second polygon starts
  // at index entry 4, and its edges have the flags 4, 5 and 6.
  size_t idx = 0, edge = 0;
  for (int count : shape.vertCounts) {
    for (int i = 0; i < count; ++i, ++edge) {
      const size_t from = static_cast<size_t>(shape.indices[idx + static_cast<size_t>(i)]) / 3;
      // The remainder leads the last corner back to the first: with a count of 4, corner 3 joins
      // corner 0.
      const size_t to = static_cast<size_t>(shape.indices[idx + static_cast<size_t>((i + 1) % count)]) / 3;
      // An edge beyond the end of the flag list counts as hidden, and an edge with an end that
      // cannot be projected is left out while the rest of the polygon is still drawn.
      if (edge < shape.edges.size() && shape.edges[edge] && from < nVerts && to < nVerts && valid[from] &&
          valid[to])
        DrawSegment(dc, px[from], px[to]);
    }
    idx += static_cast<size_t>(count);
  }
  return TRUE;
}

// Walks the members projected last and reads shape and draw type from m_membSrc, which runs
// parallel to m_membs. Those are pointers into the model-space store, so the store must not change
// between projection and drawing.
void CModelScene::DrawMembers(ICanvas& dc) {
  std::vector<UINT> selected;
  if (const CViewCtrl* pSel = GetSelection()) pSel->GetSelected(CViewCtrl::SEL_MEMB, selected);
  const std::unordered_set<UINT> isSelected(selected.begin(), selected.end());
  // Pens and fill colours once per drawing, by row of the pen table.
  const std::span<const T_MEMB_PEN_ROW> rows = ExportDisplaySetting::GetMembPenRows();
  // Indexed directly by member type 0 to 400, with -1 for a type without a row. The rows of the
  // pen table must keep to that range, and a later row for the same type replaces an earlier one.
  std::array<int, 401> penRow;
  penRow.fill(-1);
  std::vector<CCanvasPen> pens;
  std::vector<std::pair<CCanvasColor, CCanvasColor>> fills;
  for (size_t r = 0; r < rows.size(); ++r) {
    const T_MEMB_PEN_ROW& row = rows[r];
    penRow[static_cast<size_t>(row.nMembType)] = static_cast<int>(r);
    pens.push_back(Pen(Color(row.nColor, row.nColorAlt), 1.0, row.style));
    fills.emplace_back(Color(row.nFillEdge, row.nFillEdgeAlt), Color(row.nFill, row.nFillAlt));
  }
  const CCanvasPen selPen = Pen(Color(kSelection), 2.0);
  // Pens are compared by address, which holds because the pen list is complete before the first
  // pointer into it is taken. Null makes the next member set its pen in any case.
  const CCanvasPen* last = nullptr;
  // Plain line members in a row with one pen go to the canvas together.
  std::vector<CCanvasPoint> batch;
  // The segments are drawn with the pen the canvas has at that moment, so this must run before
  // another pen is set and before anything that has to lie on top of them.
  auto flush = [&] {
    if (!batch.empty()) dc.DrawSegments(batch);
    batch.clear();
  };
  // Hidden lines: far to near (smaller depth first), faces filled in the background colour.
  const bool bHidden = m_opt.bHiddenFill != 0;
  const CCanvasColor face = Color(kBackgroundBottom);
  const CCanvasColor* pFace = bHidden ? &face : nullptr;
  std::vector<size_t> order(m_membs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The stable sort keeps members of equal depth in their stored order, so their overlap does not
  // change from one drawing to the next.
  if (bHidden)
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_membs[a].dDepth < m_membs[b].dDepth; });
  for (size_t i : order) {
    const T_DRAW_MEMB_INFO& m = m_membs[i];
    const T_SCENE_MEMB& src = *m_membSrc[i];
    // Types above 400 and types without a pen are not drawn.
    const int t = src.nDrawType;
    // The draw type picks pen and mode. A slab stored under one type but drawn as 306 takes its
    // outline from the row of 306, and its fill further down from the row of the stored type.
    if (t < 0 || t > 400 || penRow[static_cast<size_t>(t)] < 0) continue;
    const T_MEMB_PEN_ROW& row = rows[static_cast<size_t>(penRow[static_cast<size_t>(t)])];
    const CCanvasPen* pen = isSelected.count(m.nKey) ? &selPen : &pens[static_cast<size_t>(penRow[static_cast<size_t>(t)])];
    if (pen != last) {
      flush();
      dc.SetPen(*pen);
      last = pen;
    }
    // Only a line member without a shape can wait in the batch; a shape draws its own edges and
    // needs the earlier lines on the canvas first.
    if (row.mode == T_MEMB_PEN_ROW::MODE_LINE && !src.shape) {
      if (m.pts.size() >= 2) {
        batch.push_back(At(m.pts[0]));
        batch.push_back(At(m.pts[1]));
      }
      if (bHidden) flush();
    } else {
      flush();
    }
    switch (row.mode) {
      case T_MEMB_PEN_ROW::MODE_LINE:
        if (src.shape) DrawShape(dc, *src.shape, pFace, pen);
        break;
      case T_MEMB_PEN_ROW::MODE_AREA:
        if (src.shape)
          DrawShape(dc, *src.shape, pFace, pen);
        else
          DrawClosed(dc, m.pts);
        break;
      case T_MEMB_PEN_ROW::MODE_OUTLINE:
        DrawClosed(dc, m.pts);
        // A four-cornered outline also gets both diagonals; with another number of corners there
        // is the outline alone.
        if (m.pts.size() == 4) {
          DrawSegment(dc, m.pts[0], m.pts[2]);
          DrawSegment(dc, m.pts[1], m.pts[3]);
        }
        break;
    }
    // The translucent fill goes by the type as stored.
    const int fr = m.nType >= 0 && m.nType <= 400 ? penRow[static_cast<size_t>(m.nType)] : -1;
    // A negative fill entry in the row means the type has no fill.
    if (fr >= 0 && rows[static_cast<size_t>(fr)].nFill >= 0) {
      const auto& f = fills[static_cast<size_t>(fr)];
      flush();
      FillPolygonAlpha(dc, kMemberFillAlpha, f.first, f.second, m.pts);
      last = nullptr;  // the fill set a pen of its own
    }
  }
  // The last run of lines has no later member to push it out.
  flush();
}

void CModelScene::DrawPoints(ICanvas& dc) {
  std::vector<UINT> selected;
  if (const CViewCtrl* pSel = GetSelection()) pSel->GetSelected(CViewCtrl::SEL_PONT, selected);
  const std::unordered_set<UINT> isSelected(selected.begin(), selected.end());
  const CCanvasColor node = Color(kNode), sel = Color(kSelection);
  // Runs of nodes of one kind go to the canvas together: radius 2, selected 3.
  int nLast = -1;
  std::vector<CCanvasPoint> run;
  // The radius comes from nLast, so a run must go out before nLast changes. Nodes of the kinds
  // plain, plain, selected, plain make three runs with radii 2, 3 and 2.
  auto flush = [&] {
    if (!run.empty()) dc.DrawEllipses(run, nLast ? 3.0 : 2.0, nLast ? 3.0 : 2.0);
    run.clear();
  };
  for (const T_DRAW_PONT_INFO& p : m_points) {
    const int kind = isSelected.count(p.nKey) ? 1 : 0;
    if (kind != nLast) {
      flush();
      dc.SetPen(Pen(kind ? sel : node));
      dc.SetBrush(Brush(kind ? sel : node));
      nLast = kind;
    }
    run.push_back(CCanvasPoint{double(p.x), double(p.y)});
  }
  flush();
}

// Openings are read from the database tables at each drawing, not from the model-space store.
// Without a shown story none are drawn, even in a story view; a plan view takes only the walls of
// its own story.
void CModelScene::DrawWallOpenings(ICanvas& dc) {
  if (!m_nStory) return;
  const CClassAwop* pAwop = m_pModelDB->GetTable<CClassAwop>();
  const CClassMemb* pMemb = m_pModelDB->GetClassMemb();
  const CClassPont* pPont = m_pModelDB->GetClassPont();
  if (!pAwop || !pMemb || !pPont) return;
  dc.SetPen(Pen(CCanvasColor{0, 0, 0, 255}));
  std::vector<T_AWOP_INFO> infos;
  for (const auto& [wall, rec] : pAwop->GetRecords()) {
    const T_MEMB_D* m = pMemb->Find(wall);
    if (!m || m->nodes.size() < 2) continue;
    if (IsPlanViewMode() && m->nStorK != m_nStory) continue;
    auto story = m_stories.find(m->nStorK);
    if (story == m_stories.end() || !IsShown(CViewCtrl::SEL_MEMB, wall)) continue;
    const T_PONT_D* p0 = pPont->Find(m->nodes[0]);
    const T_PONT_D* p1 = pPont->Find(m->nodes[1]);
    if (!p0 || !p1) continue;
    // Only the plan distance counts. The test below refuses a wall without length, which has no
    // direction to divide by, and also a length that is not a number.
    const double len = std::hypot(p1->x - p0->x, p1->y - p0->y);
    if (!(len > 0.0) || !pAwop->GetWallOpeningInfo(rec, infos)) continue;
    const double ux = (p1->x - p0->x) / len, uy = (p1->y - p0->y) / len;
    const double z0 = story->second.dLevel;
    for (const T_AWOP_INFO& o : infos) {
      // Distances run along the wall from its first node, heights from the story's bottom level.
      // For a wall from (2, 0) to (2, 6) on level 3, an opening with distance 1, width 2, sill 0.9
      // and height 1.5 reaches from (2, 1, 3.9) to (2, 3, 5.4).
      const double s = o.dDist, e = o.dDist + o.dWidth;
      const C3DPoint corners[4] = {C3DPoint(p0->x + s * ux, p0->y + s * uy, z0 + o.dSill),
                                   C3DPoint(p0->x + e * ux, p0->y + e * uy, z0 + o.dSill),
                                   C3DPoint(p0->x + e * ux, p0->y + e * uy, z0 + o.dSill + o.dHeight),
                                   C3DPoint(p0->x + s * ux, p0->y + s * uy, z0 + o.dSill + o.dHeight)};
      std::vector<T_PIXEL> px;
      bool ok = true;
      for (const C3DPoint& c : corners) {
        BOOL bValid = TRUE;
        px.push_back(ProjectPoint(c, true, nullptr, &bValid));
        ok = ok && bValid;
      }
      if (ok) DrawClosed(dc, px);
    }
  }
}

// Without a canvas the points are still worked out and offered as snap candidates. The guards
// below end both together, so a grid too dense to draw cannot be snapped to either.
void CModelScene::DrawPointGrid(ICanvas* pDC) {
  const double gx = m_opt.dGridX, gy = m_opt.dGridY;
  if (!(gx > 0.0) || !(gy > 0.0)) return;
  double z0 = 0.0;
  if (IsPlanViewMode() && m_nStory && m_pModelDB) z0 = m_pModelDB->GetClassStor()->GetStorTopLevel(m_nStory);
  // The window's corners on the grid plane.
  const int w = m_camera.width, h = m_camera.height;
  const T_PIXEL corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const T_PIXEL& c : corners) {
    C3DPoint pt;
    // If even one corner does not meet the plane, the visible part has no bounds and the grid is
    // left out.
    if (!GetPlanePoint(c, z0, pt)) return;
    xmin = std::min(xmin, pt.x);
    xmax = std::max(xmax, pt.x);
    ymin = std::min(ymin, pt.y);
    ymax = std::max(ymax, pt.y);
  }
  // The grid starts one step before the last multiple at or below the window's edge. With spacing
  // 1 and a window from 2.3 to 7.8, x0 is 1 and nx is 7, giving points at 1 to 7; the next one, 8,
  // lies outside.
  const double x0 = (std::floor(xmin / gx) - 1) * gx;
  const double y0 = (std::floor(ymin / gy) - 1) * gy;
  const double nx = std::ceil((std::floor(xmax / gx) + 1) - (std::floor(xmin / gx) - 1));
  const double ny = std::ceil((std::floor(ymax / gy) + 1) - (std::floor(ymin / gy) - 1));
  // Points closer than the guard to their neighbours: no grid at all.
  const T_PIXEL o = WorldToScreen(C3DPoint(x0, y0, z0));
  const C3DPoint near[4] = {C3DPoint(x0 + gx, y0, z0), C3DPoint(x0, y0 + gy, z0), C3DPoint(x0 + gx, y0 + gy, z0),
                            C3DPoint(x0 - gx, y0 - gy, z0)};
  // Measured at the starting corner only, along both axes and both diagonals, and one close
  // neighbour is enough. At 4 pixels per step nothing is drawn, at 5 the grid appears.
  for (const C3DPoint& q : near) {
    const T_PIXEL p = WorldToScreen(q);
    if (std::hypot(static_cast<double>(p.x - o.x), static_cast<double>(p.y - o.y)) < kGridGuard) return;
  }
  // A view along the plane reaches far beyond the window: such a grid is not drawn either.
  if (!(nx * ny <= kMaxGridPoints)) return;
  const CCanvasColor colour = Color(kGridPoint);
  const bool bSnap = m_opt.bSnapGrid != 0;
  for (int i = 0; i < static_cast<int>(nx); ++i)
    for (int j = 0; j < static_cast<int>(ny); ++j) {
      // Each coordinate is multiplied out from the start instead of being summed step by step, so
      // rounding errors do not build up across the grid.
      const C3DPoint pt(x0 + i * gx, y0 + j * gy, z0);
      BOOL bValid = TRUE;
      const T_PIXEL px = WorldToScreen(pt, nullptr, &bValid);
      if (!bValid) continue;
      if (pDC) pDC->SetPixel(px.x, px.y, colour);
      if (bSnap) AddSnap(px, pt);
    }
}

// The order matters: the matrices must be current and the boxes and snap candidates emptied before
// the collecting steps project the results into them. A null canvas ends after that, with the
// stores filled for picking.
void CModelScene::DrawPostMode(ICanvas* pDC) {
  m_snap.Reset();
  BuildMatrices();
  ResetBoxes();
  ReadResults();
  CollectResultNodes();
  CollectResultElements();
  if (!pDC) return;
  const CViewCtrl* pSel = GetSelection();
  std::vector<UINT> selected;
  if (m_opt.bMember) {
    if (pSel) pSel->GetSelected(CViewCtrl::SEL_RESULT_MEMB, selected);
    const std::unordered_set<UINT> isSelected(selected.begin(), selected.end());
    const CCanvasPen pen = Pen(CCanvasColor{255, 0, 0, 255});
    const CCanvasPen selPen = Pen(CCanvasColor{0, 255, 255, 255}, 2.0);
    for (size_t i = 0; i < m_membs.size(); ++i) {
      // m_elemSrc runs parallel to m_membs; an element without a shape has nothing to draw here.
      if (!m_elemSrc[i]->shape) continue;
      pDC->SetPen(isSelected.count(m_membs[i].nKey) ? selPen : pen);
      // Neither face nor edge pen is passed, so just the visible edges appear, in the pen set
      // above, and elements behind show through.
      DrawShape(*pDC, *m_elemSrc[i]->shape);
    }
  }
  if (m_opt.bPoint) {
    selected.clear();
    if (pSel) pSel->GetSelected(CViewCtrl::SEL_RESULT_NODE, selected);
    const std::unordered_set<UINT> isSelected(selected.begin(), selected.end());
    const CCanvasColor node{0, 0, 255, 255}, sel{0, 255, 255, 255};
    for (const T_DRAW_PONT_INFO& p : m_points) {
      const bool bSel = isSelected.count(p.nKey) != 0;
      pDC->SetPen(Pen(bSel ? sel : node));
      pDC->SetBrush(Brush(bSel ? sel : node));
      const int r = bSel ? 3 : 2;
      // This call takes the upper left corner and the size, unlike DrawEllipses in DrawPoints,
      // which takes centres and radii. A plain node at (50, 40) gets the box from (48, 38), 4
      // pixels wide and high.
      pDC->DrawEllipse(p.x - r, p.y - r, 2 * r, 2 * r);
    }
  }
}

// Draws from the cursor data and the canvas size alone and changes no store, so it can be repeated
// for each mouse move over the same cached picture.
void CModelScene::DrawOverlay(ICanvas& dc, const T_SCENE_CURSOR& cursor) const {
  const double w = dc.GetWidth(), h = dc.GetHeight();
  // No filling, so the drag box and the snap marker leave the picture inside them visible.
  dc.SetBrush(CCanvasBrush::None());
  if (!cursor.shape.empty()) {
    dc.SetPen(Pen(Color(kRubberBand)));
    std::vector<CCanvasPoint> line;
    for (const T_PIXEL& p : cursor.shape) line.push_back(At(p));
    // The open end follows the cursor itself, not the snapped landing pixel, so a single vertex
    // already shows a line.
    line.push_back(At(cursor.cursor));
    dc.DrawPolyline(line);
  }
  if (cursor.bDragBox) {
    // Dragged to the left: a crossing, drawn dashed.
    const bool bCrossing = cursor.cursor.x < cursor.press.x;
    dc.SetPen(Pen(Color(kRubberBand), 1.0, bCrossing ? ECanvasPenStyle::Dash : ECanvasPenStyle::Solid));
    dc.DrawPolygon({At(cursor.press), CCanvasPoint{double(cursor.cursor.x), double(cursor.press.y)}, At(cursor.cursor),
                    CCanvasPoint{double(cursor.press.x), double(cursor.cursor.y)}});
  }
  if (cursor.bRubber) {
    dc.SetPen(Pen(Color(kRubberBand)));
    DrawSegment(dc, cursor.base, cursor.land);
  }
  if (cursor.bCrossHair) {
    dc.SetPen(Pen(Color(kCrossHair)));
    dc.DrawLine(0, cursor.land.y, w, cursor.land.y);
    dc.DrawLine(cursor.land.x, 0, cursor.land.x, h);
    // The marker belongs to the cross-hair and does not appear without it. Landing at (100, 60)
    // gives a square from (95, 55) to (105, 65).
    if (cursor.bSnapped) {
      dc.SetPen(Pen(Color(kCrossHair), 2.0));
      const double x = cursor.land.x, y = cursor.land.y, r = 5.0;
      dc.DrawPolygon({{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}});
    }
  }
}
