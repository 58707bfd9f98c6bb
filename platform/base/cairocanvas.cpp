/*
 * Turns canvas calls into cairo paths and paints them. The pen, brush and font setters only store
 * state, which is read when something is drawn: shapes build a path and hand it to StrokeAndFill,
 * while text becomes a pango layout whose face is resolved through FaceOf. Pictures are decoded
 * into a temporary cairo image, except SVG, which is rendered straight onto the context.
 * Transforms and clips live in the cairo context itself, so Save and Restore do not touch the
 * stored pen, brush or font.
 */
#include "platform/base/cairocanvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "platform/base/svgpicture.h"

namespace {

constexpr const char* kFallbackFace = "NanumGothic";

// The families fontconfig offers, read once.
const std::set<std::string>& InstalledFamilies() {
  static std::set<std::string> s_families;
  static std::once_flag s_once;
  // call_once lets threads that draw at the same time share one filling of the set; a font
  // installed later is not seen until the process restarts.
  std::call_once(s_once, [] {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int n = 0;
    pango_font_map_list_families(map, &families, &n);
    for (int i = 0; i < n; ++i) s_families.insert(pango_font_family_get_name(families[i]));
    // Only the array is ours to free; the families in it belong to the font map.
    g_free(families);
  });
  return s_families;
}

// The read position in a picture's PNG bytes, which cairo passes back to ReadPngBytes as its
// closure.
struct CairoPngWriter {
  const std::vector<unsigned char>* bytes;
  size_t pos = 0;
};

// Hands cairo exactly the length it asks for or an error. Truncated data thus leaves the image
// surface with an error status, which DrawPicture checks.
cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<CairoPngWriter*>(closure);
  if (r->pos + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Takes a reference of its own on the caller's context, which the destructor's cairo_destroy gives
// back. No surface is kept, so WritePng returns false for such a canvas.
CCairoCanvas::CCairoCanvas(cairo_t* cr, int width, int height, std::vector<std::string> faceNames)
    : m_cr(cairo_reference(cr)), m_width(width), m_height(height), m_faceNames(std::move(faceNames)) {
  cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

CCairoCanvas::CCairoCanvas(int width, int height, std::vector<std::string> faceNames)
    : m_width(width), m_height(height), m_faceNames(std::move(faceNames)) {
  // A size of 0 or below still gets a 1-pixel surface to draw on, while GetWidth and GetHeight
  // keep reporting the size given.
  m_pOwnSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  m_cr = cairo_create(m_pOwnSurface);
  cairo_set_source_rgb(m_cr, 1, 1, 1);
  cairo_paint(m_cr);
  cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
}

CCairoCanvas::~CCairoCanvas() {
  cairo_destroy(m_cr);
  if (m_pOwnSurface) cairo_surface_destroy(m_pOwnSurface);
}

bool CCairoCanvas::WritePng(const std::filesystem::path& path) {
  if (!m_pOwnSurface) return false;
  cairo_surface_flush(m_pOwnSurface);
  return cairo_surface_write_to_png(m_pOwnSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::string CCairoCanvas::ResolveFace(const std::string& name) {
  if (!name.empty() && InstalledFamilies().count(name)) return name;
  return kFallbackFace;
}

// A name in the font wins over its index; an index outside the table leaves the name empty, which
// ResolveFace turns into the fallback.
std::string CCairoCanvas::FaceOf(const CCanvasFont& font) const {
  std::string name = font.faceName;
  if (name.empty() && font.face >= 0 && font.face < static_cast<int>(m_faceNames.size())) name = m_faceNames[font.face];
  return ResolveFace(name);
}

void CCairoCanvas::ApplyColor(const CCanvasColor& c) {
  cairo_set_source_rgba(m_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// Paints and uses up the current path. The fill comes first and preserves the path, so the outline
// is stroked over the edge of the filling.
void CCairoCanvas::StrokeAndFill(bool bFill) {
  if (bFill && !m_brush.none) {
    ApplyColor(m_brush.color);
    cairo_fill_preserve(m_cr);
  }
  ApplyColor(m_pen.color);
  // Width 0 or below draws one device pixel, as a cosmetic pen does.
  double width = m_pen.width;
  if (width <= 0.0) {
    double dx = 1.0, dy = 0.0;
    // Turns one device pixel into current units: under a scale of 0.1 the width becomes 10. The
    // style's dashes below are multiples of this width, so they stay in proportion.
    cairo_device_to_user_distance(m_cr, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(m_cr, width);
  cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
  std::vector<double> dashes = m_pen.dashes;
  if (dashes.empty()) {
    switch (m_pen.style) {
      case ECanvasPenStyle::Dash:
        dashes = {3 * width, 3 * width};
        break;
      case ECanvasPenStyle::Dot:
        dashes = {width, width};
        break;
      case ECanvasPenStyle::DashDot:
        dashes = {3 * width, 2 * width, width, 2 * width};
        break;
      case ECanvasPenStyle::Solid:
        break;
    }
  }
  // The pattern is set on each stroke, since the context remembers the last one; a count of 0
  // switches dashing off for a solid pen.
  cairo_set_dash(m_cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0.0);
  cairo_stroke(m_cr);
}

void CCairoCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  cairo_move_to(m_cr, x1, y1);
  cairo_line_to(m_cr, x2, y2);
  StrokeAndFill(false);
}

void CCairoCanvas::DrawPolyline(const std::vector<CCanvasPoint>& points) {
  if (points.size() < 2) return;
  cairo_move_to(m_cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cr, points[i].x, points[i].y);
  StrokeAndFill(false);
}

void CCairoCanvas::DrawPolygon(const std::vector<CCanvasPoint>& points) {
  if (points.size() < 2) return;
  cairo_move_to(m_cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cr, points[i].x, points[i].y);
  cairo_close_path(m_cr);
  StrokeAndFill(true);
}

void CCairoCanvas::DrawEllipse(double x, double y, double w, double h) {
  // A zero side would make the scale below singular, which puts the cairo context into an error
  // state that it does not leave, and later drawing would be lost.
  if (w == 0.0 || h == 0.0) return;
  cairo_save(m_cr);
  cairo_translate(m_cr, x + w / 2.0, y + h / 2.0);
  cairo_scale(m_cr, w / 2.0, h / 2.0);
  cairo_new_path(m_cr);
  cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before the stroke keeps the path but drops the scale, so the pen has the same width
  // all round instead of being stretched with the ellipse.
  cairo_restore(m_cr);
  cairo_close_path(m_cr);
  StrokeAndFill(true);
}

void CCairoCanvas::DrawArc(double x, double y, double w, double h, const CCanvasPoint& start, const CCanvasPoint& end) {
  if (w == 0.0 || h == 0.0) return;
  double a1 = 0.0, a2 = 0.0;
  CanvasArcAngles(x, y, w, h, start, end, a1, a2);
  // Counter-clockwise on the page means a falling angle, as y points down. From a start at the
  // right (0) to an end at the top (-pi/2) a quarter is drawn; with both at 0 the end becomes -2
  // pi, the whole outline.
  if (a2 >= a1) a2 -= 2.0 * M_PI;
  cairo_save(m_cr);
  cairo_translate(m_cr, x + w / 2.0, y + h / 2.0);
  cairo_scale(m_cr, w / 2.0, h / 2.0);
  cairo_new_path(m_cr);
  cairo_arc_negative(m_cr, 0, 0, 1, a1, a2);
  cairo_restore(m_cr);
  StrokeAndFill(false);
}

// Uses neither pen nor brush. The gradient stays the context's source afterwards, which is why the
// other drawing methods set their colour before painting.
void CCairoCanvas::FillRectGradientV(double x, double y, double w, double h, const CCanvasColor& top,
                                     const CCanvasColor& bottom) {
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(pat, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0, top.a / 255.0);
  cairo_pattern_add_color_stop_rgba(pat, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0, bottom.a / 255.0);
  cairo_rectangle(m_cr, x, y, w, h);
  cairo_set_source(m_cr, pat);
  cairo_fill(m_cr);
  cairo_pattern_destroy(pat);
}

// Fills a square of 1 by 1 in current units, which is one device pixel only while no scale is in
// force.
void CCairoCanvas::SetPixel(int x, int y, const CCanvasColor& color) {
  ApplyColor(color);
  cairo_rectangle(m_cr, x, y, 1, 1);
  cairo_fill(m_cr);
}

namespace {

// Builds the layout for both drawing and measuring, so that the two agree on face, weight and
// size. The caller must release it with g_object_unref.
PangoLayout* MakeCairoLayout(cairo_t* cr, const std::string& face, const CCanvasFont& font, const std::string& text) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, face.c_str());
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(font.weight));
  // An absolute size is in the current units rather than points, so no screen resolution enters
  // into it: height 12 gives 12 * PANGO_SCALE. The lower bound keeps the size above zero.
  pango_font_description_set_absolute_size(desc, std::max(0.01, font.height) * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

}  // namespace

void CCairoCanvas::DrawText(double x, double y, const std::string& text, double angleDegrees) {
  if (text.empty()) return;
  cairo_save(m_cr);
  cairo_translate(m_cr, x, y);
  // Cairo turns clockwise for positive angles with y down, so the sign is reversed to turn the
  // text counter-clockwise about its top left corner.
  if (angleDegrees != 0.0) cairo_rotate(m_cr, -angleDegrees * M_PI / 180.0);
  ApplyColor(m_pen.color);
  PangoLayout* layout = MakeCairoLayout(m_cr, FaceOf(m_font), m_font, text);
  cairo_move_to(m_cr, 0, 0);
  pango_cairo_show_layout(m_cr, layout);
  g_object_unref(layout);
  cairo_restore(m_cr);
}

// Measures pango's logical rectangle, which includes line height and spacing rather than just the
// ink; empty text gives 0 by 0.
void CCairoCanvas::GetTextExtent(const std::string& text, double& width, double& height) const {
  width = height = 0.0;
  if (text.empty()) return;
  PangoLayout* layout = MakeCairoLayout(m_cr, FaceOf(m_font), m_font, text);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  width = static_cast<double>(logical.width) / PANGO_SCALE;
  height = static_cast<double>(logical.height) / PANGO_SCALE;
  g_object_unref(layout);
}

// The height is ignored and nothing is clipped, so text wider than the box runs over its edge.
// With x 10, w 100 and a text 40 wide, it starts at 10, 40 or 70 for left, centre or right.
void CCairoCanvas::DrawTextInRect(double x, double y, double w, double /*h*/, const std::string& text, int nAlign) {
  double tw = 0.0, th = 0.0;
  GetTextExtent(text, tw, th);
  DrawText(CanvasAlignedX(x, w, tw, nAlign), y, text);
}

// The first form present is used, in the order SVG, PNG, RGBA pixels.
void CCairoCanvas::DrawPicture(const CCanvasPicture& picture, double x, double y, double w, double h) {
  if (!picture.svg.empty()) {
    CSvgPicture::Render(m_cr, picture.svg, x, y, w, h);
    return;
  }
  cairo_surface_t* img = nullptr;
  if (!picture.png.empty()) {
    CairoPngWriter reader{&picture.png};
    img = cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader);
  } else {
    const size_t n = static_cast<size_t>(std::max(0, picture.width)) * static_cast<size_t>(std::max(0, picture.height));
    // The pixel loop indexes rgba by width and height, so a buffer of any other size is refused
    // before it is read.
    if (n == 0 || picture.rgba.size() != n * 4) return;
    img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int row = 0; row < picture.height; ++row) {
      auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
      for (int col = 0; col < picture.width; ++col) {
        const unsigned char* p = &picture.rgba[(static_cast<size_t>(row) * picture.width + col) * 4];
        // Colours are scaled by alpha with integer division: red 200 at alpha 128 is stored as 200
        // * 128 / 255 = 100.
        const unsigned a = p[3];
        // Cairo keeps premultiplied alpha in native-endian words.
        out[col] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
      }
    }
    cairo_surface_mark_dirty(img);
  }
  // Cairo reports failure through the status of a surface that is never null, and that surface
  // must be destroyed too.
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return;
  }
  const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
  if (iw > 0 && ih > 0 && w != 0.0 && h != 0.0) {
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    // Maps image pixels onto the box: an image 200 wide in a box of 50 is scaled by 0.25. The
    // rectangle below is therefore given in image pixels.
    cairo_scale(m_cr, w / iw, h / ih);
    cairo_set_source_surface(m_cr, img, 0, 0);
    cairo_rectangle(m_cr, 0, 0, iw, ih);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
  }
  cairo_surface_destroy(img);
}

void CCairoCanvas::Save() { cairo_save(m_cr); }
void CCairoCanvas::Restore() { cairo_restore(m_cr); }
void CCairoCanvas::Scale(double sx, double sy) { cairo_scale(m_cr, sx, sy); }
void CCairoCanvas::Translate(double dx, double dy) { cairo_translate(m_cr, dx, dy); }
// Positive angles turn clockwise here, the opposite of the angle in DrawText.
void CCairoCanvas::Rotate(double angleDegrees) { cairo_rotate(m_cr, angleDegrees * M_PI / 180.0); }

// Intersects with the clip in force, so it can only shrink; a wider clip comes back only through
// Restore.
void CCairoCanvas::ClipRect(double x, double y, double w, double h) {
  cairo_rectangle(m_cr, x, y, w, h);
  cairo_clip(m_cr);
}
