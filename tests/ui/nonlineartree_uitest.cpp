// The nonlinear tree in its pane under a real X server: entering result mode shows the pane
// with both categories, and going back to modelling hides it again.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/trees/nonlinearworksctrl.h"
#include "src/trees/wndbars.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "tests/platform/db/results/postresults.h"
#include "ui/uitestapp.h"

namespace {

TEST(NonlinearTreeWnd, ResultModeShowsThePaneWithBothCategoriesAndModellingHidesIt) {
  CUiTestProgram program("calyra-ui-test-nonlineartree");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  bool bShownInResults = false, bHiddenInModelling = false, bWindow = false;
  std::vector<std::string> categories;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !CDBDoc::m_pDBDoc) return;
    MDockingControlBar* bar = frame->GetNonlinearBar();
    auto* tree = bar ? dynamic_cast<CNonlinearWorksCtrl*>(bar->GetHostedCtrl()) : nullptr;
    if (!tree) return;
    if (nStep == 0) {
      postresults::GiveStaticResults(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost());
      CDBDoc::m_pDBDoc->SetModePost();  // code 8
      ++nStep;
      return;  // the pane shows at idle time
    }
    if (nStep == 1) {
      bWindow = dynamic_cast<CWxTreeKit*>(tree->GetTreeKit()) != nullptr;
      bShownInResults = bar->IsVisible();
      ITreeKit* kit = tree->GetTreeKit();
      for (HTREEITEM h = kit ? kit->GetChildItem(kit->GetRootItem()) : 0; h; h = kit->GetNextSiblingItem(h))
        categories.push_back(kit->GetItemText(h));
      CDBDoc::m_pDBDoc->SetModePre();  // code 7
      ++nStep;
      return;
    }
    bHiddenInModelling = !bar->IsVisible();
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(bWindow);
  EXPECT_TRUE(bShownInResults);
  EXPECT_EQ(categories, (std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_TREEMENU_Pushover_Analysis"),
                                                  CMsgDll::pfuncLoadStr("IDS_TREEMENU_Nonlinear_Time_History_Analysis")}));
  EXPECT_TRUE(bHiddenInModelling);
}

}  // namespace
