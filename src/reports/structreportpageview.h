// The page view of the safety and the seismic capacity report previews, without its window:
// the page in twips, the zoom it is shown at, the scroll sizes and the place of the page in the
// client area, the screen drawing (a white page on grey) and the print run over a print target
// and the print-capture manager. The window scrolls, paints through this and hands it the
// client size in twips.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/canvas.h"
#include "platform/base/printtarget.h"
#include "platform/base/types.h"

struct T_SCROLL_SIZES {
  int nTotalX = 0, nTotalY = 0;
  int nPageX = 0, nPageY = 0;
  int nLineX = 0, nLineY = 0;
};

// The part of a print job file's name after its folder.
std::string ReportJobFileName(const std::string& path);
// Asks for the output file of a report printed to a file; empty when the user cancelled.
std::filesystem::path AskReportOutputFile();

class CStructReportPageView {
 public:
  static constexpr int kPageWidth = 11909;   // twips
  static constexpr int kPageHeight = 16834;
  static constexpr int kMargin = 400;         // around the page, twips
  static constexpr int kLeftOffset = 200;     // of a page wider than the client
  static constexpr uint32_t kBackground = 0xFF808080;
  static constexpr double kTwipsPerMM = 0.0393700787 * 1440.0;

  // Draws page nPage (from 0) of the report in twips with y down, its top left corner at the
  // reporter's origin (originX, originY).
  using DrawFunc = std::function<BOOL(ICanvas& dc, int nPage, double originX, double originY)>;

  CStructReportPageView(int nPages, DrawFunc draw) : m_nPages(nPages), m_draw(std::move(draw)) {}

  void SetScale(double dScale) { m_dScale = dScale; }
  double GetScale() const { return m_dScale; }
  int GetPageCount() const { return m_nPages; }
  // The page shown (from 0).
  void SetPage(int nPage) { m_nPage = nPage; }
  int GetPage() const { return m_nPage; }
  int GetPageWidth() const { return m_nPageWidth; }
  int GetPageHeight() const { return m_nPageHeight; }

  // The scroll sizes as the view starts (the page at scale 1), and as it draws (at the scale).
  T_SCROLL_SIZES GetInitialScrollSizes() const;
  T_SCROLL_SIZES GetScrollSizes() const;
  // The page's top left corner in a client area of the given size (twips): 200 from the side
  // where the page and its margin do not fit, else centred.
  void GetPageOffset(double dClientWidth, double dClientHeight, double& x, double& y) const;
  // The zoom that fits the whole page and its margin into a client area of the given size
  // (twips), never below kMinScale.
  double GetFitScale(double dClientWidth, double dClientHeight) const;
  static constexpr double kMinScale = 0.05;

  // The screen: the client area (twips, canvas already in twips) grey, the page white with a
  // white outline, the report's page on it.
  void DrawScreen(ICanvas& dc, double dClientWidth, double dClientHeight) const;

  // Printing: the page takes the paper's size and the zoom that fits its height; the end gives
  // the zoom back (the page keeps the paper's size).
  void OnBeginPrinting(const CPrintDeviceCaps& caps);
  void OnEndPrinting();
  // One printed page on the canvas of a printer page (device pixels).
  void DrawPrint(ICanvas& dc, const CPrintDeviceCaps& caps, int nPage) const;
  // The printer dialog (pages 1 to the page count), then the chosen pages on the chosen printer
  // through the print-capture manager. The job is named after the title, or for the capture
  // printer after the manager's next file. A job in which any page failed is aborted. TRUE
  // when the job ended well.
  BOOL PrintReport(const std::string& title);

 private:
  int m_nPages;
  DrawFunc m_draw;
  int m_nPageWidth = kPageWidth;
  int m_nPageHeight = kPageHeight;
  double m_dScale = 1.0;
  double m_dSavedScale = 1.0;
  int m_nPage = 0;
};
