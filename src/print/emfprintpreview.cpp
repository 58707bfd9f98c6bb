/*
 * Draws the sketch in layers: grey pane, white page, then the outlines of the area and the
 * picture. GetPageRect fits the page into the pane, and OnPaint maps printer pixels onto that
 * page.
 */
#include "src/print/emfprintpreview.h"

#include <cmath>

namespace {

const CCanvasColor kBlack{0, 0, 0, 255};
const CCanvasColor kWhite{255, 255, 255, 255};
const CCanvasColor kGrey{128, 128, 128, 255};
const CCanvasColor kBlue{0, 0, 255, 255};
const CCanvasColor kRed{255, 0, 0, 255};

void Rect(ICanvas& dc, double l, double t, double r, double b, const CCanvasColor& line, const CCanvasBrush& fill) {
  CCanvasPen pen;
  pen.color = line;
  pen.width = 1.0;
  dc.SetPen(pen);
  dc.SetBrush(fill);
  dc.DrawPolygon({{l, t}, {r, t}, {r, b}, {l, b}});
}

}  // namespace

// Portrait starts from the pane's height less 10 pixels above and below, landscape from its width.
// A portrait pane 200 high gives a page 180 high and 127 wide.
T_EMF_RECT CPrintPreViewDlg::GetPageRect() const {
  T_EMF_RECT page;
  if (m_bPortrait) {
    const int ph = m_nHeight - 20;
    const int pw = static_cast<int>(std::trunc(ph * kPageAspect));
    page.left = (m_nWidth - pw) / 2;
    page.top = 10;
    page.right = page.left + pw;
    page.bottom = page.top + ph;
  } else {
    const int pw = m_nWidth - 20;
    const int ph = static_cast<int>(std::trunc(pw * kPageAspect));
    page.left = 10;
    page.top = (m_nHeight - ph) / 2;
    page.right = page.left + pw;
    page.bottom = page.top + ph;
  }
  return page;
}

void CPrintPreViewDlg::OnPaint(ICanvas& dc) const {
  Rect(dc, 0, 0, m_nWidth, m_nHeight, kBlack, CCanvasBrush{kGrey});
  const T_EMF_RECT page = GetPageRect();
  Rect(dc, page.left, page.top, page.right, page.bottom, kBlack, CCanvasBrush{kWhite});
  // Without a page width there is nothing to divide by, so just the blank page shows.
  if (m_nPageWidth <= 0) return;
  // One factor, taken from the widths, serves both axes, so the outlines keep their shape.
  const double f = static_cast<double>(page.Width()) / m_nPageWidth;
  auto onPage = [&](const T_EMF_RECT& r, const CCanvasColor& color) {
    auto x = [&](int c) { return std::trunc(c * f + page.left); };
    auto y = [&](int c) { return std::trunc(c * f + page.top); };
    Rect(dc, x(r.left), y(r.top), x(r.right), y(r.bottom), color, CCanvasBrush::None());
  };
  onPage(m_area, kBlue);
  onPage(m_image, kRed);
}

void CPrintPreViewDlg::OnEraseBkgnd(ICanvas& dc) const {
  Rect(dc, 0, 0, dc.GetWidth(), dc.GetHeight(), kWhite, CCanvasBrush{kWhite});
}
