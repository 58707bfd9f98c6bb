/*
 * Holds a chart as plain data and paints it on an ICanvas. DrawDisplay joins a series' x and y
 * groups by point index, derives the axis ranges from the joined points and maps them to canvas
 * units. Draw walks the components in the order they were added, so a later one covers an earlier
 * one. StyleAt settles the look of segments, markers and keys. No drawing result is kept, so
 * changed data shows at the next Draw.
 */
#include "src/print/analgraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kSeriesCount = 4;

CCanvasPen Pen(const CCanvasColor& color, double width) {
  CCanvasPen pen;
  pen.color = color;
  pen.width = width;
  return pen;
}

// The pen and brush set here remain on the canvas, so whatever draws next must set its own.
void FillRect(ICanvas& dc, double l, double t, double r, double b, const CCanvasColor& fill, const CCanvasColor& line) {
  dc.SetPen(Pen(line, 1.0));
  dc.SetBrush(CCanvasBrush{fill});
  dc.DrawPolygon({{l, t}, {r, t}, {r, b}, {l, b}});
}

std::string TickText(double v) {
  char buf[32];
  // Stepping through a range that crosses zero can leave a tiny remainder such as 2.8e-17 instead
  // of 0, which would print in scientific form.
  if (std::fabs(v) < 1e-12) v = 0.0;
  // Six significant digits hide the rounding error of repeated adding: 0.30000000000000004 prints
  // as 0.3.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buf, p) : std::string();
}

// A step of 1, 2 or 5 times a power of ten that cuts the range into about five.
double NiceStep(double range) {
  // Written as a negation so that NaN also gets the step 1.
  if (!(range > 0.0)) return 1.0;
  const double raw = range / 5.0;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  const double m = raw / p;
  // m lies between 1 and 10 and is rounded up to 1, 2, 5 or 10. A range of 87 gives raw 17.4, p 10
  // and m 1.74, hence a step of 20; a range of 37 gives m 7.4 and a step of 10.
  return (m <= 1.0 ? 1.0 : m <= 2.0 ? 2.0 : m <= 5.0 ? 5.0 : 10.0) * p;
}

CCanvasFont Font(const T_GRAPH_COMPONENT& c, double scale = 1.4) {
  CCanvasFont font;
  font.faceName = c.fontName;
  font.height = c.textSize * scale;
  return font;
}

}  // namespace

// The red byte is the lowest: 0xFF8000 becomes red 0, green 128, blue 255. The result is fully
// opaque.
CCanvasColor GraphColor(GRAPH_COLOR c) {
  return CCanvasColor{static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                      static_cast<unsigned char>((c >> 16) & 0xFF), 255};
}

void CAnalGraph::Clear() {
  m_components.clear();
  m_strTitle.clear();
  ClearData();
}

void CAnalGraph::ClearData() {
  m_values.clear();
  m_styles.clear();
}

// The pointer goes into m_components, so a later AddComponent may invalidate it; use it at once.
T_GRAPH_COMPONENT* CAnalGraph::FindLabel(int nAxis) {
  for (T_GRAPH_COMPONENT& c : m_components)
    if (c.kind == T_GRAPH_COMPONENT::Label && c.axis == nAxis) return &c;
  return nullptr;
}

// An unknown group yields a shared empty map, so reading never inserts a group and callers can
// iterate without a check.
const std::map<int, double>& CAnalGraph::GetGroup(int nGroup) const {
  static const std::map<int, double> s_empty;
  auto it = m_values.find(nGroup);
  return it == m_values.end() ? s_empty : it->second;
}

std::string CAnalGraph::GetHeader(int nGroup) const {
  auto it = m_headers.find(nGroup);
  return it == m_headers.end() ? std::string() : it->second;
}

const std::map<int, T_GRAPH_STYLE>& CAnalGraph::GetStyles(int nSeries) const {
  static const std::map<int, T_GRAPH_STYLE> s_empty;
  auto it = m_styles.find(nSeries);
  return it == m_styles.end() ? s_empty : it->second;
}

// A point's own style wins, then the whole-series style, then the nearest styled point before it.
// With styles at 0 and 3, point 2 takes that of 0 and point 5 that of 3. On null, DrawDisplay
// falls back to a line of width 1 without a marker.
const T_GRAPH_STYLE* CAnalGraph::StyleAt(int nSeries, int nIndex) const {
  const auto& styles = GetStyles(nSeries);
  auto it = styles.find(nIndex);
  if (it != styles.end()) return &it->second;
  it = styles.find(kAllPoints);
  if (it != styles.end()) return &it->second;
  // A point styled on its own lends its style to the unstyled points after it.
  it = styles.lower_bound(nIndex);
  if (it == styles.begin()) return nullptr;
  --it;
  return it->first == kAllPoints ? nullptr : &it->second;
}

void CAnalGraph::Draw(ICanvas& dc) const {
  const double w = dc.GetWidth(), h = dc.GetHeight();
  for (const T_GRAPH_COMPONENT& c : m_components) {
    const double l = c.rect.left * w / 100.0, t = c.rect.top * h / 100.0;
    const double r = c.rect.right * w / 100.0, b = c.rect.bottom * h / 100.0;
    switch (c.kind) {
      case T_GRAPH_COMPONENT::Background:
        FillRect(dc, 0, 0, w, h, GraphColor(c.fill), GraphColor(c.fill));
        break;
      case T_GRAPH_COMPONENT::Title:
        dc.SetFont(Font(c, 1.8));
        dc.SetPen(Pen(CCanvasColor{}, 1.0));
        dc.DrawTextInRect(l, t + (b - t) / 4.0, r - l, b - t, m_strTitle, CANVAS_ALIGN_CENTER);
        break;
      case T_GRAPH_COMPONENT::Display:
        DrawDisplay(dc, c, w, h);
        break;
      case T_GRAPH_COMPONENT::Label: {
        dc.SetFont(Font(c));
        dc.SetPen(Pen(CCanvasColor{}, 1.0));
        double tw = 0.0, th = 0.0;
        dc.GetTextExtent(c.text, tw, th);
        // Only the rect's left and top count: they give the centre of the text. The vertical text
        // is turned by 90 degrees, so its width runs along y.
        if (c.axis == 1)
          dc.DrawText(l - th / 2.0, t + tw / 2.0, c.text, 90.0);
        else
          dc.DrawText(l - tw / 2.0, t - th / 2.0, c.text);
        break;
      }
      case T_GRAPH_COMPONENT::Key:
        DrawKey(dc, c, w, h);
        break;
    }
  }
}

void CAnalGraph::DrawDisplay(ICanvas& dc, const T_GRAPH_COMPONENT& c, double w, double h) const {
  const double l0 = c.rect.left * w / 100.0, t0 = c.rect.top * h / 100.0;
  const double r0 = c.rect.right * w / 100.0, b0 = c.rect.bottom * h / 100.0;
  // Room for the tick texts on the left and below, and for the axis labels beside them.
  const double l = l0 + 56.0, t = t0 + 8.0, r = r0 - 12.0, b = b0 - 44.0;
  // A rect no more than 68 wide or 52 high leaves no plotting area after the margins.
  if (r <= l || b <= t) return;
  FillRect(dc, l, t, r, b, GraphColor(c.fill), GraphColor(c.frame));

  // The minima start at 0, so the axes include zero even when all values are positive; the maxima
  // start at minus infinity to tell below that no point was found.
  double xmin = 0.0, xmax = -std::numeric_limits<double>::infinity();
  double ymin = 0.0, ymax = -std::numeric_limits<double>::infinity();
  for (int s = 0; s < kSeriesCount; ++s) {
    const auto& ys = GetGroup(2 * s + 1);
    for (const auto& [i, x] : GetGroup(2 * s)) {
      auto y = ys.find(i);
      if (y == ys.end()) continue;
      xmin = std::min(xmin, x), xmax = std::max(xmax, x);
      ymin = std::min(ymin, y->second), ymax = std::max(ymax, y->second);
    }
  }
  // Without points, or with all values equal to 0, px and py would have no usable range to divide
  // by; the axis then spans 1.
  if (!std::isfinite(xmax) || xmax <= xmin) xmax = xmin + 1.0;
  if (!std::isfinite(ymax) || ymax <= ymin) ymax = ymin + 1.0;
  const double xs = NiceStep(xmax - xmin), ys = NiceStep(ymax - ymin);
  // The ends move out to whole steps: y values from 0 to 87 get a step of 20 and an axis to 100.
  xmin = std::floor(xmin / xs) * xs, xmax = std::ceil(xmax / xs) * xs;
  ymin = std::floor(ymin / ys) * ys, ymax = std::ceil(ymax / ys) * ys;
  auto px = [&](double x) { return l + (x - xmin) / (xmax - xmin) * (r - l); };
  auto py = [&](double y) { return b - (y - ymin) / (ymax - ymin) * (b - t); };

  // Grid and ticks.
  CCanvasFont font = Font(c);
  dc.SetFont(font);
  const CCanvasColor grid = GraphColor(0xE0E0E0), black{};
  // Half a step of slack keeps the last tick when the summed x slightly overshoots xmax.
  for (double x = xmin; x <= xmax + xs / 2.0; x += xs) {
    dc.SetPen(Pen(grid, 1.0));
    dc.DrawLine(px(x), t, px(x), b);
    dc.SetPen(Pen(black, 1.0));
    dc.DrawLine(px(x), b, px(x), b + 4.0);
    dc.DrawTextInRect(px(x) - 40.0, b + 6.0, 80.0, 16.0, TickText(x), CANVAS_ALIGN_CENTER);
  }
  for (double y = ymin; y <= ymax + ys / 2.0; y += ys) {
    dc.SetPen(Pen(grid, 1.0));
    dc.DrawLine(l, py(y), r, py(y));
    dc.SetPen(Pen(black, 1.0));
    dc.DrawLine(l - 4.0, py(y), l, py(y));
    dc.DrawTextInRect(l - 54.0, py(y) - font.height / 2.0, 48.0, 16.0, TickText(y), CANVAS_ALIGN_RIGHT);
  }
  dc.SetPen(Pen(black, 1.0));
  dc.DrawLine(l, b, r, b);
  dc.DrawLine(l, t, l, b);

  // The series: a segment takes the style of the point it ends at.
  for (int s = 0; s < kSeriesCount; ++s) {
    const auto& ys = GetGroup(2 * s + 1);
    std::vector<std::pair<int, CCanvasPoint>> points;
    for (const auto& [i, x] : GetGroup(2 * s)) {
      auto y = ys.find(i);
      if (y != ys.end()) points.push_back({i, CCanvasPoint{px(x), py(y->second)}});
    }
    for (size_t k = 1; k < points.size(); ++k) {
      const T_GRAPH_STYLE* style = StyleAt(s, points[k].first);
      dc.SetPen(Pen(style ? GraphColor(style->lineColor) : black, style ? style->lineWidth : 1.0));
      dc.DrawLine(points[k - 1].second.x, points[k - 1].second.y, points[k].second.x, points[k].second.y);
    }
    // Markers come in a second pass so that the lines do not cover them. A size of 3 gives a half
    // side of 4, a square of 8.
    for (const auto& [i, p] : points) {
      const T_GRAPH_STYLE* style = StyleAt(s, i);
      if (!style || !style->bMarkers) continue;
      const double m = style->markerSize + 1.0;
      dc.SetPen(Pen(GraphColor(style->lineColor), 1.0));
      dc.SetBrush(CCanvasBrush{GraphColor(style->color2)});
      dc.DrawPolygon({{p.x - m, p.y - m}, {p.x + m, p.y - m}, {p.x + m, p.y + m}, {p.x - m, p.y + m}});
    }
  }
}

void CAnalGraph::DrawKey(ICanvas& dc, const T_GRAPH_COMPONENT& c, double w, double h) const {
  const double l = c.rect.left * w / 100.0, t = c.rect.top * h / 100.0;
  const double r = c.rect.right * w / 100.0, b = c.rect.bottom * h / 100.0;
  FillRect(dc, l, t, r, b, GraphColor(c.fill), GraphColor(c.fill));
  const int nSeries = c.group / 2;
  const T_GRAPH_STYLE* style = StyleAt(nSeries, CAnalGraph::kAllPoints);
  // With only single-point styles the key shows that of the lowest styled point.
  if (!style && !GetStyles(nSeries).empty()) style = &GetStyles(nSeries).begin()->second;
  const double y = (t + b) / 2.0;
  const double len = 6.0 * std::max(1.0, c.keySymbolSize);
  dc.SetPen(Pen(style ? GraphColor(style->lineColor) : CCanvasColor{}, style ? style->lineWidth : 1.0));
  dc.DrawLine(l + 4.0, y, l + 4.0 + len, y);
  CCanvasFont font = Font(c);
  dc.SetFont(font);
  dc.SetPen(Pen(CCanvasColor{}, 1.0));
  dc.DrawText(l + 8.0 + len, y - font.height / 2.0, GetHeader(c.group));
}
