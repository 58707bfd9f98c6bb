// A page picture drawn through the page canvas and packed as a device-independent bitmap: a
// 40-byte BITMAPINFOHEADER (24 bits a pixel, no compression, rows bottom up), an empty colour
// table and the bits, each row padded to four bytes, blue, green, red. The picture starts white.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class CCairoCanvas;

// The header's fields as they lie in the packed picture (little-endian).
struct T_DIB_HEADER {
  static constexpr uint32_t kSize = 40;
  uint32_t biSize = kSize;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 24;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;

  // The header at the start of a packed picture; false when it is shorter than a header.
  static bool Read(const std::vector<unsigned char>& dib, T_DIB_HEADER& hdr);
};

class CDibCanvas {
 public:
  // dpi sets the header's resolution.
  CDibCanvas(int width, int height, int dpi = 150);
  ~CDibCanvas();
  CDibCanvas(const CDibCanvas&) = delete;
  CDibCanvas& operator=(const CDibCanvas&) = delete;

  ICanvas& Canvas();
  std::vector<unsigned char> PackDib();

 private:
  int m_width, m_height, m_dpi;
  cairo_surface_t* m_pSurface = nullptr;
  cairo_t* m_cr = nullptr;
  std::unique_ptr<CCairoCanvas> m_pCanvas;
};
