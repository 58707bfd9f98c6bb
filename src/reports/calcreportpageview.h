// The calculation report's page view without its window: the page of the builder's current page
// number at the view's zoom on a grey client area, the scroll sizes, and printing the pages of a
// range to any printer in one job, or to the capture printer as one job per page. Sizes are in
// twips; the builder's pages draw in points.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/printtarget.h"
#include "platform/base/types.h"
#include "src/reports/structreportpageview.h"

class CStructCalcReporter2;
class CPrinterDialog;

class CCalcReportPageView {
 public:
  static constexpr int kPageWidth = 11909;  // twips, until the builder's page options say otherwise
  static constexpr int kPageHeight = 16834;
  static constexpr int kMargin = 400;
  static constexpr double kTwipsPerPoint = 20.0;
  static constexpr double kTwipsPerMM = 0.0393700787 * 144.0 * 10.0;

  void SetBuilder(CStructCalcReporter2* pBuilder) { m_pBuilder = pBuilder; }
  CStructCalcReporter2* GetBuilder() const { return m_pBuilder; }
  void SetZoom(double dZoom) { m_dZoom = dZoom; }
  double GetZoom() const { return m_dZoom; }

  // The current page's size in twips: the builder's page, sides swapped for a landscape page.
  void GetPageSize(int& nWidth, int& nHeight) const;
  // Total (the page at the zoom and its margin), page (half) and line (a hundredth).
  T_SCROLL_SIZES GetScrollSizes() const;
  // The page's left and top edge in a client of the given size (twips).
  void GetPageOffset(double dClientWidth, double dClientHeight, int& x, int& y) const;
  // The client area (canvas in twips) grey, the page white with its content.
  void DrawScreen(ICanvas& dc, double dClientWidth, double dClientHeight) const;

  // Printing: the page takes the paper's size and the zoom that fits the paper's height; the end
  // gives back the zoom and the page number shown before.
  void OnBeginPrinting(const CPrintDeviceCaps& caps);
  void OnEndPrinting();
  // The builder's current page on a printer page (device pixels, caps of the running page):
  // scaled by the device's own resolution. A landscape page on upright paper is turned.
  BOOL DrawPrint(ICanvas& dc, const CPrintDeviceCaps& caps) const;
  // The printer dialog (pages 1 to the last), then the chosen pages that exist: to the capture
  // printer one job per page, else in one job named after the title that ends only when every
  // page printed. TRUE when everything printed.
  BOOL Print(const std::string& title);
  BOOL PrintThroughCapture(const CPrinterDialog& pd);

 private:
  // One page on a running job; false when it failed.
  bool PrintPage(IPrintTarget& target, int nPageNum);

  CStructCalcReporter2* m_pBuilder = nullptr;
  int m_nPageWidth = kPageWidth;
  int m_nPageHeight = kPageHeight;
  double m_dZoom = 1.0;
  double m_dSavedZoom = 1.0;
  int m_nSavedPageNum = 1;
  bool m_bPrinting = false;
};
