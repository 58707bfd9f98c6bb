// A drawing surface without a toolkit: the model pictures and the printed pages are drawn through
// it, the window draws it with the toolkit, the page backend writes it to files and the tests record
// it. Coordinates are doubles, y down: device pixels until a transform maps the canvas's own units
// (twips, millimetres) onto them. Pen widths, dashes and font heights are in the current units.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

struct CCanvasColor {
  unsigned char r = 0, g = 0, b = 0, a = 255;

  bool operator==(const CCanvasColor&) const = default;
};

struct CCanvasPoint {
  double x = 0.0;
  double y = 0.0;

  bool operator==(const CCanvasPoint&) const = default;
};

enum class ECanvasPenStyle { Solid, Dash, Dot, DashDot };

struct CCanvasPen {
  CCanvasColor color;
  double width = 1.0;  // pixels
  ECanvasPenStyle style = ECanvasPenStyle::Solid;
  // Lengths of the dashes and gaps in turn, in the current units; when set they replace the style.
  std::vector<double> dashes;

  bool operator==(const CCanvasPen&) const = default;
};

struct CCanvasBrush {
  CCanvasColor color;
  bool none = false;  // true: shapes are outlined only

  static CCanvasBrush None() { return CCanvasBrush{CCanvasColor{}, true}; }
  bool operator==(const CCanvasBrush&) const = default;
};

struct CCanvasFont {
  int face = 0;          // face index of the colour table's fonts (0 or 1)
  double height = 12.0;  // pixels
  int weight = 400;      // 400 normal, 700 bold
  std::string faceName;  // a face by name; when set it replaces the face index

  bool operator==(const CCanvasFont&) const = default;
};

// A picture to draw into a rectangle: PNG bytes, RGBA pixels (4 bytes a pixel, rows top down), or
// a drawing as SVG text (a canvas that draws vectors keeps it so; the others draw it in pixels).
struct CCanvasPicture {
  std::vector<unsigned char> png;
  std::vector<unsigned char> rgba;
  int width = 0;  // pixels of rgba; the drawing's own size for svg
  int height = 0;
  std::string svg;

  bool operator==(const CCanvasPicture&) const = default;
};

// Horizontal alignment of a text in its rectangle.
enum { CANVAS_ALIGN_LEFT = 0, CANVAS_ALIGN_CENTER = 1, CANVAS_ALIGN_RIGHT = 2 };

class ICanvas {
 public:
  virtual ~ICanvas() = default;

  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;

  virtual void SetPen(const CCanvasPen& pen) = 0;
  virtual void SetBrush(const CCanvasBrush& brush) = 0;
  virtual void SetFont(const CCanvasFont& font) = 0;

  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawPolyline(const std::vector<CCanvasPoint>& points) = 0;
  // Filled with the brush (alpha below 255 blends), outlined with the pen.
  virtual void DrawPolygon(const std::vector<CCanvasPoint>& points) = 0;
  // The ellipse inside the box (x, y, w, h): filled with the brush, outlined with the pen.
  virtual void DrawEllipse(double x, double y, double w, double h) = 0;
  // A vertical gradient over the box from the top colour to the bottom colour.
  virtual void FillRectGradientV(double x, double y, double w, double h, const CCanvasColor& top,
                                 const CCanvasColor& bottom) = 0;
  virtual void SetPixel(int x, int y, const CCanvasColor& color) = 0;
  // Text in the pen's colour whose top left corner lies at (x, y), turned counter-clockwise by the
  // angle about that corner.
  virtual void DrawText(double x, double y, const std::string& text, double angleDegrees = 0.0) = 0;
  // Width and height of the text in the current font, in pixels.
  virtual void GetTextExtent(const std::string& text, double& width, double& height) const = 0;

  // The text at the top of the rectangle, at its left edge, centred or at its right edge (nAlign
  // 0, 1, 2), measured with GetTextExtent in the current font.
  virtual void DrawTextInRect(double x, double y, double w, double h, const std::string& text, int nAlign) = 0;
  // The part of the outline of the ellipse inside the box that runs counter-clockwise (as the
  // page shows it) from the ray through the start point to the ray through the end point; the
  // whole outline when both rays are the same.
  virtual void DrawArc(double x, double y, double w, double h, const CCanvasPoint& start, const CCanvasPoint& end) = 0;
  // The picture scaled into the box; a picture that does not decode draws nothing.
  virtual void DrawPicture(const CCanvasPicture& picture, double x, double y, double w, double h) = 0;

  // Transforms and clipping. Save keeps the transform and the clip, Restore puts back the last
  // one kept. Scale, Translate and Rotate (degrees, clockwise as the page shows it: 90 turns a
  // portrait page onto a landscape sheet) apply before the transform in force, as a page model
  // expects: Scale(dpi / 1440) then drawing in twips.
  virtual void Save() = 0;
  virtual void Restore() = 0;
  virtual void Scale(double sx, double sy) = 0;
  virtual void Translate(double dx, double dy) = 0;
  virtual void Rotate(double angleDegrees) = 0;
  // Narrows the clip to the rectangle in the current units.
  virtual void ClipRect(double x, double y, double w, double h) = 0;

  // Many primitives of one pen and brush at once, as the model pictures draw them. The
  // defaults draw them one by one; a canvas that can draw them as one path should.
  // Separate segments whose ends come in pairs.
  virtual void DrawSegments(const std::vector<CCanvasPoint>& ends) {
    for (size_t i = 0; i + 1 < ends.size(); i += 2) DrawLine(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
  }
  // Ellipses of one size centred on the points.
  virtual void DrawEllipses(const std::vector<CCanvasPoint>& centres, double rx, double ry) {
    for (const CCanvasPoint& c : centres) DrawEllipse(c.x - rx, c.y - ry, 2 * rx, 2 * ry);
  }
};

// Where a text of the given width starts in a rectangle at x of width w (nAlign as above).
inline double CanvasAlignedX(double x, double w, double textWidth, int nAlign) {
  if (nAlign == CANVAS_ALIGN_CENTER) return x + (w - textWidth) / 2.0;
  if (nAlign == CANVAS_ALIGN_RIGHT) return x + w - textWidth;
  return x;
}

// The angles (radians, y down as the page shows it) of the rays from the box's centre through the
// start and end points, measured on the ellipse made a unit circle.
inline void CanvasArcAngles(double x, double y, double w, double h, const CCanvasPoint& start,
                            const CCanvasPoint& end, double& a1, double& a2) {
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  const double rx = w != 0.0 ? w / 2.0 : 1.0, ry = h != 0.0 ? h / 2.0 : 1.0;
  a1 = std::atan2((start.y - cy) / ry, (start.x - cx) / rx);
  a2 = std::atan2((end.y - cy) / ry, (end.x - cx) / rx);
}

// The arc as a polyline of points, for a backend without elliptic arcs.
inline std::vector<CCanvasPoint> CanvasArcPoints(double x, double y, double w, double h, const CCanvasPoint& start,
                                                 const CCanvasPoint& end) {
  double a1 = 0.0, a2 = 0.0;
  CanvasArcAngles(x, y, w, h, start, end, a1, a2);
  // Counter-clockwise on the page is decreasing angle with y down.
  while (a2 >= a1) a2 -= 2.0 * M_PI;
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  const int n = std::max(8, static_cast<int>(std::ceil((a1 - a2) / (M_PI / 90.0))));
  std::vector<CCanvasPoint> pts;
  pts.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = a1 + (a2 - a1) * i / n;
    pts.push_back({cx + w / 2.0 * std::cos(a), cy + h / 2.0 * std::sin(a)});
  }
  return pts;
}
