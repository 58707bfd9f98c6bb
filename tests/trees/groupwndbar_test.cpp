// The grouping pane without a toolkit: the branch of a member type opened on request, the
// design panel's life, the layout of tree, separator and panel, and the panel's buttons.
#include "src/trees/groupwndbar.h"

#include "tests/trees/grouptreefixture.h"

namespace {

using namespace grouptreetest;

using GroupBarTest = GroupTreeFixture;

TEST_F(GroupBarTest, AMemberTypeOpensItsBranchAndResultOnlyTypesWaitForResultMode) {
  // Types 310, 210 and 226 are listed twice: they open nothing in modelling mode and a branch in
  // result mode. Types 999 and 251 open nothing even in result mode.
  const struct {
    int nType;
    UINT nBranch;  // 0: none opened
    bool bPost;
  } cases[] = {
      {101, GroupCode::COLUMNS, false},
      {231, GroupCode::BEAMS, false},
      {201, GroupCode::BEAMS, false},
      {271, GroupCode::BEAMS, false},
      {205, GroupCode::SMALL_BEAMS, false},
      {306, GroupCode::STAIRS, false},
      {310, 0, false},
      {210, 0, false},
      {226, 0, false},
      {310, GroupCode::FOUNDATIONS, true},
      {210, GroupCode::BEAMS, true},
      {226, GroupCode::WALLS, true},
      {999, 0, true},
      {251, 0, true},
  };
  CTestEnvMgr::Set("AllowAllUserGrouping", "yes");  // the stairs branch in modelling mode
  for (const auto& c : cases) {
    // The mode is set before the tree is built, so that each case is tried on a tree built for its
    // own mode.
    ASSERT_TRUE(doc.SetMode(c.bPost ? CDBDoc::MODE_POST : CDBDoc::MODE_PRE));
    tree.BuildGroupTree(0);
    // Closes every member branch first, so that one found open afterwards was opened by the call
    // under test. The parent is looked up again because the items change with each rebuild.
    for (HTREEITEM h = kit.GetChildItem(FindCode(GroupCode::BY_MEMBER)); h; h = kit.GetNextSiblingItem(h))
      kit.Expand(h, TVE_COLLAPSE);
    EXPECT_EQ(tree.ExpandBranchOfMembType(c.nType), c.nBranch ? TRUE : FALSE) << c.nType;
    // Collects all open branches, not just the expected one, so a call that opens a sibling as
    // well fails. For type 101 the list must be exactly COLUMNS.
    std::vector<UINT> open;
    for (HTREEITEM h = kit.GetChildItem(FindCode(GroupCode::BY_MEMBER)); h; h = kit.GetNextSiblingItem(h))
      if (kit.IsExpanded(h)) open.push_back(kit.GetItemData(h));
    EXPECT_EQ(open, c.nBranch ? std::vector<UINT>{c.nBranch} : std::vector<UINT>{}) << c.nType;
  }
  // The fixture's TearDown does not reset the environment settings, so the test does it here.
  CTestEnvMgr::Reset();
}

// A panel window of a given height that the test can make go away.
class FakePanelWnd : public IGroupDesignPanelWnd {
 public:
  explicit FakePanelWnd(std::vector<std::string>& log) : m_log(log) {}
  bool bValid = true;
  bool IsWindowValid() const override { return bValid; }
  int GetPanelHeight() const override { return 120; }
  void ShowPanel() override { m_log.push_back("show"); }
  void DestroyPanel() override { m_log.push_back("destroy"); }

 private:
  // Held by reference, so the test's log must outlive the panel window.
  std::vector<std::string>& m_log;
};

TEST_F(GroupBarTest, TheDesignPanelIsMadeOnceAndTheTreeGivesItsRoomBack) {
  CGroupWndBar bar;
  std::vector<std::string> log;
  // A borrowed pointer: the bar receives the ownership, so it may be used only while the bar still
  // holds this panel.
  FakePanelWnd* pWnd = nullptr;
  bar.SetPanelWindowMaker([&](CGroupDesignDlg& dlg) {
    // Records 1 when the dialog handed to the maker already knows this bar, hence the expected
    // "make 1".
    log.push_back("make " + std::to_string(dlg.GetBar() == &bar));
    auto p = std::make_unique<FakePanelWnd>(log);
    pWnd = p.get();
    return p;
  });
  // Only notes the request and computes nothing, so the test calls Layout itself with the size it
  // wants.
  bar.SetRelayoutHandler([&] { log.push_back("layout"); });
  bar.SetSeparatorHeightFn([] { return 6; });
  bar.CloseDesignPanel(1);
  EXPECT_TRUE(log.empty()) << "closing without a panel does nothing";

  bar.OpenDesignPanel();
  CGroupDesignDlg* pPanel = bar.GetDesignPanel();
  bar.OpenDesignPanel();
  EXPECT_EQ(bar.GetDesignPanel(), pPanel);
  // The second opening neither makes a window nor asks for a layout; it just shows the panel
  // again.
  EXPECT_EQ(log, (Strings{"make 1", "show", "layout", "show"}));
  // From a height of 1000 the panel takes 120, so its top is 880. The separator takes 6 above
  // that, from 874 to 880, and the tree keeps 874.
  T_GROUP_BAR_LAYOUT with;
  with.nTreeWidth = 300;
  with.nTreeHeight = 874;
  with.bPanel = true;
  with.nPanelTop = 880;
  with.nPanelWidth = 300;
  with.nPanelHeight = 120;
  with.nSepTop = 874;
  with.nSepRight = 300;
  with.nSepBottom = 880;
  EXPECT_EQ(bar.Layout(300, 1000), with);

  // A panel window that went away is forgotten at the next layout.
  pWnd->bValid = false;
  // The fields not set here keep their initial values, so the comparison also requires the panel
  // and separator parts to be back in that state.
  T_GROUP_BAR_LAYOUT without;
  without.nTreeWidth = 300;
  without.nTreeHeight = 1000;
  EXPECT_EQ(bar.Layout(300, 1000), without);
  EXPECT_EQ(bar.GetDesignPanel(), nullptr);

  // Closing destroys the window only when asked; without a bar window nothing is destroyed.
  log.clear();
  bar.OpenDesignPanel();
  bar.CloseDesignPanel(1);
  // The last layout comes from closing, which lets the tree have the panel's room again.
  EXPECT_EQ(log, (Strings{"make 1", "show", "layout", "layout"}));
  EXPECT_EQ(bar.GetDesignPanel(), nullptr);
  EXPECT_EQ(bar.Layout(300, 1000), without);
}

TEST_F(GroupBarTest, ThePanelsButtonsGoToTheTreeThroughTheBar) {
  CGroupWndBar bar;
  bar.SetGroupTree(&tree);
  {
    CDBCommandGuard step(db, "groups");
    // The lines below look this group up as key 1, so it must be the first group added to the
    // table.
    AddGroup("A", 101, AddUgrp("A", 101), {1});
  }
  CGroupDesignDlg dlg(&bar);
  EXPECT_TRUE(dlg.OnButton(CGroupDesignDlg::IDC_FIX_ALL_GROUPS));
  // The last field is the fixed flag, which AddGroup left at 0 and the button turned to 1.
  EXPECT_EQ(Groups(), Strings{"A|101|A|1"});
  dlg.OnFixAllResults();
  // The result lock is a field of its own, apart from the fixed flag checked above.
  EXPECT_EQ(Mgrp()->Find(1)->nLockResult, 1);
  dlg.OnReleaseAllResults();
  EXPECT_EQ(Mgrp()->Find(1)->nLockResult, 0);
  // The document is still in modelling mode, so the command ends in a message. No answer is
  // queued, and the fixture cancels the request.
  dlg.OnRedesignSelected();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, "그룹 설계 기능은 후처리에서만 사용가능합니다.");
  // An id that the panel does not handle gives FALSE.
  EXPECT_FALSE(dlg.OnButton(1));
  // A panel without a bar does nothing.
  CGroupDesignDlg orphan(nullptr);
  orphan.OnFixAllResults();
  // The same call made through the bar set this lock to 1, so a value of 0 shows that the panel
  // without a bar reached no tree.
  EXPECT_EQ(Mgrp()->Find(1)->nLockResult, 0);
  EXPECT_EQ(bar.ExpandMembTypeBranch(101), TRUE);

  for (int nKey : {13, 27}) EXPECT_TRUE(CGroupDesignDlg::IsSwallowedKey(nKey));
  EXPECT_FALSE(CGroupDesignDlg::IsSwallowedKey(32));
  int nLeft = 0, nTop = 0;
  // The panel goes to the lower right: 1600 - 300 leaves 1300, less 25 gives 1275, and 1000 - 120
  // leaves 880, less 44 gives 836.
  CGroupDesignDlg::InitialPlacement(1600, 1000, 300, 120, nLeft, nTop);
  EXPECT_EQ(std::to_string(nLeft) + "," + std::to_string(nTop), "1275,836");
}

}  // namespace
