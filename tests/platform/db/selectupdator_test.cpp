// The selection as text and back.
#include <gtest/gtest.h>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/selectupdator.h"

namespace {

// Checks the translation between a selection and a line of numbers, first for the text functions
// alone and then for a CSelectUpdator working on a document's view control. SelectByStr turns
// typed numbers into selected objects, and GetSelectionText goes the other way. The target decides
// which objects take part, and a database must be bound, by SetDatabase or by the attached update,
// before text can select anything. The text holds the objects' numbers, while the view control
// reports keys.
TEST(SelectUpdatorTextTest, NumbersAreSortedWithRunsOfThreeOrMore) {
  struct Case {
    std::vector<UINT> numbers;
    const char* text;
  };
  // The fourth case sorts to 1 2 3 4 7 8 8 9, drops the second 8 and joins two runs. The pair 1 2
  // stays apart, since a run needs three numbers.
  const Case cases[] = {
      {{}, ""}, {{3, 1}, "1 3"}, {{1, 2}, "1 2"}, {{4, 1, 2, 3, 7, 9, 8, 8}, "1-4 7-9"}, {{5, 6, 7, 10}, "5-7 10"},
  };
  for (const Case& c : cases) EXPECT_EQ(CSelectUpdator::FormatNumbers(c.numbers), c.text);
}

TEST(SelectUpdatorTextTest, TypedTextTakesBlanksCommasAndRuns) {
  struct Case {
    const char* text;
    std::vector<UINT> numbers;
  };
  // In "4-2 x 7 -3 1-" only the 7 survives: a falling run, a word and runs lacking one end are
  // skipped without spoiling the rest.
  const Case cases[] = {
      {"1 3", {1, 3}}, {"1,3, 5", {1, 3, 5}}, {"2-4 9", {2, 3, 4, 9}}, {"4-2 x 7 -3 1-", {7}}, {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CSelectUpdator::ParseNumbers(c.text), c.numbers) << c.text;
}

class SelectUpdatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    CDBCommandGuard step(db, "fixture");
    // The last value is the node's number, 11 for key 1, so a mix-up of keys and numbers shows in
    // the node checks.
    db->GetClassPont()->PrivateAdd(1, {0.0, 0.0, 0.0, 1, 0, 0, 11});
    db->GetClassPont()->PrivateAdd(2, {10.0, 0.0, 0.0, 1, 0, 0, 12});
    db->GetClassPont()->PrivateAdd(3, {10.0, 10.0, 0.0, 1, 0, 0, 13});
    for (UINT k = 1; k <= 4; ++k) {
      T_MEMB_D m;
      // Members 1 to 3 are line members on two nodes; member 4 is a slab on three. Their numbers
      // equal their keys.
      m.nMembType = k == 4 ? 301 : 201;
      m.nNo = k;
      m.nodes = k == 4 ? CSmallVec<UINT, 2>{1, 2, 3} : CSmallVec<UINT, 2>{1, 2};
      db->GetClassMemb()->PrivateAdd(k, m);
    }
  }
  std::vector<UINT> Selected(int nKind) {
    std::vector<UINT> keys;
    db->GetViewCtrl()->GetSelected(nKind, keys);
    return keys;
  }
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
};

TEST_F(SelectUpdatorTest, TextSelectsTheTargetsObjectsByNumber) {
  CSelectUpdator sel(CSelectUpdator::TARGET_MEMB);
  EXPECT_FALSE(sel.SelectByStr("1"));  // no database bound yet
  sel.SetDatabase(db);
  // No member has the number 99; it is ignored and the call still succeeds.
  EXPECT_TRUE(sel.SelectByStr("1 3 99"));
  EXPECT_EQ(Selected(CViewCtrl::SEL_MEMB), (std::vector<UINT>{1, 3}));
  EXPECT_EQ(sel.GetSelectionText(), "1 3");
  // Line members only: the slab is not of the target, and the selected slab stays.
  db->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, 4);
  sel.SetTarget(CSelectUpdator::TARGET_LINE);
  EXPECT_EQ(sel.GetSelectionText(), "1 3");
  EXPECT_TRUE(sel.SelectByStr("2,4"));
  EXPECT_EQ(Selected(CViewCtrl::SEL_MEMB), (std::vector<UINT>{4, 2}));
  // Nodes by their numbers; the empty text empties only the target's selection.
  sel.SetTarget(CSelectUpdator::TARGET_NODE);
  // The run expands to 11, 12 and 13, the numbers of the nodes with keys 1 to 3.
  EXPECT_TRUE(sel.SelectByStr("11-13"));
  EXPECT_EQ(sel.GetSelectionText(), "11-13");
  EXPECT_TRUE(sel.SelectByStr(""));
  EXPECT_TRUE(Selected(CViewCtrl::SEL_PONT).empty());
  EXPECT_EQ(Selected(CViewCtrl::SEL_MEMB), (std::vector<UINT>{4, 2}));
}

TEST_F(SelectUpdatorTest, UpdatesRefreshTheTextAndSwitchTheTarget) {
  CSelectUpdator sel(CSelectUpdator::TARGET_MEMB);
  std::vector<std::string> texts;
  std::vector<int> tooltips;
  sel.SetTextSlot([&](int, const std::string& t) { texts.push_back(t); });
  sel.SetTooltipSlot([&](int n) { tooltips.push_back(n); });
  // The attached update binds the document's database, so SetDatabase is not needed here.
  sel.OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
  EXPECT_EQ(sel.GetDatabase(), db);
  db->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, 2);  // broadcasts code 6
  EXPECT_EQ(sel.GetLastText(), "2");
  sel.OnUpdate(nullptr, UPDATE_RESULT_MODE, nullptr);
  EXPECT_EQ(sel.GetTarget(), CSelectUpdator::TARGET_RESULT_MEMB);
  sel.OnUpdate(nullptr, UPDATE_MODELLING_MODE, nullptr);
  EXPECT_EQ(sel.GetTarget(), CSelectUpdator::TARGET_MEMB);
  // Each mode change reports its new target once, and binding the database reported none.
  EXPECT_EQ(tooltips, (std::vector<int>{CSelectUpdator::TARGET_RESULT_MEMB, CSelectUpdator::TARGET_MEMB}));
  sel.OnUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
  // Detaching drops the database pointer and the text, so nothing of the former document is kept.
  EXPECT_EQ(sel.GetDatabase(), nullptr);
  EXPECT_EQ(sel.GetLastText(), "");
  EXPECT_EQ(CSelectUpdator::GetToolTipText(CSelectUpdator::GetToolTipIndex(CSelectUpdator::TARGET_NODE)), "절점 번호");
}

}  // namespace
