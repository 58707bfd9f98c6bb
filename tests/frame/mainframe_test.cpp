// The main frame's construction, pane layout, title and services, with recording pane windows.
#include "src/frame/mainframe.h"

#include <gtest/gtest.h>

#include <map>

#include "app/appfakes.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "src/app/doctargets.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/frame/dockdlgbarimpl.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for the window of each docking pane, so that a real CMainFrame can be loaded and
// inspected. Docking and tabbing go to a log shared by the panes, where their order matters;
// visibility, auto-hide and activation are kept as plain state. The fixture's factory makes one
// per pane id and notes it in `panes`, through which the tests read or change a pane behind the
// frame's back.
class RecPane : public IPaneWindow {
 public:
  RecPane(Log* log, UINT id) : m_log(log), m_id(id) {}
  bool IsPaneVisible() const override { return visible; }
  void ShowPane(bool bShow, bool, bool bActivate) override {
    visible = bShow;
    lastActivate = bActivate;
    ++shows;
  }
  bool IsAutoHideMode() const override { return autoHide; }
  void SetAutoHideMode(bool b) override { autoHide = b; }
  bool IsTabbed() const override { return tabbed; }
  void DockInFrame() override { m_log->push_back("dock " + std::to_string(m_id)); }
  IPaneWindow* AttachToTabWnd(IPaneWindow* t, int method, bool) override {
    // The cast holds because the fixture's factory makes no other kind of pane. Both panes count
    // as tabbed afterwards.
    m_log->push_back("tab " + std::to_string(m_id) + " -> " + std::to_string(static_cast<RecPane*>(t)->m_id) + " " +
                     std::to_string(method));
    tabbed = static_cast<RecPane*>(t)->tabbed = true;
    return t;
  }
  bool visible = true, autoHide = false, tabbed = false, lastActivate = false;
  int shows = 0;

 private:
  Log* m_log;
  UINT m_id;
};

// What the frame asked of its window: the captions it set and the menus it added.
struct WindowLog {
  struct Menu {
    size_t pos;
    std::string title;
    std::vector<T_FRAME_MENU_ITEM> items;
  };
  std::vector<std::string> titles;
  std::vector<Menu> menus;
};

class RecWindow : public IFrameWindow {
 public:
  explicit RecWindow(WindowLog* log) : m_log(log) {}
  void ShowFrame(int) override {}
  void SetFrameTitle(const std::string& title) override { m_log->titles.push_back(title); }
  void AcceptFiles(bool) override {}
  // Deletes itself, so it has to be made with new. What it recorded lives in the fixture's
  // WindowLog and can still be read.
  void DestroyFrameWindow() override { delete this; }
  bool InsertMenu(size_t nPos, const std::string& title, const std::vector<T_FRAME_MENU_ITEM>& items) override {
    m_log->menus.push_back({nPos, title, items});
    return true;
  }

 private:
  WindowLog* m_log;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
    MDockingControlBar::SetPaneWindowFactory([this](MDockingControlBar*, const T_PANE_CREATE& c) -> IPaneWindow* {
      // Noted before the failure check, so that the last entry of `created` is the step that
      // failed.
      created.push_back(c.nID);
      captions[c.nID] = c.strCaption;
      if (c.nID == failId) return nullptr;
      auto* p = new RecPane(&log, c.nID);
      // A plain pointer that is good only while the frame's pane lives; the next Load puts new
      // ones in its place.
      panes[c.nID] = p;
      return p;
    });
  }
  void TearDown() override {
    // Order matters here: documents close while their frame still exists, and the application lets
    // go of the frame before it is deleted.
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    frame.reset();
    // This bar is a single shared instance and not part of the frame, so its pane is removed by
    // hand; the pane points to this fixture's log.
    CDockDlgBarImpl::GetInstance().DestroyPaneWindow();
    MDockingControlBar::SetPaneWindowFactory(nullptr);
    CMainFrameBase::SetWindowFactory(nullptr);
    CMainFrame::SetClockForTest(nullptr);
    SetModalHandler(nullptr);
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
  }
  BOOL Load() {
    frame = std::make_unique<CMainFrame>();
    const BOOL ok = frame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr);
    // Only a loaded frame becomes the main window. After a failure `frame` still holds the object,
    // but the application does not point to it.
    if (ok) {
      app.m_pMainWnd = frame.get();
      AfxSetMainWndHandle(frame->GetSafeHwnd());
    }
    return ok;
  }
  // Frames loaded from now on get a recording window.
  void WithWindow() {
    CMainFrameBase::SetWindowFactory([this](CMainFrameBase*) -> IFrameWindow* { return new RecWindow(&window); });
  }

  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  Log log;
  std::vector<std::string> modal;
  std::vector<UINT> created;
  std::map<UINT, std::string> captions;
  std::map<UINT, RecPane*> panes;
  // Stays 0 for a normal load, which is no pane's id, so that no pane fails.
  UINT failId = 0;
  WindowLog window;
  FakeChildFactory children;
  COvraApp app;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(FrameTest, PanesAreMadeInOrderAndEachFailureHasItsText) {
  // A good load first, to fix the order of creation; below, each id fails in turn. The map runs by
  // id and not by creation order, so each pass starts from a new frame.
  ASSERT_TRUE(Load());
  const std::vector<UINT> order{32814, 34861, 33160, 34859, 34541, 32815, 34858, 34127,
                                34235, 34259, 32900, 32991, 32990, 34551};
  EXPECT_EQ(created, order);
  EXPECT_EQ(captions[34861], "그룹핑");
  EXPECT_EQ(captions[34858], "속성");
  EXPECT_TRUE(modal.empty());

  const std::map<UINT, std::string> texts{
      {32814, "Failed at Create_WorkTree()"},    {34861, "Failed at Create_Grouping()"},
      {33160, "Failed at Create_Figure()"},      {34859, "Failed at Create_FigureBasic()"},
      {34541, "Failed at Create_Checker()"},     {32815, "Failed at Create_Output()"},
      {34858, "Failed at Create_MembAttr()"},    {34127, "Failed at Create_Design()"},
      {34235, "Failed at Create_Nonlinear()"},   {34259, "Failed at Create_ToolBox()"},
      {32900, "Failed to create workspace bar"},
      {32991, "Failed to create m_wndDockView_preTable_memb_dt"},
      {32990, "Failed to create m_wndDockView_preTable_pont_dt"},
      {34551, "Failed to create m_wndDockView_preTable_checker"}};
  for (const auto& [id, text] : texts) {
    app.m_pMainWnd = nullptr;
    frame.reset();
    modal.clear();
    created.clear();
    failId = id;
    EXPECT_FALSE(Load()) << id;
    // Exactly one message: the failing step reports itself and nothing is added on the way out.
    EXPECT_EQ(modal, std::vector<std::string>{text}) << id;
    EXPECT_EQ(created.back(), id);  // nothing after the failed step
  }
}

TEST_F(FrameTest, StepsOfTheFrameFailWithTheirTexts) {
  // Fails one chosen step and lets the others succeed without making anything. The ribbon reports
  // failure with -1, the other three with FALSE.
  struct Failing : CMainFrame {
    int step;
    explicit Failing(int s) : step(s) {}
    int CreateRibbonBar() override { return step != 1 ? 1 : -1; }
    BOOL CreateToolBars() override { return step != 2; }
    BOOL CreateToolBox() override { return step != 3; }
    BOOL CreateStatusBar() override { return step != 4; }
  };
  // A failed ribbon stops the load without a message, so its list is empty.
  const std::pair<int, std::vector<std::string>> cases[] = {{1, {}},
                                                            {2, {"Failed at Create_ToolBar()"}},
                                                            {3, {"Failed at Create_ToolBox()"}},
                                                            {4, {"Failed at CreateBar_StatusBar()"}}};
  for (const auto& [step, texts] : cases) {
    modal.clear();
    Failing f(step);
    EXPECT_FALSE(f.LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr)) << step;
    EXPECT_EQ(modal, texts) << step;
    f.DestroyWindow();
  }
}

TEST_F(FrameTest, LayoutMakesOneTabGroupAndLoadHidesThePanes) {
  ASSERT_TRUE(Load());
  // Eight panes are docked first and then gathered: 34861 joins 32814, 34859 joins 34861, 33160
  // joins 34859, and the other four join 32814, which makes one group of eight. 32815 and 34259
  // are docked last and stay outside it.
  const Log expected{"dock 32814",           "dock 34859",           "dock 33160",           "dock 34541",
                     "dock 34858",           "dock 34861",           "dock 34127",           "dock 34235",
                     "tab 34861 -> 32814 5", "tab 34859 -> 34861 5", "tab 33160 -> 34859 5", "tab 34541 -> 32814 5",
                     "tab 34858 -> 32814 5", "tab 34127 -> 32814 5", "tab 34235 -> 32814 5", "dock 32815",
                     "dock 34259"};
  EXPECT_EQ(log, expected);
  // No model is open after the load, so these panes start hidden.
  for (UINT id : {32814u, 34861u, 33160u, 34859u, 34541u, 32815u, 34858u}) EXPECT_FALSE(panes[id]->visible) << id;
  // A model shows them again; the checker stays as it is shown by its own rule.
  frame->ShowDockBars();
  for (UINT id : {32814u, 34861u, 33160u, 34859u, 34541u, 32815u, 34858u}) EXPECT_TRUE(panes[id]->visible) << id;
}

TEST_F(FrameTest, TitleFollowsTheActiveDocument) {
  // Set before Load, because the title is already checked straight after it. Without the version
  // the title keeps its trailing space.
  CTestEnvMgr::Set("Hide Version", "yes");
  ASSERT_TRUE(Load());
  EXPECT_EQ(frame->GetWindowText(), "velor CALYRA ");
  CTestEnvMgr::Set("Hide Version", "");
  frame.reset();
  ASSERT_TRUE(Load());
  EXPECT_EQ(frame->GetWindowText(), "velor CALYRA  Ver 100");

  app.RegisterDocTemplates();
  app.OnFileNew();
  CDocument* doc = app.GetModelDocument();
  ASSERT_NE(doc, nullptr);
  doc->SetPathName("/models/tower.tvlq", false);
  frame->OnUpdateFrameTitle(TRUE);
  EXPECT_EQ(frame->GetWindowText(), "velor CALYRA  Ver 100 - [/models/tower.tvlq]");
  doc->SetModifiedFlag(true);
  frame->OnUpdateFrameTitle(TRUE);
  // The star for unsaved changes goes inside the brackets, while the frame number further down
  // goes after them.
  EXPECT_EQ(frame->GetWindowText(), "velor CALYRA  Ver 100 - [/models/tower.tvlq *]");
  // A second frame of the document: the active one is numbered.
  app.CreateOrActivateFrame(GKVWView::GetThisClass(), true);
  // The frames must be numbered before the title is updated, or the second one would lack its
  // number.
  doc->UpdateFrameCounts();
  frame->OnUpdateFrameTitle(TRUE);
  EXPECT_EQ(frame->GetWindowText(), "velor CALYRA  Ver 100 - [/models/tower.tvlq *]:2");
  // Drops the whole tail: path, star and frame number.
  CTestEnvMgr::Set("HideTitleDocName", "yes");
  frame->OnUpdateFrameTitle(TRUE);
  EXPECT_EQ(frame->GetWindowText(), "velor CALYRA  Ver 100");
}

TEST_F(FrameTest, TitleUpdatesSetTheCaptionOnlyWhenItsTextChanges) {
  WithWindow();
  ASSERT_TRUE(Load());
  app.RegisterDocTemplates();
  app.OnFileNew();
  frame->OnUpdateFrameTitle(TRUE);
  EXPECT_EQ(frame->GetWindowText(), "velor CALYRA  Ver 100 - [Calyra]");
  // Forgets the captions set while loading and opening, so that only later ones count.
  window.titles.clear();

  // Idle turns with nothing changed leave the window alone.
  for (int i = 0; i < 100; ++i) frame->OnUpdateFrameTitle(TRUE);
  EXPECT_TRUE(window.titles.empty());
  // A change is set once.
  app.GetModelDocument()->SetModifiedFlag(true);
  // The first turn sets the new caption; the other 99 find the text unchanged and must not touch
  // the window.
  for (int i = 0; i < 100; ++i) frame->OnUpdateFrameTitle(TRUE);
  EXPECT_EQ(window.titles, (std::vector<std::string>{"velor CALYRA  Ver 100 - [Calyra *]"}));
}

TEST_F(FrameTest, WithoutAModelInFrontTheCaptionIsTheProgramTitleAlone) {
  ASSERT_TRUE(Load());
  // Taken before a document is opened, as the text to which the caption must return.
  const std::string programTitle = frame->GetWindowText();
  app.RegisterDocTemplates();
  // Closed with the start page coming in front, then with no tab left at all.
  for (const bool bStartPage : {true, false}) {
    SCOPED_TRACE(bStartPage ? "start page" : "no tab");
    // Set before the document is closed, since it decides whether the start page comes in front.
    CTestEnvMgr::Set("SkipStartPage", bStartPage ? "" : "yes");
    app.OnFileNew();
    frame->OnUpdateFrameTitle(TRUE);
    ASSERT_EQ(frame->GetWindowText(), programTitle + " - [Calyra]");
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    ASSERT_EQ(app.GetModelDocument(), nullptr);
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(frame->GetWindowText(), programTitle);
    if (bStartPage) {
      ASSERT_NE(g_pStartPageView, nullptr);
      // The start page is closed so that both passes end without a tab, as checked below, and the
      // second starts from there.
      g_pStartPageView->GetParentFrame()->SendMessage(WM_CLOSE);
    }
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
  }
}

TEST_F(FrameTest, TheRibbonsWindowCategoryShowsAndHidesThePanesInPlaceOfAViewMenu) {
  WithWindow();
  ASSERT_TRUE(Load());
  // The frame must not add a menu for the panes, since the ribbon has their commands.
  EXPECT_TRUE(window.menus.empty());
  // The Window category's second panel carries the pane commands.
  const std::vector<T_RIBBON_CATEGORY>& categories = frame->GetRibbonBar().GetModel().categories;
  // The sizes are asserted first, as the lines below index straight into category 6 and its second
  // panel.
  ASSERT_EQ(categories.size(), 9u);
  ASSERT_EQ(categories[6].panels.size(), 2u);
  std::vector<UINT> ids;
  for (const T_RIBBON_ELEMENT& e : categories[6].panels[1].elements) ids.push_back(e.nID);
  EXPECT_EQ(ids, (std::vector<UINT>{33825, ID_VIEW_MEMB_ATTR, ID_VIEW_WORKSPACE, ID_VIEW_GROUPING, ID_VIEW_OUTPUT,
                                    ID_VIEW_FIGURE_BASIC, ID_VIEW_CHECKER, ID_VIEW_TOOLBOX}));

  // The command pane closed by its button comes back through its entry, and goes again.
  app.RegisterDocTemplates();
  app.OnFileNew();
  RecPane* cmd = panes[ID_VIEW_OUTPUT];
  // Changed on the pane itself, without telling the frame. The entry must then read the pane's
  // real visibility rather than remember its own last command.
  cmd->visible = false;
  // Asks the frame along the command route as a menu update would, and returns whether the entry
  // is enabled and checked.
  auto state = [this] {
    CCmdUI ui(ID_VIEW_OUTPUT);
    EXPECT_TRUE(frame->OnCmdMsg(ID_VIEW_OUTPUT, CN_UPDATE_COMMAND_UI, &ui));
    return std::make_pair(ui.m_bEnabled, ui.m_nCheck);
  };
  EXPECT_EQ(state(), std::make_pair(true, 0));
  // A posted command waits in the queue and runs only when it is pumped, hence the Pump before
  // each check.
  frame->PostMessage(WM_COMMAND, ID_VIEW_OUTPUT);
  CMsgQueue::Pump();
  EXPECT_TRUE(cmd->visible);
  EXPECT_EQ(state(), std::make_pair(true, 1));
  frame->PostMessage(WM_COMMAND, ID_VIEW_OUTPUT);
  CMsgQueue::Pump();
  EXPECT_FALSE(cmd->visible);
}

TEST_F(FrameTest, PrintMessageAppendsOrReplacesTheLastLine) {
  ASSERT_TRUE(Load());
  // A is appended. B, sent with 1 as its second argument, opens a line that C then replaces; D is
  // appended after it, and E, sent with 2, is not kept. That leaves A, C, D.
  frame->PrintMessage(0, 0, "A");
  frame->PrintMessage(0, 1, "B");
  frame->PrintMessage(1, 1, "C");
  frame->PrintMessage(0, 0, "D");
  frame->PrintMessage(0, 2, "E");
  // The overwritten line is a line of its own after the appended ones.
  EXPECT_EQ(frame->GetCommandBar()->GetHistory(), (std::vector<std::string>{"A", "C", "D"}));
  frame->ClearMessageWnd(0);
  EXPECT_TRUE(frame->GetCommandBar()->GetHistory().empty());
  // SetPaintPump returns the previous setting, so the first call gives FALSE and the second TRUE.
  EXPECT_FALSE(frame->SetPaintPump(TRUE));
  EXPECT_TRUE(frame->SetPaintPump(FALSE));
}

TEST_F(FrameTest, RestoreAfterARunPutsTheCommandPaneBackUnlessSkippedOnce) {
  ASSERT_TRUE(Load());
  app.RegisterDocTemplates();
  app.OnFileNew();
  RecPane* cmd = panes[32815];
  // Hidden and auto-hidden is the state to be remembered, so it is set before PinCommandBar, which
  // notes it and switches auto-hide off.
  cmd->visible = false;
  cmd->autoHide = true;
  frame->PinCommandBar();
  EXPECT_FALSE(cmd->autoHide);
  cmd->visible = true;  // the run showed it

  // The mark is good for one restore: the first call clears it and leaves the pane as it is. The
  // remembered state must survive that call, because the second one puts it back.
  CDBDoc::m_pDBDoc->GetPostCtrl()->SetSkipRestoreOnce(TRUE);
  frame->RestoreCommandBar();
  EXPECT_FALSE(CDBDoc::m_pDBDoc->GetPostCtrl()->IsSkipRestoreOnce());
  EXPECT_TRUE(cmd->visible);
  EXPECT_FALSE(cmd->autoHide);

  frame->RestoreCommandBar();
  EXPECT_FALSE(cmd->visible);
  EXPECT_TRUE(cmd->autoHide);
}

TEST_F(FrameTest, PinningTheCommandBarClosesTheOpenCreationAndToolsDialogs) {
  ASSERT_TRUE(Load());
  app.RegisterDocTemplates();
  app.OnFileNew();
  std::map<std::string, bool> open = {{"CCreateMembDlg2", true}, {"CToolsDlg", true}, {"CTavrinDlg", true}};
  Log calls;
  // The handlers refer to the local `open` and `calls`, so they are dropped by the Reset at the
  // end. IsOpen is answered without an entry in `calls`, which therefore lists only what was done
  // to a dialog.
  for (const auto& [name, isOpen] : open)
    CDocTargets::Get().ownDialogs.Register(name, [&open, &calls, n = name](const T_OWN_DLG_CALL& c) {
      if (c.op == EOwnDlgOp::IsOpen) return open[n] ? 1 : 0;
      if (c.op == EOwnDlgOp::Close) open[n] = false;
      calls.push_back(n + (c.op == EOwnDlgOp::Close ? " close" : " other"));
      return 1;
    });
  frame->PinCommandBar();
  EXPECT_EQ(calls, (Log{"CCreateMembDlg2 close", "CToolsDlg close"}));
  EXPECT_TRUE(open["CTavrinDlg"]) << "the guided workflow stays";
  // Closed dialogs are not closed again.
  calls.clear();
  // Both dialogs now answer that they are not open, so no further close may be sent.
  frame->PinCommandBar();
  EXPECT_TRUE(calls.empty());
  CDocTargets::Get().Reset();
}

TEST_F(FrameTest, ShowRulesOfThePanes) {
  ASSERT_TRUE(Load());
  // Without a model the attribute pane is left alone.
  RecPane* attr = panes[34858];
  frame->ShowMembAttrBar(TRUE, TRUE);
  EXPECT_FALSE(attr->visible);
  EXPECT_EQ(frame->GetMembAttrBar()->m_nPropListUpdates, 0);

  app.RegisterDocTemplates();
  app.OnFileNew();
  CDBDoc::m_pDBDoc->SetMode(CDBDoc::MODE_POST);
  // Hidden by hand, so that a refused show can be told from a pane that was visible already.
  attr->visible = false;
  frame->ShowMembAttrBar(TRUE, TRUE);
  EXPECT_FALSE(attr->visible);
  EXPECT_EQ(frame->GetMembAttrBar()->m_nPropListUpdates, 0);
  attr->visible = true;
  // In post mode hiding still works, and it updates the property list once although both arguments
  // are FALSE.
  frame->ShowMembAttrBar(FALSE, FALSE);
  EXPECT_FALSE(attr->visible);
  EXPECT_EQ(frame->GetMembAttrBar()->m_nPropListUpdates, 1);

  // Already in the asked state: nothing; a tabbed pane hides without activation.
  RecPane* group = panes[34861];
  group->visible = true;
  // The number of calls is compared as well, because a needless ShowPane(true) would leave the
  // pane looking the same.
  const int shows = group->shows;
  frame->ShowGroupBar(TRUE);
  EXPECT_EQ(group->shows, shows);
  frame->ShowGroupBar(FALSE);
  EXPECT_FALSE(group->visible);
  // Activation follows the direction: hiding this tabbed pane passes false, showing it passes
  // true.
  EXPECT_FALSE(group->lastActivate);
  frame->ShowGroupBar(TRUE);
  EXPECT_TRUE(group->lastActivate);
}

TEST_F(FrameTest, TheSplashStaysUntilThreeSecondsAfterTheStart) {
  DWORD now = 1000;
  // Time moves only when the clock is read, so the result depends on how often the frame reads it;
  // an added reading would change the expected delay.
  CMainFrame::SetClockForTest([&now] { return now += 500; });  // each look at the clock takes 0.5 s
  ASSERT_TRUE(Load());
  EXPECT_EQ(frame->GetSplashHideDelay(), 2700u);
  frame.reset();
  CMainFrame::SetClockForTest([&now] { return now += 5000; });
  ASSERT_TRUE(Load());
  // One step of 5000 ms is already past the three seconds, so the delay stops at 0.
  EXPECT_EQ(frame->GetSplashHideDelay(), 0u);
}

TEST_F(FrameTest, ModellingModeClosesTheDetailTabsAndAsksForAStoryView) {
  ASSERT_TRUE(Load());
  frame->GetFigureBar()->OpenDetailTab();
  frame->GetFigureBasicBar()->OpenDetailTab();
  // Drops what loading and opening the tabs may have posted, so that just the notification's own
  // message is counted.
  CMsgQueue::Clear();
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_MODELLING_MODE, nullptr);
  EXPECT_FALSE(frame->GetFigureBar()->HasDetailTab());
  EXPECT_FALSE(frame->GetFigureBasicBar()->HasDetailTab());
  // The queue is not pumped, so the request for the story view is still waiting and can be looked
  // at without being carried out.
  const auto pending = CMsgQueue::GetPending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].wParam, ID_NEW_STORY_VIEW);
}
