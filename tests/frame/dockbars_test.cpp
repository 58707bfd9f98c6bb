// Where the dialog docking bar and the modelling tables dock the first time they are shown,
// and that a later call only shows them.
#include <gtest/gtest.h>

#include "app/fakemainframe.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/frame/dockviewpretableimpl.h"
#include "src/frame/workspacebar.h"

namespace {

// Checks docking through text: the panes write their window calls into one log, and the tests
// compare it whole, so the order of steps counts as much as the steps. DockAndShowImpl picks a
// place the first time and sets m_bDocked; later calls only show the pane. RecordingTable replaces
// the table's layout with a counter, which stays out of the log.
struct RecordingTable : CDockView_PreTableImpl {
  void LayOutView() override { ++nLayOuts; }
  int nLayOuts = 0;
};

class DockTest : public ::testing::Test {
 protected:
  // DockAndShowImpl takes no arguments, so the panes it may join are put on the main frame here.
  DockTest() {
    workspace.SetPaneWindow(&workspacePane);
    frame.pWorkspace = &workspace;
    // The first entry is spelled out as std::pair so that the plain braces after it take the same
    // type.
    for (auto [table, pane] : {std::pair{&memb, &membPane}, {&pont, &pontPane}, {&checker, &checkerPane}})
      table->SetPaneWindow(pane);
    frame.pMembTable = &memb;
    frame.pPontTable = &pont;
    frame.pCheckerTable = &checker;
  }

  // Declared before the panes, which are given its address.
  std::vector<std::string> log;
  FakePane workspacePane{"works", &log}, dlgPane{"dialog", &log}, membPane{"memb", &log}, pontPane{"pont", &log},
      checkerPane{"checker", &log}, groupTail{"group tail", &log};
  CWorkspaceBar workspace;
  RecordingTable memb, pont, checker;
  FakeMainFrame frame;
  FrameApp app{&frame};
};

}  // namespace

TEST_F(DockTest, DialogBarJoinsTheWorksTreeOnceThenOnlyShows) {
  CDockDlgBarImpl bar;
  bar.SetPaneWindow(&dlgPane);
  // Set so that the log shows auto-hide being switched off before the dialog bar is attached.
  workspacePane.m_bAutoHide = true;

  EXPECT_EQ(bar.DockAndShowImpl(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"works: auto-hide off", "dialog: attach to works method 5 not activated",
                                           "dialog: show"}));
  EXPECT_TRUE(bar.m_bDocked);

  log.clear();
  // Set again to prove that a later call leaves the works tree alone: the log must hold the show
  // and nothing else.
  workspacePane.m_bAutoHide = true;
  EXPECT_EQ(bar.DockAndShowImpl(), 1);
  EXPECT_EQ(log, std::vector<std::string>{"dialog: show"});
  EXPECT_EQ(frame.nLayouts, 2);
}

TEST_F(DockTest, DialogBarDocksInTheFrameWithoutAWorksTreeWindow) {
  CDockDlgBarImpl bar;
  bar.SetPaneWindow(&dlgPane);
  // The workspace bar is still there but has no window to attach to, so the bar docks in the
  // frame.
  workspace.SetPaneWindow(nullptr);
  EXPECT_EQ(bar.DockAndShowImpl(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"dialog: dock in frame", "dialog: show"}));
}

TEST_F(DockTest, FirstTableDocksInTheFrameAndTheNextJoinsTheLatestDocked) {
  // No table is docked yet, so there is no anchor and the frame takes it. The checker then finds
  // memb docked and joins it, and tab swapping is switched on for the pane it joined.
  EXPECT_EQ(memb.DockAndShowImpl(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"memb: dock in frame", "memb: show"}));

  log.clear();
  EXPECT_EQ(checker.DockAndShowImpl(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"checker: attach to memb method 3 activated", "memb: tab swap on",
                                           "checker: show"}));

  // The check-mode table comes first among the anchors; in a tab group the last tab is taken.
  log.clear();
  // Both the attachment and the tab swap must then go to the group tail, not to the checker's own
  // pane.
  checkerPane.m_pLastTab = &groupTail;
  EXPECT_EQ(pont.DockAndShowImpl(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"pont: attach to group tail method 3 activated", "group tail: tab swap on",
                                           "pont: show"}));

  log.clear();
  EXPECT_EQ(memb.DockAndShowImpl(), 1);
  EXPECT_EQ(log, std::vector<std::string>{"memb: show"});
  // One layout for the first show and one for this one: a docked table is still laid out again.
  EXPECT_EQ(memb.nLayOuts, 2);
}

TEST_F(DockTest, NothingHappensWithoutALiveMainFrame) {
  CDockDlgBarImpl bar;
  bar.SetPaneWindow(&dlgPane);
  // Two cases are covered: no main window at all, and below, a pointer to a frame whose window has
  // been destroyed.
  app.app.m_pMainWnd = nullptr;
  EXPECT_EQ(bar.DockAndShowImpl(), 0);
  EXPECT_EQ(memb.DockAndShowImpl(), 0);

  app.app.m_pMainWnd = &frame;
  frame.DestroyWindow();
  EXPECT_EQ(bar.DockAndShowImpl(), 0);
  EXPECT_EQ(memb.DockAndShowImpl(), 0);

  EXPECT_TRUE(log.empty());
  // The flags must stay false, or a later call with a live frame would show the pane without ever
  // docking it.
  EXPECT_FALSE(bar.m_bDocked);
  EXPECT_FALSE(memb.m_bDocked);
  EXPECT_EQ(memb.nLayOuts, 0);
}
