/*
 * Fits a page picture into a print rectangle, and unpacks a packed bitmap into opaque RGBA rows
 * ordered from the top down. The two jobs share no state and can be called in any order. The
 * unpacking first checks the header, format and total length, then fills the output; the colour
 * table size decides both where the pixel bits start and which palette indexes are valid.
 */
#include "src/print/batchprintpagelayout.h"

#include <cstdlib>

#include "platform/base/dibcanvas.h"

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

}  // namespace

// For a rectangle from (0, 0) to (1000, 2000) the margins are 50 and 100, so the box is 900 by
// 1800. A 300 by 200 picture scales to a height of 600, which is below 1800, and lands at (50,
// 700) with size 900 by 600.
T_PICTURE_PLACE CBatchPrintPageLayout::PlacePicture(const CPrintRect& rect, int bmpWidth, int bmpHeight) {
  const int mx = static_cast<int>((rect.right - rect.left) * 0.05);
  const int my = static_cast<int>((rect.bottom - rect.top) * 0.05);
  const int boxLeft = rect.left + mx, boxRight = rect.right - mx;
  const int boxTop = rect.top + my, boxBottom = rect.bottom - my;
  const int boxW = boxRight - boxLeft, boxH = boxBottom - boxTop;
  T_PICTURE_PLACE place;
  const double scaledH = static_cast<double>(bmpHeight) * boxW / bmpWidth;
  if (static_cast<int>(scaledH) < boxH) {
    place.width = boxW;
    place.height = static_cast<int>(scaledH);
    place.x = boxLeft;
    place.y = static_cast<int>((boxTop + boxBottom) / 2 - scaledH / 2);
  } else {
    // The height is the limit here, an exact fit included: in the same box a 200 by 800 picture
    // becomes 450 by 1800 at x 275.
    const double scaledW = static_cast<double>(bmpWidth) * boxH / bmpHeight;
    place.width = static_cast<int>(scaledW);
    place.height = boxH;
    place.x = static_cast<int>((boxLeft + boxRight) / 2 - scaledW / 2);
    place.y = boxTop;
  }
  return place;
}

uint32_t CBatchPrintPageLayout::ColorTableEntries(uint32_t biClrUsed, uint16_t biBitCount, uint32_t biCompression) {
  // Zero used colours means a full palette, so 4 bits give 16 entries.
  if (biBitCount <= 8) return biClrUsed ? biClrUsed : (1u << biBitCount);
  // The three colour masks take four bytes each, like palette entries, and so move the start of
  // the pixel bits by 12 bytes.
  return biClrUsed + (biCompression == BI_BITFIELDS ? 3 : 0);
}

bool CBatchPrintPageLayout::ReadPicture(const std::vector<unsigned char>& dib, CCanvasPicture& picture) {
  T_DIB_HEADER h;
  if (!T_DIB_HEADER::Read(dib, h) || h.biSize < T_DIB_HEADER::kSize) return false;
  if (h.biWidth <= 0 || h.biHeight == 0) return false;
  const int bits = h.biBitCount;
  const bool bMasks = h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
  if (h.biCompression != BI_RGB && !bMasks) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (bits <= 8 && h.biClrUsed > 256) return false;
  if (bits > 8 && h.biClrUsed > 256) return false;

  const int64_t width = h.biWidth;
  // Widened before the absolute value, because the magnitude of the lowest 32-bit height does not
  // fit in 32 bits.
  const int64_t height = std::llabs(static_cast<long long>(h.biHeight));
  if (width > 30000 || height > 30000) return false;
  const uint64_t table = h.biSize + uint64_t(ColorTableEntries(h.biClrUsed, h.biBitCount, h.biCompression)) * 4;
  // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, stored in 32 bytes.
  const uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
  // The pixel loop indexes the data without further checks and relies on this bound.
  if (table + stride * uint64_t(height) > dib.size()) return false;

  // Every rejection comes before this line, so a failed read leaves the caller's picture as it
  // was.
  picture = CCanvasPicture{};
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.rgba.resize(size_t(width * height * 4));
  const bool bBottomUp = h.biHeight > 0;
  for (int64_t row = 0; row < height; ++row) {
    // A positive height means the last row is stored first: with 100 rows, output row 0 comes from
    // stored row 99.
    const size_t src = size_t(table + stride * uint64_t(bBottomUp ? height - 1 - row : row));
    unsigned char* out = &picture.rgba[size_t(row * width * 4)];
    for (int64_t x = 0; x < width; ++x, out += 4) {
      unsigned char r = 0, g = 0, b = 0;
      if (bits <= 8) {
        const size_t bit = size_t(x) * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bit 12, so byte 1
        // with shift 0, its low half.
        const unsigned v = (dib[src + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        const size_t e = h.biSize + size_t(v) * 4;
        // An index beyond the colour table leaves the pixel black.
        if (v < ColorTableEntries(h.biClrUsed, h.biBitCount, h.biCompression)) {
          b = dib[e];
          g = dib[e + 1];
          r = dib[e + 2];
        }
      } else if (bits == 16) {
        const unsigned v = dib[src + x * 2] | dib[src + x * 2 + 1] << 8;
        r = static_cast<unsigned char>(((v >> 10) & 31) * 255 / 31);
        g = static_cast<unsigned char>(((v >> 5) & 31) * 255 / 31);
        b = static_cast<unsigned char>((v & 31) * 255 / 31);
      } else {
        const size_t p = src + size_t(x) * (bits / 8);
        b = dib[p];
        g = dib[p + 1];
        r = dib[p + 2];
      }
      out[0] = r;
      out[1] = g;
      out[2] = b;
      out[3] = 255;
    }
  }
  return true;
}
