// Pictures of the drawn report forms (seals, signatures): read from their files with gdk-pixbuf
// (PNG, JPEG, BMP, GIF and whatever else its loaders know) and handed to the page canvas. A file
// that is missing or cannot be read draws nothing.
#pragma once

#include <string>

#include "platform/base/canvas.h"
#include "platform/base/types.h"

class CReportPage_DrawObj {
 public:
  // The pixels of the file as RGBA; false when it cannot be read.
  static bool LoadPicture(const std::string& path, CCanvasPicture& picture);
  // The picture of the file scaled into the box (x, y, w, h); FALSE, with nothing drawn, when
  // the file cannot be read.
  static BOOL DrawImageRect(ICanvas& dc, const std::string& path, double x, double y, double w, double h,
                            int nReserved);
};
