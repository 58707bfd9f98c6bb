#include "structcalcreportview.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "platform/ui/wxcanvas.h"

CStructCalcReportView::CStructCalcReportView(wxWindow* pParent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxScrolledCanvas(pParent, id, pos, size, wxBORDER_SIMPLE | wxHSCROLL | wxVSCROLL) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CStructCalcReportView::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& evt) {
    SetFocus();
    evt.Skip();
  });
}

double CStructCalcReportView::PixelsPerTwip() const {
  const wxSize dpi = GetDPI();
  return (dpi.x > 0 ? dpi.x : 96) / 1440.0;
}

void CStructCalcReportView::UpdateScrollSizes() {
  const T_SCROLL_SIZES s = m_view.GetScrollSizes();
  const double ppt = PixelsPerTwip();
  const int nLineX = std::max(1, static_cast<int>(s.nLineX * ppt));
  const int nLineY = std::max(1, static_cast<int>(s.nLineY * ppt));
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  SetScrollbars(nLineX, nLineY, static_cast<int>(s.nTotalX * ppt) / nLineX + 1,
                static_cast<int>(s.nTotalY * ppt) / nLineY + 1, x, y);
  Refresh();
}

void CStructCalcReportView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  CWxCanvas canvas(dc, size.x, size.y);
  if (canvas.IsOk()) Paint(canvas, size.x, size.y);
}

void CStructCalcReportView::Paint(ICanvas& canvas, int nWidth, int nHeight) {
  const CCanvasColor grey{0x80, 0x80, 0x80, 0xFF};
  CCanvasPen pen;
  pen.color = grey;
  canvas.SetPen(pen);
  canvas.SetBrush(CCanvasBrush{grey});
  canvas.DrawPolygon({{0, 0}, {double(nWidth), 0}, {double(nWidth), double(nHeight)}, {0, double(nHeight)}});
  int sx = 0, sy = 0;
  CalcUnscrolledPosition(0, 0, &sx, &sy);
  const double ppt = PixelsPerTwip();
  canvas.Save();
  canvas.Translate(-sx, -sy);
  canvas.Scale(ppt, ppt);
  m_view.DrawScreen(canvas, nWidth / ppt, nHeight / ppt);
  canvas.Restore();
}
