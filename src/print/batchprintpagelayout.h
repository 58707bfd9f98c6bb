// The layout of a printed batch figure page: the picture in a box inset 5 % from each side of the
// drawing rectangle, fitted to the box's width or height and centred the other way; and the
// reading of a page picture (a packed device-independent bitmap) into pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/printinfo.h"

struct T_PICTURE_PLACE {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const T_PICTURE_PLACE&) const = default;
};

class CBatchPrintPageLayout {
 public:
  // Where a picture of bmpWidth × bmpHeight pixels goes in the drawing rectangle; both sizes
  // must be above 0.
  static T_PICTURE_PLACE PlacePicture(const CPrintRect& rect, int bmpWidth, int bmpHeight);
  // The entries of the colour table that follows the 40-byte header.
  static uint32_t ColorTableEntries(uint32_t biClrUsed, uint16_t biBitCount, uint32_t biCompression);
  // The picture as RGBA pixels; false for a header that is not a bitmap's, a zero or negative
  // size, a pixel format other than 1, 4, 8, 24 or 32 bits uncompressed (or 16 and 32 with masks
  // read as 5-5-5 and 8-8-8), or bits shorter than the header says.
  static bool ReadPicture(const std::vector<unsigned char>& dib, CCanvasPicture& picture);
};
