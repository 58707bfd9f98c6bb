/*
 * Works out where a markup lies: its outline, numbered label, selection handles and the areas to
 * repaint, all derived from two stored values, the rectangle and the label's offset. While a
 * figure is drawn or resized its rectangle may have swapped edges, so the bound, label and cloud
 * queries order a copy and leave the stored one alone; Finish and Normalize order the stored one.
 * The label hangs on a virtual reference point, so it follows when the figure moves or changes
 * size. The cloud replaces outline, repaint areas and reference point with ones scaled from a
 * fixed table of arcs.
 */
#include "2dfigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "2dmanipulator.h"

// A drag up or to the left leaves edges swapped: {50, 40, 10, 80} becomes {10, 40, 50, 80}.
void T_2D_RECT::Normalize() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

void T_2D_RECT::Offset(int dx, int dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

void T_2D_RECT::Inflate(int d) {
  left -= d;
  top -= d;
  right += d;
  bottom += d;
}

namespace {

// The cloud in its reference box of 226 x 138.
constexpr int kCloudWidth = 226;
constexpr int kCloudHeight = 138;
constexpr int kCloudLeftY = 65;
// Each row ends where the row before it starts, and the first ends where the last starts, so the
// arcs close into a ring: the second row ends at (21, 43), the start of the first. A changed row
// must keep these joints.
constexpr T_2D_ARC kCloudArcs[11] = {
    {0, 41, 74, 90, 21, 43, 10, 83},       {21, 13, 97, 71, 72, 15, 21, 43},    {70, 4, 127, 52, 116, 9, 72, 15},
    {113, 0, 160, 34, 154, 6, 116, 9},     {143, 0, 202, 60, 200, 20, 154, 6},  {183, 20, 219, 64, 219, 45, 200, 20},
    {169, 36, 226, 99, 196, 99, 219, 45},  {126, 65, 197, 122, 150, 120, 196, 99}, {78, 74, 154, 138, 88, 126, 150, 120},
    {25, 64, 115, 129, 31, 112, 88, 126},  {7, 72, 62, 113, 10, 83, 31, 112},
};

// Points 1 to nDiv of the ellipse arc inside the box, from `from` to `to`, counter-clockwise as
// the screen shows it when going from the arc's start to its end.
void AppendArcPoints(const T_2D_ARC& a, bool bFromEnd, int nDiv, std::vector<T_2D_POINT>& out) {
  const double cx = (a.left + a.right) / 2.0, cy = (a.top + a.bottom) / 2.0;
  // The tiny minimum radius keeps the divisions below finite when the box has no width or height.
  const double rx = std::max(1e-10, (a.right - a.left) / 2.0), ry = std::max(1e-10, (a.bottom - a.top) / 2.0);
  // Angles with y upward, so that counter-clockwise on the screen grows the angle.
  const double t0 = std::atan2(-(a.yStart - cy) / ry, (a.xStart - cx) / rx);
  // The end angle is raised by a full turn until it exceeds the start angle, so the sweep is
  // positive; equal angles give the whole ellipse.
  double t1 = std::atan2(-(a.yEnd - cy) / ry, (a.xEnd - cx) / rx);
  while (t1 <= t0) t1 += 2 * std::numbers::pi;
  // Point 0 is left out because it is the joint that the neighbouring arc supplies as its last
  // point.
  for (int k = 1; k <= nDiv; ++k) {
    const double f = static_cast<double>(k) / nDiv;
    const double t = bFromEnd ? t1 - (t1 - t0) * f : t0 + (t1 - t0) * f;
    out.push_back({static_cast<int>(std::lround(cx + rx * std::cos(t))), static_cast<int>(std::lround(cy - ry * std::sin(t)))});
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void C2dFigure::DrawLabel(I2dCanvas& dc, int x, int y, int nNumber) {
  const T_2D_POINT corners[4] = {{x + 10, y}, {x + 20, y + 10}, {x + 10, y + 20}, {x, y + 10}};
  dc.DrawLabelDiamond(corners);
  dc.DrawLabelText({x, y, x + 20, y + 20}, std::to_string(nNumber));
}

void C2dFigure::DrawSelection(I2dCanvas& dc) const {
  T_2D_RECT bound;
  GetBoundRect(bound);
  dc.DrawSelectionFrame(bound);
  T_2D_RECT handles[8];
  GetHandleRects(bound, handles);
  for (const T_2D_RECT& h : handles) dc.DrawHandle(h);
}

// ResizeByHandle and the select tool's cursors depend on this order, row by row from 0 at the top
// left to 7 at the bottom right. The handles touch the frame from outside, and the frame may be in
// picture or window coordinates.
void C2dFigure::GetHandleRects(const T_2D_RECT& f, T_2D_RECT (&h)[8]) const {
  const int mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
  h[0] = {f.left - 6, f.top - 6, f.left, f.top};
  h[1] = {mx - 3, f.top - 6, mx + 3, f.top};
  h[2] = {f.right, f.top - 6, f.right + 6, f.top};
  h[3] = {f.left - 6, my - 3, f.left, my + 3};
  h[4] = {f.right, my - 3, f.right + 6, my + 3};
  h[5] = {f.left - 6, f.bottom, f.left, f.bottom + 6};
  h[6] = {mx - 3, f.bottom, mx + 3, f.bottom + 6};
  h[7] = {f.right, f.bottom, f.right + 6, f.bottom + 6};
}

void C2dFigure::Offset(int dx, int dy) { m_rect.Offset(dx, dy); }

// A corner handle moves two edges, a middle one a single edge. The edges may cross during a drag,
// so Normalize has to follow when it ends.
void C2dFigure::ResizeByHandle(int nHandle, int dx, int dy) {
  const bool left = nHandle == 0 || nHandle == 3 || nHandle == 5;
  const bool right = nHandle == 2 || nHandle == 4 || nHandle == 7;
  const bool top = nHandle == 0 || nHandle == 1 || nHandle == 2;
  const bool bottom = nHandle == 5 || nHandle == 6 || nHandle == 7;
  if (left) m_rect.left += dx;
  if (right) m_rect.right += dx;
  if (top) m_rect.top += dy;
  if (bottom) m_rect.bottom += dy;
}

void C2dFigure::Normalize() { m_rect.Normalize(); }

// Both sides must exceed the minimum: a cloud 5 pixels high is refused, one of 6 passes. On FALSE
// the rectangle is already ordered but the label offset is unchanged.
BOOL C2dFigure::Finish() {
  m_rect.Normalize();
  const int nMin = GetMinimumSize();
  if (m_rect.Width() <= nMin || m_rect.Height() <= nMin) return FALSE;
  T_2D_RECT r = m_rect;
  const T_2D_POINT ref = GetReferencePoint(r);
  // An offset of -10 centres the 20 pixel diamond on the reference point. Near the left or top
  // border it is shortened so that the label starts at 0: a reference x of 4 gives an offset of
  // -4.
  m_labelOffset = {-10, -10};
  if (ref.x - 10 < 0) m_labelOffset.x = -ref.x;
  if (ref.y - 10 < 0) m_labelOffset.y = -ref.y;
  return TRUE;
}

void C2dFigure::GetLabelOutline(T_2D_POINT (&c)[4]) const {
  const T_2D_POINT p = GetLabelPosition();
  c[0] = {p.x + 10, p.y};
  c[1] = {p.x + 20, p.y + 10};
  c[2] = {p.x + 10, p.y + 20};
  c[3] = {p.x, p.y + 10};
}

void C2dFigure::GetBoundRect(T_2D_RECT& r) const {
  r = m_rect;
  r.Normalize();
  r.Inflate(2);
}

void C2dFigure::GetLabelRect(T_2D_RECT& r) const {
  const T_2D_POINT p = GetLabelPosition();
  r = {p.x - 3, p.y - 3, p.x + 21, p.y + 21};
}

T_2D_POINT C2dFigure::GetLabelPosition() const {
  T_2D_RECT r = m_rect;
  const T_2D_POINT ref = GetReferencePoint(r);
  return {ref.x + m_labelOffset.x, ref.y + m_labelOffset.y};
}

// Stored relative to the reference point, which is why Offset has to move only the rectangle.
void C2dFigure::SetLabelPosition(int x, int y) {
  T_2D_RECT r = m_rect;
  const T_2D_POINT ref = GetReferencePoint(r);
  m_labelOffset = {x - ref.x, y - ref.y};
}

void C2dFigure::Export(int& nKind, T_2D_POINT& labelOffset, T_2D_RECT& rect) const {
  nKind = GetKind();
  labelOffset = m_labelOffset;
  rect = m_rect;
}

// The caller receives a new tool that keeps a bare pointer to this figure, so the figure must
// outlive it.
C2dManipulator* C2dFigure::CreateManipulator(C2dEventReceiver* pReceiver, C2dDrawingDeviceInfo* pInfo,
                                             I2dViewWindow* pWnd) {
  return new C2dManipulatorRect(this, pReceiver, pInfo, pWnd);
}

// ---------------------------------------------------------------------------------------------

void C2dFigureRect::Draw(I2dCanvas& dc, int nNumber) const {
  // Without width or height, as right after the button goes down, not even the label is drawn.
  if (m_rect.left == m_rect.right || m_rect.top == m_rect.bottom) return;
  dc.DrawRectangle(m_rect);
  if (nNumber != 0) {
    const T_2D_POINT p = GetLabelPosition();
    DrawLabel(dc, p.x, p.y, nNumber);
  }
}

void C2dFigureRect::GetOutline(std::vector<T_2D_POINT>& points) const {
  const T_2D_RECT& r = m_rect;
  points = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
}

// The label, then one strip 7 pixels thick along each edge, so a large rectangle's interior need
// not be repainted.
void C2dFigureRect::GetDirtyRects(std::vector<T_2D_RECT>& rects) const {
  T_2D_RECT label;
  GetLabelRect(label);
  T_2D_RECT r = m_rect;
  r.Normalize();
  rects = {label,
           {r.left - 3, r.top - 3, r.right + 4, r.top + 4},
           {r.right - 3, r.top - 3, r.right + 4, r.bottom + 4},
           {r.left - 3, r.bottom - 3, r.right + 4, r.bottom + 4},
           {r.left - 3, r.top - 3, r.left + 4, r.bottom + 4}};
}

T_2D_POINT C2dFigureRect::GetReferencePoint(T_2D_RECT& r) const {
  r.Normalize();
  return {r.left, r.top};
}

// ---------------------------------------------------------------------------------------------

std::vector<T_2D_ARC> C2dFigureCloud::BuildArcs(const T_2D_RECT& r) {
  const int x0 = r.left, y0 = r.top;
  // The rectangle must be ordered, or the scales turn negative. A width of 452 from left 10 gives
  // a scale of 2 and takes table x 21 to 52; fractions are cut off.
  const double sx = static_cast<double>(r.Width()) / kCloudWidth;
  const double sy = static_cast<double>(r.Height()) / kCloudHeight;
  auto X = [&](int x) { return static_cast<int>(x * sx + x0); };
  auto Y = [&](int y) { return static_cast<int>(y * sy + y0); };
  std::vector<T_2D_ARC> arcs;
  for (const T_2D_ARC& a : kCloudArcs)
    arcs.push_back({X(a.left), Y(a.top), X(a.right), Y(a.bottom), X(a.xStart), Y(a.yStart), X(a.xEnd), Y(a.yEnd)});
  return arcs;
}

void C2dFigureCloud::Draw(I2dCanvas& dc, int nNumber) const {
  T_2D_RECT r = m_rect;
  r.Normalize();
  if (r.Width() == 0 || r.Height() == 0) return;
  for (const T_2D_ARC& a : BuildArcs(r)) dc.DrawArc(a);
  if (nNumber != 0) {
    const T_2D_POINT p = GetLabelPosition();
    DrawLabel(dc, p.x, p.y, nNumber);
  }
}

void C2dFigureCloud::GetOutline(std::vector<T_2D_POINT>& points) const {
  T_2D_RECT r = m_rect;
  r.Normalize();
  points.clear();
  // Each arc from its end back to its start: the arcs then follow one another round the cloud.
  for (const T_2D_ARC& a : BuildArcs(r)) AppendArcPoints(a, true, 10, points);
  // Repeating the first point closes the outline: 11 arcs of 10 points make 111 points in all.
  if (!points.empty()) points.push_back(points.front());
}

void C2dFigureCloud::GetDirtyRects(std::vector<T_2D_RECT>& rects) const {
  T_2D_RECT label;
  GetLabelRect(label);
  T_2D_RECT r = m_rect;
  r.Normalize();
  rects = {label, {r.left - 3, r.top - 3, r.right + 4, r.bottom + 4}};
}

// The label hangs on the left edge at 65/138 of the height: a height of 276 from top 10 gives y =
// 140.
T_2D_POINT C2dFigureCloud::GetReferencePoint(T_2D_RECT& r) const {
  r.Normalize();
  return {r.left, static_cast<int>(static_cast<double>(r.Height()) / kCloudHeight * kCloudLeftY + r.top)};
}
