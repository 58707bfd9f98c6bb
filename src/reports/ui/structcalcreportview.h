// The calculation report's page view: a scrolled window that paints the builder's current page at
// the preview's zoom, white on grey, in twips of the screen.
#pragma once

#include <wx/scrolwin.h>

#include "platform/base/canvas.h"
#include "src/reports/calcreportpageview.h"

class CStructCalcReportView : public wxScrolledCanvas {
 public:
  CStructCalcReportView(wxWindow* pParent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  CCalcReportPageView& GetPageView() { return m_view; }
  double PixelsPerTwip() const;
  // The scroll range after a change of zoom or page.
  void UpdateScrollSizes();
  // What the window paints into a client area of the given size.
  void Paint(ICanvas& canvas, int nWidth, int nHeight);

 private:
  void OnPaint(wxPaintEvent& evt);

  CCalcReportPageView m_view;
};
