/*
 * Builds an enhanced metafile in memory, record by record, and writes it to a file on request.
 * Each drawing call maps its points to device pixels, makes sure the right pen, brush or font is
 * selected, and appends its record to m_body, while m_nRecords keeps the count that the header
 * needs. The transform is used up here and never recorded, so the file holds plain pixel
 * coordinates. GetBytes puts the header in front and the end record behind, without changing the
 * canvas, so drawing may go on afterwards.
 */
#include "platform/base/emfcanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/base/svgpicture.h"

namespace emf_canvas_local {
namespace {

// Record types.
enum : uint32_t {
  // These numbers are set by the EMF format and stand first in each record.
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ARC = 45,
  EMR_EXTSELECTCLIPRGN = 75,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};
// Written lowest byte first, this gives 20 45 4D 46, which reads " EMF".
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// The high bit marks a stock object, which is selected without being created and must not take one
// of the slots below.
constexpr uint32_t kNullBrush = 0x80000005;  // stock object
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr double kPixelsPerInch = 96.0;
// Pen, brush and font each take two slots in turn: the new object is made and selected before
// the old one is deleted.
constexpr uint32_t kPenSlots[2] = {1, 2}, kBrushSlots[2] = {3, 4}, kFontSlots[2] = {5, 6};
// Six slots and handle 0, which the format keeps for the metafile itself. A further slot means
// raising this count, since the header states it.
constexpr uint32_t kHandleCount = 7;
// Pictures larger than this many pixels are written at a smaller resolution.
constexpr double kMaxPictureCells = 4.0e6;

// Byte buffer that writes numbers lowest byte first, as EMF wants them, whatever the machine's own
// order.
class Bytes {
 public:
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U16(uint16_t v) {
    m_b.push_back(static_cast<unsigned char>(v));
    m_b.push_back(static_cast<unsigned char>(v >> 8));
  }
  void U8(uint8_t v) { m_b.push_back(v); }
  void F32(float f) {
    uint32_t v = 0;
    // Takes over the bits of the float as they are; a cast would convert the value instead.
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  // Counts from the start of the buffer, so a buffer must hold a single record for the padding to
  // match the record's own alignment.
  void Pad4() {
    while (m_b.size() % 4) m_b.push_back(0);
  }
  void Raw(const unsigned char* p, size_t n) { m_b.insert(m_b.end(), p, p + n); }
  size_t Size() const { return m_b.size(); }
  std::vector<unsigned char>& Data() { return m_b; }

 private:
  std::vector<unsigned char> m_b;
};

// Red is in the lowest byte, the reverse of 0xRRGGBB: pure red gives 0x000000FF. Alpha is dropped.
uint32_t ColorRef(const CCanvasColor& c) { return uint32_t(c.r) | (uint32_t(c.g) << 8) | (uint32_t(c.b) << 16); }

int32_t Round(double v) {
  if (!std::isfinite(v)) return 0;
  // The limit of 1.0e9 also leaves room for a sum of two results, as in px + Round(total): 2.0e9
  // still fits into 32 bits. Halves go away from zero.
  return static_cast<int32_t>(std::lround(std::clamp(v, -1.0e9, 1.0e9)));
}

// UTF-8 to UTF-16 code units; a broken sequence becomes U+FFFD.
std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    // Default for a byte that starts nothing or a sequence cut off by the end of the text: one
    // replacement character, and reading goes on at the next byte.
    uint32_t cp = 0xFFFD;
    size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      n = 2;
    } else if ((c >> 4) == 14 && i + 2 < s.size()) {
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      n = 3;
    } else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      n = 4;
    }
    i += n;
    if (cp >= 0x10000) {
      // Above U+FFFF a character takes two units: U+1F600 leaves 0xF600, whose upper bits give
      // D83D and lower ten bits DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// Everything from U+1100 up counts as wide; accented Latin, Greek and Cyrillic lie below and stay
// narrow. Surrogates are left to Advance.
bool IsWide(char16_t u) { return u >= 0x1100 && !(u >= 0xD800 && u <= 0xDFFF); }

// Advance of one code unit in cells of the font height.
double Advance(char16_t u) {
  // The first half of a pair carries the whole width, so the pair is one cell wide while each unit
  // still has an entry of its own in the spacing list of DrawText.
  if (u >= 0xDC00 && u <= 0xDFFF) return 0.0;  // second half of a pair
  return IsWide(u) || (u >= 0xD800 && u <= 0xDBFF) ? 1.0 : 0.6;
}

// RGBA pixels of the picture at about the given size; false when it has none.
bool PicturePixels(const CCanvasPicture& picture, double w, double h, std::vector<unsigned char>& rgba, int& pw,
                   int& ph) {
  if (!picture.rgba.empty()) {
    const size_t n = static_cast<size_t>(std::max(0, picture.width)) * static_cast<size_t>(std::max(0, picture.height));
    // The buffer must match width and height exactly, because DrawPicture indexes it by them.
    if (n == 0 || picture.rgba.size() != n * 4) return false;
    rgba = picture.rgba;
    pw = picture.width;
    ph = picture.height;
    return true;
  }
  if (!picture.svg.empty()) {
    // A mirrored picture comes with a negative size, and a tiny one could round to no pixels at
    // all.
    double sw = std::max(1.0, std::abs(w)), sh = std::max(1.0, std::abs(h));
    if (sw * sh > kMaxPictureCells) {
      // Both sides shrink by the same factor, which keeps the proportions: 4000 x 4000 is four
      // times the limit, so k = 0.5 and the result is 2000 x 2000.
      const double k = std::sqrt(kMaxPictureCells / (sw * sh));
      sw *= k;
      sh *= k;
    }
    pw = std::max(1, Round(sw));
    ph = std::max(1, Round(sh));
    return CSvgPicture::Rasterize(picture.svg, pw, ph, rgba);
  }
  if (picture.png.empty()) return false;
  // Cairo pulls the PNG in pieces through the callback below, and this holds the position between
  // calls.
  struct Reader {
    const std::vector<unsigned char>* bytes;
    size_t at = 0;
  } reader{&picture.png};
  auto read = [](void* closure, unsigned char* data, unsigned int length) -> cairo_status_t {
    auto* r = static_cast<Reader*>(closure);
    // Asking for more than is left is reported as an error, which makes cairo return a surface in
    // an error state.
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  };
  // Cairo gives back a surface object even on failure, so its status has to be asked, and it is
  // destroyed on both ways out.
  cairo_surface_t* img = cairo_image_surface_create_from_png_stream(read, &reader);
  bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_flush(img);
    pw = cairo_image_surface_get_width(img);
    ph = cairo_image_surface_get_height(img);
    // Rows may be longer than pw * 4 bytes, so each row is found through the stride.
    const int stride = cairo_image_surface_get_stride(img);
    const unsigned char* data = cairo_image_surface_get_data(img);
    const cairo_format_t format = cairo_image_surface_get_format(img);
    ok = pw > 0 && ph > 0 && (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24);
    if (ok) {
      rgba.assign(static_cast<size_t>(pw) * ph * 4, 0);
      for (int row = 0; row < ph; ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
        for (int col = 0; col < pw; ++col) {
          const uint32_t v = in[col];
          // In RGB24 the top byte is undefined and must not be taken for alpha.
          const unsigned a = format == CAIRO_FORMAT_ARGB32 ? (v >> 24) : 255;
          unsigned char* p = &rgba[(static_cast<size_t>(row) * pw + col) * 4];
          // Un-premultiply.
          for (int k = 0; k < 3; ++k) {
            const unsigned c = (v >> (16 - 8 * k)) & 0xFF;
            // Cairo stores colours multiplied by alpha: 64 at alpha 128 gives 64 * 255 / 128 =
            // 127. With alpha 0 no colour is left to recover, and the division must not happen.
            p[k] = static_cast<unsigned char>(a ? std::min(255u, c * 255 / a) : 0);
          }
          p[3] = static_cast<unsigned char>(a);
        }
      }
    }
  }
  cairo_surface_destroy(img);
  return ok;
}

}  // namespace
}  // namespace emf_canvas_local

using namespace emf_canvas_local;

// The size is at least 1 x 1, as it becomes the reference device in the header. The three records
// set up the state on which the later ones rely: gaps in text show the background, text hangs from
// its top left corner, and overlapping polygon parts alternate.
CEmfCanvas::CEmfCanvas(int width, int height, std::vector<std::string> faceNames)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_faceNames(std::move(faceNames)) {
  Record(EMR_SETBKMODE, {1});        // transparent
  Record(EMR_SETTEXTALIGN, {0});     // top left
  Record(EMR_SETPOLYFILLMODE, {1});  // alternate
}

// Appends a record made of 32-bit words only. The size counts type and size themselves, so one
// word gives 12 bytes. Records with narrower fields or bitmaps are put together elsewhere and must
// raise m_nRecords themselves, or the count in the header would be wrong.
void CEmfCanvas::Record(uint32_t type, const std::vector<uint32_t>& words) {
  Bytes b;
  b.U32(type);
  b.U32(static_cast<uint32_t>(8 + 4 * words.size()));
  for (uint32_t w : words) b.U32(w);
  m_body.insert(m_body.end(), b.Data().begin(), b.Data().end());
  ++m_nRecords;
}

// The result is in device pixels but not yet rounded; callers round once, when they fill the
// record.
CCanvasPoint CEmfCanvas::Map(double x, double y) const {
  return {m_m.a * x + m_m.c * y + m_m.e, m_m.b * x + m_m.d * y + m_m.f};
}

void CEmfCanvas::Bound(int32_t x, int32_t y) {
  // Right less than left marks a box that is still empty, so the first point sets all four sides.
  if (m_bounds[2] < m_bounds[0]) {
    m_bounds[0] = m_bounds[2] = x;
    m_bounds[1] = m_bounds[3] = y;
    return;
  }
  m_bounds[0] = std::min(m_bounds[0], x);
  m_bounds[1] = std::min(m_bounds[1], y);
  m_bounds[2] = std::max(m_bounds[2], x);
  m_bounds[3] = std::max(m_bounds[3], y);
}

// Must run before the record of the shape, because playback draws with whatever is selected at
// that point. Nothing is written while the pen stays the same.
void CEmfCanvas::SelectPen() {
  if (m_hPen && m_pen == m_penMade) return;
  // No pen yet (handle 0) gives slot 1, the next pen slot 2, then slot 1 again.
  const uint32_t slot = m_hPen == kPenSlots[0] ? kPenSlots[1] : kPenSlots[0];
  uint32_t style = 0;  // solid
  // Any custom dash list becomes the plain dashed style; its lengths are not carried over.
  if (!m_pen.dashes.empty() || m_pen.style == ECanvasPenStyle::Dash) style = 1;
  else if (m_pen.style == ECanvasPenStyle::Dot) style = 2;
  else if (m_pen.style == ECanvasPenStyle::DashDot) style = 3;
  const double scale = std::sqrt(std::abs(m_m.a * m_m.d - m_m.b * m_m.c));
  // A solid pen of width 2 under a scale of 3 becomes 6 pixels; a thin one never falls below 1.
  const int32_t width = style == 0 ? std::max(1, Round(m_pen.width * scale)) : 1;  // patterned pens are thin
  Record(EMR_CREATEPEN, {slot, style, static_cast<uint32_t>(width), 0, ColorRef(m_pen.color)});
  Record(EMR_SELECTOBJECT, {slot});
  // The old pen can go only now, since an object that is still selected cannot be deleted.
  if (m_hPen) Record(EMR_DELETEOBJECT, {m_hPen});
  m_hPen = slot;
  m_penMade = m_pen;
}

// m_hBrush names the last brush made and m_bNullBrush tells whether the null brush is selected in
// its place. Both have to follow every brush record, or a later shape would be filled wrongly or
// not at all.
void CEmfCanvas::SelectBrush(bool bFill) {
  if (!bFill || m_brush.none) {
    if (!m_bNullBrush) Record(EMR_SELECTOBJECT, {kNullBrush});
    m_bNullBrush = true;
    return;
  }
  if (m_hBrush && m_brush == m_brushMade) {
    // The brush still exists, so after unfilled shapes selecting it again is enough.
    if (m_bNullBrush) Record(EMR_SELECTOBJECT, {m_hBrush});
    m_bNullBrush = false;
    return;
  }
  const uint32_t slot = m_hBrush == kBrushSlots[0] ? kBrushSlots[1] : kBrushSlots[0];
  Record(EMR_CREATEBRUSHINDIRECT, {slot, 0, ColorRef(m_brush.color), 0});
  Record(EMR_SELECTOBJECT, {slot});
  if (m_hBrush) Record(EMR_DELETEOBJECT, {m_hBrush});
  m_hBrush = slot;
  m_brushMade = m_brush;
  m_bNullBrush = false;
}

void CEmfCanvas::SelectFont(double angleDegrees) {
  // The angle is part of the font object, so the same font at another angle needs a new one.
  if (m_hFont && m_font == m_fontMade && m_fontAngle == angleDegrees) return;
  const uint32_t slot = m_hFont == kFontSlots[0] ? kFontSlots[1] : kFontSlots[0];
  std::string face = m_font.faceName;
  // An explicit face name wins, then the index into the list given to the constructor, then the
  // fixed fallback.
  if (face.empty() && m_font.face >= 0 && static_cast<size_t>(m_font.face) < m_faceNames.size())
    face = m_faceNames[m_font.face];
  if (face.empty()) face = "NanumGothic";
  std::u16string face16 = Utf16(face);
  // The name field holds 32 units including its ending zero, which leaves 31 for the name.
  face16.resize(std::min<size_t>(face16.size(), 31));
  const double scale = std::sqrt(std::abs(m_m.a * m_m.d - m_m.b * m_m.c));
  Bytes b;
  b.U32(EMR_EXTCREATEFONTINDIRECTW);
  // 12 bytes for type, size and handle, then 92 for the font: five 32-bit numbers, eight single
  // bytes and 32 name units of two bytes.
  b.U32(12 + 92);
  b.U32(slot);
  // A negative height asks for the height of the characters; a positive one would include the
  // font's internal leading.
  b.I32(-std::max(1, Round(m_font.height * scale)));  // character height
  b.I32(0);
  // The format counts angles in tenths of a degree, so 45 becomes 450. Both angles are equal, as
  // compatible graphics mode requires.
  const int32_t tenths = Round(angleDegrees * 10.0);
  b.I32(tenths);  // escapement
  b.I32(tenths);  // orientation
  b.I32(m_font.weight);
  b.U8(0);    // italic
  b.U8(0);    // underline
  b.U8(0);    // strike-out
  b.U8(1);    // default character set
  b.U8(0);    // precisions and quality
  b.U8(0);
  b.U8(0);
  b.U8(0);    // pitch and family
  for (size_t i = 0; i < 32; ++i) b.U16(i < face16.size() ? static_cast<uint16_t>(face16[i]) : 0);
  m_body.insert(m_body.end(), b.Data().begin(), b.Data().end());
  ++m_nRecords;
  Record(EMR_SELECTOBJECT, {slot});
  if (m_hFont) Record(EMR_DELETEOBJECT, {m_hFont});
  m_hFont = slot;
  m_fontMade = m_font;
  m_fontAngle = angleDegrees;
}

// Shared by lines, polygons and the shapes that are broken into points. The record holds the
// bounding box, the point count and then x and y of each point, so two points make 8 + 20 + 16 =
// 44 bytes. The caller has to select pen and brush beforehand.
void CEmfCanvas::Poly(uint32_t type, const std::vector<CCanvasPoint>& points) {
  if (points.size() < 2) return;
  std::vector<int32_t> xy;
  xy.reserve(points.size() * 2);
  int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, btm = INT32_MIN;
  for (const CCanvasPoint& p : points) {
    const CCanvasPoint q = Map(p.x, p.y);
    const int32_t x = Round(q.x), y = Round(q.y);
    xy.push_back(x);
    xy.push_back(y);
    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), btm = std::max(btm, y);
    Bound(x, y);
  }
  std::vector<uint32_t> words = {static_cast<uint32_t>(l), static_cast<uint32_t>(t), static_cast<uint32_t>(r),
                                 static_cast<uint32_t>(btm), static_cast<uint32_t>(points.size())};
  for (int32_t v : xy) words.push_back(static_cast<uint32_t>(v));
  Record(type, words);
}

void CEmfCanvas::DrawLine(double x1, double y1, double x2, double y2) { DrawPolyline({{x1, y1}, {x2, y2}}); }

void CEmfCanvas::DrawPolyline(const std::vector<CCanvasPoint>& points) {
  SelectPen();
  Poly(EMR_POLYLINE, points);
}

void CEmfCanvas::DrawPolygon(const std::vector<CCanvasPoint>& points) {
  if (points.size() < 3) return;
  SelectPen();
  SelectBrush(true);
  // A rectangle record can only hold an upright box, so the corners must start with a horizontal
  // side and still be upright after mapping. The comparison is exact; a four-sided shape that
  // fails it is written as a polygon and loses nothing.
  const bool bRect = points.size() == 4 && AxisAligned() && points[0].y == points[1].y &&
                     points[1].x == points[2].x && points[2].y == points[3].y && points[3].x == points[0].x;
  if (!bRect) {
    Poly(EMR_POLYGON, points);
    return;
  }
  // The corners may run in either direction, so the box is taken from the smaller and larger
  // coordinates of two opposite ones.
  const CCanvasPoint a = Map(std::min(points[0].x, points[2].x), std::min(points[0].y, points[2].y));
  const CCanvasPoint b = Map(std::max(points[0].x, points[2].x), std::max(points[0].y, points[2].y));
  const int32_t l = Round(a.x), t = Round(a.y), r = Round(b.x), btm = Round(b.y);
  Bound(l, t);
  Bound(r, btm);
  Record(EMR_RECTANGLE, {static_cast<uint32_t>(l), static_cast<uint32_t>(t), static_cast<uint32_t>(r),
                         static_cast<uint32_t>(btm)});
}

void CEmfCanvas::DrawEllipse(double x, double y, double w, double h) {
  SelectPen();
  SelectBrush(true);
  // The ellipse record too is tied to an upright box. A turned ellipse becomes a polygon of 72
  // points, one every 5 degrees, which Poly then maps.
  if (!AxisAligned()) {
    std::vector<CCanvasPoint> pts;
    for (int i = 0; i < 72; ++i) {
      const double a = i * M_PI / 36.0;
      pts.push_back({x + w / 2 + w / 2 * std::cos(a), y + h / 2 + h / 2 * std::sin(a)});
    }
    Poly(EMR_POLYGON, pts);
    return;
  }
  const CCanvasPoint a = Map(x, y), b = Map(x + w, y + h);
  const int32_t l = Round(a.x), t = Round(a.y), r = Round(b.x), btm = Round(b.y);
  Bound(l, t);
  Bound(r, btm);
  Record(EMR_ELLIPSE, {static_cast<uint32_t>(l), static_cast<uint32_t>(t), static_cast<uint32_t>(r),
                       static_cast<uint32_t>(btm)});
}

void CEmfCanvas::FillRectGradientV(double x, double y, double w, double h, const CCanvasColor& top,
                                   const CCanvasColor& bottom) {
  // Bands of one pixel (at most 256), each in the colour of its middle.
  const CCanvasPen pen = m_pen;
  const CCanvasBrush brush = m_brush;
  const int n = std::clamp(Round(std::abs(h)), 1, 256);
  for (int i = 0; i < n; ++i) {
    // The middle of the band: two bands from 0 to 200 get t = 0.25 and 0.75, so 50 and 150. The
    // difference is taken as int, so a falling channel works as well.
    const double t = (i + 0.5) / n;
    auto mix = [t](unsigned char p, unsigned char q) { return static_cast<unsigned char>(Round(p + (q - p) * t)); };
    const CCanvasColor c{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
    m_pen = CCanvasPen{};
    // The outline takes the colour of the band; the caller's pen would draw a line around each
    // one.
    m_pen.color = c;
    m_pen.width = 0.0;
    m_brush = CCanvasBrush{c, false};
    // Both edges are computed from i and not added up, so the end of one band is exactly the start
    // of the next.
    const double y0 = y + h * i / n, y1 = y + h * (i + 1) / n;
    DrawPolygon({{x, y0}, {x + w, y0}, {x + w, y1}, {x, y1}});
  }
  // Setting the members back is enough: the next shape sees that they differ from the objects made
  // last and creates them anew.
  m_pen = pen;
  m_brush = brush;
}

void CEmfCanvas::SetPixel(int x, int y, const CCanvasColor& color) {
  const CCanvasPoint p = Map(x, y);
  Bound(Round(p.x), Round(p.y));
  // One device pixel whatever the scale; only the position is mapped.
  Record(EMR_SETPIXELV, {static_cast<uint32_t>(Round(p.x)), static_cast<uint32_t>(Round(p.y)), ColorRef(color)});
}

// Measured in canvas units, before any transform. DrawText spaces its characters by the same
// Advance, so a text aligned by this width fits its place whatever font is used on playback: "A한"
// at height 10 is 6 + 10 = 16 wide.
void CEmfCanvas::GetTextExtent(const std::string& text, double& width, double& height) const {
  double cells = 0.0;
  for (char16_t u : Utf16(text)) cells += Advance(u);
  width = cells * m_font.height;
  height = m_font.height;
}

void CEmfCanvas::DrawText(double x, double y, const std::string& text, double angleDegrees) {
  const std::u16string s = Utf16(text);
  if (s.empty()) return;
  // The transform's own turn, clockwise on the page, takes away from the text's.
  const double turn = std::atan2(m_m.b, m_m.a) * 180.0 / M_PI;
  SelectFont(angleDegrees - turn);
  const uint32_t color = ColorRef(m_pen.color);
  // Text is drawn in the pen's colour. The record is written only when the colour differs from the
  // last one set.
  if (color != m_textColor) {
    Record(EMR_SETTEXTCOLOR, {color});
    m_textColor = color;
  }
  const double scale = std::sqrt(std::abs(m_m.a * m_m.d - m_m.b * m_m.c));
  const double cell = m_font.height * scale;
  const CCanvasPoint p = Map(x, y);
  const int32_t px = Round(p.x), py = Round(p.y);
  // One advance per UTF-16 unit, in pixels. Each is rounded by itself, while total adds up the
  // unrounded values.
  std::vector<uint32_t> dx;
  double total = 0.0;
  for (char16_t u : s) {
    dx.push_back(static_cast<uint32_t>(Round(Advance(u) * cell)));
    total += Advance(u) * cell;
  }
  const int32_t right = px + Round(total), bottom = py + Round(cell);
  Bound(px, py);
  Bound(right, bottom);
  // The fixed part of the record: 8 bytes of type and size, 16 of bounds, 4 of graphics mode, 8 of
  // scales and 40 describing the text.
  const uint32_t offString = 76;
  // Rounded up to whole 32-bit words: three units are 6 bytes and take 8, so the advances start at
  // 84 and the record is 84 + 12 = 96 bytes long.
  const uint32_t stringBytes = static_cast<uint32_t>((s.size() * 2 + 3) / 4 * 4);
  const uint32_t offDx = offString + stringBytes;
  Bytes b;
  b.U32(EMR_EXTTEXTOUTW);
  b.U32(offDx + static_cast<uint32_t>(4 * dx.size()));
  b.I32(px), b.I32(py), b.I32(right), b.I32(bottom);  // bounds
  b.U32(1);                                           // compatible graphics mode
  b.F32(0.0f), b.F32(0.0f);
  b.I32(px), b.I32(py);  // reference point
  b.U32(static_cast<uint32_t>(s.size()));
  b.U32(offString);
  b.U32(0);  // options
  b.I32(0), b.I32(0), b.I32(-1), b.I32(-1);  // no clipping rectangle
  b.U32(offDx);
  for (char16_t u : s) b.U16(static_cast<uint16_t>(u));
  // Has to add the same padding that stringBytes counted, or offDx would point beside the
  // advances.
  b.Pad4();
  for (uint32_t d : dx) b.U32(d);
  m_body.insert(m_body.end(), b.Data().begin(), b.Data().end());
  ++m_nRecords;
}

void CEmfCanvas::DrawTextInRect(double x, double y, double w, double /*h*/, const std::string& text, int nAlign) {
  double tw = 0.0, th = 0.0;
  GetTextExtent(text, tw, th);
  // y is passed on as the top of the text; the height of the rectangle has no influence.
  DrawText(CanvasAlignedX(x, w, tw, nAlign), y, text);
}

void CEmfCanvas::DrawArc(double x, double y, double w, double h, const CCanvasPoint& start, const CCanvasPoint& end) {
  SelectPen();
  // An arc record also needs an upright box. Otherwise the arc is broken into points in canvas
  // coordinates, which Poly maps.
  if (!AxisAligned()) {
    Poly(EMR_POLYLINE, CanvasArcPoints(x, y, w, h, start, end));
    return;
  }
  const CCanvasPoint a = Map(x, y), b = Map(x + w, y + h), s = Map(start.x, start.y), e = Map(end.x, end.y);
  Bound(Round(a.x), Round(a.y));
  Bound(Round(b.x), Round(b.y));
  // Box first, then start and end. These two only give directions from the centre, so they need
  // not lie on the ellipse.
  Record(EMR_ARC, {static_cast<uint32_t>(Round(a.x)), static_cast<uint32_t>(Round(a.y)),
                   static_cast<uint32_t>(Round(b.x)), static_cast<uint32_t>(Round(b.y)),
                   static_cast<uint32_t>(Round(s.x)), static_cast<uint32_t>(Round(s.y)),
                   static_cast<uint32_t>(Round(e.x)), static_cast<uint32_t>(Round(e.y))});
}

// Only two opposite corners are mapped, so the picture fills an upright box. Without usable pixels
// no record is written.
void CEmfCanvas::DrawPicture(const CCanvasPicture& picture, double x, double y, double w, double h) {
  const CCanvasPoint a = Map(x, y), b = Map(x + w, y + h);
  std::vector<unsigned char> rgba;
  int pw = 0, ph = 0;
  if (!PicturePixels(picture, b.x - a.x, b.y - a.y, rgba, pw, ph)) return;
  // The bitmap header starts after the 80 fixed bytes of the record and is 40 bytes long, so the
  // pixels start at 120. With four bytes per pixel each row is already aligned: a 2 x 2 picture
  // has 16 bytes of pixels and a record of 136.
  const uint32_t offBmi = 80, cbBmi = 40, offBits = offBmi + cbBmi;
  const uint32_t cbBits = static_cast<uint32_t>(static_cast<size_t>(pw) * ph * 4);
  // Corners that a mirroring matrix has swapped are put in order, which keeps width and height
  // from going negative.
  const int32_t l = Round(std::min(a.x, b.x)), t = Round(std::min(a.y, b.y));
  const int32_t cw = Round(std::abs(b.x - a.x)), ch = Round(std::abs(b.y - a.y));
  Bound(l, t);
  Bound(l + cw, t + ch);
  Bytes r;
  r.U32(EMR_STRETCHDIBITS);
  r.U32(offBits + cbBits);
  r.I32(l), r.I32(t), r.I32(l + cw), r.I32(t + ch);  // bounds
  r.I32(l), r.I32(t);                                // destination
  r.I32(0), r.I32(0), r.I32(pw), r.I32(ph);          // source
  r.U32(offBmi), r.U32(cbBmi), r.U32(offBits), r.U32(cbBits);
  r.U32(0);  // RGB colours
  r.U32(kSrcCopy);
  r.I32(cw), r.I32(ch);
  // BITMAPINFOHEADER: 32 bits, uncompressed, rows bottom up.
  r.U32(40), r.I32(pw), r.I32(ph), r.U16(1), r.U16(32), r.U32(0), r.U32(cbBits), r.I32(3780), r.I32(3780);
  r.U32(0), r.U32(0);
  std::vector<unsigned char>& out = r.Data();
  out.reserve(out.size() + cbBits);
  // A positive height in the bitmap header means that the lowest row comes first.
  for (int row = ph - 1; row >= 0; --row) {
    for (int col = 0; col < pw; ++col) {
      const unsigned char* p = &rgba[(static_cast<size_t>(row) * pw + col) * 4];
      // Blended on white: the bitmap is copied, not mixed.
      const unsigned al = p[3];
      // k runs from 2 to 0 because the bitmap wants blue, green, red. Black at alpha 128 becomes
      // 255 * 127 / 255 = 127.
      for (int k = 2; k >= 0; --k) out.push_back(static_cast<unsigned char>((p[k] * al + 255 * (255 - al)) / 255));
      out.push_back(0);
    }
  }
  m_body.insert(m_body.end(), out.begin(), out.end());
  ++m_nRecords;
}

// Only the matrix is kept, and no record is written, since coordinates are mapped before they are
// recorded.
void CEmfCanvas::Save() { m_saved.push_back(m_m); }

void CEmfCanvas::Restore() {
  // One Restore too many leaves the matrix as it is.
  if (m_saved.empty()) return;
  m_m = m_saved.back();
  m_saved.pop_back();
}

void CEmfCanvas::Scale(double sx, double sy) {
  // e and f stay, so the origin does not move; the new scale applies to points before the older
  // transform.
  m_m.a *= sx, m_m.b *= sx;
  m_m.c *= sy, m_m.d *= sy;
}

void CEmfCanvas::Translate(double dx, double dy) {
  // The offset is in current units: after Scale(2, 2) on an identity matrix, Translate(10, 5)
  // moves by 20 and 10 pixels.
  m_m.e += m_m.a * dx + m_m.c * dy;
  m_m.f += m_m.b * dx + m_m.d * dy;
}

void CEmfCanvas::Rotate(double angleDegrees) {
  const double r = angleDegrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
  // The old values are needed to the end: c and d use a and b, which are overwritten before them.
  const Matrix m = m_m;
  m_m.a = m.a * cs + m.c * sn;
  m_m.b = m.b * cs + m.d * sn;
  m_m.c = -m.a * sn + m.c * cs;
  m_m.d = -m.b * sn + m.d * cs;
}

void CEmfCanvas::ClipRect(double x, double y, double w, double h) {
  // The record holds an upright box only, so all four corners are mapped and the box around them
  // is taken. For a turned rectangle that box is larger than the rectangle itself.
  const CCanvasPoint p[4] = {Map(x, y), Map(x + w, y), Map(x + w, y + h), Map(x, y + h)};
  double l = p[0].x, t = p[0].y, r = p[0].x, b = p[0].y;
  for (const CCanvasPoint& q : p) l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
  Record(EMR_INTERSECTCLIPRECT, {static_cast<uint32_t>(Round(l)), static_cast<uint32_t>(Round(t)),
                                 static_cast<uint32_t>(Round(r)), static_cast<uint32_t>(Round(b))});
}

std::vector<unsigned char> CEmfCanvas::GetBytes(double frameWidth, double frameHeight) const {
  // A frame size of zero or less means the size of the canvas.
  const double fw = frameWidth > 0.0 ? frameWidth : m_width;
  const double fh = frameHeight > 0.0 ? frameHeight : m_height;
  // The frame is given in hundredths of a millimetre: 96 pixels are one inch, so 2540.
  const double hundredthsMm = 2540.0 / kPixelsPerInch;
  const uint32_t headerSize = 108, eofSize = 20;
  // Must equal the bytes really put out, so any change to the header or the end record has to
  // change these sizes too.
  const uint32_t total = headerSize + static_cast<uint32_t>(m_body.size()) + eofSize;
  Bytes h;
  h.U32(EMR_HEADER);
  h.U32(headerSize);
  h.I32(0), h.I32(0), h.I32(std::max(1, Round(fw))), h.I32(std::max(1, Round(fh)));  // bounds: the frame's pixels
  h.I32(0), h.I32(0), h.I32(Round(fw * hundredthsMm)), h.I32(Round(fh * hundredthsMm));      // frame
  h.U32(kSignature);
  h.U32(0x00010000);
  h.U32(total);
  // The header and the end record are not in m_body, hence the 2.
  h.U32(m_nRecords + 2);
  h.U16(static_cast<uint16_t>(kHandleCount));
  h.U16(0);
  h.U32(0), h.U32(0), h.U32(0);                       // no description, no palette
  h.I32(m_width), h.I32(m_height);                    // reference device in pixels
  // The device size in millimetres, from which a reader gets the resolution: 960 pixels are 254
  // mm. Small sizes are held at 1, since a zero would give no resolution. The same size follows
  // further down in micrometres, here 254000.
  h.I32(std::max(1, Round(m_width * 25.4 / kPixelsPerInch)));
  h.I32(std::max(1, Round(m_height * 25.4 / kPixelsPerInch)));
  h.U32(0), h.U32(0), h.U32(0);                       // no pixel format, no OpenGL
  h.I32(Round(m_width * 25400.0 / kPixelsPerInch)), h.I32(Round(m_height * 25400.0 / kPixelsPerInch));
  std::vector<unsigned char> out = std::move(h.Data());
  out.insert(out.end(), m_body.begin(), m_body.end());
  Bytes e;
  // No palette entries, and the size is repeated as the last word, as the format wants it for this
  // record.
  e.U32(EMR_EOF), e.U32(eofSize), e.U32(0), e.U32(16), e.U32(eofSize);
  out.insert(out.end(), e.Data().begin(), e.Data().end());
  return out;
}

bool CEmfCanvas::Write(const std::filesystem::path& path, double frameWidth, double frameHeight) const {
  const std::vector<unsigned char> bytes = GetBytes(frameWidth, frameHeight);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the state is tested, so that an error on writing out the last buffered bytes
  // still gives false.
  out.close();
  return static_cast<bool>(out);
}
