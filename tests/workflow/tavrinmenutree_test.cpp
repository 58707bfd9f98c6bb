// The workflow's menu tree: position keys, the item and key maps, check marks and command kinds.
#include "src/workflow/tavrinmenutree.h"

#include <gtest/gtest.h>

namespace {

using M = CMenuNode;

// File (1), Edit (2), View (3) whose first item is a separator; New (100) appears twice.
M SmallMenu() {
  // The outer popup is just the holder of the top menus and gets no key, so numbering starts at 1
  // with File.
  return M::Popup("",
                  {M::Popup("&File", {M::Command("&New", 100), M::Command("&Open...", 101)}),
                   M::Popup("Edit", {M::Command("Undo", 200)}),
                   M::Popup("&View", {M::Separator(), M::Command("Zoom && Pan", 300),
                                      M::Popup("Deep", {M::Command("Leaf A", 310), M::Command("Leaf B", 311)}),
                                      M::Popup("Other", {M::Command("Leaf C", 320)}), M::Command("New again", 100)})});
}

// Builds the small menu for each test and reads the marks back as position keys, so that
// expectations can be written as key lists. If the build fails, the assertion in SetUp keeps the
// test body from running.
class MenuTree : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tree.Build(SmallMenu())); }
  int Checked(const std::string& key) {
    // Walks parents before children without recursion: down to the first child if there is one,
    // otherwise on to the next item after the subtree. From 3-3-2, which has no child, the walk
    // goes on to 3-4.
    for (T_TREE_ITEM* p = tree.GetRoot(); p; p = p->pFirstChild ? p->pFirstChild : p->GetNextAfterSubtree())
      if (p->pVal->strKey == key) return p->pVal->nChecked;
    ADD_FAILURE() << "no item " << key;
    return -1;
  }
  std::string CheckedKeys() {
    std::string s;
    // Keys come out in menu order, whatever order the items were marked in.
    for (T_TREE_ITEM* p = tree.GetRoot(); p; p = p->pFirstChild ? p->pFirstChild : p->GetNextAfterSubtree())
      if (p->pVal->nChecked) s += (s.empty() ? "" : " ") + p->pVal->strKey;
    return s;
  }
  CTavrinMenuTree tree;
};

TEST_F(MenuTree, KeysCountSeparatorsAndWalkInMenuOrder) {
  std::vector<std::string> walk;
  for (T_TREE_ITEM* p = tree.GetRoot(); p; p = p->pFirstChild ? p->pFirstChild : p->GetNextAfterSubtree())
    walk.push_back(p->pVal->strKey + "=" + p->pVal->strText);
  // The separator uses up position 3-1, so the first real item of View is 3-2. A doubled ampersand
  // is stored as one, while the single access mark in "&File" is kept.
  EXPECT_EQ(walk, (std::vector<std::string>{"1=&File", "1-1=&New", "1-2=&Open...", "2=Edit", "2-1=Undo", "3=&View",
                                            "3-2=Zoom & Pan", "3-3=Deep", "3-3-1=Leaf A", "3-3-2=Leaf B", "3-4=Other",
                                            "3-4-1=Leaf C", "3-5=New again"}));
  EXPECT_EQ(tree.FindIdByKey("3-2"), 300u);
  EXPECT_EQ(tree.FindIdByKey("3-1"), 0u) << "a separator makes no item";
  EXPECT_EQ(tree.FindItem(300)->pVal->strKey, "3-2");
}

TEST_F(MenuTree, RepeatedCommandMapsToItsLaterPlaceAndBothKeysToIt) {
  // The id map holds one item per command and the later one wins, whereas the key map keeps an
  // entry for both places.
  EXPECT_EQ(tree.FindItem(100)->pVal->strKey, "3-5");
  EXPECT_EQ(tree.FindIdByKey("1-1"), 100u);
  EXPECT_EQ(tree.FindIdByKey("3-5"), 100u);
}

TEST_F(MenuTree, CheckingMarksAncestorsUpToTheFirstCheckedOne) {
  tree.MarkItem(310, TRUE);
  EXPECT_EQ(CheckedKeys(), "3 3-3 3-3-1");

  tree.ClearMarks();
  // Sets the flag directly, past MarkItem, to get a checked parent whose own parent is unchecked.
  // Marking Leaf A then finds Deep checked and goes no higher, which is why key 3 is absent.
  tree.FindItem(310)->pParent->pVal->nChecked = 1;  // "Deep" checked on its own
  tree.MarkItem(310, TRUE);
  EXPECT_EQ(CheckedKeys(), "3-3 3-3-1") << "the walk stops at a checked ancestor";

  tree.MarkItem(999, TRUE);  // not in the menu: nothing happens
  EXPECT_EQ(CheckedKeys(), "3-3 3-3-1");
}

TEST_F(MenuTree, UncheckingClearsOnlyAncestorsLeftWithoutACheckedChild) {
  tree.MarkItem(310, TRUE);
  tree.MarkItem(311, TRUE);
  tree.MarkItem(320, TRUE);
  // Each unchecking climbs only while a parent has no checked child left. Without 310, Deep still
  // has 311; without 311, Deep is cleared but View still has Other; without 320, Other and View
  // both go.
  tree.MarkItem(310, FALSE);
  EXPECT_EQ(CheckedKeys(), "3 3-3 3-3-2 3-4 3-4-1") << "Leaf B still holds Deep";
  tree.MarkItem(311, FALSE);
  EXPECT_EQ(CheckedKeys(), "3 3-4 3-4-1") << "Other still holds View";
  tree.MarkItem(320, FALSE);
  EXPECT_EQ(CheckedKeys(), "");
}

TEST_F(MenuTree, ClearMarksUnchecksEverything) {
  tree.MarkItem(310, TRUE);
  tree.MarkItem(200, TRUE);
  tree.MarkItem(101, TRUE);
  // Makes sure there are marks to clear, as the last check would otherwise pass on a tree that was
  // never marked.
  ASSERT_FALSE(CheckedKeys().empty());
  tree.ClearMarks();
  EXPECT_EQ(CheckedKeys(), "");
}

TEST(MenuTreeKinds, TablesRunsAndOthers) {
  CTavrinMenuTree empty;
  CTavrinMenuTree tree;
  tree.Build(M::Popup("", {M::Popup("Run", {M::Command("Design", 33654), M::Command("Member Table", 32861),
                                            M::Command("Column", 33730)})}));
  // Kind 0 is a run, 1 a table and -1 anything else. 33730 is in the menu but is neither, and
  // 12345 is not in it. The empty tree answers -1 even for 33654, so the kind depends on the menu
  // that was built.
  const std::pair<UINT, int> cases[] = {{33654, 0}, {32861, 1}, {33730, -1}, {12345, -1}};
  for (const auto& [id, kind] : cases) {
    EXPECT_EQ(tree.GetCommandKind(id), kind) << id;
    EXPECT_EQ(empty.GetCommandKind(id), -1) << id;
  }
}

TEST(MenuTreeKeys, CheckedKeysAreReplacedAsAWhole) {
  // The repeated "1-2" collapses into one map entry. The second call, with an empty list, removes
  // the earlier keys instead of adding to them.
  SetTavrinCheckedMenuKeys({"1-2", "3-4-1", "1-2"});
  EXPECT_EQ(GetTavrinCheckedMenuKeys(), (std::map<std::string, BOOL>{{"1-2", TRUE}, {"3-4-1", TRUE}}));
  SetTavrinCheckedMenuKeys({});
  EXPECT_TRUE(GetTavrinCheckedMenuKeys().empty());
}

}  // namespace
