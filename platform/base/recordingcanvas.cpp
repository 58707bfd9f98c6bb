#include "platform/base/recordingcanvas.h"

CCanvasRecord& CRecordingCanvas::Add(ECanvasOp kind) {
  CCanvasRecord& rec = m_records.emplace_back();
  rec.kind = kind;
  rec.pen = m_pen;
  rec.brush = m_brush;
  rec.font = m_font;
  return rec;
}

void CRecordingCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  Add(ECanvasOp::Line).points = {{x1, y1}, {x2, y2}};
}

void CRecordingCanvas::DrawPolyline(const std::vector<CCanvasPoint>& points) {
  Add(ECanvasOp::Polyline).points = points;
}

void CRecordingCanvas::DrawPolygon(const std::vector<CCanvasPoint>& points) {
  Add(ECanvasOp::Polygon).points = points;
}

void CRecordingCanvas::DrawEllipse(double x, double y, double w, double h) {
  Add(ECanvasOp::Ellipse).points = {{x, y}, {x + w, y + h}};
}

void CRecordingCanvas::FillRectGradientV(double x, double y, double w, double h, const CCanvasColor& top,
                                         const CCanvasColor& bottom) {
  CCanvasRecord& rec = Add(ECanvasOp::GradientV);
  rec.points = {{x, y}, {x + w, y + h}};
  rec.color = top;
  rec.color2 = bottom;
}

void CRecordingCanvas::SetPixel(int x, int y, const CCanvasColor& color) {
  CCanvasRecord& rec = Add(ECanvasOp::Pixel);
  rec.points = {{static_cast<double>(x), static_cast<double>(y)}};
  rec.color = color;
}

void CRecordingCanvas::DrawText(double x, double y, const std::string& text, double angleDegrees) {
  CCanvasRecord& rec = Add(ECanvasOp::Text);
  rec.points = {{x, y}};
  rec.text = text;
  rec.angle = angleDegrees;
}

void CRecordingCanvas::GetTextExtent(const std::string& text, double& width, double& height) const {
  width = 0.6 * m_font.height * static_cast<double>(text.size());
  height = m_font.height;
}
