/*
 * Computes the preview's zoom, splitter limits, top row positions, page offsets and print page
 * lists from plain numbers, without any window or state of its own.
 */
#include "src/reports/reportpreviewrules.h"

#include <algorithm>

// A value of 50 gives 0.45; a negative one with a client 8417 twips wide gives 8417 / 16834 = 0.5.
double CReportPreviewRules::ZoomOf(int nValue, double clientWidthTwips) {
  if (nValue >= 0) return nValue * 0.9 / 100.0;
  return std::max(kSmallestZoom, clientWidthTwips / kPageHeightTwips);
}

bool CReportPreviewRules::SplitterMayMoveTo(int x, int treeLeft, int viewRight) {
  return x >= treeLeft + kSplitterTreeMargin && x <= viewRight - kSplitterViewMargin;
}

CReportPreviewRules::CTopRow CReportPreviewRules::LayOutTopRow(const CBox& bar, const CTopRow& before) {
  CTopRow row = before;
  auto place = [&](CBox& box, int left) {
    box.left = left;
    box.top = bar.top;
  };
  // Each box is placed from the right edge of the one before, so this order matters.
  place(row.print, bar.Right() + 1);
  place(row.zoom, row.print.Right() + 2 * bar.width + 1);
  place(row.prev, row.zoom.Right() + 2 * bar.width + 1);
  place(row.next, row.prev.Right() + bar.width + 1);
  place(row.options, row.next.Right() + 2 * bar.width + 1);
  return row;
}

// With a client of 2000, a page of 1000 starts at 500, while one of 1700 starts at 200.
int CReportPreviewRules::PageOffset(int pageExtent, int clientExtent) {
  if (pageExtent + 400 > clientExtent) return 200;
  return (clientExtent - pageExtent) / 2;
}

std::vector<int> CReportPreviewRules::PagesToPrint(int nFrom, int nTo, const std::function<bool(int)>& hasPage) {
  std::vector<int> pages;
  for (int n = nFrom; n <= nTo; ++n)
    if (hasPage && hasPage(n)) pages.push_back(n);
  return pages;
}

// An empty list counts as success.
bool CReportPreviewRules::JobSucceeded(const std::vector<bool>& pageResults) {
  return std::all_of(pageResults.begin(), pageResults.end(), [](bool ok) { return ok; });
}
