// The nonlinear tree in its pane under a real X server: result mode shows the pane with the
// pushover and time-history categories, modelling mode hides it again.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include "platform/base/msgdll.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/trees/nonlinearworksctrl.h"
#include "src/worktree/treekit.h"
#include "tests/platform/db/results/postresults.h"
#include "ui/uitestapp.h"

namespace {

// One pushover initial load and one time-history case on one forcing function.
void GiveNonlinearData(DB_CDataBase* post) {
  CDBCommandGuard step(post, "fixture");
  post->GetTable<CClassInld>()->PrivateAdd(CClassInld::KEY_PUSHOVER, T_INLD_D{1.0, 0.5});
  post->GetTable<CClassThnf>()->PrivateAdd(1, T_THNF_D{"EQ", 0.4, 0.2});
  T_THNL_GROUND g;
  g.strName = "G1";
  g.nFuncX = 1;
  T_THNL_D c;
  c.strName = "TH1";
  c.AddGround(g);
  post->GetTable<CClassThnl>()->PrivateAdd(1, c);
}

TEST(NonlinearTreeWnd, ResultModeShowsThePaneWithBothCategoriesAndModellingHidesIt) {
  CUiTestProgram program("calyra-ui-test-nonlineartree");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  bool bHiddenAtStart = false, bShownInResult = false, bHiddenAgain = false;
  int nCategories = -1;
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
      bHiddenAtStart = !bar->IsVisible();
      postresults::GiveStaticResults(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost());
      GiveNonlinearData(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost());
      CDBDoc::m_pDBDoc->SetModePost();
      ++nStep;
      return;  // the pane shows at idle time
    }
    if (nStep == 1) {
      bShownInResult = bar->IsVisible();
      ITreeKit* kit = tree->GetTreeKit();
      nCategories = 0;
      // The tree's own root item may sit under the control's hidden root.
      HTREEITEM hRoot = kit ? kit->GetRootItem() : 0;
      if (hRoot && kit->GetItemText(hRoot) != CMsgDll::pfuncLoadStr("IDS_TM_NONLINEAR_MAIN")) hRoot = kit->GetChildItem(hRoot);
      for (HTREEITEM h = hRoot ? kit->GetChildItem(hRoot) : 0; h; h = kit->GetNextSiblingItem(h)) ++nCategories;
      CDBDoc::m_pDBDoc->SetModePre();
      ++nStep;
      return;
    }
    bHiddenAgain = !bar->IsVisible();
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(bHiddenAtStart);
  EXPECT_TRUE(bShownInResult);
  EXPECT_EQ(nCategories, 2);
  EXPECT_TRUE(bHiddenAgain);
}

}  // namespace
