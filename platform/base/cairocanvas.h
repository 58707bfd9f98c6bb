// The page canvas over cairo and pango: draws into a PDF page or into an image written as PNG,
// without a display. Text goes through pango with fonts from fontconfig; a face that is not
// installed falls back to NanumGothic. Shapes are drawn without anti-aliasing, as on screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CCairoCanvas : public ICanvas {
 public:
  // Draws on a context that the caller owns, in its current units; the canvas's size is the given one.
  CCairoCanvas(cairo_t* cr, int width, int height, std::vector<std::string> faceNames = {});
  // Draws into an image of its own, white to begin with (see WritePng).
  CCairoCanvas(int width, int height, std::vector<std::string> faceNames = {});
  ~CCairoCanvas() override;
  CCairoCanvas(const CCairoCanvas&) = delete;
  CCairoCanvas& operator=(const CCairoCanvas&) = delete;

  // Writes the canvas's own image as PNG; false when the canvas has none or the file fails.
  bool WritePng(const std::filesystem::path& path);
  // The face that text of the name is drawn in: the name when fontconfig has it, else NanumGothic.
  static std::string ResolveFace(const std::string& name);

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
  void StrokeAndFill(bool bFill);
  void ApplyColor(const CCanvasColor& c);
  std::string FaceOf(const CCanvasFont& font) const;

  cairo_t* m_cr = nullptr;
  cairo_surface_t* m_pOwnSurface = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::vector<std::string> m_faceNames;
  CCanvasPen m_pen;
  CCanvasBrush m_brush;
  CCanvasFont m_font;
};
