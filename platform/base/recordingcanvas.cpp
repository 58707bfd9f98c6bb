/*
 * Turns each drawing call into a record and plays the records back on another canvas. The setters
 * only change the current pen, brush and font; Add copies these into a new record and the drawing
 * method fills in the rest. Replay walks the records in order, so saves, transforms and clips
 * affect the same calls as before. The kind decides which fields a record uses and how many points
 * it has, and Replay indexes them without a check, so a drawing method and its case must change
 * together.
 */
#include "platform/base/recordingcanvas.h"

// The reference points into m_records and may dangle after the next Add, so a caller fills its
// record before adding another.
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

// Boxes are kept as two corners: x 10, y 20, w 30, h 40 becomes (10, 20) and (40, 60), and Replay
// subtracts to get 30 and 40 back.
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

// With a font height of 10, "abcd" measures 0.6 * 10 * 4 = 24 wide and 10 high; no real font is
// consulted.
void CRecordingCanvas::GetTextExtent(const std::string& text, double& width, double& height) const {
  width = 0.6 * m_font.height * static_cast<double>(text.size());
  height = m_font.height;
}

void CRecordingCanvas::DrawTextInRect(double x, double y, double w, double h, const std::string& text, int nAlign) {
  double tw = 0.0, th = 0.0;
  GetTextExtent(text, tw, th);
  CCanvasRecord& rec = Add(ECanvasOp::TextInRect);
  // The third point, where the text starts by this canvas's fixed cells, is for readers of the
  // record. Replay passes only the box and the alignment on, so the target places the text by its
  // own measure.
  rec.points = {{x, y}, {x + w, y + h}, {CanvasAlignedX(x, w, tw, nAlign), y}};
  rec.text = text;
  rec.align = nAlign;
}

void CRecordingCanvas::DrawArc(double x, double y, double w, double h, const CCanvasPoint& start,
                               const CCanvasPoint& end) {
  Add(ECanvasOp::Arc).points = {{x, y}, {x + w, y + h}, start, end};
}

void CRecordingCanvas::DrawPicture(const CCanvasPicture& picture, double x, double y, double w, double h) {
  CCanvasRecord& rec = Add(ECanvasOp::Picture);
  rec.points = {{x, y}, {x + w, y + h}};
  rec.picture = picture;
}

void CRecordingCanvas::Save() { Add(ECanvasOp::Save); }
void CRecordingCanvas::Restore() { Add(ECanvasOp::Restore); }
void CRecordingCanvas::Scale(double sx, double sy) { Add(ECanvasOp::Scale).points = {{sx, sy}}; }
void CRecordingCanvas::Translate(double dx, double dy) { Add(ECanvasOp::Translate).points = {{dx, dy}}; }

void CRecordingCanvas::Rotate(double angleDegrees) { Add(ECanvasOp::Rotate).angle = angleDegrees; }

void CRecordingCanvas::ClipRect(double x, double y, double w, double h) {
  Add(ECanvasOp::Clip).points = {{x, y}, {x + w, y + h}};
}

void CRecordingCanvas::Replay(ICanvas& dc) const {
  for (const CCanvasRecord& r : m_records) {
    // Each record brings its own pen, brush and font, so it does not matter what the target's
    // Restore did to them. The target is left with those of the last record.
    dc.SetPen(r.pen);
    dc.SetBrush(r.brush);
    dc.SetFont(r.font);
    const std::vector<CCanvasPoint>& p = r.points;
    switch (r.kind) {
      case ECanvasOp::Line:
        dc.DrawLine(p[0].x, p[0].y, p[1].x, p[1].y);
        break;
      case ECanvasOp::Polyline:
        dc.DrawPolyline(p);
        break;
      case ECanvasOp::Polygon:
        dc.DrawPolygon(p);
        break;
      case ECanvasOp::Ellipse:
        dc.DrawEllipse(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y);
        break;
      case ECanvasOp::GradientV:
        dc.FillRectGradientV(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y, r.color, r.color2);
        break;
      case ECanvasOp::Pixel:
        // The coordinates came from ints, which a double holds exactly, so the casts lose nothing.
        dc.SetPixel(static_cast<int>(p[0].x), static_cast<int>(p[0].y), r.color);
        break;
      case ECanvasOp::Text:
        dc.DrawText(p[0].x, p[0].y, r.text, r.angle);
        break;
      case ECanvasOp::TextInRect:
        dc.DrawTextInRect(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y, r.text, r.align);
        break;
      case ECanvasOp::Arc:
        dc.DrawArc(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y, p[2], p[3]);
        break;
      case ECanvasOp::Picture:
        dc.DrawPicture(r.picture, p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y);
        break;
      // Replay puts no Save and Restore of its own around the whole, so a transform or clip
      // recorded outside such a pair stays in force on the target afterwards.
      case ECanvasOp::Save:
        dc.Save();
        break;
      case ECanvasOp::Restore:
        dc.Restore();
        break;
      case ECanvasOp::Scale:
        dc.Scale(p[0].x, p[0].y);
        break;
      case ECanvasOp::Translate:
        dc.Translate(p[0].x, p[0].y);
        break;
      case ECanvasOp::Rotate:
        dc.Rotate(r.angle);
        break;
      case ECanvasOp::Clip:
        dc.ClipRect(p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y);
        break;
    }
  }
}
