// What every works tree shares, on an in-memory tree: colours from the profile or the look in
// force, Enter on a leaf, sibling-only multiple selection, tooltips, hiding all items, and how
// the side bars close.
#include "src/worktree/worksctrlbase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/registry.h"
#include "src/graphic/dispoptmgr.h"
#include "src/trees/wndbars.h"

namespace {

class RecordingFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  RecordingFrame() {
    // The range spans 0 to 0xFFFF, so a command with any 16-bit code lands in the list, in the
    // order sent.
    AddCommandMap({{0, 0xFFFF, [this](UINT nID) { commands.push_back(nID); }}});
  }
};

class FixedLooks : public IWorksTreeLooks {
 public:
  // The test expects 100, 101 and 102 for background, text and title, which ties it to enumerator
  // values 0, 1 and 2.
  DWORD GetWorksTreeColor(EColor eColor) const override { return 100 + static_cast<DWORD>(eColor); }
};

class WorksCtrlBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    m_config = std::filesystem::temp_directory_path() / ("calyra-worksbase-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_config);
    // The variable has to be in place before Reload, so that the profile is read from the empty
    // temporary directory and not from the user's own settings.
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    tree.SetTreeKit(&kit);
    hRoot = InsertTreeRootItem(&kit, "root", 0, 0);
    hA = InsertTreeItem(&kit, hRoot, 10, "A", -1, -1);
    hA1 = InsertTreeItem(&kit, hA, 34959, "A1", -1, -1);
    // The item data exceeds 16 bits: 0x10000 + 34959 is 100495, whose low word is again 34959. The
    // Enter test expects that low word as the command.
    hA2 = InsertTreeItem(&kit, hA, 0x10000 + 34959, "A2", -1, -1);
    hB = InsertTreeItem(&kit, hRoot, 20, "B", -1, -1);
    hB1 = InsertTreeItem(&kit, hB, 0, "B1", -1, -1);
  }
  void TearDown() override {
    // The look is shared by all trees and may point to a local of the test body, so it is cleared
    // before the next test starts.
    IWorksTreeLooks::Set(nullptr);
    std::filesystem::remove_all(m_config);
  }
  static void SetColor(const char* szName, const std::string& value) {
    CRegistry::WriteProfileStringW(CDispOptMgr::GetProfileKey(), szName, value);
  }
  // Replaces the selection and puts the caret on the first item; the list must not be empty, since
  // its first element is read unconditionally.
  void Select(std::initializer_list<HTREEITEM> items) {
    kit.DeselectAllItems();
    for (HTREEITEM h : items) kit.SelectItem(h, true);
    kit.SetCaretItem(*items.begin());
  }

  std::filesystem::path m_config;
  CMemTreeKit kit;
  CWorksCtrlBase tree;
  HTREEITEM hRoot = 0, hA = 0, hA1 = 0, hA2 = 0, hB = 0, hB1 = 0;
};

TEST_F(WorksCtrlBaseTest, ColoursComeFromTheProfileOrTheLookInForce) {
  EXPECT_EQ(tree.GetBkColor(), 0xF4F1EFu);
  EXPECT_EQ(tree.GetTextColor(), 0u);
  EXPECT_EQ(tree.GetTitleBkColor(14537936), 14537936u);
  // Text that is not a number yields 0, not the default 0xF4F1EF seen above.
  SetColor("View\tWorktree Background:Value", "abc");
  SetColor("View\tWorktree Text:Value", "255");
  SetColor("View\tWorktree BG Title:Value", "65280");
  EXPECT_EQ(tree.GetBkColor(), 0u);
  EXPECT_EQ(tree.GetTextColor(), 255u);
  EXPECT_EQ(tree.GetTitleBkColor(14537936), 65280u);
  FixedLooks looks;
  // The profile values written above stay in place, so these results show that a look takes
  // precedence over them.
  IWorksTreeLooks::Set(&looks);
  EXPECT_EQ(tree.GetBkColor(), 100u);
  EXPECT_EQ(tree.GetTextColor(), 101u);
  EXPECT_EQ(tree.GetTitleBkColor(14537936), 102u);
}

TEST_F(WorksCtrlBaseTest, EnterOnALeafSendsItsCodeToTheMainWindow) {
  CWinApp app;
  RecordingFrame frame;
  app.m_pMainWnd = &frame;
  const struct {
    HTREEITEM hItem;
    // Only leaves with a nonzero code send anything: hA has children and hB1 carries 0, so both
    // expect an empty list.
    std::vector<UINT> sent;
  } cases[] = {{hA1, {34959}}, {hA2, {34959}}, {hA, {}}, {hB1, {}}};
  for (const auto& c : cases) {
    frame.commands.clear();
    Select({c.hItem});
    EXPECT_EQ(tree.OnReturn(), 0);
    EXPECT_EQ(frame.commands, c.sent) << kit.GetItemText(c.hItem);
  }
  // The frame is declared after the app and is destroyed first, so the app must let go of it here.
  app.m_pMainWnd = nullptr;
}

TEST_F(WorksCtrlBaseTest, MultipleSelectionStaysAmongSiblings) {
  Select({hA1});
  EXPECT_EQ(tree.OnSelChanging(hA2, true), 0);
  // A result of 1 refuses the change: hB1 has parent B, while the selected hA1 has parent A.
  // Without the multiple flag, or with nothing selected, the same item is accepted.
  EXPECT_EQ(tree.OnSelChanging(hB1, true), 1);
  EXPECT_EQ(tree.OnSelChanging(hB1, false), 0);
  kit.DeselectAllItems();
  EXPECT_EQ(tree.OnSelChanging(hB1, true), 0);
}

TEST_F(WorksCtrlBaseTest, TooltipsAndHiddenItemsFollowTheWindow) {
  tree.OnShowWindow(TRUE);
  EXPECT_TRUE(kit.AreToolTipsOn());
  tree.OnRButtonDown();
  EXPECT_FALSE(kit.AreToolTipsOn());
  tree.OnRButtonUp();
  EXPECT_TRUE(kit.AreToolTipsOn());

  tree.HideAllItems(TRUE);
  EXPECT_TRUE(kit.AreItemsHidden());
  EXPECT_TRUE(tree.AreItemsHidden());
  tree.HideAllItems(FALSE);
  EXPECT_FALSE(kit.AreItemsHidden());
  EXPECT_FALSE(tree.AreItemsHidden());
  // Hiding leaves the items in the tree: the root, A, A1, A2, B and B1 are still counted.
  EXPECT_EQ(kit.GetItemCount(), 6u);
}

TEST(SideBars, ABarWithoutAWindowIgnoresCloseRequests) {
  CNonlinearWndBar bar;
  ASSERT_FALSE(bar.HasWindow());
  CNonlinearWndBar::CloseBar(&bar);
  CNonlinearWndBar::CloseBar(nullptr);
  // The close request counts as handled even though there is no window to close; the other code is
  // left unhandled.
  EXPECT_TRUE(CNonlinearWndBar::OnSysCommand(&bar, SC_CLOSE));
  EXPECT_FALSE(CNonlinearWndBar::OnSysCommand(&bar, 0xF020));
  EXPECT_FALSE(bar.HasWindow());
}

}  // namespace
