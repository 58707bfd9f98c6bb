/*
 * Paints the report page held in m_view in a scrolled window, leaving scale, scroll range and
 * drawing to the shared page helpers.
 */
#include "structcalcreportview.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "platform/ui/wxcanvas.h"
#include "src/reports/ui/reportpagescroll.h"

CStructCalcReportView::CStructCalcReportView(wxWindow* pParent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxScrolledCanvas(pParent, id, pos, size, wxBORDER_SIMPLE | wxHSCROLL | wxVSCROLL) {
  // With this style wxWidgets erases no background before the paint event, so Paint must cover the
  // whole client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CStructCalcReportView::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& evt) {
    SetFocus();
    // Lets the default mouse handling run as well.
    evt.Skip();
  });
}

double CStructCalcReportView::PixelsPerTwip() const { return ReportPixelsPerTwip(*this); }

void CStructCalcReportView::UpdateScrollSizes() { UpdateReportScrollSizes(*this, m_view); }

void CStructCalcReportView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  CWxCanvas canvas(dc, size.x, size.y);
  if (canvas.IsOk()) Paint(canvas, size.x, size.y);
}

void CStructCalcReportView::Paint(ICanvas& canvas, int nWidth, int nHeight) {
  PaintReportPage(*this, m_view, canvas, nWidth, nHeight);
}
