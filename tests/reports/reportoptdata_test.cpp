// The report options' working contents: check boxes spreading through the contents, the numbers
// and pages recomputed after a change, and a new first page given to one entry.
#include "src/reports/reportoptdata.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

T_CONTENT_D Entry(int id, int level, int kind, int parent, int span, int sibling = -1) {
  T_CONTENT_D e;
  e.nID = id;
  e.nLevel = level;
  e.nKind = kind;
  e.nParent = parent;
  e.nSpan = span;
  e.nSibling = sibling;
  e.strTitle = std::to_string(id);
  return e;
}

// Cover and contents on pages 1 and 2; chapter 1 with its cover and six sections sharing two
// pages; chapter 2 with a cover, a section of three pages and a heading over two subsections;
// chapter 3 with a cover and one section; the back cover.
std::vector<T_CONTENT_D> Contents() {
  std::vector<T_CONTENT_D> c;
  c.push_back(Entry(0, 1, 0, -1, 0));
  c.push_back(Entry(100, 2, 2, 0, 0));    // 1
  c.push_back(Entry(110, 2, 2, 0, 0));    // 2
  c.push_back(Entry(1000, 2, 1, 0, 0));   // 3
  c.push_back(Entry(999, 3, 2, 3, 0));    // 4
  for (int k = 0; k < 6; ++k) c.push_back(Entry(1001 + k, 3, 5, 3, 1, k < 5 ? 6 + k : 5));  // 5 to 10
  c.push_back(Entry(2000, 2, 1, 0, 0));   // 11
  c.push_back(Entry(1999, 3, 2, 11, 0));  // 12
  c.push_back(Entry(2001, 3, 4, 11, 2));  // 13
  c.push_back(Entry(2002, 3, 3, 11, 0));  // 14
  c.push_back(Entry(2003, 4, 4, 14, 0));  // 15
  c.push_back(Entry(2004, 4, 4, 14, 1));  // 16
  c.push_back(Entry(3000, 2, 1, 0, 0));   // 17
  c.push_back(Entry(2999, 3, 2, 17, 0));  // 18
  c.push_back(Entry(3001, 3, 4, 17, 0));  // 19
  c.push_back(Entry(10000, 2, 2, 0, 0));  // 20
  return c;
}

class ReportOptDataTest : public ::testing::Test {
 protected:
  void SetUp() override { data.RenumberAll(); }
  const T_CONTENT_D& At(int i) const { return data.Contents()[i]; }
  std::vector<int> Printed() const {
    std::vector<int> flags;
    for (const T_CONTENT_D& e : data.Contents()) flags.push_back(e.bPrint);
    return flags;
  }
  CReportOptData data{Contents()};
};

TEST_F(ReportOptDataTest, NumbersPagesAndTreeRowsOfTheWholeReport) {
  struct Row { int index; const char* number; int first, last; int treeRow; };
  const Row rows[] = {
      {1, "", 1, 1, -1},      {2, "", 2, 2, -1},      {3, "1", 3, 5, -1},     {4, "", 3, 3, 3},
      {5, "1.1", 4, 5, 3},    {10, "1.6", 4, 5, 3},   {11, "2", 6, 12, -1},   {13, "2.1", 7, 9, 11},
      {14, "2.2", 10, 12, 11}, {15, "2.2.1", 10, 10, 14}, {16, "2.2.2", 11, 12, 14}, {19, "3.1", 14, 14, 17},
      {20, "", 15, 15, -1},
  };
  const std::vector<int> tree = data.PrepareTree();
  EXPECT_EQ(tree[0], -2);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(data.NumberText(r.index), r.number);
    EXPECT_EQ(At(r.index).nFirstPage, r.first);
    EXPECT_EQ(At(r.index).nLastPage, r.last);
    EXPECT_EQ(tree[r.index], r.treeRow);
  }
}

TEST_F(ReportOptDataTest, CheckBoxesSpreadToRelatives) {
  struct Step { int index; int state; };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::pair<int, int>> expected;  // entry, print flag
  };
  const Case cases[] = {
      {"one of two subsections off", {{15, 0}}, {{15, 0}, {14, 1}, {11, 1}}},
      {"last subsection off takes its heading", {{15, 0}, {16, 0}}, {{14, 0}, {11, 1}}},
      {"last section off keeps a chapter whose cover prints", {{19, 0}}, {{17, 1}, {18, 1}}},
      {"the cover off as well takes the chapter", {{19, 0}, {18, 0}}, {{17, 0}}},
      {"a chapter off takes everything under it", {{11, 0}}, {{12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 1}}},
      {"a subsection on brings its heading and chapter but not the cover",
       {{11, 0}, {16, 1}}, {{16, 1}, {14, 1}, {11, 1}, {15, 0}, {12, 0}, {13, 0}}},
      {"one shared section off takes all six", {{7, 0}}, {{5, 0}, {6, 0}, {8, 0}, {9, 0}, {10, 0}, {3, 1}}},
      {"one shared section on brings all six back", {{7, 0}, {9, 1}}, {{5, 1}, {6, 1}, {7, 1}, {10, 1}}},
      {"a top-level page off touches nothing else", {{2, 0}}, {{1, 1}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CReportOptData d(Contents());
    d.RenumberAll();
    for (const Step& s : c.steps) d.SetPrint(s.index, s.state);
    for (auto [index, flag] : c.expected) EXPECT_EQ(d.Contents()[index].bPrint, flag) << "entry " << index;
  }
}

TEST_F(ReportOptDataTest, ALeftOutChapterMovesTheLaterOnesUp) {
  data.SetPrint(11, 0);
  EXPECT_EQ(At(11).nChapter, 0);
  EXPECT_EQ(At(11).nFirstPage, 0);
  EXPECT_EQ(data.FirstPageText(11), "");
  EXPECT_EQ(data.NumberText(17), "2");
  EXPECT_EQ(data.NumberText(19), "2.1");
  EXPECT_EQ(At(17).nFirstPage, 6);  // 13 less the seven pages of the left-out chapter
  EXPECT_EQ(At(19).nFirstPage, 7);
  EXPECT_EQ(At(20).nFirstPage, 8);
  // Back on, everything returns to where it was.
  data.SetPrint(11, 1);
  EXPECT_EQ(data.NumberText(19), "3.1");
  EXPECT_EQ(At(20).nFirstPage, 15);
  EXPECT_EQ(At(11).nLastPage, 12);
}

TEST_F(ReportOptDataTest, ANewFirstPageMovesTheEntriesAfterIt) {
  ASSERT_EQ(data.ChangeFirstPage(17, 20), CReportOptData::PAGE_CHANGED);
  EXPECT_EQ(data.FirstPageText(17), "20");
  EXPECT_EQ(At(18).nFirstPage, 20);
  EXPECT_EQ(At(19).nFirstPage, 21);
  EXPECT_EQ(At(20).nFirstPage, 22);
  EXPECT_EQ(At(16).nLastPage, 12);  // entries before it stay
  EXPECT_EQ(data.NumberText(19), "3.1");

  // A section moved: its chapter's range follows the section's last child.
  ASSERT_EQ(data.ChangeFirstPage(13, 8), CReportOptData::PAGE_CHANGED);
  EXPECT_EQ(At(13).nLastPage, 10);
  EXPECT_EQ(At(16).nFirstPage, 12);
  EXPECT_EQ(At(16).nLastPage, 13);
  EXPECT_EQ(At(11).nLastPage, 13);
  EXPECT_EQ(At(11).nSpan, 7);
  EXPECT_EQ(At(20).nFirstPage, 16);

  // A shared section renumbers its whole run from the first of it.
  ASSERT_EQ(data.ChangeFirstPage(8, 5), CReportOptData::PAGE_CHANGED);
  EXPECT_EQ(At(5).nFirstPage, 5);
  EXPECT_EQ(At(10).nLastPage, 6);
}

TEST_F(ReportOptDataTest, RefusedPageNumbersChangeNothing) {
  struct Case { int index, first; CReportOptData::EPageResult result; };
  const Case cases[] = {
      {3, 2, CReportOptData::PAGE_OVERLAP},        // the contents page is page 2
      {19, 9999, CReportOptData::PAGE_TOO_LARGE},  // the back cover would be 10000
      {19, 0, CReportOptData::PAGE_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const std::vector<T_CONTENT_D> before = data.Contents();
    EXPECT_EQ(data.ChangeFirstPage(c.index, c.first), c.result);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(data.Contents()[i].nFirstPage, before[i].nFirstPage) << i;
      EXPECT_EQ(data.Contents()[i].nLastPage, before[i].nLastPage) << i;
    }
  }
  EXPECT_STREQ(CReportOptData::MessageKey(CReportOptData::PAGE_OVERLAP), "IDS_RPTOPT_PAGE_OVERLAP");
  EXPECT_EQ(data.ChangeFirstPage(19, 9998), CReportOptData::PAGE_CHANGED);
  EXPECT_EQ(At(20).nFirstPage, 9999);
}

}  // namespace
