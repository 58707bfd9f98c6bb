// The model view's state as the command line's current one: a new model's view takes the
// answers of a running command; the view in front holds the state, and a closed view gives it up.
#include <gtest/gtest.h>

#include "app/appfakes.h"
#include "app/fakemainframe.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "platform/db/modelbase.h"
#include "shippedcatalogue.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/command/commandhelper.h"

namespace {

constexpr UINT ID_ZOOM_FIT = 32828;

class ModelViewStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    SetModalHandler([](const ModalRequest&) { return ModalResult{IDNO, {}, {}}; });
    children.bViewsGoLater = true;
    app.RegisterDocTemplates();
    app.m_pMainWnd = &frame;
    AfxSetMainWndHandle(frame.GetSafeHwnd());
    h = CCommandHelper::GetInstance();
    h->ResetForTest();
  }
  void TearDown() override {
    h->ResetForTest();
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    CMsgQueue::Clear();
  }

  static std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }
  int Type(const std::string& text) { return h->OnCommandLineInput(text, TRUE); }
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (const PrintedLine& l : frame.printed) out.push_back(l.text);
    return out;
  }
  std::vector<UINT> PostedCommands() const {
    std::vector<UINT> out;
    for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
      if (m.message == WM_COMMAND) out.push_back(LOWORD(m.wParam));
    return out;
  }
  // Z, then A: the zoom command with its answer, from a clean history and queue.
  void ZoomFit() {
    frame.printed.clear();
    CMsgQueue::Clear();
    Type("Z");
    Type("A");
  }
  std::vector<std::string> ZoomFitHistory() const {
    const std::string name = T("IDS_MAIN_CMD_ZOOM_IN_OUT");
    return {DBFormatMessage(T("IDS_MAIN_CMD_COMMAND_s"), "Z") + " (" + name + ")", T("IDS_MAIN_CMD_ZOOM_HELP")};
  }
  CView* FrontView() { return frame.MDIGetActive() ? frame.MDIGetActive()->GetActiveView() : nullptr; }
  I_ModelBase* StateOf(CView* pView) { return dynamic_cast<I_ModelBase*>(pView); }

  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  FakeChildFactory children;
  COvraApp app;
  FakeMainFrame frame;
  CCommandHelper* h = nullptr;
};

TEST_F(ModelViewStateTest, ANewModelsViewTakesTheAnswerAndTheCommandEndsWithItsHistory) {
  app.OnFileNew();
  // The story view is made and the plan view comes to the front.
  CMsgQueue::Pump();
  ASSERT_NE(StateOf(FrontView()), nullptr);
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), StateOf(FrontView()));

  ZoomFit();
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_FALSE(h->IsCommandActive());
  EXPECT_EQ(History(), ZoomFitHistory());
  EXPECT_EQ(PostedCommands(), std::vector<UINT>{ID_ZOOM_FIT});
}

TEST_F(ModelViewStateTest, TheModelViewInFrontHoldsTheStateAndAClosedOneGivesItUp) {
  app.OnFileNew();
  COvraDoc* doc = dynamic_cast<COvraDoc*>(app.GetModelDocument());
  ASSERT_NE(doc, nullptr);
  CView* first = doc->GetViews().front();
  CFrameWnd* second = app.CreateOrActivateFrame(GKVWView::GetThisClass(), true);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), StateOf(second->GetActiveView()));
  // A frame without a model view in front leaves the state where it is.
  CFrameWnd* table = app.CreateOrActivateFrame(CTablePreView::GetThisClass(), true);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), StateOf(second->GetActiveView()));
  first->GetParentFrame()->ActivateFrame();
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), StateOf(first));

  // The closed view outlives its frame for a moment; the state is no longer its own, and the
  // model view that comes to the front takes it.
  second->ActivateFrame();
  CView* secondView = second->GetActiveView();
  table->DestroyWindow();
  second->SendMessage(WM_CLOSE);
  ASSERT_FALSE(second->IsWindowAlive());
  ASSERT_EQ(children.goLater.back().get(), secondView);
  EXPECT_EQ(FrontView(), first);
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), StateOf(first));
  ZoomFit();
  EXPECT_EQ(History(), ZoomFitHistory());

  // The model closes: no state is left while its views wait to go.
  doc->OnCloseDocument();
  ASSERT_FALSE(children.goLater.empty());
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), nullptr);
}

}  // namespace
