/*
 * Draws canvas commands onto a wxGraphicsContext made from a bitmap or a window's device context,
 * or lent by the caller. Setters only record the pen, brush and font and mark them dirty; the
 * Apply methods hand them to the context just before something is drawn with them. Opaque lines
 * and single pixels gather into paths and are painted in batches, so whatever draws something else
 * or changes the transform, the clip or the saved state flushes first to keep the painting order.
 * Where there is no context, drawing calls return without effect.
 */
#include "wxcanvas.h"

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>

#include "platform/base/svgpicture.h"
#include "platform/ui/wxbridge.h"

namespace {

// Strokes are drawn half a pixel in, so a one-pixel line covers the pixels of its integer
// points exactly.
constexpr double kStrokeShift = 0.5;

// Cairo strokes (fills) a path of many separate segments (pixels) fastest at about this many.
constexpr int kLinesPerPath = 1000;
// Pens, brushes and stamps kept for reuse; a drawing of more kinds starts its cache again.
constexpr size_t kMaxCached = 64;

wxColour ToWxColour(const CCanvasColor& c) { return wxColour(c.r, c.g, c.b, c.a); }

wxPenStyle ToWxStyle(ECanvasPenStyle s) {
  switch (s) {
    case ECanvasPenStyle::Dash:
      return wxPENSTYLE_SHORT_DASH;
    case ECanvasPenStyle::Dot:
      return wxPENSTYLE_DOT;
    case ECanvasPenStyle::DashDot:
      return wxPENSTYLE_DOT_DASH;
    case ECanvasPenStyle::Solid:
      break;
  }
  return wxPENSTYLE_SOLID;
}

}  // namespace

CWxCanvas::CWxCanvas(wxBitmap& target, std::vector<std::string> faceNames) : m_faceNames(std::move(faceNames)) {
  if (!target.IsOk()) return;
  m_width = target.GetWidth();
  m_height = target.GetHeight();
  m_memDC = std::make_unique<wxMemoryDC>(target);
  m_gc.reset(wxGraphicsContext::Create(*m_memDC));
  Init();
}

CWxCanvas::CWxCanvas(wxWindowDC& dc, int width, int height, std::vector<std::string> faceNames)
    : m_width(width), m_height(height), m_faceNames(std::move(faceNames)) {
  m_gc.reset(wxGraphicsContext::Create(dc));
  Init();
}

// The caller keeps ownership of gc, which must outlive the canvas because the destructor still
// flushes into it.
CWxCanvas::CWxCanvas(wxGraphicsContext* gc, int width, int height, std::vector<std::string> faceNames)
    : m_gc(gc), m_bBorrowedGc(true), m_width(width), m_height(height), m_faceNames(std::move(faceNames)) {
  Init();
}

CWxCanvas::~CWxCanvas() {
  // Paints the lines or pixels still waiting, which would otherwise be lost with the canvas.
  if (m_gc) {
    Flush();
    m_gc->Flush();
  }
  if (m_bBorrowedGc) (void)m_gc.release();
  // The context goes before the device context lets the bitmap go.
  m_gc.reset();
  if (m_memDC) m_memDC->SelectObject(wxNullBitmap);
}

void CWxCanvas::Init() {
  if (!m_gc) return;
  m_gc->SetAntialiasMode(wxANTIALIAS_NONE);
  m_gc->SetInterpolationQuality(wxINTERPOLATION_NONE);
}

void CWxCanvas::SetPen(const CCanvasPen& pen) {
  if (pen == m_pen) return;
  // Waiting lines carry no pen of their own and are stroked with m_pen, so they must be painted
  // before it changes; setting an equal pen returns earlier and keeps the batch going.
  FlushLines();
  m_pen = pen;
  m_bPenDirty = true;
  m_bFontDirty = true;  // the text takes the pen's colour
}

void CWxCanvas::SetBrush(const CCanvasBrush& brush) {
  if (brush == m_brush) return;
  m_brush = brush;
  m_bBrushDirty = true;
}

void CWxCanvas::SetFont(const CCanvasFont& font) {
  if (font == m_font) return;
  m_font = font;
  m_bFontDirty = true;
}

void CWxCanvas::ApplyPen() {
  if (!m_bPenDirty) return;
  m_bPenDirty = false;
  auto it = std::find_if(m_penCache.begin(), m_penCache.end(), [&](const auto& e) { return e.first == m_pen; });
  if (it == m_penCache.end()) {
    if (m_penCache.size() >= kMaxCached) m_penCache.clear();
    // Width 0 or below draws one pixel, as a cosmetic pen does.
    const double width = m_pen.width > 0.0 ? m_pen.width : 1.0;
    wxGraphicsPenInfo info(ToWxColour(m_pen.color), width, ToWxStyle(m_pen.style));
    info.Cap(wxCAP_BUTT).Join(wxJOIN_MITER);
    // Dashes in the pen's own units: the toolkit counts them in widths of the pen.
    std::vector<wxDash> dashes;
    // With a pen 2 wide, a dash of 6 becomes 3 pen widths; a dash that would round to 0 is kept at
    // 1.
    for (double d : m_pen.dashes) dashes.push_back(static_cast<wxDash>(std::max(1L, std::lround(d / width))));
    if (!dashes.empty()) info.Style(wxPENSTYLE_USER_DASH).Dashes(static_cast<int>(dashes.size()), dashes.data());
    m_penCache.emplace_back(m_pen, m_gc->CreatePen(info));
    it = std::prev(m_penCache.end());
  }
  m_gc->SetPen(it->second);
}

void CWxCanvas::ApplyBrush() {
  if (!m_bBrushDirty) return;
  m_bBrushDirty = false;
  if (m_brush.none) {
    m_gc->SetBrush(wxNullGraphicsBrush);
    return;
  }
  auto it =
      std::find_if(m_brushCache.begin(), m_brushCache.end(), [&](const auto& e) { return e.first == m_brush.color; });
  if (it == m_brushCache.end()) {
    if (m_brushCache.size() >= kMaxCached) m_brushCache.clear();
    m_brushCache.emplace_back(m_brush.color, m_gc->CreateBrush(wxBrush(ToWxColour(m_brush.color))));
    it = std::prev(m_brushCache.end());
  }
  m_gc->SetBrush(it->second);
}

wxString CWxCanvas::FaceName(int face) const {
  if (!m_font.faceName.empty()) return ToWx(m_font.faceName);
  if (face >= 0 && face < static_cast<int>(m_faceNames.size()) && !m_faceNames[face].empty())
    return ToWx(m_faceNames[face]);
  return calyra::ui::GetProgramFont().GetFaceName();
}

// Const because GetTextExtent measures with it too; the height is rounded to whole pixels and is
// at least 1.
void CWxCanvas::ApplyFont() const {
  if (!m_bFontDirty || !m_gc) return;
  m_bFontDirty = false;
  const int px = std::max(1, static_cast<int>(std::lround(m_font.height)));
  wxFontInfo info(wxSize(0, px));
  info.FaceName(FaceName(m_font.face)).Weight(m_font.weight);
  m_gc->SetFont(wxFont(info), ToWxColour(m_pen.color));
}

// At most one of the two batches is ever waiting, since DrawLine flushes pixels and SetPixel
// flushes lines, so the order of these calls does not matter.
void CWxCanvas::Flush() {
  FlushPixels();
  FlushLines();
}

void CWxCanvas::FlushPixels() {
  if (!m_bHavePixels) return;
  m_bHavePixels = false;
  m_nPendingPixels = 0;
  m_gc->SetBrush(m_gc->CreateBrush(wxBrush(ToWxColour(m_pixelColor))));
  m_gc->FillPath(m_pixels, wxWINDING_RULE);  // a pixel set twice stays set
  m_pixels = wxGraphicsPath();
  // The pixels' brush went to the context past ApplyBrush, so the current brush must be set again
  // before the next fill.
  m_bBrushDirty = true;
}

void CWxCanvas::FlushLines() {
  if (!m_bHaveLines) return;
  m_bHaveLines = false;
  m_nPendingLines = 0;
  ApplyPen();
  m_gc->StrokePath(m_lines);
  m_lines = wxGraphicsPath();
}

void CWxCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  if (!m_gc) return;
  FlushPixels();
  if (m_pen.color.a == 255) {
    // Opaque lines of one pen look the same stroked together: they wait for the next change.
    if (!m_bHaveLines) {
      m_lines = m_gc->CreatePath();
      m_bHaveLines = true;
    }
    m_lines.MoveToPoint(x1 + kStrokeShift, y1 + kStrokeShift);
    m_lines.AddLineToPoint(x2 + kStrokeShift, y2 + kStrokeShift);
    if (++m_nPendingLines >= kLinesPerPath) FlushLines();
    return;
  }
  // Translucent lines blend where they cross, which one shared path would lose, so each is stroked
  // by itself.
  ApplyPen();
  m_gc->StrokeLine(x1 + kStrokeShift, y1 + kStrokeShift, x2 + kStrokeShift, y2 + kStrokeShift);
}

void CWxCanvas::DrawPolyline(const std::vector<CCanvasPoint>& points) {
  if (!m_gc || points.size() < 2) return;
  Flush();
  ApplyPen();
  wxGraphicsPath path = m_gc->CreatePath();
  path.MoveToPoint(points[0].x + kStrokeShift, points[0].y + kStrokeShift);
  for (size_t i = 1; i < points.size(); ++i)
    path.AddLineToPoint(points[i].x + kStrokeShift, points[i].y + kStrokeShift);
  m_gc->StrokePath(path);
}

void CWxCanvas::DrawPolygon(const std::vector<CCanvasPoint>& points) {
  if (!m_gc || points.size() < 2) return;
  Flush();
  // The fill uses the points as given and the outline the half-pixel shift, so the path is built
  // once for each.
  auto makePath = [&](double shift) {
    wxGraphicsPath path = m_gc->CreatePath();
    path.MoveToPoint(points[0].x + shift, points[0].y + shift);
    for (size_t i = 1; i < points.size(); ++i) path.AddLineToPoint(points[i].x + shift, points[i].y + shift);
    path.CloseSubpath();
    return path;
  };
  if (!m_brush.none && points.size() >= 3) {
    ApplyBrush();
    m_gc->FillPath(makePath(0.0), wxWINDING_RULE);
  }
  ApplyPen();
  m_gc->StrokePath(makePath(kStrokeShift));
}

bool CWxCanvas::StampEllipse(double x, double y, double w, double h) {
  constexpr int kMaxStamp = 32;
  const int iw = static_cast<int>(w), ih = static_cast<int>(h);
  // Stamps serve only boxes at whole coordinates with whole sizes from 1 to 32; for the rest the
  // false answer makes DrawEllipse draw a path.
  if (x != std::floor(x) || y != std::floor(y) || w != iw || h != ih || iw < 1 || ih < 1 || iw > kMaxStamp ||
      ih > kMaxStamp)
    return false;
  // A stamp holds fully opaque or fully clear pixels and a one-pixel outline, so wider, dashed or
  // translucent pens and translucent brushes are refused.
  if (m_pen.style != ECanvasPenStyle::Solid || m_pen.width > 1.0 || m_pen.color.a != 255 ||
      (!m_brush.none && m_brush.color.a != 255))
    return false;
  auto it = std::find_if(m_stamps.begin(), m_stamps.end(), [&](const EllipseStamp& e) {
    return e.w == iw && e.h == ih && e.pen == m_pen.color && e.brush == m_brush;
  });
  if (it == m_stamps.end()) {
    if (m_stamps.size() >= kMaxCached) m_stamps.clear();
    // The pixels whose centres lie in the ellipse of the box; those with a side on the outside
    // are the outline.
    wxImage img(iw, ih);
    img.InitAlpha();
    const double rx = iw / 2.0, ry = ih / 2.0;
    // In a 4 by 4 box the corner pixel (0, 0) gives dx = dy = -0.75 and a sum of 1.125, so it lies
    // outside; (1, 0) gives 0.0625 + 0.5625 = 0.625, so it lies inside, and as the pixel above it
    // is outside it belongs to the outline.
    auto inside = [&](int i, int j) {
      if (i < 0 || j < 0 || i >= iw || j >= ih) return false;
      const double dx = (i + 0.5 - rx) / rx, dy = (j + 0.5 - ry) / ry;
      return dx * dx + dy * dy <= 1.0;
    };
    for (int j = 0; j < ih; ++j)
      for (int i = 0; i < iw; ++i) {
        const bool in = inside(i, j);
        const bool rim = in && (!inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1));
        const CCanvasColor c = rim ? m_pen.color : m_brush.color;
        img.SetRGB(i, j, c.r, c.g, c.b);
        img.SetAlpha(i, j, in && (rim || !m_brush.none) ? 255 : 0);
      }
    m_stamps.push_back(EllipseStamp{iw, ih, m_pen.color, m_brush, m_gc->CreateBitmapFromImage(img)});
    it = std::prev(m_stamps.end());
  }
  m_gc->DrawBitmap(it->bitmap, x, y, iw, ih);
  return true;
}

void CWxCanvas::DrawEllipse(double x, double y, double w, double h) {
  if (!m_gc) return;
  Flush();
  if (StampEllipse(x, y, w, h)) return;
  // One path inset by half a pixel: its fill and its one-pixel outline cover the box's ellipse.
  wxGraphicsPath path = m_gc->CreatePath();
  // The size shrinks by 1 to make room for the half pixel on each side and stops at 0 for boxes
  // narrower than a pixel.
  path.AddEllipse(x + kStrokeShift, y + kStrokeShift, std::max(0.0, w - 1.0), std::max(0.0, h - 1.0));
  if (!m_brush.none) {
    ApplyBrush();
    m_gc->FillPath(path);
  }
  ApplyPen();
  m_gc->StrokePath(path);
}

void CWxCanvas::FillRectGradientV(double x, double y, double w, double h, const CCanvasColor& top,
                                  const CCanvasColor& bottom) {
  if (!m_gc) return;
  Flush();
  // The fraction of the height is dropped, so 10.7 paints 10 rows and a height below 1 paints
  // nothing.
  const int rows = static_cast<int>(h);
  if (rows <= 0 || w <= 0.0) return;
  // From 200 to 100 over 4 rows the channel runs 200, 175, 150, 125: the first row has the top
  // colour exactly and the last stops one step short of the bottom one.
  auto channel = [rows](int t, int b, int i) { return static_cast<unsigned char>(t - i * (t - b) / rows); };
  for (int i = 0; i < rows; ++i) {
    const wxColour c(channel(top.r, bottom.r, i), channel(top.g, bottom.g, i), channel(top.b, bottom.b, i),
                     channel(top.a, bottom.a, i));
    m_gc->SetBrush(m_gc->CreateBrush(wxBrush(c)));
    wxGraphicsPath row = m_gc->CreatePath();
    row.AddRectangle(x, y + i, w, 1.0);
    m_gc->FillPath(row);
  }
  m_bBrushDirty = true;
}

void CWxCanvas::SetPixel(int x, int y, const CCanvasColor& color) {
  if (!m_gc) return;
  FlushLines();
  // A batch has a single colour, so a pixel of another colour paints the waiting ones first.
  if (m_bHavePixels && !(color == m_pixelColor)) FlushPixels();
  if (!m_bHavePixels) {
    m_pixels = m_gc->CreatePath();
    m_bHavePixels = true;
    m_pixelColor = color;
  }
  m_pixels.AddRectangle(x, y, 1.0, 1.0);
  if (++m_nPendingPixels >= kLinesPerPath) FlushPixels();
}

void CWxCanvas::DrawText(double x, double y, const std::string& text, double angleDegrees) {
  if (!m_gc || text.empty()) return;
  Flush();
  ApplyFont();
  if (angleDegrees == 0.0)
    m_gc->DrawText(ToWx(text), x, y);
  else
    m_gc->DrawText(ToWx(text), x, y, angleDegrees * M_PI / 180.0);
}

void CWxCanvas::GetTextExtent(const std::string& text, double& width, double& height) const {
  width = height = 0.0;
  if (!m_gc || text.empty()) return;
  ApplyFont();
  m_gc->GetTextExtent(ToWx(text), &width, &height);
}

// The height is not used: the text starts at y and is neither centred down the box nor clipped to
// it.
void CWxCanvas::DrawTextInRect(double x, double y, double w, double /*h*/, const std::string& text, int nAlign) {
  double tw = 0.0, th = 0.0;
  GetTextExtent(text, tw, th);
  DrawText(CanvasAlignedX(x, w, tw, nAlign), y, text);
}

void CWxCanvas::DrawArc(double x, double y, double w, double h, const CCanvasPoint& start, const CCanvasPoint& end) {
  DrawPolyline(CanvasArcPoints(x, y, w, h, start, end));
}

// SVG data goes before PNG data, and PNG before raw pixels; data that cannot be read or does not
// fit its size draws nothing.
void CWxCanvas::DrawPicture(const CCanvasPicture& picture, double x, double y, double w, double h) {
  if (!m_gc) return;
  wxImage image;
  if (!picture.svg.empty()) {
    // Drawn in pixels at the size it takes on the device.
    CCanvasPicture pixels;
    double dw = w, dh = h;
    // A picture 100 by 50 under a scale of 3 is rasterised at 300 by 150 and then drawn back into
    // its 100 by 50 box; the signs are dropped because a mirroring transform gives negative
    // lengths.
    m_gc->GetTransform().TransformDistance(&dw, &dh);
    pixels.width = std::clamp(static_cast<int>(std::lround(std::abs(dw))), 1, 4000);
    pixels.height = std::clamp(static_cast<int>(std::lround(std::abs(dh))), 1, 4000);
    if (!CSvgPicture::Rasterize(picture.svg, pixels.width, pixels.height, pixels.rgba)) return;
    DrawPicture(pixels, x, y, w, h);
    return;
  }
  if (!picture.png.empty()) {
    wxMemoryInputStream in(picture.png.data(), picture.png.size());
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG)) return;
  } else {
    const size_t n = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    // Each pixel needs 4 bytes, so a 2 by 3 picture must bring exactly 24; the check keeps the
    // loop below inside the buffer.
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != n * 4) return;
    image.Create(picture.width, picture.height, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0; i < n; ++i) {
      rgb[3 * i] = picture.rgba[4 * i];
      rgb[3 * i + 1] = picture.rgba[4 * i + 1];
      rgb[3 * i + 2] = picture.rgba[4 * i + 2];
      alpha[i] = picture.rgba[4 * i + 3];
    }
  }
  Flush();
  m_gc->DrawBitmap(m_gc->CreateBitmapFromImage(image), x, y, w, h);
}

void CWxCanvas::Save() {
  if (!m_gc) return;
  Flush();
  m_gc->PushState();
}

void CWxCanvas::Restore() {
  if (!m_gc) return;
  Flush();
  m_gc->PopState();
  // PopState brings back the context's pen, brush and font from the matching Save while m_pen,
  // m_brush and m_font keep their latest values, so all three must be set again.
  m_bFontDirty = m_bPenDirty = m_bBrushDirty = true;
}

void CWxCanvas::Scale(double sx, double sy) {
  if (!m_gc) return;
  // Waiting shapes hold coordinates for the old transform, so they are painted before it changes;
  // Translate and Rotate do the same.
  Flush();
  m_gc->Scale(sx, sy);
}

void CWxCanvas::Translate(double dx, double dy) {
  if (!m_gc) return;
  Flush();
  m_gc->Translate(dx, dy);
}

void CWxCanvas::Rotate(double angleDegrees) {
  if (!m_gc) return;
  Flush();
  m_gc->Rotate(angleDegrees * M_PI / 180.0);
}

// The clip narrows what is drawn from here on, until a Restore to an earlier Save; shapes already
// waiting are painted before it applies.
void CWxCanvas::ClipRect(double x, double y, double w, double h) {
  if (!m_gc) return;
  Flush();
  m_gc->Clip(x, y, w, h);
}
