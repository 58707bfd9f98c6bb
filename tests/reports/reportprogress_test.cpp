// The progress of a report build: the rows of each mode, the part and overall percentages of a
// step, and the steps a build reports over its contents.
#include "src/reports/reportprogress.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/base/msgdll.h"
#include "tests/shippedcatalogue.h"

namespace {

class ReportProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  }
};

TEST_F(ReportProgressTest, RowsOfEachMode) {
  const CReportProgress mode0(0), mode1(1);
  const std::vector<int> ids0 = {100, 110, 1000, 2000, 3000, 4000, 5000, 10000};
  ASSERT_EQ(mode0.Rows().size(), ids0.size());
  for (size_t i = 0; i < ids0.size(); ++i) {
    EXPECT_EQ(mode0.Rows()[i].id, ids0[i]);
    EXPECT_FALSE(mode0.Rows()[i].title.empty()) << ids0[i];
    EXPECT_EQ(mode0.Rows()[i].status, "  0 %");
  }
  EXPECT_EQ(mode0.Rows()[0].title, "표지");
  ASSERT_EQ(mode1.Rows().size(), 9u);
  EXPECT_EQ(mode1.RowOf(6000), 7);
  EXPECT_EQ(mode1.Rows()[7].title, "그룹별 계산결과");
  EXPECT_EQ(mode1.RowOf(10000), 8);
  EXPECT_EQ(mode0.RowOf(6000), -1);
}

TEST_F(ReportProgressTest, PartAndOverallOfAStep) {
  struct Case { int done, total, id; double part, overall; const char* status; int row; };
  const Case cases[] = {
      {3, 8, 1000, 37.5, 29.6875, "3/8", 2},
      {1, 1, 100, 100.0, 12.5, "OK", 0},          // a one-entry part is done at once
      {1, 1, 10000, 100.0, 100.0, "OK", 7},       // the last part fills the overall bar
      {121, 125, 10000, 96.8, 100.0, "121/125", 7},  // 99.6 is shown as 100
      {119, 125, 10000, 95.2, 99.4, "119/125", 7},   // 99.4 stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    CReportProgress progress(0);
    const CReportProgress::CShown shown = progress.Step({c.done, c.total, c.id});
    EXPECT_EQ(shown.row, c.row);
    EXPECT_NEAR(shown.part, c.part, 1e-9);
    EXPECT_NEAR(shown.overall, c.overall, 1e-9);
    EXPECT_EQ(progress.Rows()[c.row].status, c.status);
  }
}

TEST_F(ReportProgressTest, AWholeBuildLeavesASkippedChapterAtZero) {
  // Contents without the design-load chapter, as a skip switch leaves them.
  std::vector<T_CONTENT_D> contents(1);
  std::map<int, int> counts;
  auto add = [&](int id) { T_CONTENT_D e; e.nID = id; contents.push_back(e); };
  add(100); add(110);
  add(1000); add(999); add(1001); add(1002);
  add(3000); add(2999); add(3001);
  add(4000); add(3999);
  add(5000); add(4999); add(5001);
  add(10000);
  counts = {{100, 1}, {110, 1}, {1000, 4}, {3000, 3}, {4000, 2}, {5000, 3}, {10000, 1}};
  const std::vector<ReportStep> steps =
      CReportProgress::StepsOf(contents, [&](int id) { return counts.count(id) ? counts[id] : 0; });
  ASSERT_EQ(steps.size(), contents.size() - 1);
  EXPECT_EQ(steps[3].id, 1000);
  EXPECT_EQ(steps[3].done, 2);
  EXPECT_EQ(steps[3].total, 4);

  CReportProgress progress(0);
  CReportProgress::CShown last;
  for (const ReportStep& s : steps) last = progress.Step(s);
  EXPECT_EQ(last.row, 7);
  EXPECT_DOUBLE_EQ(last.overall, 100.0);
  for (const CReportProgress::CRow& row : progress.Rows())
    EXPECT_EQ(row.status, row.id == 2000 ? "  0 %" : "OK") << row.id;
}

}  // namespace
