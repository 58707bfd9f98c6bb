// The building model's render view (GKVWView) without a window: its commands reach the table,
// updates wait for the initial update, the iso picture leaves the camera as it was, a click opens
// the tool dialog silently, and a middle press waits one loop turn while the guided workflow's
// dialog is visible.
#include "src/graphic/kvwview.h"

#include <gtest/gtest.h>

#include "platform/base/recordingcanvas.h"
#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "platform/db/viewctrl.h"
#include "src/app/viewcmdhost.h"
#include "src/frame/mviewframe.h"
#include "src/workflow/tavrin.h"
#include "tests/command/commandline_fakes.h"
#include "tests/graphic/scenefixture.h"
#include "tests/graphic/viewcmdfake.h"

namespace {

using namespace scenefixture;

class KVWViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgQueue::Clear();
    // The program installs its own host at start; the fake stands in for this test only.
    m_pProgramHost = GKVWView::GetCmdHost();
    GKVWView::SetCmdHost(&host);
    BuildModel(*doc.GetMDBCtrl()->GetDB());
    doc.AddView(&view);
    view.SetRedrawHandler([this](int, int) { ++nRedraws; });
  }
  void TearDown() override {
    doc.RemoveView(&view);
    GKVWView::SetCmdHost(m_pProgramHost);
    GKVWView::SetTavrinVisibleQuery(nullptr);
    g_pCurrentTavrinDlg = nullptr;
    CMsgQueue::Clear();
  }
  static LPARAM Point(int x, int y) { return static_cast<LPARAM>((y << 16) | x); }

  IViewCmdHost* m_pProgramHost = nullptr;
  CTempProfile profile;
  std::vector<std::string> log;
  CRecordingViewCmdHost host{log};
  CDBDoc doc;
  GKVWView view;
  int nRedraws = 0;
};

TEST_F(KVWViewTest, TableIdsRouteToTheViewOthersGoOn) {
  view.SetOrthogonalMode();
  EXPECT_TRUE(view.OnCmdMsg(33023, CN_COMMAND, nullptr));
  EXPECT_TRUE(view.IsPerspectiveMode());
  EXPECT_EQ(log, std::vector<std::string>{"post WM_UPDATE_VIEW_MODE"});
  EXPECT_FALSE(view.OnCmdMsg(32777, CN_COMMAND, nullptr));
  // Update: checked by the view's query; ids without a rule are left to the route.
  CCmdUI ui(33023);
  EXPECT_TRUE(view.OnCmdMsg(33023, CN_UPDATE_COMMAND_UI, &ui));
  EXPECT_EQ(ui.m_nCheck, 1);
  CCmdUI none(32778);
  EXPECT_FALSE(view.OnCmdMsg(32778, CN_UPDATE_COMMAND_UI, &none));
}

TEST_F(KVWViewTest, ModelUpdatesWaitForTheInitialUpdate) {
  view.OnUpdate(nullptr, UPDATE_SELECTION_CHANGED, nullptr);
  EXPECT_EQ(nRedraws, 0);
  EXPECT_FALSE(view.IsInitialised());
  view.OnInitialUpdate();
  EXPECT_TRUE(view.IsInitialised());
  const int n = nRedraws;
  view.OnUpdate(nullptr, UPDATE_SELECTION_CHANGED, nullptr);
  EXPECT_EQ(nRedraws, n + 1);
}

TEST_F(KVWViewTest, IsoImageDrawsIntoTheCanvasAndKeepsTheCamera) {
  view.OnInitialUpdate();
  view.SetClientSize(kSize, kSize);
  CRecordingCanvas window(kSize, kSize);
  view.DrawScene(window);
  const T3DG_VIEW_PARAM before = view.GetScene().GetCamera();
  CRecordingCanvas dc(kSize, kSize);
  EXPECT_TRUE(view.RenderIsoImage(dc));
  // The picture as it was, then the iso picture over it.
  const std::vector<CCanvasRecord>& plan = window.GetRecords();
  ASSERT_GT(dc.GetRecords().size(), plan.size());
  bool bDiffers = dc.GetRecords().size() != 2 * plan.size();
  for (size_t i = 0; !bDiffers && i < plan.size(); ++i)
    bDiffers = dc.GetRecords()[plan.size() + i].points != plan[i].points;
  EXPECT_TRUE(bDiffers);
  EXPECT_FALSE(view.IsSaveImageMode());
  const T3DG_VIEW_PARAM& after = view.GetScene().GetCamera();
  EXPECT_EQ(after.eye.x, before.eye.x);
  EXPECT_EQ(after.eye.y, before.eye.y);
  EXPECT_EQ(after.eye.z, before.eye.z);
  EXPECT_EQ(after.scale, before.scale);
}

TEST_F(KVWViewTest, ClicksOpenTheToolDialogSilentlyWithTheirMode) {
  view.OnInitialUpdate();
  view.SendMessage(WM_LBUTTONDOWN, 0, Point(12, 34));
  view.SendMessage(WM_LBUTTONDBLCLK, 0, Point(5, 6));
  EXPECT_EQ(log, (std::vector<std::string>{"dialog CToolsDlg modeless 1", "dialog CToolsDlg modeless 2"}));
  EXPECT_EQ(GKVWView::s_nToolsDlgX, 5);
  EXPECT_EQ(GKVWView::s_nToolsDlgY, 6);
}

TEST_F(KVWViewTest, MiddlePressWaitsOneLoopTurnWhileTheWorkflowDialogIsVisible) {
  int nPans = 0;
  view.SetMiddleDownHandler([&](int x, int y) {
    ++nPans;
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
  });
  static int dummy = 0;
  g_pCurrentTavrinDlg = reinterpret_cast<CTavrinDlg*>(&dummy);
  bool bVisible = true;
  GKVWView::SetTavrinVisibleQuery([&] { return bVisible; });
  view.SendMessage(WM_MBUTTONDOWN, 0, Point(7, 8));
  EXPECT_EQ(nPans, 0);
  EXPECT_TRUE(GKVWView::IsMiddlePressPending());
  CMsgQueue::Pump();
  EXPECT_EQ(nPans, 1);
  EXPECT_FALSE(GKVWView::IsMiddlePressPending());
  CMsgQueue::Pump();
  EXPECT_EQ(nPans, 1);
  EXPECT_EQ(view.GetMiddlePressCount(), 1);
  // The dialog hidden: handled at once.
  bVisible = false;
  view.SendMessage(WM_MBUTTONDOWN, 0, Point(7, 8));
  EXPECT_EQ(nPans, 2);
  EXPECT_EQ(CMsgQueue::GetPendingCount(), 0u);
}

TEST_F(KVWViewTest, StoryActivationThroughTheProgramsHostMovesTheStoriesObjects) {
  CViewCmdHostImpl real;
  GKVWView::SetCmdHost(&real);
  CDBDoc::m_pDBDoc = &doc;
  view.OnInitialUpdate();
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  db->GetClassStor()->SetCurStor(k2F);
  // 2F current, 1F below: 34877 leaves 2F active and makes 1F's beam and nodes inactive.
  view.OnCmdMsg(34877, CN_COMMAND, nullptr);
  EXPECT_FALSE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kBeam));
  EXPECT_FALSE(view.IsObjectActive(CViewCtrl::SEL_PONT, kNode00));
  view.OnCmdMsg(34876, CN_COMMAND, nullptr);
  EXPECT_TRUE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kBeam));
  // 1F current: 34870 and 34875 act on 1F and Base (no objects there).
  db->GetClassStor()->SetCurStor(k1F);
  view.OnCmdMsg(34875, CN_COMMAND, nullptr);
  EXPECT_FALSE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kColumn));
  view.OnCmdMsg(34870, CN_COMMAND, nullptr);
  EXPECT_TRUE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kColumn));
  // A story view does nothing.
  view.Set3DModelView(TRUE);
  view.OnCmdMsg(34875, CN_COMMAND, nullptr);
  EXPECT_TRUE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kColumn));
}

TEST_F(KVWViewTest, FrameTogglesWalkthroughAndRefreshesItsViewOnActivation) {
  CMViewFrame frame;
  CCmdUI none(ID_VIEW_WALKTHROUGH_TOGGLE);
  EXPECT_TRUE(frame.OnCmdMsg(ID_VIEW_WALKTHROUGH_TOGGLE, CN_UPDATE_COMMAND_UI, &none));
  EXPECT_EQ(none.m_nCheck, 0);  // no active view: enabled, unchecked
  frame.SetActiveView(&view);
  frame.OnCmdMsg(ID_VIEW_WALKTHROUGH_TOGGLE, CN_COMMAND, nullptr);
  EXPECT_TRUE(view.IsModeWalkthrough());
  CCmdUI ui(ID_VIEW_WALKTHROUGH_TOGGLE);
  frame.OnCmdMsg(ID_VIEW_WALKTHROUGH_TOGGLE, CN_UPDATE_COMMAND_UI, &ui);
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(ui.m_nCheck, 1);
  frame.OnCmdMsg(ID_VIEW_WALKTHROUGH_TOGGLE, CN_COMMAND, nullptr);
  EXPECT_TRUE(view.IsModeModelView());
  frame.OnChildActivate();
  EXPECT_EQ(view.GetViewChangeCount(), 1);
  frame.SetActiveView(nullptr);
}

}  // namespace
