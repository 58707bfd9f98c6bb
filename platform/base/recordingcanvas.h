// A canvas that draws nothing and keeps every call, so tests can read the picture back.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"

enum class ECanvasOp { Line, Polyline, Polygon, Ellipse, GradientV, Pixel, Text };

// One drawing call with the pen, brush and font in force when it was made.
struct CCanvasRecord {
  ECanvasOp kind = ECanvasOp::Line;
  std::vector<CCanvasPoint> points;  // line: 2; ellipse and gradient: top left, bottom right; pixel, text: 1
  CCanvasPen pen;
  CCanvasBrush brush;
  CCanvasFont font;
  CCanvasColor color;           // pixel colour; gradient top colour
  CCanvasColor color2;          // gradient bottom colour
  std::string text;
  double angle = 0.0;
};

class CRecordingCanvas : public ICanvas {
 public:
  CRecordingCanvas(int width, int height) : m_width(width), m_height(height) {}

  int GetWidth() const override { return m_width; }
  int GetHeight() const override { return m_height; }
  void SetPen(const CCanvasPen& pen) override { m_pen = pen; }
  void SetBrush(const CCanvasBrush& brush) override { m_brush = brush; }
  void SetFont(const CCanvasFont& font) override { m_font = font; }

  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPolyline(const std::vector<CCanvasPoint>& points) override;
  void DrawPolygon(const std::vector<CCanvasPoint>& points) override;
  void DrawEllipse(double x, double y, double w, double h) override;
  void FillRectGradientV(double x, double y, double w, double h, const CCanvasColor& top,
                         const CCanvasColor& bottom) override;
  void SetPixel(int x, int y, const CCanvasColor& color) override;
  void DrawText(double x, double y, const std::string& text, double angleDegrees = 0.0) override;
  // A fixed cell: 0.6 of the font height per character, one font height high.
  void GetTextExtent(const std::string& text, double& width, double& height) const override;

  const std::vector<CCanvasRecord>& GetRecords() const { return m_records; }
  void Clear() { m_records.clear(); }

 private:
  CCanvasRecord& Add(ECanvasOp kind);

  int m_width;
  int m_height;
  CCanvasPen m_pen;
  CCanvasBrush m_brush;
  CCanvasFont m_font;
  std::vector<CCanvasRecord> m_records;
};
