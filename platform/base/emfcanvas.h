// A canvas that writes an enhanced metafile: every call becomes metafile records in memory (a
// header with the picture's frame, pens, brushes and fonts made as they change, polylines,
// polygons, rectangles, ellipses, arcs, UTF-16 text under a font record naming its face, pictures
// as stretched device-independent bitmaps), closed by an end record when the bytes are taken.
// Logical units are the canvas's pixels at 96 per inch; transforms are applied to the points
// here, so the records carry plain device coordinates.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

class CEmfCanvas : public ICanvas {
 public:
  // A picture of width x height pixels; faceNames name the faces of font indices 0 and 1 (a font
  // without a face name and outside the list takes NanumGothic).
  CEmfCanvas(int width, int height, std::vector<std::string> faceNames = {});

  // The metafile with a frame of frameWidth x frameHeight pixels (the canvas's size when 0).
  std::vector<unsigned char> GetBytes(double frameWidth = 0.0, double frameHeight = 0.0) const;
  // The same written to the file; false when it cannot be written.
  bool Write(const std::filesystem::path& path, double frameWidth = 0.0, double frameHeight = 0.0) const;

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
  // An estimate without a font engine: a full cell for Korean and other wide characters, a bit
  // over half a cell for the rest.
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

 private:
  struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
  };
  CCanvasPoint Map(double x, double y) const;
  bool AxisAligned() const { return m_m.b == 0.0 && m_m.c == 0.0 && m_m.a > 0.0 && m_m.d > 0.0; }
  // Selects pen, brush (or the null brush) and font objects that match the current ones.
  void SelectPen();
  void SelectBrush(bool bFill);
  void SelectFont(double angleDegrees);
  void Record(uint32_t type, const std::vector<uint32_t>& words);
  void Poly(uint32_t type, const std::vector<CCanvasPoint>& points);
  void Bound(int32_t x, int32_t y);

  int m_width;
  int m_height;
  std::vector<std::string> m_faceNames;
  CCanvasPen m_pen;
  CCanvasBrush m_brush;
  CCanvasFont m_font;
  Matrix m_m;
  std::vector<Matrix> m_saved;

  std::vector<unsigned char> m_body;  // records after the header
  uint32_t m_nRecords = 0;
  uint32_t m_hPen = 0, m_hBrush = 0, m_hFont = 0;
  bool m_bNullBrush = false;
  CCanvasPen m_penMade;
  CCanvasBrush m_brushMade;
  CCanvasFont m_fontMade;
  double m_fontAngle = 0.0;
  uint32_t m_textColor = 0xFFFFFFFF;
  int32_t m_bounds[4] = {0, 0, -1, -1};  // left, top, right, bottom of what was drawn
};
