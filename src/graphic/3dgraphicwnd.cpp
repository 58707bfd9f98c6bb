/*
 * Draws one of three contents and answers the mouse over it: a reference member with pick points
 * or arrows, an analysis member's elements, or a wire frame. RebuildProjection turns the model's
 * nodes into pixel positions and element outlines, which hovering, snapping and painting then
 * read, so it has to run after the view or the nodes change. A new hover or snap invalidates the
 * old and the new spot on the host, and clicks go to the host's parent as messages. The pick
 * points of a column are refilled by painting, so hovering finds them only after a paint.
 */
#include "3dgraphicwnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/geomctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/results/resultmodel.h"
#include "src/common/regmsgs.h"
#include "src/graphic/glabelbase.h"
#include "src/graphic/matrix.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// A box dimension at or below this (model units) has no extent: the fit leaves it out.
constexpr double kNoExtent = 1e-6;

const CCanvasColor kWhite{255, 255, 255};
const CCanvasColor kGreen{0, 255, 0};
const CCanvasColor kYellow{255, 255, 0};
const CCanvasColor kCyan{0, 255, 255};
const CCanvasColor kMagenta{255, 0, 255};
const CCanvasColor kRed{255, 0, 0};
const CCanvasColor kBlue{0, 0, 255};
const CCanvasColor kDarkGreen{0, 128, 0};
const CCanvasColor kMarked1{203, 127, 88};
const CCanvasColor kMarked2{108, 169, 169};

CCanvasPen Pen(const CCanvasColor& c, double w = 1.0, ECanvasPenStyle style = ECanvasPenStyle::Solid) {
  return CCanvasPen{c, w, style};
}
CCanvasBrush Brush(const CCanvasColor& c) { return CCanvasBrush{c, false}; }
// The label font: a fixed-pitch face of 9 points.
CCanvasFont LabelFont() { return CCanvasFont{0, 12.0, 400}; }

// The fourth component is 0, so p is turned as a direction about the origin and a translation part
// could not shift it.
C3DPoint Turn(int nType, double dRad, const C3DPoint& p) {
  double m[16];
  CMatrix::MakeRotate4(nType, dRad, m);
  const double v[4] = {p.x, p.y, p.z, 0.0};
  double r[4];
  CMatrix::MultVec4(v, m, r);
  return C3DPoint(r[0], r[1], r[2]);
}

// The point (x, y) turned by the angle (degrees) about the origin, in window pixels.
CCanvasPoint TurnXY(double x, double y, double dDeg) {
  // Window y grows downwards, so a positive angle looks clockwise: (10, 0) turned by 90 degrees
  // becomes (0, 10), which lies below the origin.
  const double c = std::cos(dDeg * kDegToRad), s = std::sin(dDeg * kDegToRad);
  return CCanvasPoint{x * c - y * s, x * s + y * c};
}

// The fit's scale for a box of the given size in a window of the given size, with the margin;
// a dimension without extent is left out, and with neither the scale stays.
double FitScale(int nWidth, int nHeight, double bw, double bh, double dKeep) {
  const double margin = 2.0 * C3DGraphicWnd::kFitMargin;
  // Starting from infinity lets the tighter dimension win and shows at the end whether either one
  // counted. A window smaller than its margins gives a negative ratio, and then dKeep is returned
  // as well.
  double s = std::numeric_limits<double>::infinity();
  if (bw > kNoExtent) s = std::min(s, (nWidth - margin) / bw);
  if (bh > kNoExtent) s = std::min(s, (nHeight - margin) / bh);
  return std::isfinite(s) && s > 0.0 ? s : dKeep;
}

// Even-odd test: a ray runs from the point towards larger x, and each polygon edge it crosses
// flips the answer. For the square (0,0) to (10,10) and the point (5,5), only the edge at x = 10
// is crossed, so the result is inside; from (-5,5) two edges are crossed and it is outside.
bool PointInPolygon(const std::vector<T_PIXEL>& poly, double x, double y) {
  if (poly.size() < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
    // On an edge counts as inside.
    const double cross = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
    // The cross product is near zero along the whole line through the edge, so the range checks
    // are needed to limit the match to the edge itself.
    if (std::fabs(cross) < 1e-4 && x >= std::min(xi, xj) && x <= std::max(xi, xj) && y >= std::min(yi, yj) &&
        y <= std::max(yi, yj))
      return true;
    // Comparing with > on both ends counts a corner shared by two edges once, and it rules out
    // horizontal edges, so yj - yi is never zero in the division.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

C3DGraphicWnd::C3DGraphicWnd() = default;

void C3DGraphicWnd::SetDataBases(const DB_CDataBase* pModel, const DB_CDataBase* pPost) {
  m_pModelDB = pModel;
  m_pPostDB = pPost;
}

// A database given through SetDataBases wins over the open document's. The result is null when
// there is neither, and callers have to check for it.
const DB_CDataBase* C3DGraphicWnd::ModelDB() const {
  if (m_pModelDB) return m_pModelDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
}

const DB_CDataBase* C3DGraphicWnd::PostDB() const {
  if (m_pPostDB) return m_pPostDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost() : nullptr;
}

// When the key is 0 or not found, the member type keeps its former value; it is not reset.
void C3DGraphicWnd::SetReferenceMember(UINT nKey) {
  m_nRefMemb = nKey;
  const DB_CDataBase* pDB = ModelDB();
  const T_MEMB_D* p = pDB && nKey ? pDB->GetClassMemb()->Find(nKey) : nullptr;
  if (p) m_nRefMembType = p->nMembType;
}

// Fills s with the reference member's shape, or with its line when bLine is set. Callers try the
// first and fall back on the second. False means there is no database, no reference member or no
// shape, and s should not be used then.
bool C3DGraphicWnd::MakeReferenceShape(bool bLine, T_SHAPE& s) const {
  const DB_CDataBase* pDB = ModelDB();
  if (!pDB || !m_nRefMemb) return false;
  return CGeomCtrl::MakeShapeMember(pDB, m_nRefMemb, 1, bLine ? 1 : 0, 0, s.nPolys, s.counts, s.indices, s.edges,
                                    s.coords, 0, 0.9, 0, m_nRefMembType == CClassMemb::MEMB_COLUMN ? 1 : 0) != 0;
}

// Replaces m_nodes and m_elemPolys with the shapes of the member's elements, a super element being
// represented by its sub-elements. An unknown key leaves both empty. The projection is rebuilt
// before the switch to element hovering, because invalidating works on the projected positions.
void C3DGraphicWnd::SetAnalysisMember(UINT nKey) {
  m_nAnalMemb = nKey;
  m_analElems.clear();
  const DB_CDataBase* pDB = PostDB();
  const CClassPMemb* pPMemb = pDB ? pDB->GetTable<CClassPMemb>() : nullptr;
  if (const T_PMEMB_D* p = pPMemb ? pPMemb->Find(nKey) : nullptr) m_analElems = p->elems;
  m_nodes.clear();
  m_elemPolys.clear();
  const CClassPElem* pElem = pDB ? pDB->GetTable<CClassPElem>() : nullptr;
  const CClassPSemap* pMap = pDB ? pDB->GetTable<CClassPSemap>() : nullptr;
  for (UINT nElem : m_analElems) {
    T_SHAPE s;
    if (pElem && pElem->IsSuperElem(nElem)) {
      CGeomCtrl::SetSuperElementShapeDirect(pDB, nElem, 0.9);
      std::vector<UINT> subs;
      if (const T_PSEMAP_D* pSemap = pMap ? pMap->Find(nElem) : nullptr) subs = pSemap->subElems;
      // Sorting fixes the order in which AddElementShape hands out node numbers, whatever order
      // the record lists the sub-elements in.
      std::sort(subs.begin(), subs.end());
      for (UINT nSub : subs)
        if (CGeomCtrl::GetSuperElementShape(pDB, nSub, s.nPolys, s.counts, s.indices, s.edges, s.coords))
          AddElementShape(nSub, s);
    } else if (CGeomCtrl::MakeShapeElement(pDB, nElem, 1, 0, 0, s.nPolys, s.counts, s.indices, s.edges, s.coords)) {
      AddElementShape(nElem, s);
    }
  }
  RebuildProjection();
  if (m_nMode != MODE_ELEM_HOVER) {
    if (m_pHost) m_pHost->SetCursorId(0, false);
    m_nMode = MODE_ELEM_HOVER;
    InvalidateNode(m_nSnappedNode);
  }
}

void C3DGraphicWnd::AddElementShape(UINT nElemK, const T_SHAPE& s) {
  // Only a single polygon of at most four corners is taken; another shape is skipped without a
  // message and can be neither drawn nor hovered.
  if (s.nPolys != 1 || s.counts.empty() || s.counts[0] > 4) return;
  T3DG_ELEM elem;
  elem.nCount = s.counts[0];
  for (int i = 0; i < elem.nCount; ++i) {
    // An index is an offset into the flat coordinate list, not a point number: index 6 means the
    // values 6, 7 and 8, which is the third point.
    const size_t at = static_cast<size_t>(s.indices[static_cast<size_t>(i)]);
    // Numbers run on from the size of the map, starting at 1, as 0 stands for no node. Each corner
    // gets a number of its own, so elements that touch do not share nodes, and these are not the
    // database's node numbers.
    const UINT nNode = static_cast<UINT>(m_nodes.size()) + 1;
    m_nodes[nNode] = TW_NODE_D{s.coords[at], s.coords[at + 1], s.coords[at + 2]};
    elem.nodes[i] = nNode;
  }
  m_elemPolys[nElemK] = elem;
}

// Binds the host and makes the first fit. The window size goes into the view before the matrices
// are built by FitToRect. When a member has been set, the eye and up directions come from the
// current model view if it has them; otherwise the view looks along Z with Y up.
BOOL C3DGraphicWnd::AttachToControl(I3DGraphicWndHost* pHost, int nWidth, int nHeight) {
  if (!pHost) return FALSE;
  m_pHost = pHost;
  m_view.width = nWidth;
  m_view.height = nHeight;
  T_POINT3D eye{0, 0, 1}, up{0, 1, 0};
  if (m_nRefMemb || m_nAnalMemb) {
    T_POINT3D e, u;
    if (I_GLabel_Base::GetViewState(I_ModelBase::GetCurMySelfST(), e, u)) {
      eye = e;
      up = u;
    }
  }
  m_view.SetEyeDirection(C3DPoint(eye.x, eye.y, eye.z));
  // The up value is stored as a point beside the eye, not as a bare direction: the default eye
  // (0,0,1) and up (0,1,0) give (0,1,1).
  m_view.up = C3DPoint(eye.x + up.x, eye.y + up.y, eye.z + up.z);
  FitToRect(nWidth, nHeight);
  return TRUE;
}

// Keeps scale and centre, so a resized window shows more or less of the model instead of fitting
// it again. Repainting is left to the caller.
void C3DGraphicWnd::SetClientSize(int nWidth, int nHeight) {
  m_view.width = nWidth;
  m_view.height = nHeight;
  RebuildProjection();
}

// Project and ComputeExtents read these two stored matrices, so this has to run after a change of
// m_view and before either of them.
void C3DGraphicWnd::BuildMatrices() {
  m_view.BuildViewMatrix(m_viewMat);
  m_view.BuildScreenMatrix(m_screenMat);
}

// A larger depth is treated as nearer to the eye: the drawing code sorts by rising depth so that
// near things are drawn last, and snapping prefers the larger depth on a tie.
T_PIXEL C3DGraphicWnd::Project(const C3DPoint& p, double* pDepth) const {
  C2DPoint xy;
  double depth = 0.0;
  const T_PIXEL px = ProjectPointToScreen(m_viewMat, m_screenMat, p, xy, depth, 0);
  if (pDepth) *pDepth = depth;
  return px;
}

// Collects three boxes over the same points: window pixels, model coordinates, and view
// coordinates with depth as z. The pixel box depends on the current scale. Without points it
// returns FALSE and leaves ext as it was.
BOOL C3DGraphicWnd::ComputeExtents(T_EXTENTS& ext) {
  std::vector<C3DPoint> pts;
  if (m_nRefMemb) {
    // A member without a shape of its own (a beam without a section) is fitted by its line.
    T_SHAPE s;
    if (MakeReferenceShape(false, s) || MakeReferenceShape(true, s))
      for (size_t i = 0; i + 2 < s.coords.size(); i += 3) pts.emplace_back(s.coords[i], s.coords[i + 1], s.coords[i + 2]);
  } else {
    // An analysis member's elements are its nodes here, sub-elements of super elements too.
    for (const auto& [key, n] : m_nodes) pts.emplace_back(n.x, n.y, n.z);
  }
  if (pts.empty()) return FALSE;
  bool first = true;
  for (const C3DPoint& p : pts) {
    C2DPoint xy;
    double depth = 0.0;
    const T_PIXEL px = ProjectPointToScreen(m_viewMat, m_screenMat, p, xy, depth, 0);
    // The first point seeds the boxes, so no artificial start value such as 0 can stretch them.
    if (first) {
      ext.pxMin = ext.pxMax = px.x;
      ext.pyMin = ext.pyMax = px.y;
      ext.worldMin = ext.worldMax = p;
      ext.viewMin = ext.viewMax = C3DPoint(xy.x, xy.y, depth);
      first = false;
      continue;
    }
    ext.pxMin = std::min(ext.pxMin, px.x);
    ext.pxMax = std::max(ext.pxMax, px.x);
    ext.pyMin = std::min(ext.pyMin, px.y);
    ext.pyMax = std::max(ext.pyMax, px.y);
    ext.worldMin = C3DPoint(std::min(ext.worldMin.x, p.x), std::min(ext.worldMin.y, p.y), std::min(ext.worldMin.z, p.z));
    ext.worldMax = C3DPoint(std::max(ext.worldMax.x, p.x), std::max(ext.worldMax.y, p.y), std::max(ext.worldMax.z, p.z));
    ext.viewMin = C3DPoint(std::min(ext.viewMin.x, xy.x), std::min(ext.viewMin.y, xy.y), std::min(ext.viewMin.z, depth));
    ext.viewMax = C3DPoint(std::max(ext.viewMax.x, xy.x), std::max(ext.viewMax.y, xy.y), std::max(ext.viewMax.z, depth));
  }
  return TRUE;
}

// Finds the two points whose connecting line the arrows stand across. False leaves p0 and p1
// unset, and callers then draw no arrows.
bool C3DGraphicWnd::GetArrowBase(C3DPoint& p0, C3DPoint& p1) const {
  T_SHAPE s;
  if (!MakeReferenceShape(true, s)) return false;
  const size_t n = s.coords.size() / 3;
  auto at = [&](size_t i) { return C3DPoint(s.coords[3 * i], s.coords[3 * i + 1], s.coords[3 * i + 2]); };
  if (n >= 3) {
    // With three or more points the second one is at n / 2 and the first is point 0, or the last
    // point for a wall. Four points give 0 and 2, or 3 and 2 for a wall.
    p0 = CClassMemb::IsWall(static_cast<UINT>(m_nRefMembType)) ? at(n - 1) : at(0);
    p1 = at(n / 2);
    return true;
  }
  if (n == 2) {
    p0 = at(0);
    p1 = at(1);
    return true;
  }
  return false;
}

// Works in two passes. The first looks along Z to find the centre and the target; the second
// restores the caller's eye and up and measures the box as really seen, which gives the scale. For
// a reference member that is not a column, the box is widened so that the arrows fit as well.
void C3DGraphicWnd::FitToRect(int nWidth, int nHeight) {
  const C3DPoint savedEye = m_view.eye, savedUp = m_view.up;
  m_view.SetEyeDirection(C3DPoint(0, 0, 1));
  BuildMatrices();
  T_EXTENTS ext;
  if (ComputeExtents(ext)) {
    m_view.center = C2DPoint((ext.viewMin.x + ext.viewMax.x) / 2, (ext.viewMin.y + ext.viewMax.y) / 2);
    m_view.target = C3DPoint((ext.worldMin.x + ext.worldMax.x) / 2, (ext.worldMin.y + ext.worldMax.y) / 2,
                             (ext.worldMin.z + ext.worldMax.z) / 2);
  }
  // The up value is written back after the eye, the same order as in AttachToControl.
  m_view.SetEyeDirection(savedEye);
  m_view.up = savedUp;
  BuildMatrices();
  double scale = 1.0;
  const bool bExt = ComputeExtents(ext) != FALSE;
  if (bExt)
    scale = FitScale(nWidth, nHeight, ext.viewMax.x - ext.viewMin.x, ext.viewMax.y - ext.viewMin.y, m_view.scale);
  if (m_nRefMemb && m_nRefMembType != CClassMemb::MEMB_COLUMN) {
    C3DPoint p0, p1;
    if (!GetArrowBase(p0, p1)) return;
    const T_PIXEL s0 = Project(p0), s1 = Project(p1);
    const int mx = (s0.x + s1.x) / 2, my = (s0.y + s1.y) / 2;
    const double dx = s1.x - s0.x, dy = s1.y - s0.y;
    const double half = std::hypot(dx, dy) / 2;
    // The arrows stand across the line, hence the 90 degrees. For a line from (100,50) to (200,50)
    // the middle is (150,50), half is 50 and phi is 90, so the two tips are at (150,100) and
    // (150,0).
    const double phi = std::atan2(dy, dx) / kDegToRad + 90.0;
    // Without extents the box starts as the line's middle point and grows by the arrow tips alone.
    double l = bExt ? ext.pxMin : mx, t = bExt ? ext.pyMin : my, r = bExt ? ext.pxMax : mx, b = bExt ? ext.pyMax : my;
    for (double sign : {1.0, -1.0}) {
      const CCanvasPoint p = TurnXY(sign * half, 0.0, phi);
      l = std::min(l, mx + p.x);
      r = std::max(r, mx + p.x);
      t = std::min(t, my + p.y);
      b = std::max(b, my + p.y);
    }
    // The pixel box is in the current scale: the new scale is a multiple of it.
    scale = m_view.scale * FitScale(nWidth, nHeight, r - l, b - t, 1.0);
  }
  m_view.scale = scale;
  // The matrices and node positions still belong to the old scale at this point, so they are
  // computed again.
  RebuildProjection();
}

// Refreshes what depends on the view: the matrices, then the node positions, then the element
// outlines, which are looked up in the node positions and so must come last.
void C3DGraphicWnd::RebuildProjection() {
  m_nodePos.clear();
  BuildMatrices();
  for (const auto& [key, n] : m_nodes) {
    T3DG_NODE_POS pos;
    const T_PIXEL px = Project(C3DPoint(n.x, n.y, n.z), &pos.depth);
    pos.x = px.x;
    pos.y = px.y;
    m_nodePos[key] = pos;
  }
  m_elemAreas.clear();
  for (const auto& [key, elem] : m_elemPolys) {
    std::vector<T_PIXEL>& area = m_elemAreas[key];
    for (int i = 0; i < elem.nCount; ++i) {
      auto it = m_nodePos.find(elem.nodes[i]);
      // A corner without a position still gets a default pixel, so entry i of the outline stays
      // corner i of the element.
      area.push_back(it == m_nodePos.end() ? T_PIXEL{} : T_PIXEL{it->second.x, it->second.y});
    }
  }
}

void C3DGraphicWnd::SetWireFrame(const std::map<UINT, TW_NODE_D>& nodes, const std::map<UINT, TW_ELEM_D>& elems) {
  m_nodes = nodes;
  m_elems = elems;
  RebuildProjection();
  // The marks are node numbers of the previous frame and could hit unrelated nodes in the new one.
  m_nMarked1 = m_nMarked2 = 0;
}

// The numbers are stored unchecked: 0 means no mark, and a number that is not in the frame is
// skipped when drawing.
BOOL C3DGraphicWnd::SetMarkedNodes(UINT nFirst, UINT nSecond) {
  m_nMarked1 = nFirst;
  m_nMarked2 = nSecond;
  ClearHotAndRepaint();
  return TRUE;
}

void C3DGraphicWnd::ShowNodeNumbers(BOOL bShow) {
  // Both sides are reduced to true or false first, since a BOOL may hold any non-zero value; going
  // from 1 to 2 is no change and causes no repaint.
  if ((bShow != FALSE) == (m_bShowNodeNumbers != FALSE)) return;
  m_bShowNodeNumbers = bShow;
  ClearHotAndRepaint();
}

void C3DGraphicWnd::Repaint() {
  if (m_pHost) m_pHost->RepaintAll();
}

void C3DGraphicWnd::ClearHotAndRepaint() {
  // The hot pick belongs to the points at their old pixel places, so it is dropped when the
  // picture changes and found again on the next mouse move.
  m_nHotPick = -1;
  Repaint();
}

void C3DGraphicWnd::SetModeCursor() {
  if (!m_pHost) return;
  switch (m_nMode) {
    case MODE_ROTATE:
      m_pHost->SetCursorId(CURSOR_ROTATE, true);
      break;
    case MODE_ZOOM:
      m_pHost->SetCursorId(CURSOR_ZOOM, true);
      break;
    case MODE_PAN:
      m_pHost->SetCursorId(CURSOR_PAN, true);
      break;
    case MODE_NODE_SNAP:
      m_pHost->SetCursorId(CURSOR_SNAP, true);
      break;
    case MODE_ELEM_HOVER:
      m_pHost->SetCursorId(0, false);
      break;
    default:
      break;
  }
}

// Leaves the old mode first, giving up the capture and the cursor, and only then enters the new
// one. The mode is stored before the highlights are invalidated, because painting draws a
// highlight only in its own mode, so the repaint of those boxes removes it. The snapped and
// hovered numbers themselves are kept.
void C3DGraphicWnd::SetInteractionMode(int nMode) {
  if (nMode == m_nMode) return;
  if (m_nMode >= MODE_ROTATE && m_nMode <= MODE_ELEM_HOVER && m_pHost) {
    if (m_pHost->HasCapture()) m_pHost->ReleaseCapture();
    m_pHost->SetCursorId(0, false);
  }
  m_nMode = nMode;
  SetModeCursor();
  if (nMode != MODE_NODE_SNAP) {
    InvalidateNode(m_nSnappedNode);
    if (m_pHost) m_pHost->UpdateNow();
  }
  if (nMode != MODE_ELEM_HOVER) {
    InvalidateElement(m_nHoverElem);
    if (m_pHost) m_pHost->UpdateNow();
  }
}

void C3DGraphicWnd::SetStandardView(int nView) {
  // View 0 is the isometric eye, followed by the pairs +Z and -Z, +X and -X, +Y and -Y. Another
  // number keeps the eye but still fits and repaints.
  static const C3DPoint kDirs[7] = {C3DPoint(kIsoEyeX, kIsoEyeY, kIsoEyeZ), C3DPoint(0, 0, 1), C3DPoint(0, 0, -1),
                                    C3DPoint(1, 0, 0), C3DPoint(-1, 0, 0), C3DPoint(0, 1, 0), C3DPoint(0, -1, 0)};
  if (nView >= 0 && nView <= 6) m_view.SetEyeDirection(kDirs[nView]);
  FitToRect(m_view.width, m_view.height);
  ClearHotAndRepaint();
}

void C3DGraphicWnd::ZoomStep(int nStep) {
  // Only the low 16 bits count, read as a signed number: 120 zooms in, while 0xFF88 is -120 and
  // zooms out. Zero zooms out too.
  if (static_cast<short>(nStep & 0xFFFF) > 0)
    m_view.scale *= kZoomFactor;
  else
    m_view.scale /= kZoomFactor;
  RebuildProjection();
  ClearHotAndRepaint();
}

void C3DGraphicWnd::ZoomFit() {
  FitToRect(m_view.width, m_view.height);
  ClearHotAndRepaint();
}

// Only the direction of the drag counts, not its length: each call makes at most one fixed step
// along the larger movement, and a tie counts as horizontal. From (100,100) to (103,95), dx is 3
// and dy is -5, so step 3 is made. The caller moves the last point on.
void C3DGraphicWnd::RotateByDrag(int x, int y) {
  const int dx = x - m_nLastX, dy = y - m_nLastY;
  if (std::abs(dx) < std::abs(dy))
    RotateStep(dy < 0 ? 3 : 4);
  else if (dx < 0)
    RotateStep(1);
  else if (dx > 0)
    RotateStep(2);
}

// Steps 1 and 2 turn the view about the model's Z axis, 3 and 4 about the axis lying across the
// eye and up directions. Another number returns without a repaint.
void C3DGraphicWnd::RotateStep(int nStep) {
  const double a = kRotateStepDeg * kDegToRad;
  if (nStep == 1 || nStep == 2) {
    const double turn = nStep == 1 ? a : -a;
    m_view.eye = Turn(CMatrix::ROT_Z, turn, m_view.eye);
    m_view.up = Turn(CMatrix::ROT_Z, turn, m_view.up);
  } else if (nStep == 3 || nStep == 4) {
    const C3DPoint& u = m_view.up;
    const C3DPoint& e = m_view.eye;
    // Cross product of up and eye. The eye's share in the stored up point cancels out here: up
    // (0,1,1) and eye (0,0,1) give (1,0,0), the X axis.
    double axis[3] = {u.y * e.z - u.z * e.y, u.z * e.x - u.x * e.z, u.x * e.y - u.y * e.x};
    const double len2 = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    // When up and eye lie on one line the product has almost no length and dividing by it would
    // blow up, so X is used instead.
    if (len2 <= 1e-10)
      axis[0] = 1.0;
    else
      for (double& c : axis) c /= std::sqrt(len2);
    const double turn = nStep == 3 ? a : -a;
    // u and e refer to m_view itself, so the axis must be complete before the eye is overwritten.
    // Eye and up turn by the same angle about the same axis and so stay matched.
    double in[3] = {e.x, e.y, e.z}, out[3];
    RotateVectorAboutAxis(axis, in, turn, out);
    m_view.eye = C3DPoint(out[0], out[1], out[2]);
    double inUp[3] = {u.x, u.y, u.z};
    RotateVectorAboutAxis(axis, inUp, turn, out);
    m_view.up = C3DPoint(out[0], out[1], out[2]);
  } else {
    return;
  }
  RebuildProjection();
  ClearHotAndRepaint();
}

void C3DGraphicWnd::Pan(int dx, int dy) {
  // Pixels become view units by dividing by the scale: 50 pixels at scale 2 move the centre by 25
  // units, so the picture shifts equally far on screen at any zoom.
  m_view.center.x += dx / m_view.scale;
  m_view.center.y += dy / m_view.scale;
  RebuildProjection();
  ClearHotAndRepaint();
}

void C3DGraphicWnd::InvalidateNode(UINT nNode) {
  if (!m_pHost || !nNode) return;
  auto it = m_nodePos.find(nNode);
  if (it == m_nodePos.end()) return;
  // The box matches the circle of 20 pixels that DrawWireFrame puts round the snapped node.
  m_pHost->InvalidateBox(T3DG_PIXEL_BOX{it->second.x - 10, it->second.y - 10, it->second.x + 10, it->second.y + 10});
}

void C3DGraphicWnd::InvalidateElement(UINT nElem) {
  if (!m_pHost || !nElem) return;
  auto it = m_elemAreas.find(nElem);
  if (it == m_elemAreas.end() || it->second.empty()) return;
  T3DG_PIXEL_BOX box{it->second[0].x, it->second[0].y, it->second[0].x, it->second[0].y};
  for (const T_PIXEL& p : it->second) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  // The corners' box is enlarged to take in the hover outline, whose pen is 2 pixels wide.
  m_pHost->InvalidateBox(T3DG_PIXEL_BOX{box.left - 2, box.top - 2, box.right + 3, box.bottom + 3});
}

// Picks the node with the smallest squared pixel distance, the nearer one to the eye on a tie, and
// drops it when it lies beyond kSnapDist2. The parent is told only when the result changes, and 0
// tells it that no node is snapped any more.
void C3DGraphicWnd::SnapNearestNode(int x, int y) {
  UINT best = 0;
  long long bestD2 = 0;
  double bestDepth = 0.0;
  for (const auto& [key, pos] : m_nodePos) {
    const long long dx = pos.x - x, dy = pos.y - y;
    // Squares are compared to avoid a root, in long long so that large pixel distances do not
    // overflow.
    const long long d2 = dx * dx + dy * dy;
    // best doubles as the flag for the first candidate, which relies on node numbers not being 0.
    if (!best || d2 < bestD2 || (d2 == bestD2 && pos.depth > bestDepth)) {
      best = key;
      bestD2 = d2;
      bestDepth = pos.depth;
    }
  }
  if (best && bestD2 > kSnapDist2) best = 0;
  if (best == m_nSnappedNode) return;
  InvalidateNode(m_nSnappedNode);
  m_nSnappedNode = best;
  InvalidateNode(best);
  if (m_pHost) {
    m_pHost->UpdateNow();
    m_pHost->SendToParent(WM_3DGRWND_NODE_SNAPPED, best);
  }
}

// Finds the nearest pick point; on a tie the lower index stays. It must lie strictly closer than
// kHotDist, otherwise the hot index becomes -1. The points are the ones stored by the last
// DrawColumnPickPoints.
void C3DGraphicWnd::HoverPickPoint(int x, int y) {
  int hot = -1;
  double bestD = 0.0;
  for (size_t i = 0; i < m_pickPoints.size(); ++i) {
    const double d = std::hypot(m_pickPoints[i].x - x, m_pickPoints[i].y - y);
    if (hot < 0 || d < bestD) {
      hot = static_cast<int>(i);
      bestD = d;
    }
  }
  if (hot >= 0 && !(bestD < kHotDist)) hot = -1;
  if (hot == m_nHotPick) return;
  // The old and the new point are drawn again: yellow, and cyan for the hot one.
  for (int i : {m_nHotPick, hot})
    if (i >= 0 && m_pHost) {
      const T_PIXEL& p = m_pickPoints[static_cast<size_t>(i)];
      // Six pixels each way cover the drawn circle of radius 5 and its outline.
      m_pHost->InvalidateBox(T3DG_PIXEL_BOX{p.x - 6, p.y - 6, p.x + 6, p.y + 6});
    }
  m_nHotPick = hot;
  if (m_pHost) m_pHost->UpdateNow();
}

// The first outline containing the point wins in the order of the element numbers. Depth is not
// compared, so where elements overlap on screen the lowest number is hovered.
void C3DGraphicWnd::HoverElement(int x, int y) {
  UINT hover = 0;
  for (const auto& [key, area] : m_elemAreas)
    if (PointInPolygon(area, x, y)) {
      hover = key;
      break;
    }
  if (hover == m_nHoverElem) return;
  InvalidateElement(m_nHoverElem);
  m_nHoverElem = hover;
  InvalidateElement(hover);
  if (m_pHost) m_pHost->UpdateNow();
}

// The middle button works in every mode and goes before it: with Ctrl it turns, without it pans,
// except that a reference member is not panned. The last point is moved on after each evaluated
// drag, so every step is measured from the previous one.
void C3DGraphicWnd::OnMouseMove(int x, int y, const T3DG_MOUSE& m) {
  if (m.bMiddle) {
    if (m.bCtrl)
      RotateByDrag(x, y);
    else if (!m_nRefMemb)
      Pan(m_nLastX - x, y - m_nLastY);
    m_nLastX = x;
    m_nLastY = y;
  } else {
    switch (m_nMode) {
      case MODE_NONE:
        if (m_nRefMemb && m_nRefMembType == CClassMemb::MEMB_COLUMN) HoverPickPoint(x, y);
        break;
      case MODE_ROTATE:
        if (m.bLeft) {
          RotateByDrag(x, y);
          m_nLastX = x;
          m_nLastY = y;
        }
        break;
      case MODE_ZOOM:
        if (m.bLeft) {
          // The last point moves only when a zoom step is made, so short movements add up. From
          // (100,100), a move to y = 96 does nothing, and y = 93 then gives dy = 7 and zooms in.
          // The vertical movement is looked at first; the horizontal one decides only when it
          // stays under 6 pixels.
          const int dy = m_nLastY - y, dx = x - m_nLastX;
          bool bIn = false;
          if (std::abs(dy) >= 6)
            bIn = dy > 0;
          else if (std::abs(dx) >= 6)
            bIn = dx > 0;
          else
            break;
          m_view.scale = bIn ? m_view.scale * kZoomFactor : m_view.scale / kZoomFactor;
          RebuildProjection();
          ClearHotAndRepaint();
          m_nLastX = x;
          m_nLastY = y;
        }
        break;
      case MODE_PAN:
        if (m.bLeft) {
          // The centre moves against the mouse so that the picture follows it; y has the opposite
          // sign because window y grows downwards.
          Pan(m_nLastX - x, y - m_nLastY);
          m_nLastX = x;
          m_nLastY = y;
        }
        break;
      case MODE_NODE_SNAP:
        SnapNearestNode(x, y);
        break;
      case MODE_ELEM_HOVER:
        HoverElement(x, y);
        break;
      default:
        break;
    }
  }
  if (!m_pHost) return;
  const bool bInside = x >= 0 && y >= 0 && x < m_view.width && y < m_view.height;
  // A held capture ends as soon as the pointer leaves the window. Without one, the mode's cursor
  // is set again while the pointer is inside.
  if (m_pHost->HasCapture()) {
    if (!bInside) m_pHost->ReleaseCapture();
  } else if (bInside && m_nMode >= MODE_ROTATE && m_nMode <= MODE_ELEM_HOVER) {
    SetModeCursor();
  }
}

// Sets the start of the drag; without it the first move would be measured from wherever the last
// drag ended.
void C3DGraphicWnd::OnMiddleDown(int x, int y) {
  m_nLastX = x;
  m_nLastY = y;
}

// Tells the parent where the member was clicked: for a column the hot point's number, 1 to 8,
// otherwise the side of the member's line, 0 or 1. The line is taken from the model with its
// offsets applied and then compared with the click in pixels.
void C3DGraphicWnd::OnPickReference(int x, int y) {
  if (!m_pHost) return;
  if (m_nRefMembType == CClassMemb::MEMB_COLUMN) {
    if (m_nHotPick >= 0) m_pHost->SendToParent(WM_3DGRWND_ONLBUTTONDOWN, static_cast<WPARAM>(m_nHotPick + 1));
    return;
  }
  const DB_CDataBase* pDB = ModelDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  std::vector<T_POINT3D> pts;
  if (!pMemb || !pMemb->Exist(m_nRefMemb) || !pMemb->GetPontDList3DOfLineType(m_nRefMemb, pts) || pts.size() < 2) return;
  T_POINT3D start = pts[0], end = pts[1];
  const CClassOffs* pOffs = pDB->GetTable<CClassOffs>();
  if (const T_OFFS_D* pRec = pOffs ? pOffs->Find(m_nRefMemb) : nullptr) {
    T_POFFS_D offs;
    if (pOffs->CalcOffs(m_nRefMemb, *pRec, offs)) {
      // The first three offset values belong to the start point, the last three to the end point.
      start = {start.x + offs.dOffs[0], start.y + offs.dOffs[1], start.z + offs.dOffs[2]};
      end = {end.x + offs.dOffs[3], end.y + offs.dOffs[4], end.z + offs.dOffs[5]};
    }
  }
  BuildMatrices();
  const T_PIXEL s0 = Project(C3DPoint(start.x, start.y, start.z));
  const T_PIXEL s1 = Project(C3DPoint(end.x, end.y, end.z));
  double ax = s1.x - s0.x, ay = s1.y - s0.y, bx = x - s0.x, by = y - s0.y;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  // A zero length is left undivided; nz is then 0, which gives side 1 from above and 0 from below.
  if (la > 0) ax /= la, ay /= la;
  if (lb > 0) bx /= lb, by /= lb;
  // The sign tells on which side of the line the click lies. With the line from (0,0) to (100,0)
  // and a click at (50,20), nz is about 0.37, so the side is 1 from above. Seen from below the
  // picture is mirrored, so the sense is reversed there.
  const double nz = ax * by - ay * bx;
  const bool bEyeDown = m_view.eye.z < 0;
  const int side = ((nz < 0 && bEyeDown) || (nz >= 0 && !bEyeDown)) ? 1 : 0;
  m_pHost->SendToParent(WM_3DGRWND_ONLBUTTONDOWN, static_cast<WPARAM>(side));
}

// With a reference member set, a click is a pick whatever the mode is. Otherwise it starts a drag
// or reports the snapped node or hovered element; with nothing under the mouse no message is sent.
void C3DGraphicWnd::OnLeftDown(int x, int y) {
  if (m_nRefMemb) {
    OnPickReference(x, y);
    return;
  }
  switch (m_nMode) {
    case MODE_ROTATE:
    case MODE_ZOOM:
    case MODE_PAN:
      m_nLastX = x;
      m_nLastY = y;
      if (m_nMode == MODE_PAN && m_pHost) m_pHost->SetCursorId(CURSOR_PAN_DOWN, true);
      break;
    case MODE_NODE_SNAP:
      if (m_nSnappedNode && m_pHost) m_pHost->SendToParent(WM_3DGRWND_ONLBUTTONDOWN, m_nSnappedNode);
      break;
    case MODE_ELEM_HOVER:
      if (m_nHoverElem && m_pHost) m_pHost->SendToParent(WM_3DGRWND_ONLBUTTONDOWN, m_nHoverElem);
      break;
    default:
      break;
  }
}

void C3DGraphicWnd::OnLeftUp() {
  if (m_nMode == MODE_PAN && m_pHost) m_pHost->SetCursorId(CURSOR_PAN, true);
}

void C3DGraphicWnd::EraseBackground(ICanvas& dc) {
  const int h = dc.GetHeight(), w = dc.GetWidth();
  if (h <= 0) return;
  for (int y = 0; y < h; ++y) {
    // A grey gradient, 128 at the top and nearly black at the bottom: with h = 256, row 128 gets
    // 64 and row 255 gets 1. The test on h above keeps the division valid.
    const unsigned char v = static_cast<unsigned char>(128 - (y * 128 / h));
    dc.SetPen(Pen(CCanvasColor{v, v, v}));
    dc.DrawLine(0, y, w, y);
  }
}

// A reference member goes before an analysis member, and the wire frame is drawn when neither is
// set. Only the matrices are renewed here; node positions come from the last RebuildProjection.
void C3DGraphicWnd::Paint(ICanvas& dc) {
  BuildMatrices();
  m_arrows.clear();
  if (m_nRefMemb) {
    DrawReferenceOutline(dc);
    if (m_nRefMembType == CClassMemb::MEMB_COLUMN)
      DrawColumnPickPoints(dc);
    else
      DrawReferenceArrows(dc);
  } else if (m_nAnalMemb) {
    DrawElementLabels(dc);
  } else {
    DrawWireFrame(dc);
  }
}

void C3DGraphicWnd::DrawReferenceOutline(ICanvas& dc) {
  T_SHAPE s;
  if (!MakeReferenceShape(false, s) && !MakeReferenceShape(true, s)) return;
  std::vector<T_PIXEL> px;
  for (size_t i = 0; i + 2 < s.coords.size(); i += 3) px.push_back(Project(C3DPoint(s.coords[i], s.coords[i + 1], s.coords[i + 2])));
  dc.SetPen(Pen(kWhite));
  size_t at = 0;
  for (int count : s.counts) {
    for (int i = 0; i < count && at + static_cast<size_t>(i) < s.indices.size(); ++i) {
      // Dividing an offset by 3 gives the point number, so 9 means point 3. The modulo below
      // closes the polygon by joining the last corner to the first.
      const size_t a = static_cast<size_t>(s.indices[at + static_cast<size_t>(i)] / 3);
      const size_t b = static_cast<size_t>(s.indices[at + static_cast<size_t>((i + 1) % count)] / 3);
      const size_t e = at + static_cast<size_t>(i);
      // s.edges runs parallel to s.indices, and an edge whose flag is 0 is not drawn. The other
      // tests keep incomplete lists from being read past their end.
      if (e < s.edges.size() && s.edges[e] && a < px.size() && b < px.size()) dc.DrawLine(px[a].x, px[a].y, px[b].x, px[b].y);
    }
    at += static_cast<size_t>(count);
  }
}

// Turns the shape back by the member's angle so that its section lies along the axes, takes the
// box there, and turns the eight corner and middle points forward again. The points therefore
// follow a rotated column. They are placed at the shape's lowest z.
void C3DGraphicWnd::DrawColumnPickPoints(ICanvas& dc) {
  m_pickPoints.clear();
  T_SHAPE s;
  if (!MakeReferenceShape(false, s) || s.coords.size() < 3) return;
  const DB_CDataBase* pDB = ModelDB();
  const T_MEMB_D* pRec = pDB ? pDB->GetClassMemb()->Find(m_nRefMemb) : nullptr;
  const double beta = (pRec ? pRec->dAngle : 0.0) * kDegToRad;
  C3DPoint lo, hi;
  for (size_t i = 0; i + 2 < s.coords.size(); i += 3) {
    const C3DPoint p = Turn(CMatrix::ROT_Z, -beta, C3DPoint(s.coords[i], s.coords[i + 1], s.coords[i + 2]));
    if (i == 0) lo = hi = p;
    lo = C3DPoint(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = C3DPoint(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
  }
  const double xm = (lo.x + hi.x) / 2, ym = (lo.y + hi.y) / 2;
  // The order is part of the message to the parent, which gets the index plus 1: the corner with
  // the largest x and y is 1, the one with the smallest is 8.
  const double xy[8][2] = {{hi.x, hi.y}, {hi.x, ym}, {hi.x, lo.y}, {xm, hi.y},
                           {xm, lo.y},   {lo.x, hi.y}, {lo.x, ym}, {lo.x, lo.y}};
  dc.SetPen(Pen(kGreen));
  for (int i = 0; i < 8; ++i) {
    const T_PIXEL p = Project(Turn(CMatrix::ROT_Z, beta, C3DPoint(xy[i][0], xy[i][1], lo.z)));
    m_pickPoints.push_back(p);
    dc.SetBrush(Brush(i == m_nHotPick ? kCyan : kYellow));
    dc.DrawEllipse(p.x - 5, p.y - 5, 10, 10);
  }
}

void C3DGraphicWnd::DrawReferenceArrows(ICanvas& dc) {
  C3DPoint p0, p1;
  if (!GetArrowBase(p0, p1)) return;
  const T_PIXEL s0 = Project(p0), s1 = Project(p1);
  const int mx = (s0.x + s1.x) / 2, my = (s0.y + s1.y) / 2;
  const double dx = s1.x - s0.x, dy = s1.y - s0.y;
  const double len = std::hypot(dx, dy);
  // When both ends fall on the same pixel the line has no direction, so 90 degrees is assumed.
  const double alpha = len < 0.5 ? 90.0 : std::atan2(dy / len, dx / len) / kDegToRad;
  // The arrows keep at least 25 pixels from the middle, so they do not run into each other on a
  // short line.
  const double h = std::max(50.0, len) / 2;
  // Both outlines start at the tip, with the body towards the line's middle, so the arrows point
  // away from each other once shifted by h and -h.
  static const double kFirst[7][2] = {{0, 0}, {-8, -8}, {-8, -3}, {-16, -3}, {-16, 3}, {-8, 3}, {-8, 8}};
  static const double kSecond[7][2] = {{0, 0}, {8, 8}, {8, 3}, {16, 3}, {16, -3}, {8, -3}, {8, -8}};
  // Outlined in green, filled with the plain white brush of a fresh drawing surface.
  dc.SetPen(Pen(kGreen));
  dc.SetBrush(Brush(kWhite));
  for (int a = 0; a < 2; ++a) {
    const double(*shape)[2] = a == 0 ? kFirst : kSecond;
    const double shift = a == 0 ? h : -h;
    std::vector<CCanvasPoint> poly;
    for (int i = 0; i < 7; ++i) {
      // The shift happens before the turn: for a horizontal line of 100 pixels, h is 50 and the
      // first tip (50,0) turns by 90 degrees to (0,50), straight below the middle.
      const CCanvasPoint p = TurnXY(shape[i][0] + shift, shape[i][1], alpha + 90.0);
      poly.push_back(CCanvasPoint{mx + std::round(p.x), my + std::round(p.y)});
    }
    dc.DrawPolygon(poly);
    m_arrows.push_back(std::move(poly));
  }
}

void C3DGraphicWnd::DrawElementLabels(ICanvas& dc) {
  dc.SetFont(LabelFont());
  for (const auto& [key, elem] : m_elemPolys) {
    std::vector<CCanvasPoint> outline;
    long sx = 0, sy = 0;
    for (int i = 0; i < elem.nCount; ++i) {
      auto it = m_nodePos.find(elem.nodes[i]);
      const int x = it == m_nodePos.end() ? 0 : it->second.x, y = it == m_nodePos.end() ? 0 : it->second.y;
      outline.push_back(CCanvasPoint{static_cast<double>(x), static_cast<double>(y)});
      sx += x;
      sy += y;
    }
    // Also keeps the division by n below from meeting a zero count.
    if (outline.empty()) continue;
    outline.push_back(outline.front());
    dc.SetPen(Pen(kWhite));
    dc.DrawPolyline(outline);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(key));
    double w = 0, hgt = 0;
    dc.GetTextExtent(text, w, hgt);
    const long n = elem.nCount;
    dc.SetPen(Pen(kMagenta));
    // The number stands at the mean of the corners, centred by its measured width and raised by 5
    // pixels.
    dc.DrawText(static_cast<double>(sx / n) - w / 2, static_cast<double>(sy / n - 5), text);
  }
  // Drawn after all the elements, so that a neighbour's white outline does not cover the
  // highlight.
  if (m_nMode == MODE_ELEM_HOVER && m_nHoverElem) {
    auto it = m_elemAreas.find(m_nHoverElem);
    if (it != m_elemAreas.end() && !it->second.empty()) {
      std::vector<CCanvasPoint> outline;
      for (const T_PIXEL& p : it->second) outline.push_back(CCanvasPoint{static_cast<double>(p.x), static_cast<double>(p.y)});
      outline.push_back(outline.front());
      dc.SetPen(Pen(kCyan, 2));
      dc.DrawPolyline(outline);
    }
  }
}

void C3DGraphicWnd::DrawWireFrame(ICanvas& dc) {
  auto posOf = [&](UINT k) {
    auto it = m_nodePos.find(k);
    return it == m_nodePos.end() ? T3DG_NODE_POS{} : it->second;
  };
  std::vector<std::pair<double, UINT>> order;
  // Elements are ordered by the mean depth of their two ends and drawn from far to near, so nearer
  // lines cover farther ones. Ends at depths 2 and 6 count as 4.
  for (const auto& [key, e] : m_elems) order.emplace_back((posOf(e.nStartNode).depth + posOf(e.nEndNode).depth) / 2, key);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  dc.SetPen(Pen(kBlue, 2));
  for (const auto& [depth, key] : order) {
    const TW_ELEM_D& e = m_elems.at(key);
    if (e.nKind == 0)
      dc.SetPen(Pen(kBlue, 2));
    else if (e.nKind == 1)
      dc.SetPen(Pen(kRed, 2));
    else if (e.nKind == 2 || e.nKind == 3)
      dc.SetPen(Pen(kGreen, 1));
    const T3DG_NODE_POS a = posOf(e.nStartNode), b = posOf(e.nEndNode);
    dc.DrawLine(a.x, a.y, b.x, b.y);
  }
  dc.SetPen(Pen(kGreen));
  dc.SetBrush(Brush(kYellow));
  for (const auto& [key, p] : m_nodePos) dc.DrawEllipse(p.x - 3, p.y - 3, 6, 6);
  // Without a fill the rings leave the node underneath visible.
  dc.SetBrush(CCanvasBrush::None());
  for (const auto& [node, color] : {std::pair{m_nMarked1, kMarked1}, std::pair{m_nMarked2, kMarked2}}) {
    auto it = m_nodePos.find(node);
    if (!node || it == m_nodePos.end()) continue;
    dc.SetPen(Pen(color, 2));
    dc.DrawEllipse(it->second.x - 8, it->second.y - 8, 16, 16);
  }
  if (m_bShowNodeNumbers) {
    dc.SetFont(LabelFont());
    dc.SetPen(Pen(kMagenta));
    char text[16];
    for (const auto& [key, p] : m_nodePos) {
      std::snprintf(text, sizeof(text), "%d", static_cast<int>(key));
      dc.DrawText(p.x + 2, p.y + 2, text);
    }
  }
  if (m_nMode == MODE_NODE_SNAP && m_nSnappedNode) {
    auto it = m_nodePos.find(m_nSnappedNode);
    if (it != m_nodePos.end()) {
      dc.SetPen(Pen(kCyan, 2));
      dc.SetBrush(CCanvasBrush::None());
      dc.DrawEllipse(it->second.x - 10, it->second.y - 10, 20, 20);
    }
  }
  // The axes come last and so lie over the frame, whatever its depth.
  DrawAxisArrows(dc);
}

// Draws three solid arrows from the model's origin, X red, Y dark green and Z blue. The one shape
// along X is turned for the other axes. The faces of all three are sorted together, so arrows that
// overlap on screen cover each other by depth.
void C3DGraphicWnd::DrawAxisArrows(ICanvas& dc) {
  // Points 0 to 7 are the shaft, 8 to 11 the base of the head and 12 the tip. The shaft's front
  // end has no face, as the head's base covers it.
  static const double kPts[13][3] = {{0, -0.5, -0.5}, {0, 0.5, -0.5}, {0, 0.5, 0.5}, {0, -0.5, 0.5}, {12, -0.5, -0.5},
                                     {12, 0.5, -0.5}, {12, 0.5, 0.5}, {12, -0.5, 0.5}, {12, -2, -2},   {12, 2, -2},
                                     {12, 2, 2},      {12, -2, 2},    {17, 0, 0}};
  static const std::vector<std::vector<int>> kFaces = {{0, 1, 2, 3},  {0, 1, 5, 4},   {1, 2, 6, 5},  {2, 3, 7, 6},
                                                       {3, 0, 4, 7},  {8, 9, 10, 11}, {8, 9, 12},    {9, 10, 12},
                                                       {10, 11, 12}, {11, 8, 12}};
  // Dividing by the scale keeps the arrows the same size on screen: at scale 4 the unit is 0.5,
  // the tip lies 8.5 model units out, and that is 34 pixels seen from the side, as at any other
  // scale.
  const double unit = 2.0 / m_view.scale;
  struct Face {
    double depth;
    CCanvasColor color;
    std::vector<CCanvasPoint> pts;
  };
  std::vector<Face> faces;
  for (int axis = 0; axis < 3; ++axis) {
    const CCanvasColor color = axis == 0 ? kRed : axis == 1 ? kDarkGreen : kBlue;
    for (const std::vector<int>& f : kFaces) {
      Face face{0.0, color, {}};
      for (int i : f) {
        C3DPoint p(kPts[i][0] * unit, kPts[i][1] * unit, kPts[i][2] * unit);
        // Traced for the tip: (17,0,0) becomes (0,17,0) on Y; for Z the next line makes that
        // (0,0,17).
        if (axis >= 1) p = C3DPoint(-p.y, p.x, p.z);  // a quarter turn about Z
        if (axis == 2) p = C3DPoint(p.x, -p.z, p.y);  // then one about X
        double depth = 0.0;
        const T_PIXEL px = Project(p, &depth);
        face.depth += depth;
        face.pts.push_back(CCanvasPoint{static_cast<double>(px.x), static_cast<double>(px.y)});
      }
      // The mean is used because faces have three or four corners, and a plain sum would favour
      // the larger ones in the sort.
      face.depth /= static_cast<double>(f.size());
      faces.push_back(std::move(face));
    }
  }
  std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
  for (const Face& f : faces) {
    dc.SetPen(Pen(f.color));
    dc.SetBrush(Brush(f.color));
    dc.DrawPolygon(f.pts);
  }
}
