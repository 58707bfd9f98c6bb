/*
 * Checks how the figure and design bars divide their area between a tree and a detail panel, with
 * fake windows in place of a toolkit. Opening a panel calls the window maker the test supplied,
 * shows the window and asks for a relayout, which the rig answers with Layout(200, 300). The
 * resulting rectangles reach the placer and can also be read with GetLastLayout. The panes write
 * to the log and the alive flag of their rig, so the order of the bar's calls can be compared
 * after a pane has gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/trees/designdetaildlg.h"
#include "src/trees/wndbars.h"

namespace {

// A panel window whose height and life the test sets; what the bar did to it is recorded.
struct FakePane : IDetailPaneWnd {
  // Both pointers lead to the rig and not into the pane, because the bar owns the pane and may
  // have released it by the time the test looks.
  std::vector<std::string>* log;
  bool* alive;
  int nHeight;
  FakePane(std::vector<std::string>* l, bool* a, int h) : log(l), alive(a), nHeight(h) {}
  bool IsWindowValid() const override { return *alive; }
  int GetPaneHeight() const override { return nHeight; }
  void ShowPane() override { log->push_back("show"); }
  // Clearing the flag makes IsWindowValid return false from here on, as for a window that really
  // went away.
  void DestroyPane() override {
    log->push_back("destroy");
    *alive = false;
  }
};

// A pane window that is there (the bars destroy panels only while they have one).
struct FakeBarWnd : IPaneWindow {
  bool IsPaneVisible() const override { return true; }
  void ShowPane(bool, bool, bool) override {}
};

template <class Bar>
struct BarRig {
  // Declared first and therefore destroyed last, after the log and the flag its panes point to.
  // The destructor below depends on this being handled.
  Bar bar;
  FakeBarWnd wnd;
  std::vector<std::string> log;
  bool alive = true;
  std::vector<T_DETAIL_BAR_LAYOUT> placed;
  BarRig() {
    bar.SetPaneWindow(&wnd);
    // The callbacks capture this rig, so it must stay where it was built and not be copied or
    // moved.
    bar.SetPlacer([this](const T_DETAIL_BAR_LAYOUT& l) { placed.push_back(l); });
    bar.SetRelayoutHandler([this] { bar.Layout(200, 300); });
  }
  // Without a pane window the bar destroys no panel, so its own destructor cannot call into a log
  // that no longer exists.
  ~BarRig() { bar.SetPaneWindow(nullptr); }
};

template <class Bar>
void GiveTabs(BarRig<Bar>& rig, int nHeight) {
  rig.bar.SetTabWindowMaker([&rig, nHeight](CFigureDetailTab&) -> std::unique_ptr<IDetailPaneWnd> {
    rig.log.push_back("make");
    return std::make_unique<FakePane>(&rig.log, &rig.alive, nHeight);
  });
}

TEST(FigureBars, OpeningTheTabTwiceMakesItOnceAndShowsItAgain) {
  BarRig<CFigureBasicWndBar> rig;
  GiveTabs(rig, 50);
  rig.bar.OpenDetailTab();
  rig.bar.OpenDetailTab();
  EXPECT_EQ(rig.bar.GetTabsMade(), 1);
  EXPECT_EQ(rig.bar.GetDetailTab()->GetKind(), 1);
  // The second opening adds only a show, because the tab of the first is still held.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"make", "show", "show"}));
  BarRig<CFigureWndBar> result;
  GiveTabs(result, 50);
  result.bar.OpenDetailTab();
  ASSERT_TRUE(result.bar.HasDetailTab());
  EXPECT_EQ(result.bar.GetDetailTab()->GetKind(), 0);
}

TEST(FigureBars, TreeAndTabAreLaidOutFromTheBarsCornerOrWithAOnePixelInset) {
  BarRig<CFigureBasicWndBar> basic;
  GiveTabs(basic, 50);
  basic.bar.SetGapHeightFn([] { return 4; });
  basic.bar.OpenDetailTab();
  T_DETAIL_BAR_LAYOUT l = basic.bar.GetLastLayout();
  // Of the height 300 the panel takes 50 and the gap 4, which leaves 246 for the tree. The gap
  // starts at 246 and the panel at 250.
  EXPECT_EQ(l.tree, (T_BAR_RECT{0, 0, 200, 246}));
  EXPECT_EQ(l.panel, (T_BAR_RECT{0, 250, 200, 50}));
  EXPECT_EQ(l.gap, (T_BAR_RECT{0, 246, 200, 4}));
  // The classic look: no gap.
  basic.bar.SetGapHeightFn(nullptr);
  // Laid out by hand, so that the layout read here is one made after the gap function was removed.
  l = basic.bar.Layout(200, 300);
  EXPECT_EQ(l.tree, (T_BAR_RECT{0, 0, 200, 250}));
  EXPECT_EQ(l.gap, T_BAR_RECT{});

  BarRig<CFigureWndBar> result;
  GiveTabs(result, 50);
  result.bar.OpenDetailTab();
  l = result.bar.GetLastLayout();
  // The inset takes one pixel from each side, so the width is 200 - 2 = 198. The tree height is
  // 300 - 50 = 250, and the panel starts at 250 + 2 = 252.
  EXPECT_EQ(l.tree, (T_BAR_RECT{1, 1, 198, 250}));
  EXPECT_EQ(l.panel, (T_BAR_RECT{0, 252, 200, 50}));
}

TEST(FigureBars, ClosingWithoutDestroyOnlyLetsTheTabGoAndGivesTheBarBackToTheTree) {
  BarRig<CFigureBasicWndBar> basic;
  GiveTabs(basic, 50);
  EXPECT_FALSE(basic.bar.CloseDetailTab(TRUE)) << "no tab";
  basic.bar.OpenDetailTab();
  basic.alive = false;  // the figure view already tore the tab's window down
  // With FALSE the bar drops its tab without calling DestroyPane, so the log below ends at show.
  // The relayout then gives the tree the full height of 300.
  EXPECT_TRUE(basic.bar.CloseDetailTab(FALSE));
  EXPECT_FALSE(basic.bar.HasDetailTab());
  EXPECT_EQ(basic.log, (std::vector<std::string>{"make", "show"}));
  EXPECT_EQ(basic.placed.back().tree, (T_BAR_RECT{0, 0, 200, 300}));
  EXPECT_FALSE(basic.placed.back().bPanel);

  BarRig<CFigureWndBar> result;
  GiveTabs(result, 50);
  result.bar.OpenDetailTab();
  EXPECT_TRUE(result.bar.CloseDetailTab(TRUE));
  EXPECT_EQ(result.log, (std::vector<std::string>{"make", "show", "destroy"}));
  // With no panel the inset applies on all four sides: 200 - 2 = 198 and 300 - 2 = 298.
  EXPECT_EQ(result.placed.back().tree, (T_BAR_RECT{1, 1, 198, 298}));
}

TEST(FigureBars, ATabWhoseWindowWentIsForgottenByTheLayout) {
  BarRig<CFigureWndBar> rig;
  GiveTabs(rig, 50);
  rig.bar.OpenDetailTab();
  // The window goes without the bar being told. The bar learns of it only when Layout asks whether
  // the window is still valid.
  rig.alive = false;
  const T_DETAIL_BAR_LAYOUT l = rig.bar.Layout(200, 300);
  EXPECT_FALSE(rig.bar.HasDetailTab());
  EXPECT_FALSE(l.bPanel);
  EXPECT_EQ(l.tree, (T_BAR_RECT{1, 1, 198, 300}));
}

TEST(DesignBar, TheStoryDialogOpensOnceAndClosingDestroysItsWindow) {
  BarRig<CDesignWndBar> rig;
  // This maker writes nothing to the log, so the count shows that the second opening made no
  // window and the log starts with show.
  int nMade = 0;
  rig.bar.SetDlgWindowMaker([&](CDesignDetailDlg&) -> std::unique_ptr<IDetailPaneWnd> {
    ++nMade;
    return std::make_unique<FakePane>(&rig.log, &rig.alive, 40);
  });
  // The return value tells whether there was a dialog to close: 0 here, 1 after the openings
  // below.
  EXPECT_EQ(rig.bar.CloseDetailDlg(), 0);
  rig.bar.OpenDetailDlg();
  rig.bar.OpenDetailDlg();
  EXPECT_EQ(nMade, 1);
  // The panel top is 300 - 40 + 2 = 262, the same sum as for the result figure bar.
  EXPECT_EQ(rig.bar.GetLastLayout().panel, (T_BAR_RECT{0, 262, 200, 40}));
  EXPECT_EQ(rig.bar.CloseDetailDlg(), 1);
  EXPECT_FALSE(rig.bar.HasDetailDlg());
  EXPECT_EQ(rig.log, (std::vector<std::string>{"show", "show", "destroy"}));
  EXPECT_EQ(rig.placed.back().tree, (T_BAR_RECT{1, 1, 198, 298}));
}

}  // namespace
