// The report preview's rules that do not depend on the window: the zoom of a zoom-box value, where
// the splitter may go and how the top row follows it, where a page is drawn, which page numbers a
// print run prints and whether a direct print job ends or aborts.
#pragma once

#include <functional>
#include <vector>

class CReportPreviewRules {
 public:
  static constexpr int kSplitterTreeMargin = 26;   // closest the splitter comes to the tree's left
  static constexpr int kSplitterViewMargin = 370;  // closest it comes to the view's right
  static constexpr double kPageHeightTwips = 16834.0;
  static constexpr double kSmallestZoom = 0.1;

  // The zoom of a zoom-box value: 100 shows the page at 0.9 of its size. A negative value is the
  // fit entry: the page height fits the client width, never below the smallest zoom.
  static double ZoomOf(int nValue, double clientWidthTwips);

  // A splitter dragged to x stays inside the margins from the tree's left and the view's right.
  static bool SplitterMayMoveTo(int x, int treeLeft, int viewRight);

  struct CBox {
    int left = 0, top = 0, width = 0, height = 0;
    int Right() const { return left + width; }
  };
  // The top row after the splitter bar was dropped: the print button, the zoom box, "<", ">" and
  // the options button keep their sizes and line up from the bar at its top.
  struct CTopRow {
    CBox print, zoom, prev, next, options;
  };
  static CTopRow LayOutTopRow(const CBox& bar, const CTopRow& before);

  // The left (or top) edge of a page of extent `pageExtent` (already zoomed) in a client of
  // `clientExtent`: 200 when the page and its 400 margin do not fit, else centred.
  static int PageOffset(int pageExtent, int clientExtent);

  // The page numbers from..to that have a page, in order.
  static std::vector<int> PagesToPrint(int nFrom, int nTo, const std::function<bool(int)>& hasPage);
  // A direct print job ends only when every page printed; any failed page aborts it.
  static bool JobSucceeded(const std::vector<bool>& pageResults);
};
