/*
 * Draws into a cairo image surface and turns its pixels into bitmap bytes. The constructor paints
 * the surface white and wraps it in the canvas that callers draw on; PackDib then writes the
 * header and the rows byte by byte, so the header is little-endian whatever the host's byte order.
 * T_DIB_HEADER::Read takes the header apart again.
 */
#include "dibcanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/base/cairocanvas.h"

namespace {

void Put16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Goes from the highest byte down: 2C 01 00 00 gives 0x012C, or 300. The caller makes sure that
// four bytes lie at the offset.
uint32_t Get32(const std::vector<unsigned char>& in, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[at + i];
  return v;
}

}  // namespace

bool T_DIB_HEADER::Read(const std::vector<unsigned char>& dib, T_DIB_HEADER& hdr) {
  if (dib.size() < kSize) return false;
  hdr.biSize = Get32(dib, 0);
  hdr.biWidth = static_cast<int32_t>(Get32(dib, 4));
  hdr.biHeight = static_cast<int32_t>(Get32(dib, 8));
  hdr.biPlanes = static_cast<uint16_t>(dib[12] | (dib[13] << 8));
  hdr.biBitCount = static_cast<uint16_t>(dib[14] | (dib[15] << 8));
  hdr.biCompression = Get32(dib, 16);
  hdr.biSizeImage = Get32(dib, 20);
  hdr.biXPelsPerMeter = static_cast<int32_t>(Get32(dib, 24));
  hdr.biYPelsPerMeter = static_cast<int32_t>(Get32(dib, 28));
  hdr.biClrUsed = Get32(dib, 32);
  hdr.biClrImportant = Get32(dib, 36);
  return true;
}

CDibCanvas::CDibCanvas(int width, int height, int dpi)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_dpi(dpi) {
  m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
  m_cr = cairo_create(m_pSurface);
  cairo_set_source_rgb(m_cr, 1, 1, 1);
  cairo_paint(m_cr);
  m_pCanvas = std::make_unique<CCairoCanvas>(m_cr, m_width, m_height);
}

CDibCanvas::~CDibCanvas() {
  // The canvas was built on m_cr, so it goes while that context still exists; left to the member's
  // own destructor, it would go after it.
  m_pCanvas.reset();
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_pSurface);
}

ICanvas& CDibCanvas::Canvas() { return *m_pCanvas; }

std::vector<unsigned char> CDibCanvas::PackDib() {
  // Cairo asks for a flush before its pixel memory is read directly, else pending drawing may be
  // missing.
  cairo_surface_flush(m_pSurface);
  const int stride = cairo_image_surface_get_stride(m_pSurface);
  const unsigned char* data = cairo_image_surface_get_data(m_pSurface);
  // Rounds up to a multiple of four: width 5 needs 15 bytes and takes 16.
  const size_t rowBytes = (static_cast<size_t>(m_width) * 3 + 3) & ~size_t{3};
  // Dots per inch to pixels per metre, rounded: 150 / 0.0254 is about 5905.5 and gives 5906.
  const uint32_t ppm = static_cast<uint32_t>(m_dpi / 0.0254 + 0.5);

  std::vector<unsigned char> out;
  out.reserve(T_DIB_HEADER::kSize + rowBytes * m_height);
  Put32(out, T_DIB_HEADER::kSize);
  Put32(out, static_cast<uint32_t>(m_width));
  Put32(out, static_cast<uint32_t>(m_height));  // positive: rows bottom up
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // no compression
  Put32(out, static_cast<uint32_t>(rowBytes * m_height));
  Put32(out, ppm);
  Put32(out, ppm);
  Put32(out, 0);  // no colour table
  Put32(out, 0);
  // Cairo stores the top row first, so y counts down.
  for (int y = m_height - 1; y >= 0; --y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    const size_t start = out.size();
    for (int x = 0; x < m_width; ++x) {
      const uint32_t px = row[x];  // xRGB in native order
      // Blue is the lowest byte: pixel 0x00FF8000 is written as 00 80 FF.
      out.push_back(static_cast<unsigned char>(px & 0xFF));
      out.push_back(static_cast<unsigned char>((px >> 8) & 0xFF));
      out.push_back(static_cast<unsigned char>((px >> 16) & 0xFF));
    }
    out.resize(start + rowBytes, 0);
  }
  return out;
}
