/*
 * Turns mouse and key events into changes of figures. The drawing tool goes from idle through
 * drawing to done: the pressed point stays as one corner, the mouse moves the opposite one, and
 * the release tells the receiver. The select tool searches cached segments and polygons in picture
 * coordinates; a press on a handle, label or figure sets the mode, moves change the figure and the
 * release rebuilds the cache. Code that changes the figures elsewhere has to call
 * BuildHitGeometry, since the cache does not notice.
 */
#include "2dmanipulator.h"

#include <cmath>
#include <limits>

namespace {

// Projects the point on the segment and clamps to its ends. From (0, 0) to (10, 0), the point (14,
// 3) gives t = 1.4, clamped to 1, and a distance of 5. A segment of no length counts as its first
// point.
double DistanceToSegment(const T_2D_POINT& p, const T_2D_POINT& a, const T_2D_POINT& b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double wx = p.x - a.x, wy = p.y - a.y;
  const double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? (wx * vx + wy * vy) / len2 : 0.0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double dx = wx - t * vx, dy = wy - t * vy;
  return std::sqrt(dx * dx + dy * dy);
}

// Inside the polygon, or within the tolerance of its boundary.
bool PolygonContains(const std::vector<T_2D_POINT>& poly, const T_2D_POINT& p, double dTol) {
  const size_t n = poly.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const T_2D_POINT& a = poly[i];
    const T_2D_POINT& b = poly[j];
    if (DistanceToSegment(p, a, b) <= dTol) return true;
    // Counts the edges crossed by a ray to the right; an odd count means inside. The one-sided
    // comparison counts a shared corner once and skips horizontal edges, so the division never
    // meets zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + static_cast<double>(p.y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

// Inside or on the boundary is 0; an empty polygon gives the largest double, which no pick
// distance reaches.
double DistanceToPolygon(const std::vector<T_2D_POINT>& poly, const T_2D_POINT& p) {
  if (PolygonContains(poly, p, 0.0)) return 0.0;
  double d = std::numeric_limits<double>::max();
  for (size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) d = std::min(d, DistanceToSegment(p, poly[i], poly[j]));
  return d;
}

constexpr double kPickDistance = 5.0;
constexpr double kContainTolerance = 0.004;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drawing a figure

void C2dManipulatorRect::DrawFigure() {
  // Without a device info or a canvas nothing is drawn, but the figure still changes. A canvas
  // that was obtained is given back here.
  if (!m_pInfo) return;
  if (I2dCanvas* dc = m_pInfo->GetDeviceContext()) {
    m_pFigure->Draw(*dc, 0);
    m_pInfo->FreeDeviceContext(dc);
  }
}

void C2dManipulatorRect::InvalidateFigure() {
  std::vector<T_2D_RECT> rects;
  m_pFigure->GetDirtyRects(rects);
  for (const T_2D_RECT& r : rects) m_pWnd->Invalidate(r);
  m_pWnd->UpdateWindow();
}

void C2dManipulatorRect::OnLButtonDown(int x, int y) {
  if (m_eState != STATE_IDLE) return;
  // Left and top hold the pressed point until the release; only right and bottom follow the mouse,
  // so the edges may be swapped meanwhile.
  m_pFigure->m_rect = {x, y, x, y};
  m_eState = STATE_DRAWING;
  DrawFigure();
}

void C2dManipulatorRect::OnMouseMove(int x, int y) {
  if (m_eState == STATE_IDLE) {
    m_pWnd->SetCursorKind(I2dViewWindow::CURSOR_CROSS);
    return;
  }
  if (m_eState != STATE_DRAWING) return;
  if (x == m_pFigure->m_rect.right && y == m_pFigure->m_rect.bottom) return;
  // Must come before the corner moves, because the repaint areas are computed from the current
  // rectangle and the old outline would otherwise stay on screen.
  InvalidateFigure();
  m_pFigure->m_rect.right = x;
  m_pFigure->m_rect.bottom = y;
  DrawFigure();
}

void C2dManipulatorRect::OnLButtonUp(int x, int y) {
  if (m_eState != STATE_DRAWING) return;
  InvalidateFigure();
  m_pFigure->m_rect.right = x;
  m_pFigure->m_rect.bottom = y;
  // Set before the call, as no member may be touched once the receiver has run. In this state
  // further presses are ignored.
  m_eState = STATE_DONE;
  if (m_pReceiver) m_pReceiver->OnFigureFinished(FALSE, 0);  // may delete this tool
}

void C2dManipulatorRect::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_ESCAPE_KEY) Cancel();
}

// Goes back to idle without telling the receiver, so the next press starts the same figure anew.
void C2dManipulatorRect::Cancel() {
  if (m_eState != STATE_DRAWING) return;
  InvalidateFigure();
  m_eState = STATE_IDLE;
}

// ---------------------------------------------------------------------------------------------
// Selecting and editing figures

C2dManipulatorSelect::C2dManipulatorSelect(I2dFigureList* pList, C2dEventReceiver* pReceiver,
                                           C2dDrawingDeviceInfo* pInfo, I2dViewWindow* pWnd)
    : C2dManipulator(pReceiver, pInfo, pWnd), m_pList(pList) {
  BuildHitGeometry();
}

// Figures are numbered from 1 in list order, leaving 0 for no hit. During a drag the cache is out
// of date; the release brings it up to date.
void C2dManipulatorSelect::BuildHitGeometry() {
  m_segments.clear();
  m_outlines.clear();
  m_labels.clear();
  const auto& figures = m_pList->GetFigures();
  for (size_t i = 0; i < figures.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    std::vector<T_2D_POINT> outline;
    figures[i]->GetOutline(outline);
    for (size_t k = 1; k < outline.size(); ++k) m_segments.push_back({outline[k - 1], outline[k], n});
    // The segments above need the closing point; the polygon tests join last to first themselves.
    if (!outline.empty()) outline.pop_back();  // the closing point
    m_outlines.push_back({outline, n});
    T_2D_POINT diamond[4];
    figures[i]->GetLabelOutline(diamond);
    m_labels.push_back({{diamond[0], diamond[1], diamond[2], diamond[3]}, n});
  }
}

// Null for 0 and for a number beyond the list, so callers test the result instead of the index.
C2dFigure* C2dManipulatorSelect::Pressed() {
  auto& figures = m_pList->GetFigures();
  if (m_nPressed < 1 || m_nPressed > static_cast<int>(figures.size())) return nullptr;
  return figures[static_cast<size_t>(m_nPressed - 1)].get();
}

// With the picture scrolled by (100, 0), window point (30, 40) is picture point (130, 40).
// InvalidateInWindow goes the opposite way.
T_2D_POINT C2dManipulatorSelect::ToPicture(int x, int y) const {
  const T_2D_POINT s = m_pWnd->GetScrollPosition();
  return {x + s.x, y + s.y};
}

void C2dManipulatorSelect::InvalidateInWindow(const std::vector<T_2D_RECT>& rects) {
  const T_2D_POINT s = m_pWnd->GetScrollPosition();
  for (T_2D_RECT r : rects) {
    r.Offset(-s.x, -s.y);
    m_pWnd->Invalidate(r);
  }
}

// The nearest figure by the rule; on a tie the one drawn last (it lies on top).
int C2dManipulatorSelect::FindLabel(const T_2D_POINT& p) const {
  int nFound = 0;
  double best = kPickDistance;
  for (const Polygon& poly : m_labels) {
    const double d = DistanceToPolygon(poly.points, p);
    // Starting from the pick distance, a label exactly 5 away still counts, and equality lets
    // later figures win.
    if (d <= best) {
      best = d;
      nFound = poly.nFigure;
    }
  }
  return nFound;
}

int C2dManipulatorSelect::FindOutline(const T_2D_POINT& p) const {
  int nFound = 0;
  double best = kPickDistance;
  for (const Segment& s : m_segments) {
    const double d = DistanceToSegment(p, s.a, s.b);
    if (d <= best) {
      best = d;
      nFound = s.nFigure;
    }
  }
  // A near edge beats any interior, so a figure lying inside a larger one can be picked by its
  // outline. Only without an edge does the last figure containing the point win.
  if (nFound) return nFound;
  for (const Polygon& poly : m_outlines)
    if (PolygonContains(poly.points, p, kContainTolerance)) nFound = poly.nFigure;
  return nFound;
}

void C2dManipulatorSelect::MoveLabel(const T_2D_POINT& p) {
  C2dFigure* f = Pressed();
  if (!f) return;
  T_2D_RECT before;
  f->GetLabelRect(before);
  // Puts the diamond's lower corner, at (10, 20) from the label position, under the mouse.
  f->SetLabelPosition(p.x - 10, p.y - 20);
  T_2D_RECT after;
  f->GetLabelRect(after);
  InvalidateInWindow({before, after});
  m_pWnd->UpdateWindow();
}

void C2dManipulatorSelect::OnLButtonDown(int x, int y) {
  if (m_eMode != MODE_IDLE) return;
  const T_2D_POINT p = ToPicture(x, y);
  // A cursor other than the arrow means the last move found a handle of the selected figure. This
  // is tested first because handles lie outside the figure and may cover others.
  if (m_eCursor != I2dViewWindow::CURSOR_ARROW && Pressed()) {
    m_last = p;
    m_eMode = MODE_RESIZE;
    return;
  }
  if (const int nLabel = FindLabel(p)) {
    m_nPressed = nLabel;
    m_eMode = MODE_LABEL;
    MoveLabel(p);
    return;
  }
  if (const int nFigure = FindOutline(p)) {
    m_nPressed = nFigure;
    m_last = p;
    m_eMode = MODE_MOVE;
    return;
  }
  m_nPressed = 0;
  m_pList->SelectFigure(0, true);
}

// Runs while no button action is under way, and after a resize. It works in window coordinates, so
// the bound is shifted by the scroll position first.
void C2dManipulatorSelect::TestHandles(int x, int y) {
  C2dFigure* f = Pressed();
  if (!f) return;
  const T_2D_POINT s = m_pWnd->GetScrollPosition();
  T_2D_RECT bound;
  f->GetBoundRect(bound);
  bound.Offset(-s.x, -s.y);
  T_2D_RECT handles[8];
  f->GetHandleRects(bound, handles);
  m_nHandle = -1;
  for (int i = 0; i < 8; ++i) {
    T_2D_RECT h = handles[i];
    // Makes the 6 pixel handle 10 pixels wide for the mouse. Where enlarged handles overlap on a
    // small figure, the lowest index wins.
    h.Inflate(2);
    if (h.Contains({x, y})) {
      m_nHandle = i;
      break;
    }
  }
  I2dViewWindow::ECursor eCursor = I2dViewWindow::CURSOR_ARROW;
  switch (m_nHandle) {
    case 1: case 6: eCursor = I2dViewWindow::CURSOR_SIZENS; break;
    case 2: case 5: eCursor = I2dViewWindow::CURSOR_SIZENESW; break;
    case 3: case 4: eCursor = I2dViewWindow::CURSOR_SIZEWE; break;
    case 0: case 7: eCursor = I2dViewWindow::CURSOR_SIZENWSE; break;
    default: break;
  }
  // Cursor and capture change only on a difference; the mouse is held while it is over a handle
  // and released when it leaves.
  if (eCursor != m_eCursor) {
    m_eCursor = eCursor;
    m_pWnd->SetCursorKind(eCursor);
    m_pWnd->CaptureMouse(eCursor != I2dViewWindow::CURSOR_ARROW);
  }
}

void C2dManipulatorSelect::OnMouseMove(int x, int y) {
  if (m_eMode == MODE_IDLE) {
    TestHandles(x, y);
    return;
  }
  C2dFigure* f = Pressed();
  if (!f) return;
  const T_2D_POINT p = ToPicture(x, y);
  if (m_eMode == MODE_LABEL) {
    m_pList->SelectFigure(0, false);
    MoveLabel(p);
  } else if (m_eMode == MODE_MOVE) {
    // The selection is taken away during the move and set again on release.
    m_pList->SelectFigure(0, false);
    std::vector<T_2D_RECT> dirty, after;
    f->GetDirtyRects(dirty);
    // Moves by the step since the last event, so m_last must advance each time. The areas before
    // and after are both repainted to erase the old place.
    f->Offset(p.x - m_last.x, p.y - m_last.y);
    f->GetDirtyRects(after);
    dirty.insert(dirty.end(), after.begin(), after.end());
    InvalidateInWindow(dirty);
    m_pWnd->UpdateWindow();
    m_last = p;
  } else if (m_eMode == MODE_RESIZE && m_nHandle >= 0) {
    std::vector<T_2D_RECT> dirty, after;
    f->GetDirtyRects(dirty);
    f->ResizeByHandle(m_nHandle, p.x - m_last.x, p.y - m_last.y);
    m_last = p;
    f->GetDirtyRects(after);
    dirty.insert(dirty.end(), after.begin(), after.end());
    InvalidateInWindow(dirty);
    m_pList->SelectFigure(m_nPressed, true);
  }
}

void C2dManipulatorSelect::OnLButtonUp(int x, int y) {
  const EMode eMode = m_eMode;
  // Idle before the work below; the copy still tells which action ended.
  m_eMode = MODE_IDLE;
  if (eMode == MODE_LABEL) {
    BuildHitGeometry();
    // A moved label leaves no figure selected, unlike a move or resize.
    m_nPressed = 0;
  } else if (eMode == MODE_MOVE) {
    BuildHitGeometry();
    // Also reached by a press and release without movement, which is how a click selects a figure.
    m_pList->SelectFigure(m_nPressed, true);
  } else if (eMode == MODE_RESIZE) {
    // The dragged edge may have passed the opposite one; ordering must precede the rebuild so that
    // the cache matches the final rectangle.
    if (C2dFigure* f = Pressed()) f->Normalize();
    BuildHitGeometry();
    m_pList->SelectFigure(m_nPressed, true);
    // Handles have moved, and after a crossing the one under the mouse may be its opposite: left
    // handle 3 dragged past the right edge ends at handle 4.
    TestHandles(x, y);
  }
}

void C2dManipulatorSelect::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_DELETE_KEY || !Pressed()) return;
  // The selection is dropped while its number still fits the list.
  m_pList->SelectFigure(0, false);
  auto& figures = m_pList->GetFigures();
  // Destroys the figure and moves later ones down: after deleting 2, figure 3 becomes 2. Hence the
  // cache is rebuilt and the whole view repainted.
  figures.erase(figures.begin() + (m_nPressed - 1));
  m_nPressed = 0;
  BuildHitGeometry();
  m_pWnd->InvalidateAll();
  // The key may arrive over a handle or in the middle of a drag, so cursor, mode and capture are
  // all reset.
  m_eCursor = I2dViewWindow::CURSOR_ARROW;
  m_pWnd->SetCursorKind(m_eCursor);
  m_eMode = MODE_IDLE;
  m_pWnd->CaptureMouse(false);
}
