// The canvas over the toolkit: draws with a graphics context (Cairo) into a bitmap, the back
// buffer of a model view, or onto a window while it paints.
//
// Pixels follow the old device-context rules: a line between integer points lights the pixels
// whose top left corners it passes, a one-pixel rectangle at (x, y) is that pixel. Shapes are
// drawn without anti-aliasing, so every pixel has the exact colour of its pen or brush (or their
// blend, for a brush with alpha).
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

class wxWindowDC;

class CWxCanvas : public ICanvas {
 public:
  // Draws into the bitmap until the canvas goes; faceNames[i] is the face of font face i (an
  // empty name or a missing one takes the program's font).
  explicit CWxCanvas(wxBitmap& target, std::vector<std::string> faceNames = {});
  // Draws onto a window's device context (a paint or client DC) of the given size.
  CWxCanvas(wxWindowDC& dc, int width, int height, std::vector<std::string> faceNames = {});
  ~CWxCanvas() override;
  CWxCanvas(const CWxCanvas&) = delete;
  CWxCanvas& operator=(const CWxCanvas&) = delete;

  // False when the toolkit gave no graphics context (then nothing is drawn).
  bool IsOk() const { return m_gc != nullptr; }

  int GetWidth() const override { return m_width; }
  int GetHeight() const override { return m_height; }

  void SetPen(const CCanvasPen& pen) override;
  void SetBrush(const CCanvasBrush& brush) override;
  void SetFont(const CCanvasFont& font) override;

  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPolyline(const std::vector<CCanvasPoint>& points) override;
  void DrawPolygon(const std::vector<CCanvasPoint>& points) override;
  void DrawEllipse(double x, double y, double w, double h) override;
  // Row by row: row i of h has top - i * (top - bottom) / h in each channel, truncated.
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

  // Draws on a graphics context that someone else owns (a printer's page); the canvas's size is
  // the given one.
  CWxCanvas(wxGraphicsContext* gc, int width, int height, std::vector<std::string> faceNames = {});

 private:
  void Init();
  // What the next drawing call needs in force: the pending pixels and lines drawn first.
  void Flush();
  void FlushPixels();
  void FlushLines();
  // A small ellipse at whole pixels in opaque colours, drawn from a stamp made once per size and
  // colours; false when the ellipse is not such a one.
  bool StampEllipse(double x, double y, double w, double h);
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont() const;
  wxString FaceName(int face) const;

  std::unique_ptr<wxMemoryDC> m_memDC;
  std::unique_ptr<wxGraphicsContext> m_gc;
  bool m_bBorrowedGc = false;
  int m_width = 0;
  int m_height = 0;
  std::vector<std::string> m_faceNames;

  CCanvasPen m_pen;
  CCanvasBrush m_brush;
  CCanvasFont m_font;
  bool m_bPenDirty = true;
  bool m_bBrushDirty = true;
  mutable bool m_bFontDirty = true;
  // Graphics pens and brushes made so far: a drawing switches among a few of each.
  std::vector<std::pair<CCanvasPen, wxGraphicsPen>> m_penCache;
  std::vector<std::pair<CCanvasColor, wxGraphicsBrush>> m_brushCache;
  // Consecutive pixels of one colour, and consecutive opaque lines of one pen, go out as one path.
  wxGraphicsPath m_pixels;
  bool m_bHavePixels = false;
  int m_nPendingPixels = 0;
  CCanvasColor m_pixelColor;
  wxGraphicsPath m_lines;
  bool m_bHaveLines = false;
  int m_nPendingLines = 0;  // a path of about a thousand segments strokes fastest
  // Stamps of small ellipses (nodes come by the thousand, each a few pixels wide).
  struct EllipseStamp {
    int w, h;
    CCanvasColor pen;
    CCanvasBrush brush;
    wxGraphicsBitmap bitmap;
  };
  std::vector<EllipseStamp> m_stamps;
};
