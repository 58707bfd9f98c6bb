// Drawings kept as SVG text, drawn with librsvg: as vectors onto a cairo context (the PDF and
// image pages), or as pixels for a canvas that draws only bitmaps.
#pragma once

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

class CSvgPicture {
 public:
  // The drawing's own size in pixels; false when the text is no drawing librsvg can read.
  static bool GetSize(const std::string& svg, double& width, double& height);
  // The drawing scaled into the box (x, y, w, h) of the context's current units; false when it
  // cannot be read (nothing is drawn then).
  static bool Render(cairo_t* cr, const std::string& svg, double x, double y, double w, double h);
  // The drawing scaled to width x height pixels on white, as RGBA rows top down.
  static bool Rasterize(const std::string& svg, int width, int height, std::vector<unsigned char>& rgba);
};
