// A canvas that draws nothing and keeps every call, so tests can read the picture back and a page
// drawn once can be drawn again on another canvas (a printer, a preview) by replaying it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"

enum class ECanvasOp {
  Line, Polyline, Polygon, Ellipse, GradientV, Pixel, Text,
  TextInRect, Arc, Picture, Save, Restore, Scale, Translate, Rotate, Clip
};

// One drawing call with the pen, brush and font in force when it was made.
struct CCanvasRecord {
  ECanvasOp kind = ECanvasOp::Line;
  // line: 2; ellipse, gradient, picture, clip: top left, bottom right; pixel, text: 1; text in a
  // rectangle: top left, bottom right, where the text starts; arc: the box's corners, start, end;
  // scale and translate: (sx, sy), (dx, dy)
  std::vector<CCanvasPoint> points;
  CCanvasPen pen;
  CCanvasBrush brush;
  CCanvasFont font;
  CCanvasColor color;           // pixel colour; gradient top colour
  CCanvasColor color2;          // gradient bottom colour
  std::string text;
  double angle = 0.0;  // text and rotation, degrees
  int align = 0;
  CCanvasPicture picture;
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
  void DrawTextInRect(double x, double y, double w, double h, const std::string& text, int nAlign) override;
  void DrawArc(double x, double y, double w, double h, const CCanvasPoint& start, const CCanvasPoint& end) override;
  void DrawPicture(const CCanvasPicture& picture, double x, double y, double w, double h) override;
  void Save() override;
  void Restore() override;
  void Scale(double sx, double sy) override;
  void Translate(double dx, double dy) override;
  void Rotate(double angleDegrees) override;
  void ClipRect(double x, double y, double w, double h) override;

  // Makes every recorded call again on the canvas, each with its pen, brush and font.
  void Replay(ICanvas& dc) const;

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
