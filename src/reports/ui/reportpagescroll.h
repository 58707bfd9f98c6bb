// What the two report previews' page windows share: the scroll range of a page view at the window's
// scale, and painting it, white on grey, where the window is scrolled to.
#pragma once

#include <wx/scrolwin.h>

#include <algorithm>

#include "platform/base/canvas.h"

// Pixels of the screen per twip.
inline double ReportPixelsPerTwip(const wxWindow& wnd) {
  const wxSize dpi = wnd.GetDPI();
  return (dpi.x > 0 ? dpi.x : 96) / 1440.0;
}

template <class View>
void UpdateReportScrollSizes(wxScrolledCanvas& wnd, const View& view) {
  const auto s = view.GetScrollSizes();
  const double ppt = ReportPixelsPerTwip(wnd);
  const int nLineX = std::max(1, static_cast<int>(s.nLineX * ppt));
  const int nLineY = std::max(1, static_cast<int>(s.nLineY * ppt));
  int x = 0, y = 0;
  wnd.GetViewStart(&x, &y);
  wnd.SetScrollbars(nLineX, nLineY, static_cast<int>(s.nTotalX * ppt) / nLineX + 1,
                    static_cast<int>(s.nTotalY * ppt) / nLineY + 1, x, y);
  wnd.Refresh();
}

template <class View>
void PaintReportPage(const wxScrolledCanvas& wnd, const View& view, ICanvas& canvas, int nWidth, int nHeight) {
  const CCanvasColor grey{0x80, 0x80, 0x80, 0xFF};
  CCanvasPen pen;
  pen.color = grey;
  canvas.SetPen(pen);
  canvas.SetBrush(CCanvasBrush{grey});
  canvas.DrawPolygon({{0, 0}, {double(nWidth), 0}, {double(nWidth), double(nHeight)}, {0, double(nHeight)}});
  int sx = 0, sy = 0;
  wnd.CalcUnscrolledPosition(0, 0, &sx, &sy);
  const double ppt = ReportPixelsPerTwip(wnd);
  canvas.Save();
  canvas.Translate(-sx, -sy);
  canvas.Scale(ppt, ppt);
  view.DrawScreen(canvas, nWidth / ppt, nHeight / ppt);
  canvas.Restore();
}
