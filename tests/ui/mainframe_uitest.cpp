// The main window under a real X server: an idle program with a model leaves its caption alone,
// the ribbon's message-window button brings a closed command pane back, the window raised while
// the frame is made is painted once it is whole, and a window closed right after it is shown ends
// the program cleanly.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/timer.h>

#include "platform/ui/mainframewnd.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/command/ui/commandpane.h"
#include "src/frame/mainframe.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/ribbonpanelbar.h"
#include "src/frame/viewclasses.h"
#include "ui/uitestapp.h"

namespace {

// The main window, counting the times its caption really changes.
class CCountingMainWnd : public CMainFrameWnd {
 public:
  using CMainFrameWnd::CMainFrameWnd;
  void SetFrameTitle(const std::string& title) override {
    if (FromWx(GetTitle()) != title) ++s_nChanges;
    CMainFrameWnd::SetFrameTitle(title);
  }
  static inline int s_nChanges = 0;
};

TEST(MainWindow, AnIdleProgramWithAModelLeavesItsCaptionAlone) {
  CUiTestProgram program("calyra-ui-test-idle");
  COvraApp app;
  ASSERT_TRUE(program.Start([] {
    CMainFrameBase::SetWindowFactory([](CMainFrameBase* f) -> IFrameWindow* { return new CCountingMainWnd(f); });
  }));

  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  // Once the model is up and the window settled: about a second of idle turns, each tick
  // waking the loop, with the caption changes counted.
  int nTicks = 0, nIdle = 0, nChanges = -1;
  bool bFrozen = true;
  std::string caption;
  wxTimer watch;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* w = CMainFrameWnd::Get();
    if (!w) return;
    if (nTicks++ == 0) {
      CCountingMainWnd::s_nChanges = 0;
      w->Bind(wxEVT_IDLE, [&nIdle](wxIdleEvent& e) {
        ++nIdle;
        e.Skip();
      });
    }
    wxWakeUpIdle();
    // A busy machine can run two ticks before an idle turn: the watch goes on until fifty idle
    // turns have come, for at most twenty seconds.
    if (nTicks <= 50 || (nIdle < 50 && nTicks <= 1000)) return;
    watch.Stop();
    nChanges = CCountingMainWnd::s_nChanges;
    caption = FromWx(w->GetTitle());
    // The paints held while the model's windows were made are let go once the program idles.
    bFrozen = w->IsFrozen();
    w->Close();
  });
  wxTimer settle;
  settle.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!ModelSettled()) return;
    settle.Stop();
    watch.Start(20);
  });
  settle.Start(500);
  EXPECT_EQ(program.RunUntilExit(), 0);

  EXPECT_GE(nIdle, 50);
  EXPECT_GE(nChanges, 0);
  EXPECT_LE(nChanges, 1);
  EXPECT_NE(caption.find(" - ["), std::string::npos) << caption;
  EXPECT_FALSE(bFrozen);
}

// The ribbon's element of a command, as the idle update leaves it: its bar and toolkit id.
CRibbonPanelBar* UpdatedElement(CMainFrame* frame, UINT nID, int& id) {
  CRibbonBarWnd* ribbon = frame ? CRibbonBarWnd::FromBar(frame->GetRibbonBar()) : nullptr;
  CRibbonPanelBar* bar = ribbon ? ribbon->FindElement(nID, &id) : nullptr;
  if (bar) bar->UpdateStates();
  return bar;
}

struct PaneButtonSeen {
  bool menuBar = true;
  bool shownAfterClose = true;
  bool enabledWhenClosed = false;
  bool checkedWhenClosed = true;
  bool shownAfterChoice = false;
  bool panelOnScreen = false;
  bool checkedAfterChoice = false;
  std::string historyBefore;
  std::string historyAfter;
};

TEST(MainWindow, TheRibbonBringsTheClosedCommandPaneBackWithItsHistory) {
  CUiTestProgram program("calyra-ui-test-panebutton");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  PaneButtonSeen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  // Each step waits for the one before, however slowly the machine goes.
  wxTimer closeAndChoose;
  wxTimer look;
  int nSettled = 0;
  closeAndChoose.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* w = CMainFrameWnd::Get();
    CMainFrame* frame = CMainFrame::Get();
    CCommandPanel* panel = frame ? FindCommandPanel(frame->GetCommandBar()) : nullptr;
    auto* pane = frame ? dynamic_cast<CAuiPaneWindow*>(frame->GetCommandBar()->GetPaneWindow()) : nullptr;
    if (!SettledFor(nSettled, 4) || !w || !panel || !pane) return;
    frame->PrintMessage(0, 0, "남겨 둘 기록");
    seen.historyBefore = FromWx(panel->GetHistoryCtrl()->GetValue());
    // As the pane's close button does.
    wxAuiManager& aui = w->GetAuiManager();
    aui.ClosePane(aui.GetPane(pane->GetPanel()));
    aui.Update();
    seen.shownAfterClose = frame->GetCommandBar()->IsVisible();

    seen.menuBar = w->GetMenuBar() != nullptr;
    int id = 0;
    CRibbonPanelBar* bar = UpdatedElement(frame, ID_VIEW_OUTPUT, id);
    if (!bar) return;
    closeAndChoose.Stop();
    seen.enabledWhenClosed = bar->GetButtonState(id).bEnabled;
    seen.checkedWhenClosed = bar->GetButtonState(id).nCheck == 1;
    // As the kit reports a click on the button.
    wxRibbonButtonBarEvent choice(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
    choice.SetEventObject(bar);
    bar->ProcessWindowEvent(choice);
    look.StartOnce(1000);
  });
  closeAndChoose.Start(500);
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* w = CMainFrameWnd::Get();
    CMainFrame* frame = CMainFrame::Get();
    if (!w || !frame) return;
    seen.shownAfterChoice = frame->GetCommandBar()->IsVisible();
    if (CCommandPanel* panel = FindCommandPanel(frame->GetCommandBar())) {
      seen.panelOnScreen = panel->IsShownOnScreen();
      seen.historyAfter = FromWx(panel->GetHistoryCtrl()->GetValue());
    }
    int id = 0;
    if (CRibbonPanelBar* bar = UpdatedElement(frame, ID_VIEW_OUTPUT, id))
      seen.checkedAfterChoice = bar->GetButtonState(id).nCheck == 1;
    w->Close();
  });
  wxTimer giveUp;
  giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  giveUp.StartOnce(60000);
  EXPECT_EQ(program.RunUntilExit(), 0);

  EXPECT_FALSE(seen.menuBar);
  EXPECT_FALSE(seen.shownAfterClose);
  EXPECT_TRUE(seen.enabledWhenClosed);
  EXPECT_FALSE(seen.checkedWhenClosed);
  EXPECT_TRUE(seen.shownAfterChoice);
  EXPECT_TRUE(seen.panelOnScreen);
  EXPECT_TRUE(seen.checkedAfterChoice);
  EXPECT_NE(seen.historyBefore.find("남겨 둘 기록"), std::string::npos);
  EXPECT_EQ(seen.historyAfter, seen.historyBefore);
}

// The main window, noting whether its paints were held when the frame, being made, first named it
// while the window was up on the display.
class CCreationWatchingWnd : public CMainFrameWnd {
 public:
  using CMainFrameWnd::CMainFrameWnd;
  void SetFrameTitle(const std::string& title) override {
    using MappedFn = int (*)(void*);
    static const auto mapped = reinterpret_cast<MappedFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    if (s_nSeenUp == 0 && mapped && GetHandle() && mapped(GetHandle())) {
      ++s_nSeenUp;
      s_bHeldWhenUp = IsFrozen();
    }
    CMainFrameWnd::SetFrameTitle(title);
  }
  static inline int s_nSeenUp = 0;
  static inline bool s_bHeldWhenUp = false;
};

// The frame raises its window while it is made, before its bars are docked: the window is painted
// once it is whole, when the frame shows it, not after each pane that joins it.
TEST(MainWindow, AWindowUpBeforeItsBarsAreDockedIsPaintedOnceItIsWhole) {
  CUiTestProgram program("calyra-ui-test-paintwhole");
  COvraApp app;
  ASSERT_TRUE(program.Start([] {
    CMainFrameBase::SetWindowFactory([](CMainFrameBase* f) -> IFrameWindow* { return new CCreationWatchingWnd(f); });
  }));
  // A plain start: the window is shown and nothing holds it after.
  CMainFrameWnd* w = CMainFrameWnd::Get();
  ASSERT_NE(w, nullptr);
  const bool bShown = w->IsShown();
  const bool bHeldWhenShown = w->IsFrozen();
  w->Close();
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_EQ(CCreationWatchingWnd::s_nSeenUp, 1) << "the frame names its window once it is up";
  EXPECT_TRUE(CCreationWatchingWnd::s_bHeldWhenUp);
  EXPECT_TRUE(bShown);
  EXPECT_FALSE(bHeldWhenShown);
}

TEST(MainWindow, ClosedRightAfterItIsShownTheProgramEndsWithoutAStartPage) {
  CUiTestProgram program("calyra-ui-test-closeearly");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  // The user closes the window while the start page is still a queued command.
  ASSERT_GT(CMsgQueue::GetPendingCount(), 0u);
  ASSERT_NE(CMainFrameWnd::Get(), nullptr);
  CMainFrameWnd::Get()->Close();
  EXPECT_EQ(program.RunUntilExit(), 0);
  EXPECT_EQ(g_pStartPageView, nullptr);
  EXPECT_EQ(CMainFrameWnd::Get(), nullptr);
}

}  // namespace
