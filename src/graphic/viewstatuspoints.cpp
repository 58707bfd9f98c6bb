/*
 * Turns mouse messages into model points and shows temporary figures that are removed by drawing
 * the same lines again. OnMessage first offers a message to HandleCommonEvent, then moves and
 * clicks erase the old figure, convert the pixel, and draw or report. That order matters, because
 * erasing retraces the figure from the stored points or pixels and must happen before they change.
 * The flags m_bCrossHair, m_bRubber and m_bPolyline tell whether a figure is on screen; erasing a
 * figure that is not there would draw it.
 */
#include "viewstatuspoints.h"

#include <cmath>

// ---------------------------------------------------------------------------------------------
// Common events

bool CViewStatusPointBase::HandleCommonEvent(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) {
    // The event flag is set just for the duration of the callback, which is how the client tells a
    // wheel event from a pick. The state has to outlive the callback, since the flag is reset
    // afterwards.
    m_bWheelEvent = TRUE;
    m_nWheelDelta = WheelDeltaParam(wParam);
    Call(pView);
    m_bWheelEvent = FALSE;
    return true;
  }
  // A Ctrl+click ends here, so it does not count as a picked point and leaves the step of the
  // calling state alone.
  if (message == WM_LBUTTONDOWN && (wParam & MK_CONTROL)) {
    m_ctrlClick = lParam;
    m_bCtrlClickEvent = TRUE;
    Call(pView);
    m_bCtrlClickEvent = FALSE;
    return true;
  }
  return false;
}

void CViewStatusPointBase::ScreenToModel(CWnd* pView, LPARAM lParam, C3DPoint& out) {
  // Without a target view the output keeps its former value, so a caller then goes on with the
  // previous point.
  if (IViewStatusView* pTarget = ViewOf(pView)) pTarget->GetPickPoint(T_PIXEL{PointParamX(lParam), PointParamY(lParam)}, out, FALSE);
}

// ---------------------------------------------------------------------------------------------
// One point per click

CViewStatusGetPos3D::~CViewStatusGetPos3D() { HideCrossHair(m_pLastView); }

BOOL CViewStatusGetPos3D::OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int) {
  if (HandleCommonEvent(pView, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_ERASEBKGND:
      if (pView != m_pLastView) HideCrossHair(m_pLastView);
      // The repaint wipes the figure itself, so the flag is just dropped. Hiding the cross-hair
      // afterwards would draw it back.
      m_bCrossHair = FALSE;
      break;
    case WM_MOUSEMOVE:
      if (IsSameMove(pView, wParam, lParam)) break;
      HideCrossHair(m_pLastView);
      ScreenToModel(pView, lParam, m_point);
      ShowCrossHair(pView, m_point);
      Record(pView, message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
      HideCrossHair(m_pLastView);
      // The point is converted before the callback runs, as the client reads it from m_point.
      ScreenToModel(pView, lParam, m_point);
      Call(pView);
      Record(pView, message, wParam, lParam);
      break;
    default:
      break;
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Two points

CViewStatusGet2Pos3D::~CViewStatusGet2Pos3D() {
  HideCrossHair(m_pLastView);
  // The qualified name fixes which version runs in the destructor. A derived rectangle has already
  // erased its own figure and cleared m_bRubber by now, so this call then does nothing.
  CViewStatusGet2Pos3D::EraseRubberBand(m_pLastView, m_first, m_current);
}

void CViewStatusGet2Pos3D::DrawRubberBand(CWnd* pView, C3DPoint& from, C3DPoint& to) {
  IViewStatusView* pTarget = ViewOf(pView);
  if (!pTarget) return;
  const T_PIXEL a = pTarget->WorldToScreen(from), b = pTarget->WorldToScreen(to);
  XorLine(pView, a.x, a.y, b.x, b.y, PS_SOLID, m_drawingData.m_rubber, 2);
  m_bRubber = TRUE;
}

void CViewStatusGet2Pos3D::EraseRubberBand(CWnd* pView, C3DPoint& from, C3DPoint& to) {
  if (!m_bRubber) return;
  if (IViewStatusView* pTarget = ViewOf(pView)) {
    // The line is retraced from model points, so both must still hold the values it was drawn
    // with.
    const T_PIXEL a = pTarget->WorldToScreen(from), b = pTarget->WorldToScreen(to);
    XorLine(pView, a.x, a.y, b.x, b.y, PS_SOLID, m_drawingData.m_rubber, 2);
  }
  m_bRubber = FALSE;
}

void CViewStatusGet2Pos3D::GetRectPoints(CWnd* pView, std::vector<C3DPoint>& out) const {
  // Copies go to the view because this method is const. Without a view, A and B stay as
  // constructed.
  C3DPoint a = m_first, b = m_second, A, B;
  if (IViewStatusView* pTarget = ViewOf(pView)) pTarget->GetRectCornersOnStory(a, b, A, B);
  // The order walks round the rectangle, so neighbours share an edge: first (0,0) and second (4,3)
  // give (0,0), (0,3), (4,3), (4,0).
  out = {a, A, b, B};
}

BOOL CViewStatusGet2Pos3D::OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int) {
  if (HandleCommonEvent(pView, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_ERASEBKGND:
      // Figures shown in another view than the repainted one are taken away there.
      if (pView != m_pLastView) {
        HideCrossHair(m_pLastView);
        EraseRubberBand(m_pLastView, m_first, m_current);
      }
      // The repainted view has lost its figures, and those of another view were erased above, so
      // nothing is left to undo.
      m_bCrossHair = FALSE;
      m_bRubber = FALSE;
      break;
    case WM_KEYDOWN:
      // Esc matters just while a first point is fixed. The next click then overwrites m_first.
      if (m_nStep != 2 || wParam != kViewKeyEscape) break;
      HideCrossHair(m_pLastView);
      EraseRubberBand(m_pLastView, m_first, m_current);
      m_nStep = 0;
      break;
    case WM_MOUSEMOVE:
      if (IsSameMove(pView, wParam, lParam)) break;
      HideCrossHair(m_pLastView);
      // This has to come before ScreenToModel changes m_current, the end point the old line was
      // drawn to.
      if (m_nStep == 2) EraseRubberBand(m_pLastView, m_first, m_current);
      ScreenToModel(pView, lParam, m_current);
      if (m_nStep == 2) DrawRubberBand(pView, m_first, m_current);
      ShowCrossHair(pView, m_current);
      Record(pView, message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
      HideCrossHair(m_pLastView);
      if (m_nStep == 2) EraseRubberBand(m_pLastView, m_first, m_current);
      ScreenToModel(pView, lParam, m_current);
      Record(pView, message, wParam, lParam);
      // The first click fixes one end and draws no line; the next move does that. The second click
      // completes the pair.
      if (m_nStep == 0) {
        m_first = m_current;
        m_nStep = 2;
      } else {
        m_second = m_current;
        // The step returns to 0 before the callback, so GetStep() already reports a state ready
        // for a new pair.
        m_nStep = 0;
        Call(pView);
      }
      break;
    default:
      break;
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// A rectangle on the story plane

CViewStatusGetRectUcsPlane::~CViewStatusGetRectUcsPlane() { EraseRubberBand(m_pLastView, m_first, m_current); }

void CViewStatusGetRectUcsPlane::DrawRubberBand(CWnd* pView, C3DPoint& from, C3DPoint& to) {
  IViewStatusView* pTarget = ViewOf(pView);
  if (!pTarget) return;
  const T_PIXEL s1 = pTarget->WorldToScreen(from), s3 = pTarget->WorldToScreen(to);
  C3DPoint A, B;
  pTarget->GetRectCornersOnStory(from, to, A, B);
  const T_PIXEL s2 = pTarget->WorldToScreen(A), s4 = pTarget->WorldToScreen(B);
  // The pixels are kept so that erasing hits exactly the same lines, whatever happens to the
  // points or the projection meanwhile.
  m_corners[0] = s1;
  m_corners[1] = s2;
  m_corners[2] = s3;
  m_corners[3] = s4;
  for (int i = 0; i < 4; ++i) {
    const T_PIXEL& a = m_corners[i];
    // The remainder closes the outline: after corner 3 comes corner 0.
    const T_PIXEL& b = m_corners[(i + 1) % 4];
    XorLine(pView, a.x, a.y, b.x, b.y, PS_SOLID, m_drawingData.m_rubber, 2);
  }
  m_bRubber = TRUE;
}

void CViewStatusGetRectUcsPlane::EraseRubberBand(CWnd* pView, C3DPoint&, C3DPoint&) {
  if (!m_bRubber) return;
  for (int i = 0; i < 4; ++i) {
    const T_PIXEL& a = m_corners[i];
    const T_PIXEL& b = m_corners[(i + 1) % 4];
    XorLine(pView, a.x, a.y, b.x, b.y, PS_SOLID, m_drawingData.m_rubber, 2);
  }
  m_bRubber = FALSE;
}

// ---------------------------------------------------------------------------------------------
// A polygon

CViewStatusGetMultiPos3D::~CViewStatusGetMultiPos3D() {
  HideCrossHair(m_pLastView);
  EraseRubberPolyline(m_pLastView);
}

// Compares each coordinate on its own, limits included: offsets of 0.0008 in x, y and z close the
// polygon, while 0.002 in z alone does not.
bool CViewStatusGetMultiPos3D::IsOnFirstVertex() const {
  if (m_vertices.empty()) return false;
  const C3DPoint& f = m_vertices.front();
  return std::fabs(m_current.x - f.x) <= kCloseTolerance && std::fabs(m_current.y - f.y) <= kCloseTolerance &&
         std::fabs(m_current.z - f.z) <= kCloseTolerance;
}

void CViewStatusGetMultiPos3D::DrawRubberPolyline(CWnd* pView) {
  IViewStatusView* pTarget = ViewOf(pView);
  if (!pTarget || m_vertices.empty()) return;
  std::vector<T_PIXEL> px;
  for (const C3DPoint& v : m_vertices) px.push_back(pTarget->WorldToScreen(v));
  // The cursor is the last point, so two vertices give two segments, the second one following the
  // mouse.
  px.push_back(pTarget->WorldToScreen(m_current));
  for (size_t i = 0; i + 1 < px.size(); ++i)
    XorLine(pView, px[i].x, px[i].y, px[i + 1].x, px[i + 1].y, PS_SOLID, m_drawingData.m_rubber, 2);
  m_bPolyline = TRUE;
}

// Needs m_vertices and m_current as they were when drawing; callers therefore erase before they
// add or clear vertices.
void CViewStatusGetMultiPos3D::EraseRubberPolyline(CWnd* pView) {
  if (!m_bPolyline) return;
  m_bPolyline = FALSE;
  IViewStatusView* pTarget = ViewOf(pView);
  if (!pTarget || m_vertices.empty()) return;
  std::vector<T_PIXEL> px;
  for (const C3DPoint& v : m_vertices) px.push_back(pTarget->WorldToScreen(v));
  px.push_back(pTarget->WorldToScreen(m_current));
  for (size_t i = 0; i + 1 < px.size(); ++i)
    XorLine(pView, px[i].x, px[i].y, px[i + 1].x, px[i + 1].y, PS_SOLID, m_drawingData.m_rubber, 2);
}

BOOL CViewStatusGetMultiPos3D::OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int) {
  if (HandleCommonEvent(pView, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_ERASEBKGND:
      if (pView != m_pLastView) {
        HideCrossHair(m_pLastView);
        EraseRubberPolyline(m_pLastView);
      }
      m_bCrossHair = FALSE;
      m_bPolyline = FALSE;
      break;
    case WM_KEYDOWN:
      if (m_nStep != 2 || wParam != kViewKeyEscape) break;
      HideCrossHair(m_pLastView);
      EraseRubberPolyline(m_pLastView);
      m_vertices.clear();
      m_nStep = 0;
      break;
    case WM_MOUSEMOVE:
      if (IsSameMove(pView, wParam, lParam)) break;
      HideCrossHair(m_pLastView);
      if (m_nStep == 2) EraseRubberPolyline(m_pLastView);
      ScreenToModel(pView, lParam, m_current);
      if (m_nStep == 2) DrawRubberPolyline(pView);
      ShowCrossHair(pView, m_current);
      Record(pView, message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
      HideCrossHair(m_pLastView);
      if (m_nStep == 2) EraseRubberPolyline(m_pLastView);
      ScreenToModel(pView, lParam, m_current);
      Record(pView, message, wParam, lParam);
      if (m_nStep == 0) {
        m_vertices.push_back(m_current);
        m_nStep = 2;
      } else if (IsOnFirstVertex()) {
        // The closing click is not stored, so the first vertex is not repeated at the end. The
        // list is cleared after the callback has had its chance to read it.
        Call(pView);
        m_vertices.clear();
        m_nStep = 0;
      } else {
        m_vertices.push_back(m_current);
        // The figure is redrawn at once with the new vertex. Its last segment has no length until
        // the mouse moves.
        DrawRubberPolyline(pView);
        ShowCrossHair(pView, m_current);
      }
      break;
    case WM_RBUTTONDOWN:
      // The right button closes the polygon without returning to the first vertex, but needs at
      // least three vertices.
      if (m_nStep != 2 || m_vertices.size() < 3) break;
      HideCrossHair(m_pLastView);
      EraseRubberPolyline(m_pLastView);
      Call(pView);
      m_vertices.clear();
      m_nStep = 0;
      break;
    default:
      break;
  }
  return TRUE;
}
