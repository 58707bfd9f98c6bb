/*
 * Parses the SVG text anew on each call, finds the drawing's own size and scales from that size to
 * the one asked for. Rasterize draws through Render on a white cairo image and then reorders the
 * pixels, so both outputs share the same scaling.
 */
#include "platform/base/svgpicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <memory>

namespace svg_picture_local {
namespace {

// The handle is a GObject, so it is released by dropping its reference and not with delete.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

HandlePtr Open(const std::string& svg) {
  if (svg.empty()) return nullptr;
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (err) g_error_free(err);
  return HandlePtr(h);
}

// Without an intrinsic pixel size the drawing is measured, and its size runs from the origin to
// its far edge: x = 10 with width 90 gives 100.
bool SizeOf(RsvgHandle* h, double& width, double& height) {
  gdouble w = 0.0, ht = 0.0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &ht)) {
    RsvgRectangle ink{}, logical{};
    if (!rsvg_handle_get_geometry_for_layer(h, nullptr, nullptr, &ink, &logical, nullptr)) return false;
    w = logical.x + logical.width;
    ht = logical.y + logical.height;
  }
  // Written as negations so that NaN is refused as well as zero and negative sizes.
  if (!(w > 0.0) || !(ht > 0.0)) return false;
  width = w;
  height = ht;
  return true;
}

}  // namespace
}  // namespace svg_picture_local

using namespace svg_picture_local;

bool CSvgPicture::GetSize(const std::string& svg, double& width, double& height) {
  HandlePtr h = Open(svg);
  return h && SizeOf(h.get(), width, height);
}

bool CSvgPicture::Render(cairo_t* cr, const std::string& svg, double x, double y, double w, double h) {
  HandlePtr handle = Open(svg);
  double iw = 0.0, ih = 0.0;
  // A zero scale cannot be inverted and would put the cairo context into an error state.
  if (!cr || !handle || !SizeOf(handle.get(), iw, ih) || w == 0.0 || h == 0.0) return false;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The axes scale independently, so the drawing is stretched to fill the box: 200 wide into a box
  // of 100 scales x by 0.5, whatever the height does.
  cairo_scale(cr, w / iw, h / ih);
  const RsvgRectangle viewport{0.0, 0.0, iw, ih};
  GError* err = nullptr;
  const gboolean ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &err);
  if (err) g_error_free(err);
  cairo_restore(cr);
  return ok != FALSE;
}

bool CSvgPicture::Rasterize(const std::string& svg, int width, int height, std::vector<unsigned char>& rgba) {
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  const bool ok = Render(cr, svg, 0.0, 0.0, width, height);
  cairo_destroy(cr);
  if (ok) {
    // Cairo requires pending drawing to be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int row = 0; row < height; ++row) {
      // Rows are stepped by the stride, which cairo chooses and which may exceed width * 4.
      const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
      for (int col = 0; col < width; ++col) {
        // Opaque on the white ground: the premultiplied words are the colours themselves.
        unsigned char* p = &rgba[(static_cast<size_t>(row) * width + col) * 4];
        // ARGB32 pixels are native-endian words with alpha on top, so shifts work in either byte
        // order: 0xFF336699 becomes 0x33, 0x66, 0x99, 255.
        p[0] = (in[col] >> 16) & 0xFF;
        p[1] = (in[col] >> 8) & 0xFF;
        p[2] = in[col] & 0xFF;
        p[3] = 255;
      }
    }
  }
  cairo_surface_destroy(surface);
  return ok;
}
