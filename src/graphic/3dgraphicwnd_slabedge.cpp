/*
 * Shows a slab's edges as a small turnable, zoomable picture in which one edge can be picked at
 * its midpoint marker. Edge segments are read from the database again for each fit and each paint,
 * then shrunk into outlines and projected with the camera in m_view. Paint rebuilds the matrices
 * and the marker pixels, and hovering and clicking search the markers the last paint left. Turning
 * and zooming change only the camera, drop the hot edge and ask the host to repaint, so the new
 * matrices come into use with that paint.
 */
#include "3dgraphicwnd_slabedge.h"

#include <cmath>
#include <numbers>

#include "platform/db/classmemb.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/geomctrl.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "src/graphic/glabelbase.h"
#include "src/graphic/matrix.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// A view extent no larger than this counts as flat and gives no scale, which keeps FitToRect from
// dividing by nearly zero.
constexpr double kNoExtent = 1e-6;

const CCanvasColor kWhite{255, 255, 255};
const CCanvasColor kGreen{0, 255, 0};
const CCanvasColor kYellow{255, 255, 0};
const CCanvasColor kCyan{0, 255, 255};

}  // namespace

const DB_CDataBase* C3DGraphicWnd_SlabEdge::DB() const {
  if (m_pDB) return m_pDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
}

// With no database, key 0 or no record for the key, m_nSlabType keeps its earlier value.
void C3DGraphicWnd_SlabEdge::SetSlab(UINT nKey) {
  m_nSlab = nKey;
  const DB_CDataBase* pDB = DB();
  if (const T_MEMB_D* p = pDB && nKey ? pDB->GetClassMemb()->Find(nKey) : nullptr) m_nSlabType = p->nMembType;
}

// The slab is set before the fit because the fit reads its segments. If no view state is
// available, the camera looks down the z axis with y up.
BOOL C3DGraphicWnd_SlabEdge::AttachSlab(I3DGraphicWndHost* pHost, int nWidth, int nHeight, UINT nKey) {
  m_pHost = pHost;
  SetSlab(nKey);
  SetClientSize(nWidth, nHeight);
  T_POINT3D eye{0, 0, 1}, up{0, 1, 0};
  T_POINT3D e, u;
  if (I_GLabel_Base::GetViewState(I_ModelBase::GetCurMySelfST(), e, u)) {
    eye = e;
    up = u;
  }
  m_view.SetEyeDirection(C3DPoint(eye.x, eye.y, eye.z));
  // The up vector is stored as a point, eye plus up: eye (0,0,1) and up (0,1,0) give (0,1,1). The
  // cross product with the eye in RotateStep is the same either way, here (1,0,0).
  m_view.up = C3DPoint(eye.x + up.x, eye.y + up.y, eye.z + up.z);
  FitToRect(nWidth, nHeight);
  return TRUE;
}

void C3DGraphicWnd_SlabEdge::ClearHotEdge() {
  m_nHotEdge = -1;
  Repaint();
}

void C3DGraphicWnd_SlabEdge::Repaint() {
  if (m_pHost) m_pHost->RepaintAll();
}

// FALSE means no database or no slab record. A slab with no stored segments and a type without
// edges still returns TRUE, with an empty list.
BOOL C3DGraphicWnd_SlabEdge::GetSegments(std::vector<T_SEGM_D>& segs) const {
  segs.clear();
  const DB_CDataBase* pDB = DB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  const CClassSegm* pSegm = pDB ? pDB->GetTable<CClassSegm>() : nullptr;
  const T_MEMB_D* pRec = pMemb && m_nSlab ? pMemb->Find(m_nSlab) : nullptr;
  if (!pRec || !pSegm) return FALSE;
  std::vector<UINT> keys;
  if (pSegm->GetKeyListOfMemb(m_nSlab, keys) > 0) {
    for (UINT k : keys) segs.push_back(*pSegm->Find(k));
    return TRUE;
  }
  if (!IsEdgeSlabType(pRec->nMembType)) return TRUE;
  // The segment the slab's outline makes; it is stored with the first edge set.
  T_SEGM_D seg;
  seg.nMembK = m_nSlab;
  seg.nType = pRec->nMembType;
  seg.vertices.assign(pRec->nodes.begin(), pRec->nodes.end());
  // Conditions and flags run parallel to the vertices: entry i belongs to the edge from vertex i
  // to the next one.
  seg.conditions.assign(seg.vertices.size(), T_SEGM_D::EDGE_FIXED);
  seg.autoFlags.assign(seg.vertices.size(), 1);
  segs.push_back(std::move(seg));
  return TRUE;
}

// On FALSE, pts is empty: positions are gathered in poly first, so one vertex without a position
// rejects the whole segment.
BOOL C3DGraphicWnd_SlabEdge::GetSegmentOutline(const T_SEGM_D& seg, std::vector<C3DPoint>& pts) const {
  pts.clear();
  if (!IsEdgeSlabType(seg.nType)) return FALSE;
  std::vector<T_POINT3D> poly;
  for (UINT v : seg.vertices) {
    T_POINT3D p;
    if (!CClassVpnt::Get3DPos(DB(), v, p)) return FALSE;
    poly.push_back(p);
  }
  CGeomCtrl::MakeShrink(poly, kShrink);
  for (const T_POINT3D& p : poly) pts.emplace_back(p.x, p.y, p.z);
  return TRUE;
}

void C3DGraphicWnd_SlabEdge::BuildMatrices() {
  m_view.BuildViewMatrix(m_viewMat);
  m_view.BuildScreenMatrix(m_screenMat);
}

T_PIXEL C3DGraphicWnd_SlabEdge::Project(const C3DPoint& p) const {
  C2DPoint xy;
  double depth = 0.0;
  return ProjectPointToScreen(m_viewMat, m_screenMat, p, xy, depth, 0);
}

// Returns false when no outline point was found, and the boxes are then not set. The view box
// takes the view-plane xy and the depth, not the returned pixel.
bool C3DGraphicWnd_SlabEdge::ComputeViewBox(C3DPoint& worldMin, C3DPoint& worldMax, C3DPoint& viewMin,
                                            C3DPoint& viewMax) {
  std::vector<T_SEGM_D> segs;
  if (!GetSegments(segs)) return false;
  bool first = true;
  for (const T_SEGM_D& seg : segs) {
    std::vector<C3DPoint> pts;
    if (!GetSegmentOutline(seg, pts)) continue;
    for (const C3DPoint& p : pts) {
      C2DPoint xy;
      double depth = 0.0;
      ProjectPointToScreen(m_viewMat, m_screenMat, p, xy, depth, 0);
      if (first) {
        worldMin = worldMax = p;
        viewMin = viewMax = C3DPoint(xy.x, xy.y, depth);
        first = false;
        continue;
      }
      worldMin = C3DPoint(std::min(worldMin.x, p.x), std::min(worldMin.y, p.y), std::min(worldMin.z, p.z));
      worldMax = C3DPoint(std::max(worldMax.x, p.x), std::max(worldMax.y, p.y), std::max(worldMax.z, p.z));
      viewMin = C3DPoint(std::min(viewMin.x, xy.x), std::min(viewMin.y, xy.y), std::min(viewMin.z, depth));
      viewMax = C3DPoint(std::max(viewMax.x, xy.x), std::max(viewMax.y, xy.y), std::max(viewMax.z, depth));
    }
  }
  return !first;
}

// Works in two passes: the first looks straight down to find the centre and target, the second
// restores the camera and measures the box for the scale. Without any outline the old scale stays.
void C3DGraphicWnd_SlabEdge::FitToRect(int nWidth, int nHeight) {
  const C3DPoint savedEye = m_view.eye, savedUp = m_view.up;
  m_view.SetEyeDirection(C3DPoint(0, 0, 1));
  BuildMatrices();
  C3DPoint wMin, wMax, vMin, vMax;
  if (ComputeViewBox(wMin, wMax, vMin, vMax)) {
    m_view.center = C2DPoint((vMin.x + vMax.x) / 2, (vMin.y + vMax.y) / 2);
    m_view.target = C3DPoint((wMin.x + wMax.x) / 2, (wMin.y + wMax.y) / 2, (wMin.z + wMax.z) / 2);
  }
  // The up point is put back after the eye direction, so the saved value is the one that stands.
  m_view.SetEyeDirection(savedEye);
  m_view.up = savedUp;
  BuildMatrices();
  if (!ComputeViewBox(wMin, wMax, vMin, vMax)) return;
  const double margin = 2.0 * C3DGraphicWnd::kFitMargin;
  double s = 0.0;
  const double bw = vMax.x - vMin.x, bh = vMax.y - vMin.y;
  if (bw > kNoExtent) s = (nWidth - margin) / bw;
  // The tighter direction wins. For a 300 by 140 window, a 10 by 5 box and a margin of 40 in
  // total, the width gives 26 and the height 20, so the scale is 20.
  if (bh > kNoExtent) s = s > 0.0 ? std::min(s, (nHeight - margin) / bh) : (nHeight - margin) / bh;
  if (s > 0.0) m_view.scale = s;
  BuildMatrices();
}

// Markers are numbered through all segments in order: after a first segment with four edges, the
// next one's first edge is marker 4. Hovering, painting and the pick callback share this index.
void C3DGraphicWnd_SlabEdge::BuildMarkers() {
  m_markers.clear();
  std::vector<T_SEGM_D> segs;
  if (!GetSegments(segs)) return;
  for (const T_SEGM_D& seg : segs) {
    std::vector<C3DPoint> pts;
    if (!GetSegmentOutline(seg, pts)) continue;
    for (size_t i = 0; i < pts.size(); ++i) {
      const C3DPoint& a = pts[i];
      const C3DPoint& b = pts[(i + 1) % pts.size()];
      m_markers.push_back(Project(C3DPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2)));
    }
  }
}

// Returns the nearest marker, or -1 if none is closer than kHotDist. On equal distances the lower
// index wins.
int C3DGraphicWnd_SlabEdge::FindHotEdge(int x, int y) const {
  int hot = -1;
  double best = 0.0;
  for (size_t i = 0; i < m_markers.size(); ++i) {
    const double d = std::hypot(m_markers[i].x - x, m_markers[i].y - y);
    if (hot < 0 || d < best) {
      hot = static_cast<int>(i);
      best = d;
    }
  }
  return hot >= 0 && best < kHotDist ? hot : -1;
}

void C3DGraphicWnd_SlabEdge::Paint(ICanvas& dc) {
  BuildMatrices();
  std::vector<T_SEGM_D> segs;
  GetSegments(segs);
  const CCanvasPen solid{kWhite, 1.0, ECanvasPenStyle::Solid};
  const CCanvasPen dotted{kWhite, 1.0, ECanvasPenStyle::Dot};
  dc.SetPen(solid);
  for (const T_SEGM_D& seg : segs) {
    std::vector<C3DPoint> pts;
    if (!GetSegmentOutline(seg, pts)) break;
    std::vector<T_PIXEL> px;
    for (const C3DPoint& p : pts) px.push_back(Project(p));
    for (size_t i = 0; i < px.size(); ++i) {
      // An edge without a condition gets -1, which matches no case and leaves the pen as last set.
      const int cond = i < seg.conditions.size() ? seg.conditions[i] : -1;
      if (cond == T_SEGM_D::EDGE_FIXED)
        dc.SetPen(solid);
      else if (cond == T_SEGM_D::EDGE_PIN || cond == T_SEGM_D::EDGE_FREE)
        dc.SetPen(dotted);
      const T_PIXEL& b = px[(i + 1) % px.size()];
      dc.DrawLine(px[i].x, px[i].y, b.x, b.y);
    }
  }
  if (!IsEdgeSlabType(m_nSlabType)) {
    m_markers.clear();
    return;
  }
  BuildMarkers();
  dc.SetPen(CCanvasPen{kGreen, 1.0, ECanvasPenStyle::Solid});
  for (size_t i = 0; i < m_markers.size(); ++i) {
    dc.SetBrush(CCanvasBrush{static_cast<int>(i) == m_nHotEdge ? kCyan : kYellow, false});
    dc.DrawEllipse(m_markers[i].x - 5, m_markers[i].y - 5, 10, 10);
  }
}

void C3DGraphicWnd_SlabEdge::OnMouseMove(int x, int y, const T3DG_MOUSE& m) {
  if (m.bMiddle && m.bCtrl) {
    const int dx = x - m_nLastX, dy = y - m_nLastY;
    // The larger movement since the last event picks the direction, and each event turns one fixed
    // step however far the mouse went. A move of dx -3, dy 2 gives step 1.
    if (std::abs(dx) < std::abs(dy))
      RotateStep(dy < 0 ? 3 : 4);
    else if (dx != 0)
      RotateStep(dx < 0 ? 1 : 2);
    m_nLastX = x;
    m_nLastY = y;
    return;
  }
  const int hot = FindHotEdge(x, y);
  if (hot == m_nHotEdge) return;
  for (int i : {m_nHotEdge, hot})
    if (i >= 0 && m_pHost) {
      const T_PIXEL& p = m_markers[static_cast<size_t>(i)];
      // The circle spans 5 pixels either side of its centre. As right and bottom are excluded, 6
      // is needed there to cover its far rim.
      m_pHost->InvalidateBox(T3DG_PIXEL_BOX{p.x - 6, p.y - 6, p.x + 6, p.y + 6});
    }
  m_nHotEdge = hot;
  if (m_pHost) m_pHost->UpdateNow();
}

void C3DGraphicWnd_SlabEdge::OnMiddleDown(int x, int y) {
  m_nLastX = x;
  m_nLastY = y;
}

// Searches again at the click position instead of relying on the hot edge of the last move.
void C3DGraphicWnd_SlabEdge::OnLeftDown(int x, int y) {
  if (!IsEdgeSlabType(m_nSlabType)) return;
  const int hot = FindHotEdge(x, y);
  if (hot >= 0 && m_fnPicked) m_fnPicked(hot);
}

void C3DGraphicWnd_SlabEdge::OnMouseWheel(int nDelta) {
  m_view.scale = nDelta > 0 ? m_view.scale * C3DGraphicWnd::kZoomFactor : m_view.scale / C3DGraphicWnd::kZoomFactor;
  ClearHotEdge();
}

// Steps 1 and 2 turn the camera about the model's z axis, 3 and 4 tilt it about the axis across
// the view. Any other step returns without a repaint.
void C3DGraphicWnd_SlabEdge::RotateStep(int nStep) {
  const double a = C3DGraphicWnd::kRotateStepDeg * kDegToRad;
  if (nStep == 1 || nStep == 2) {
    double m[16];
    CMatrix::MakeRotate4(CMatrix::ROT_Z, nStep == 1 ? a : -a, m);
    for (C3DPoint* p : {&m_view.eye, &m_view.up}) {
      // The fourth component is 0, so only the rotation acts on the vector.
      const double v[4] = {p->x, p->y, p->z, 0.0};
      double r[4];
      CMatrix::MultVec4(v, m, r);
      *p = C3DPoint(r[0], r[1], r[2]);
    }
  } else if (nStep == 3 || nStep == 4) {
    const C3DPoint u = m_view.up, e = m_view.eye;
    double axis[3] = {u.y * e.z - u.z * e.y, u.z * e.x - u.x * e.z, u.x * e.y - u.y * e.x};
    const double len2 = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    double turn = nStep == 3 ? a : -a;
    // With up and eye parallel the cross product has no usable length, so the tilt falls back to
    // the x axis.
    if (len2 <= 1e-10) {
      axis[0] = 1.0;
    } else {
      for (double& c : axis) c /= std::sqrt(len2);
      if (CMathFunc::mathCrossAngleNormalizeWithSign(T_POINT3D{e.x, e.y, e.z}, T_POINT3D{u.x, u.y, u.z}) < 0) turn = -turn;
    }
    // Eye and up turn by the same angle about the same axis, which keeps the angle between them.
    double in[3] = {e.x, e.y, e.z}, out[3];
    RotateVectorAboutAxis(axis, in, turn, out);
    m_view.eye = C3DPoint(out[0], out[1], out[2]);
    double inUp[3] = {u.x, u.y, u.z};
    RotateVectorAboutAxis(axis, inUp, turn, out);
    m_view.up = C3DPoint(out[0], out[1], out[2]);
  } else {
    return;
  }
  ClearHotEdge();
}
