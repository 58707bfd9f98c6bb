/*
 * Reads a picture file through gdk-pixbuf into plain RGBA pixels and draws them on a canvas.
 * DrawImageRect starts from an empty picture, lets LoadPicture fill it, and touches the canvas
 * only if that succeeds.
 */
#include "src/reports/reportpage_drawobj.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <system_error>
#include <filesystem>

bool CReportPage_DrawObj::LoadPicture(const std::string& path, CCanvasPicture& picture) {
  picture = CCanvasPicture{};
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  GError* err = nullptr;
  GdkPixbuf* loaded = gdk_pixbuf_new_from_file(path.c_str(), &err);
  if (err) g_error_free(err);
  if (!loaded) return false;
  // Makes a new four-channel copy, so the loaded one can be released at once; FALSE means that no
  // colour is turned transparent.
  GdkPixbuf* pix = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
  g_object_unref(loaded);
  if (!pix) return false;
  const int w = gdk_pixbuf_get_width(pix), h = gdk_pixbuf_get_height(pix);
  const bool bOk = gdk_pixbuf_get_colorspace(pix) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(pix) == 8 &&
                   gdk_pixbuf_get_n_channels(pix) == 4 && w > 0 && h > 0 && w <= 20000 && h <= 20000;
  if (bOk) {
    const int stride = gdk_pixbuf_get_rowstride(pix);
    const guchar* pixels = gdk_pixbuf_read_pixels(pix);
    picture.width = w;
    picture.height = h;
    picture.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Copied row by row because a pixbuf row may be padded: stride can exceed w * 4, while the
    // rows in rgba follow each other without gaps.
    for (int row = 0; row < h; ++row)
      std::copy(pixels + static_cast<size_t>(row) * stride, pixels + static_cast<size_t>(row) * stride + size_t(w) * 4,
                picture.rgba.begin() + static_cast<std::ptrdiff_t>(size_t(row) * w * 4));
  }
  g_object_unref(pix);
  return bOk;
}

BOOL CReportPage_DrawObj::DrawImageRect(ICanvas& dc, const std::string& path, double x, double y, double w, double h,
                                        int /*nReserved*/) {
  CCanvasPicture picture;
  if (!LoadPicture(path, picture)) return FALSE;
  dc.DrawPicture(picture, x, y, w, h);
  return TRUE;
}
