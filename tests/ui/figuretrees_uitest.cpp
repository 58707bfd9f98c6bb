// The figure trees in their panes under a real X server: entering result mode shows the
// basic-figure pane with its default group.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <string>

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/trees/figurebasicworksctrl.h"
#include "src/trees/wndbars.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "tests/platform/db/results/postresults.h"
#include "ui/uitestapp.h"

namespace {

// Gives null for a missing pane as well as for a pane hosting another kind of control, so callers
// need one check only.
template <class Ctrl>
Ctrl* TreeOf(MDockingControlBar* pBar) {
  return pBar ? dynamic_cast<Ctrl*>(pBar->GetHostedCtrl()) : nullptr;
}

TEST(FigureTreesWnd, ResultModeShowsTheBasicFigurePaneWithTheDefaultGroup) {
  CUiTestProgram program("calyra-ui-test-figuretrees");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  bool bBasicShown = false;
  std::string group, expectedGroup;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  wxTimer act;
  // Runs every 300 ms. The early returns leave nStep alone, so the same step is tried again on the
  // next tick until the frame, document and tree exist.
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !CDBDoc::m_pDBDoc) return;
    auto* basic = TreeOf<CFigureBasicWorksCtrl>(frame->GetFigureBasicBar());
    if (!basic) return;
    if (nStep == 0) {
      postresults::GiveStaticResults(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost());
      CDBDoc::m_pDBDoc->SetModePost();
      ++nStep;
      return;  // the pane shows at idle time
    }
    auto* wnd = dynamic_cast<CWxTreeKit*>(basic->GetTreeKit());
    // The cast proves that the tree kit is the wx one; the pane's own visibility is a separate
    // condition.
    bBasicShown = wnd && frame->GetFigureBasicBar()->IsVisible();
    ITreeKit* kit = basic->GetTreeKit();
    const HTREEITEM hGroup = kit ? kit->GetChildItem(kit->GetRootItem()) : 0;
    expectedGroup = CMsgDll::pfuncLoadStr("IDS_TM_FIGURE_DFLT") + "/1010";
    // Text and item data are joined so that one comparison covers both. Without a group the string
    // stays empty and cannot equal an expected value ending in "/1010".
    group = hGroup ? kit->GetItemText(hGroup) + "/" + std::to_string(kit->GetItemData(hGroup)) : "";
    act.Stop();
    // With the flag cleared, closing the frame does not stop at a question about saving.
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(bBasicShown);
  EXPECT_EQ(group, expectedGroup);
}

}  // namespace
