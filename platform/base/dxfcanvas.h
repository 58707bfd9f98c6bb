// A drawing canvas that writes a DXF drawing (R2000, through dxflib): lines become LINE entities,
// polylines and polygons LWPOLYLINE (closed for a polygon), ellipses CIRCLE, texts TEXT, each on
// the current layer in the pen's colour as a true colour. The canvas's units are the drawing's:
// the drawing's y runs up, so a canvas point (x, y) lands at (x, -y) before any transform the
// drawing code sets. Texts outside ASCII are written as DXF Unicode escapes ("\U+D55C"), so the
// file is ASCII whatever the text. Pictures, pixels, gradients and clipping are not drawn.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

class CDxfCanvas : public ICanvas {
 public:
  // The extents that the text measurements and GetWidth/GetHeight answer.
  CDxfCanvas(int width = 1000, int height = 1000);

  // The layer of what is drawn next ("0" to begin with).
  void SetLayer(const std::string& name);
  // Writes the drawing; false when the file cannot be written.
  bool Write(const std::filesystem::path& path) const;
  // A text in the file's form: every character outside ASCII as "\U+XXXX" (capital hex digits,
  // four or more), a backslash doubled.
  static std::string EscapeText(const std::string& utf8);

  int GetWidth() const override { return m_width; }
  int GetHeight() const override { return m_height; }
  void SetPen(const CCanvasPen& pen) override { m_pen = pen; }
  void SetBrush(const CCanvasBrush&) override {}
  void SetFont(const CCanvasFont& font) override { m_font = font; }
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPolyline(const std::vector<CCanvasPoint>& points) override;
  void DrawPolygon(const std::vector<CCanvasPoint>& points) override;
  void DrawEllipse(double x, double y, double w, double h) override;
  void FillRectGradientV(double, double, double, double, const CCanvasColor&, const CCanvasColor&) override {}
  void SetPixel(int, int, const CCanvasColor&) override {}
  void DrawText(double x, double y, const std::string& text, double angleDegrees = 0.0) override;
  void GetTextExtent(const std::string& text, double& width, double& height) const override;
  void DrawTextInRect(double x, double y, double w, double h, const std::string& text, int nAlign) override;
  void DrawArc(double x, double y, double w, double h, const CCanvasPoint& start, const CCanvasPoint& end) override;
  void DrawPicture(const CCanvasPicture&, double, double, double, double) override {}
  void Save() override { m_stack.push_back(m_m); }
  void Restore() override;
  void Scale(double sx, double sy) override;
  void Translate(double dx, double dy) override;
  void Rotate(double angleDegrees) override;
  void ClipRect(double, double, double, double) override {}

 private:
  // x' = a x + c y + e, y' = b x + d y + f
  struct T_MATRIX {
    double a = 1, b = 0, c = 0, d = -1, e = 0, f = 0;
  };
  struct T_ENTITY {
    enum EKind { LINE, POLYLINE, CIRCLE, TEXT } kind = LINE;
    std::string layer;
    int color24 = 0;
    std::vector<CCanvasPoint> points;  // drawing coordinates
    bool bClosed = false;
    double radius = 0.0;
    double height = 0.0;
    double angle = 0.0;  // radians
    std::string text;
  };

  CCanvasPoint Map(double x, double y) const;
  double ScaleOf() const;
  void Add(T_ENTITY e);

  int m_width, m_height;
  CCanvasPen m_pen;
  CCanvasFont m_font;
  std::string m_layer = "0";
  std::vector<std::string> m_layers{"0"};
  T_MATRIX m_m;
  std::vector<T_MATRIX> m_stack;
  std::vector<T_ENTITY> m_entities;
};
