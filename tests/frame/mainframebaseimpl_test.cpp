// The frame services the libraries call: nothing and 0 without the main frame, and what each
// operation reaches through a main frame whose panes are fakes.
#include "src/frame/mainframebaseimpl.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/fakemainframe.h"
#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelviewstate.h"
#include "src/app/ovraview.h"
#include "src/command/commandhelper.h"
#include "src/frame/viewclasses.h"
#include "src/frame/workspacebar.h"
#include "src/trees/wndbars.h"
#include "src/worktree/worksctrlbase.h"

namespace {

// Sets the interpreter's running command as a command in progress leaves it.
struct CommandState : CCommandHelper {
  // Naming the members through the derived struct yields pointers to members of CCommandHelper,
  // which can then be applied to the shared instance although that is not a CommandState. The
  // fields are written directly, so no command code runs and a test can choose any step it needs.
  static void Set(UINT nID, int nStep, const std::string& text) {
    CCommandHelper* p = GetInstance();
    p->*(&CommandState::m_nCurCmdId) = nID;
    p->*(&CommandState::m_nStep) = nStep;
    p->*(&CommandState::m_strCommand) = text;
  }
};

// Keeps just the code of each update, in order of arrival, and ignores the view and the hint
// object. An empty list therefore means that no update came since the last clear.
struct CodeListener : CDBUpdateConnector {
  void OnUpdate(CView*, long lHint, CObject*) override { codes.push_back(lHint); }
  std::vector<long> codes;
};

// Becomes the current model-view state as soon as it is constructed, so its lifetime is what a
// test controls: the state holds for the scope of the object.
struct ModelState : CModelViewState {
  explicit ModelState(bool bPlane) : m_bPlane(bPlane) { SetCurMySelfST(this); }
  bool IsKVWPlaneViewMode() const override { return m_bPlane; }
  bool m_bPlane;
};

// A model document made current.
struct CurrentModel {
  // The document is a member and not a heap object, so it must not delete itself when it is
  // closed. The flag is cleared before anything else is done with it.
  CurrentModel() {
    doc.m_bAutoDelete = false;
    doc.OnNewDocument();
  }
  CDBDoc doc;
};

class FrameServiceTest : public ::testing::Test {
 protected:
  // The interpreter is one shared instance that outlives each test. Without this reset a command
  // set by one test would still be running in the next.
  void TearDown() override { CommandState::Set(0, 0, {}); }
};

}  // namespace

// Runs the same calls twice over a prepared environment, first with no application and then with
// an application whose main window is an ordinary MDI frame. Each service must check for the main
// frame itself, and not merely for some main window.
TEST_F(FrameServiceTest, WithoutALiveMainFrameEveryOperationDoesNothingAndAnswersZero) {
  struct Query {
    const char* name;
    std::function<std::intptr_t(I_MainFrameBaseImpl&)> ask;
  };
  // Every answer is turned into an integer so that one comparison with 0 covers pointers, flags
  // and text. The command text is represented by its length, so 0 there means an empty string.
  const std::vector<Query> queries = {
      {"GetWorkSpaceBarImpl", [](auto& s) { return reinterpret_cast<std::intptr_t>(s.GetWorkSpaceBarImpl()); }},
      {"IsToolbarButtonCheckedImpl", [](auto& s) { return s.IsToolbarButtonCheckedImpl(33000); }},
      {"IsFigureBarVisible", [](auto& s) { return s.IsFigureBarVisible(); }},
      {"IsFigureBasicBarVisible", [](auto& s) { return s.IsFigureBasicBarVisible(); }},
      {"RunVdrawDialog", [](auto& s) { return s.RunVdrawDialog(4, 1); }},
      {"IsKVWPlaneViewActive", [](auto& s) { return s.IsKVWPlaneViewActive(); }},
      {"IsQvViewActive", [](auto& s) { return s.IsQvViewActive(); }},
      {"IsCommandActive", [](auto& s) { return s.IsCommandActive(); }},
      {"RunCommandKeyword", [](auto& s) { return s.RunCommandKeyword("LINE"); }},
      {"GetCommandText", [](auto& s) { return static_cast<std::intptr_t>(s.GetCommandText().size()); }},
  };
  // These calls return nothing to compare. Beyond running through without a frame, their lack of
  // effect is seen in the command that is still running and in the empty list of updates.
  const std::vector<std::function<void(I_MainFrameBaseImpl&)>> actions = {
      [](auto& s) { s.CancelCommand(); },
      [](auto& s) { s.EndCommand(1, 1); },
      [](auto& s) { s.NotifyMainDBChanged(); },
      [](auto& s) { s.SetCheckToolbarButtonImpl(33000, TRUE); },
      [](auto& s) { s.ResetSelectMode(); },
      [](auto& s) { s.PrepareAnalysisRun(); },
      [](auto& s) { s.RestoreAfterAnalysisRun(); },
      [](auto& s) { s.RebuildFigureTree(); },
      [](auto& s) { s.CloseFigureBar(); },
      [](auto& s) { s.OpenFigureDetailTab(); },
      [](auto& s) { s.CloseFigureDetailTab(TRUE); },
      [](auto& s) { s.ShowFigureBar(1); },
      [](auto& s) { s.ShowWorkSpaceBar(1); },
      [](auto& s) { s.RebuildFigureBasicTree(); },
      [](auto& s) { s.CloseFigureBasicBar(); },
      [](auto& s) { s.OpenFigureBasicDetailTab(); },
      [](auto& s) { s.CloseFigureBasicDetailTab(TRUE); },
      [](auto& s) { s.ShowFigureBasicBar(1); },
      [](auto& s) { s.CloseDesignBar(); },
      [](auto& s) { s.OpenDesignDetailDlg(); },
      [](auto& s) { s.CloseDesignDetailDlg(); },
      [](auto& s) { s.CloseNonlinearBar(); },
      [](auto& s) { s.ShowMembAttrBar(TRUE); },
      [](auto& s) { s.PrintMessage("text"); },
  };

  // Everything a frame would act on is there: a running command, the main database current,
  // a plane view state.
  CurrentModel model;
  // Made after the model, so that updates sent while the document was being set up cannot count
  // against the services.
  CodeListener listener;
  ModelState state(true);
  CMDIFrameWnd otherFrame;

  for (bool withOtherMainWindow : {false, true}) {
    SCOPED_TRACE(withOtherMainWindow ? "main window is not the main frame" : "no application");
    std::unique_ptr<FrameApp> app;
    if (withOtherMainWindow) app = std::make_unique<FrameApp>(&otherFrame);
    // Set again for each pass. At step 2 the interpreter does count as active, so the 0 from
    // IsCommandActive and the empty command text come from the absent main frame and not from an
    // idle interpreter.
    CommandState::Set(32800, 2, "LINE");
    I_MainFrameBaseImpl services;

    for (const Query& q : queries) EXPECT_EQ(q.ask(services), 0) << q.name;
    for (const auto& act : actions) act(services);

    // Asks the interpreter directly, past the services that answer 0 here. It shows that neither
    // CancelCommand nor EndCommand got through to it.
    EXPECT_TRUE(CCommandHelper::GetInstance()->IsCommandActive()) << "the command was not ended";
    EXPECT_TRUE(listener.codes.empty());
  }
}

TEST_F(FrameServiceTest, TheFramesOwnServicesAreTheLiveOnes) {
  EXPECT_EQ(I_MainFrameBase::GetMySelf(), nullptr);
  {
    // The block sets the frame's lifetime. The services are a member of the frame, so GetMySelf
    // has to return null again once the frame is gone, or callers would hold a dangling pointer.
    FakeMainFrame frame;
    EXPECT_EQ(I_MainFrameBase::GetMySelf(), &frame.m_MainFrameBaseImpl);
  }
  EXPECT_EQ(I_MainFrameBase::GetMySelf(), nullptr);
}

namespace {

// A live main frame with every panel bar windowed (hidden) and its tree in place.
class FrameWithBarsTest : public FrameServiceTest {
 protected:
  // Each bar gets its pane and its tree first, and only then does the frame learn of the bars. The
  // services find them through these five frame pointers.
  FrameWithBarsTest() {
    for (auto [bar, pane, tree] : Bars()) {
      bar->SetPaneWindow(pane);
      bar->SetHostedCtrl(tree);
    }
    frame.pWorkspace = &workspace;
    frame.pFigure = &figure;
    frame.pFigureBasic = &figureBasic;
    frame.pDesign = &design;
    frame.pNonlinear = &nonlinear;
  }

  struct BarParts {
    MDockingControlBar* bar;
    FakePane* pane;
    CWorksCtrlBase* tree;
  };
  std::vector<BarParts> Bars() {
    return {{&workspace, &workspacePane, &workspaceTree},
            {&figure, &figurePane, &figureTree},
            {&figureBasic, &figureBasicPane, &figureBasicTree},
            {&design, &designPane, &designTree},
            {&nonlinear, &nonlinearPane, &nonlinearTree}};
  }

  // Dereferences without a null check. That holds in this fixture because the frame is a member
  // and so lives as long as the test body.
  I_MainFrameBase& Services() { return *I_MainFrameBase::GetMySelf(); }

  // The order of the members matters: the log comes before the panes that take its address, and
  // panes and trees come before the bars that point to them. Destruction runs the other way, so
  // the application and the frame go first.
  std::vector<std::string> log;
  FakePane workspacePane{"works", &log}, figurePane{"figure", &log}, figureBasicPane{"basic", &log},
      designPane{"design", &log}, nonlinearPane{"nonlinear", &log};
  CWorksCtrlBase workspaceTree, figureTree, figureBasicTree, designTree, nonlinearTree;
  CWorkspaceBar workspace;
  CFigureWndBar figure;
  CFigureBasicWndBar figureBasic;
  CDesignWndBar design;
  CNonlinearWndBar nonlinear;
  FakeMainFrame frame;
  FrameApp app{&frame};
  CurrentModel model;
};

}  // namespace

// An argument of 0 looks like a request to hide, yet the hidden panes must become visible. Each of
// the three calls also lays the frame out once, which gives the count of 3.
TEST_F(FrameWithBarsTest, ShowingABarIgnoresTheArgument) {
  Services().ShowFigureBar(0);
  Services().ShowWorkSpaceBar(0);
  Services().ShowFigureBasicBar(0);

  EXPECT_TRUE(figurePane.m_bVisible);
  EXPECT_TRUE(workspacePane.m_bVisible);
  EXPECT_TRUE(figureBasicPane.m_bVisible);
  EXPECT_TRUE(Services().IsFigureBarVisible());
  EXPECT_TRUE(Services().IsFigureBasicBarVisible());
  EXPECT_EQ(frame.nLayouts, 3);
}

TEST_F(FrameWithBarsTest, ClosingAResultBarHidesItAndItsTreeItemsAndRebuildingShowsThemAgain) {
  struct Case {
    const char* name;
    void (I_MainFrameBase::*close)();
    FakePane* pane;
    CWorksCtrlBase* tree;
  };
  const Case cases[] = {
      {"figure", &I_MainFrameBase::CloseFigureBar, &figurePane, &figureTree},
      {"basic figure", &I_MainFrameBase::CloseFigureBasicBar, &figureBasicPane, &figureBasicTree},
      {"design", &I_MainFrameBase::CloseDesignBar, &designPane, &designTree},
      {"nonlinear", &I_MainFrameBase::CloseNonlinearBar, &nonlinearPane, &nonlinearTree},
  };
  for (const Case& c : cases) {
    // Panes start hidden, so the pane is shown first. Otherwise the check after the close would
    // pass even if the close did nothing.
    c.pane->m_bVisible = true;
    (Services().*c.close)();
    EXPECT_FALSE(c.pane->m_bVisible) << c.name;
    EXPECT_TRUE(c.tree->AreItemsHidden()) << c.name;
  }
  // The workspace tree is the control: closing the four result bars must leave it alone.
  EXPECT_FALSE(workspaceTree.AreItemsHidden());

  Services().RebuildFigureTree();
  Services().RebuildFigureBasicTree();
  EXPECT_FALSE(figureTree.AreItemsHidden());
  EXPECT_FALSE(figureBasicTree.AreItemsHidden());
}

// The text is available from step 0, but the command counts as active only from step 1. Cancelling
// clears both.
TEST_F(FrameWithBarsTest, ACommandIsActiveOnlyOnceItHasStepped) {
  CommandState::Set(32800, 0, "LINE");
  EXPECT_EQ(Services().IsCommandActive(), 0) << "started, step 0";
  EXPECT_EQ(Services().GetCommandText(), "LINE");

  CommandState::Set(32800, 1, "LINE");
  EXPECT_EQ(Services().IsCommandActive(), 1);

  Services().CancelCommand();
  EXPECT_EQ(Services().IsCommandActive(), 0);
  EXPECT_EQ(Services().GetCommandText(), "");
}

TEST_F(FrameWithBarsTest, MainDatabaseChangeIsAnnouncedOnlyWhileTheMainDatabaseIsCurrent) {
  CodeListener listener;
  Services().NotifyMainDBChanged();
  EXPECT_EQ(listener.codes, std::vector<long>{UPDATE_MAIN_DB_VIEW});

  listener.codes.clear();
  // The list is cleared before the mode changes, so the final check covers the switch to result
  // mode as well as the notification after it.
  model.doc.SetMode(CDBDoc::MODE_POST);
  Services().NotifyMainDBChanged();
  EXPECT_TRUE(listener.codes.empty());
}

// Each answer needs two things at once. The building view gives 1 only in plane mode, and the
// figure view gives 1 with a state present but 0 without one, so the view class alone is not
// enough.
TEST_F(FrameWithBarsTest, ActiveViewTestsFollowTheViewClassAndTheModelState) {
  CMDIChildWnd child;
  // The frame finds the active view through its active MDI child, so the child has to be attached
  // and activated before the cases swap views in it.
  child.SetMDIFrame(&frame);
  frame.MDIActivate(&child);
  GKVWView building;
  CWQMQvView figureView;

  struct Case {
    const char* name;
    CView* view;
    int planeMode;  // -1: no model-view state
    int kvw, qv;
  };
  const Case cases[] = {
      {"building view, plane mode", &building, 1, 1, 0},
      {"building view, whole model", &building, 0, 0, 0},
      {"figure view", &figureView, 1, 0, 1},
      {"figure view without a model-view state", &figureView, -1, 0, 0},
      {"no active view", nullptr, 1, 0, 0},
  };
  for (const Case& c : cases) {
    child.SetActiveView(c.view);
    // Scoped to one pass, so each state is gone before the next case. With planeMode -1 none is
    // made, and the case really runs without a current state.
    std::unique_ptr<ModelState> state;
    if (c.planeMode >= 0) state = std::make_unique<ModelState>(c.planeMode == 1);
    EXPECT_EQ(Services().IsKVWPlaneViewActive(), c.kvw) << c.name;
    EXPECT_EQ(Services().IsQvViewActive(), c.qv) << c.name;
  }
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), nullptr);
}

// The services pass on more than they are given: the line arrives with two zeros before its text,
// and the single FALSE for the attribute bar arrives as the pair FALSE, TRUE.
TEST_F(FrameWithBarsTest, LinesAndTheMemberAttributeBarGoToTheFrame) {
  Services().PrintMessage("done");
  Services().ShowMembAttrBar(FALSE);
  EXPECT_EQ(frame.printed, (std::vector<PrintedLine>{{0, 0, "done"}}));
  EXPECT_EQ(frame.membAttr, (std::vector<std::pair<BOOL, BOOL>>{{FALSE, TRUE}}));
}
