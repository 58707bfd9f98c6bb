// A drawing surface without a toolkit: the model pictures are drawn through it, the window draws it
// with the toolkit and the tests record it. Coordinates are doubles in screen pixels, y down.
#pragma once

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

  bool operator==(const CCanvasFont&) const = default;
};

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
