// The menu-path resolver: text normalisation and the walk over a small menu.
#include "src/command/commandtool.h"

#include <gtest/gtest.h>

namespace {

// A single "&" before a letter marks the mnemonic and is dropped, while "&&" and an "&" followed
// by a blank both give one literal "&". A closing group such as " (&C)" goes together with the
// blank before it.
TEST(MenuText, NormalisesCaseMarksDotsAndShortcuts) {
  const std::pair<const char*, const char*> cases[] = {
      {"복사 (&C)", "복사"},
      {"&Open...\tCtrl+O", "OPEN"},
      {"Plan && Story", "PLAN & STORY"},
      {"Plan & Story", "PLAN & STORY"},
      {"  plan copy...  ", "PLAN COPY"},
      {"Save (&AB)", "SAVE (AB)"},  // two letters are no mnemonic group
      {"A\tB\tCtrl+B", "A\tB"},     // cut at the last tab
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CCommandTool::GetNormalizedText(in), out) << in;
}

class MenuPath : public ::testing::Test {
 protected:
  // The fixture holds the menu by shared pointer, and dropping that one reference is enough to
  // destroy it for the tool, as a case below relies on.
  void SetUp() override {
    menu = std::make_shared<CMenuNode>(CMenuNode::Popup(
        "", {CMenuNode::Popup("&File", {CMenuNode::Command("&Open...\tCtrl+O", 57601), CMenuNode::Separator(),
                                        CMenuNode::Command("E&xit", 57665)}),
             CMenuNode::Popup("Structure", {CMenuNode::Popup("Plan && Story", {CMenuNode::Command("Plan Copy", 32842)}),
                                            CMenuNode::Command("Grid", 100), CMenuNode::Command("grid", 101)})}));
    tool.SetMenu(menu);
  }
  // The id is cleared first, so a path that finds no command reads as 0 and not as the previous
  // case's id. The refresh takes the tool back to the top level, since a walk leaves it where it
  // stopped.
  int Find(const std::string& path) {
    id = 0;
    const int r = tool.FindCommandId(path, nullptr, &id);
    tool.RefreshMenuIndex();
    return r;
  }
  std::shared_ptr<CMenuNode> menu;
  CCommandTool tool;
  UINT id = 0;
};

TEST_F(MenuPath, WalksThePathToTheCommand) {
  // The result is 2 for a command, 1 when the path ends on a sub-menu, 0 when it has no parts and
  // -1 when a part is not found. Parts are normalised like the menu texts, so " plan copy..."
  // meets "Plan Copy" as PLAN COPY, and empty parts between ">" marks are skipped.
  struct Case {
    const char* path;
    int result;
    UINT id;
  } cases[] = {
      {"Structure>Plan && Story>Plan Copy", 2, 32842},
      {"structure > plan & story > plan copy...", 2, 32842},
      {">>Structure>>Plan && Story>Plan Copy>", 2, 32842},
      {"File>Open", 2, 57601},
      {"Structure>Plan && Story", 1, 0},  // a sub-menu
      {"Structure>Nothing", -1, 0},
      {"Nothing", -1, 0},
      {"Structure>Grid", 2, 101},  // the later of two alike texts
      {"", 0, 0},
      {">>", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.path), c.result) << c.path;
    EXPECT_EQ(id, c.id) << c.path;
  }
}

TEST_F(MenuPath, FailsWithoutAMenuOrAfterItWasDestroyed) {
  CCommandTool fresh;
  UINT got = 0;
  EXPECT_EQ(fresh.FindCommandId("File>Open", nullptr, &got), -1);
  EXPECT_EQ(fresh.RefreshMenuIndex(), 0);
  // This drops the last owner, so the tool must notice that its menu is gone.
  menu.reset();
  EXPECT_EQ(tool.RefreshMenuIndex(), 0);
  EXPECT_EQ(tool.FindCommandId("File>Open", nullptr, &got), -1);
}

TEST_F(MenuPath, AFailedPartLeavesTheLevelUntilTheRefresh) {
  UINT got = 0;
  EXPECT_EQ(tool.FindCommandId("Structure>Nothing", nullptr, &got), -1);
  // STRUCTURE was entered before "Nothing" failed, and the walk does not step back by itself.
  EXPECT_EQ(tool.GetDescentPath(), (std::vector<std::string>{"STRUCTURE"}));
  EXPECT_EQ(tool.RefreshMenuIndex(), 1);
  EXPECT_TRUE(tool.GetDescentPath().empty());
  EXPECT_EQ(tool.GetLevelTexts(), (std::vector<std::string>{"FILE", "STRUCTURE"}));
}

}  // namespace
