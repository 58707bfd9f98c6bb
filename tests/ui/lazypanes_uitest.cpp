// The docking panes make their content when they are first shown: at a plain start the hidden
// panes have none yet, and a pane shown for the first time shows what happened while it waited
// (the messages written to the command pane, the selection in the attribute panel).
#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/treectrl.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/viewctrl.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/attr/membattrdockdlg.h"
#include "src/attr/membattrwndbar.h"
#include "src/attr/ui/membattrpane.h"
#include "src/command/ui/commandpane.h"
#include "src/trees/groupworksctrl.h"
#include "src/worktree/worksctrlbase.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

CAuiPaneWindow* PaneOf(MDockingControlBar* pBar) {
  return pBar ? dynamic_cast<CAuiPaneWindow*>(pBar->GetPaneWindow()) : nullptr;
}

// The attribute panel inside its pane, once the pane has made it.
CMembAttrPanel* AttrPanelIn(CAuiPaneWindow* pPane) {
  if (!pPane || !pPane->HasContent()) return nullptr;
  for (wxWindow* c : pPane->GetPanel()->GetChildren())
    if (auto* p = dynamic_cast<CMembAttrPanel*>(c)) return p;
  return nullptr;
}

// Starts the program plainly, runs fn once its window has been shown for a few timer turns, then
// closes the window; the program's exit code.
int AtPlainStart(const char* configName, const std::function<void(CMainFrameWnd&, CMainFrame&)>& fn) {
  CUiTestProgram program(configName);
  COvraApp app;
  if (!program.Start()) return -1;
  int nShown = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* w = CMainFrameWnd::Get();
    CMainFrame* frame = CMainFrame::Get();
    nShown = w && frame && w->IsShown() ? nShown + 1 : 0;
    if (nShown < 3) return;
    act.Stop();
    fn(*w, *frame);
    w->Close();
  });
  act.Start(200);
  return program.RunUntilExit();
}

struct SeenAtStart {
  std::vector<std::string> made;  // the captions of hidden panes that have their content
  bool commandBefore = true;
  bool commandAfter = false;
  bool commandOnScreen = false;
  std::string history;
};

TEST(LazyPanes, TheCommandPaneFirstShownAfterAPlainStartShowsTheMessagesWrittenMeanwhile) {
  SeenAtStart seen;
  EXPECT_EQ(AtPlainStart("calyra-ui-test-lazypanes", [&](CMainFrameWnd&, CMainFrame& frame) {
              for (MDockingControlBar* bar :
                   {static_cast<MDockingControlBar*>(frame.GetWorkSpaceBar()),
                    static_cast<MDockingControlBar*>(frame.GetGroupBar()),
                    static_cast<MDockingControlBar*>(frame.GetFigureBar()),
                    static_cast<MDockingControlBar*>(frame.GetFigureBasicBar()),
                    static_cast<MDockingControlBar*>(frame.GetCheckerBar()),
                    static_cast<MDockingControlBar*>(frame.GetMembAttrBar()),
                    static_cast<MDockingControlBar*>(frame.GetDesignBar()),
                    static_cast<MDockingControlBar*>(frame.GetNonlinearBar()),
                    static_cast<MDockingControlBar*>(frame.GetToolBox()),
                    static_cast<MDockingControlBar*>(frame.GetDockTableMembDetail()),
                    static_cast<MDockingControlBar*>(frame.GetDockTablePontDetail()),
                    static_cast<MDockingControlBar*>(frame.GetDockTableChecker())})
                if (CAuiPaneWindow* pane = PaneOf(bar); pane && !bar->IsVisible() && pane->HasContent())
                  seen.made.push_back(pane->GetCaption());
              CAuiPaneWindow* command = PaneOf(frame.GetCommandBar());
              if (!command) return;
              seen.commandBefore = command->HasContent();
              frame.PrintMessage(0, 0, "창을 열기 전의 기록");
              frame.GetCommandBar()->ShowControlBar(true, false, true);
              seen.commandAfter = command->HasContent();
              if (CCommandPanel* panel = FindCommandPanel(frame.GetCommandBar())) {
                seen.commandOnScreen = panel->IsShownOnScreen();
                seen.history = FromWx(panel->GetHistoryCtrl()->GetValue());
              }
            }),
            0);

  // The design and nonlinear trees share the works tree's group and are closed at start: the one
  // a fresh layout shows in front until then is not made either.
  EXPECT_EQ(seen.made, std::vector<std::string>{}) << "hidden panes wait for their content";
  EXPECT_FALSE(seen.commandBefore);
  EXPECT_TRUE(seen.commandAfter);
  EXPECT_TRUE(seen.commandOnScreen);
  EXPECT_NE(seen.history.find("창을 열기 전의 기록"), std::string::npos) << seen.history;
}

// While the main window's layout is held (the panes set up in several steps), a pane shown is
// neither laid out nor given its content; the last release of nested holds does both.
TEST(LazyPanes, APaneShownWhileTheLayoutIsHeldComesWithTheLastRelease) {
  struct {
    bool bChecked = false;
    bool bMadeWhileHeld = true, bOnScreenWhileHeld = true;
    bool bMadeAfterInnerRelease = true;
    bool bMadeAfter = false, bOnScreenAfter = false;
  } seen;
  EXPECT_EQ(AtPlainStart("calyra-ui-test-layouthold", [&](CMainFrameWnd& w, CMainFrame& frame) {
              CAuiPaneWindow* command = PaneOf(frame.GetCommandBar());
              if (!command || command->HasContent() || frame.GetCommandBar()->IsVisible()) return;
              seen.bChecked = true;
              w.HoldLayout(true);
              frame.GetCommandBar()->ShowControlBar(true, false, true);
              seen.bMadeWhileHeld = command->HasContent();
              seen.bOnScreenWhileHeld = command->GetPanel()->IsShownOnScreen();
              w.HoldLayout(true);
              w.HoldLayout(false);
              seen.bMadeAfterInnerRelease = command->HasContent();
              w.HoldLayout(false);
              seen.bMadeAfter = command->HasContent();
              seen.bOnScreenAfter = command->GetPanel()->IsShownOnScreen();
            }),
            0);

  ASSERT_TRUE(seen.bChecked) << "the command pane is hidden and empty after a plain start";
  EXPECT_FALSE(seen.bMadeWhileHeld);
  EXPECT_FALSE(seen.bOnScreenWhileHeld);
  EXPECT_FALSE(seen.bMadeAfterInnerRelease);
  EXPECT_TRUE(seen.bMadeAfter);
  EXPECT_TRUE(seen.bOnScreenAfter);
}

TEST(LazyPanes, TheAttributePanelFirstShownAfterASelectionShowsTheSelectedBeam) {
  Fixture f;
  bool bMadeBeforeShown = true;
  RunSteps("calyra-ui-test-lazyattr",
           {
               [&](CRenderViewWnd*) {
                 CMainFrame* frame = CMainFrame::Get();
                 CAuiPaneWindow* pane = PaneOf(frame->GetMembAttrBar());
                 if (!pane) return false;
                 // The attribute pane is a page behind the works tree.
                 bMadeBeforeShown = pane->HasContent();
                 f = BuildModel();
                 const std::vector<UINT> keys = {f.nBeam};
                 CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr,
                                                                                nullptr);
                 frame->ShowMembAttrBar(TRUE, TRUE);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CMembAttrPanel* panel = AttrPanelIn(PaneOf(CMainFrame::Get()->GetMembAttrBar()));
                 if (!panel || !panel->IsShownOnScreen()) return false;
                 CMembAttrDockDlg* dlg = CMainFrame::Get()->GetMembAttrBar()->GetDockDlg();
                 EXPECT_FALSE(dlg->GetMembTypeCaption().empty());
                 EXPECT_EQ(FromWx(panel->GetMembTypeBox()->GetValue()), dlg->GetMembTypeCaption());
                 EXPECT_EQ(FromWx(panel->GetStoryBox()->GetValue()), "1F");
                 int nRows = 0;
                 for (auto it = panel->GetGrid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) ++nRows;
                 EXPECT_GT(dlg->GetPropList().GetCount(), 0);
                 EXPECT_EQ(nRows, dlg->GetPropList().GetCount());
                 return true;
               },
           });
  EXPECT_FALSE(bMadeBeforeShown) << "the pane behind waits for its content";
}

// A tree made after a model is open takes that model up (the group tree fills itself from it);
// closing the model leaves no tree with it, those made while it closed included (hiding a pane
// can bring another tree of its tab group to the front, and so make it).
TEST(LazyPanes, ATreeMadeAfterTheOpenFollowsTheModelAndNoTreeKeepsAClosedOne) {
  bool bGroupMadeBefore = true;
  const CDBDoc* pOpen = nullptr;
  const CDBDoc* pGroupDoc = nullptr;
  int nGroupAttached = -1;
  size_t nGroupRows = 0;
  std::vector<std::string> keptAfterClose;
  RunSteps("calyra-ui-test-lazytrees",
           {
               [&](CRenderViewWnd*) {
                 CMainFrame* frame = CMainFrame::Get();
                 CAuiPaneWindow* pane = PaneOf(frame->GetGroupBar());
                 if (!pane) return false;
                 bGroupMadeBefore = pane->HasContent();
                 pOpen = CDBDoc::m_pDBDoc;
                 if (auto* tree = dynamic_cast<CGroupWorksCtrl*>(frame->GetGroupBar()->GetHostedCtrl())) {
                   pGroupDoc = tree->GetDocument();
                   nGroupAttached = tree->GetAttached();
                   if (auto* kit = dynamic_cast<wxTreeCtrl*>(tree->GetTreeKit())) nGroupRows = kit->GetCount();
                 }
                 CDBDoc::m_pDBDoc->SetModifiedFlag(false);
                 CDBDoc::m_pDBDoc->OnCloseDocument();
                 for (MDockingControlBar* bar :
                      {static_cast<MDockingControlBar*>(frame->GetWorkSpaceBar()),
                       static_cast<MDockingControlBar*>(frame->GetFigureBar()),
                       static_cast<MDockingControlBar*>(frame->GetFigureBasicBar()),
                       static_cast<MDockingControlBar*>(frame->GetDesignBar()),
                       static_cast<MDockingControlBar*>(frame->GetNonlinearBar()),
                       static_cast<MDockingControlBar*>(frame->GetCheckerBar()),
                       static_cast<MDockingControlBar*>(frame->GetGroupBar())})
                   if (auto* tree = dynamic_cast<CWorksCtrlBase*>(bar->GetMadeHostedCtrl()); tree && tree->GetAttached())
                     keptAfterClose.push_back(bar->m_strCaption);
                 return true;
               },
           });
  EXPECT_FALSE(bGroupMadeBefore) << "the group tree behind the works tree waits to be shown";
  ASSERT_NE(pOpen, nullptr);
  EXPECT_EQ(pGroupDoc, pOpen);
  EXPECT_EQ(nGroupAttached, 1);
  EXPECT_GT(nGroupRows, 0u);
  EXPECT_EQ(keptAfterClose, std::vector<std::string>{});
}

}  // namespace
