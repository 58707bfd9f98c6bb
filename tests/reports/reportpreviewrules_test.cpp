// The report preview's window-free rules: zoom values, splitter limits and the top row after a
// drag, page placement, the pages a print run prints and the outcome of a direct print job.
#include "src/reports/reportpreviewrules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using R = CReportPreviewRules;

TEST(ReportPreviewRules, ZoomOfAZoomBoxValue) {
  EXPECT_DOUBLE_EQ(R::ZoomOf(100, 0), 0.9);
  EXPECT_DOUBLE_EQ(R::ZoomOf(50, 0), 0.45);
  // The fit entry scales in real numbers: a client narrower than the page height is not zero.
  EXPECT_NEAR(R::ZoomOf(-1, 8417.0), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(R::ZoomOf(-1, 0.0), R::kSmallestZoom);
}

TEST(ReportPreviewRules, SplitterStaysWithinItsMargins) {
  struct Case { int x; bool allowed; };
  // Tree from 10, view up to 1000: the bar may go from 36 to 630.
  const Case cases[] = {{35, false}, {36, true}, {400, true}, {630, true}, {631, false}};
  for (const Case& c : cases) EXPECT_EQ(R::SplitterMayMoveTo(c.x, 10, 1000), c.allowed) << c.x;
}

TEST(ReportPreviewRules, TopRowFollowsTheDroppedBar) {
  R::CTopRow before;
  before.print = {0, 5, 75, 21};
  before.zoom = {90, 5, 72, 21};
  before.prev = {170, 5, 24, 21};
  before.next = {200, 5, 24, 21};
  before.options = {230, 5, 93, 21};
  const R::CBox bar = {300, 10, 6, 600};
  const R::CTopRow row = R::LayOutTopRow(bar, before);
  EXPECT_EQ(row.print.left, 307);
  EXPECT_EQ(row.zoom.left, 307 + 75 + 13);
  EXPECT_EQ(row.prev.left, row.zoom.Right() + 13);
  EXPECT_EQ(row.next.left, row.prev.Right() + 7);
  EXPECT_EQ(row.options.left, row.next.Right() + 13);
  for (const R::CBox* box : {&row.print, &row.zoom, &row.prev, &row.next, &row.options}) EXPECT_EQ(box->top, 10);
  EXPECT_EQ(row.options.width, 93);
}

TEST(ReportPreviewRules, PageOffsetCentresWhatFits) {
  EXPECT_EQ(R::PageOffset(1000, 2000), 500);
  EXPECT_EQ(R::PageOffset(1700, 2000), 200);
}

TEST(ReportPreviewRules, PrintRunSkipsNumbersWithoutAPage) {
  // A chapter moved to page 20 after an entry ending on page 12.
  const std::set<int> pages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21, 22, 23};
  const std::vector<int> printed = R::PagesToPrint(10, 22, [&](int n) { return pages.count(n) > 0; });
  EXPECT_EQ(printed, (std::vector<int>{10, 11, 12, 20, 21, 22}));
}

TEST(ReportPreviewRules, AnyFailedPageAbortsTheJob) {
  EXPECT_TRUE(R::JobSucceeded({true, true, true}));
  EXPECT_FALSE(R::JobSucceeded({true, false, true}));  // not only the last page decides
  EXPECT_FALSE(R::JobSucceeded({false, true}));
}

}  // namespace
