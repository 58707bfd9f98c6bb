// The model document's life with its frame, panels and views: the order of the new, open and
// close hooks, the checker's close table, the view callbacks and the child frames.
#include <gtest/gtest.h>

#include <cmath>

#include "app/appfakes.h"
#include "platform/base/modal.h"
#include "platform/base/process.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "platform/db/modeltables.h"
#include "recorders.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/app/ovraview.h"
#include "src/common/regmsgs.h"
#include "src/frame/mainframe.h"
#include "src/frame/workspacebar.h"
#include "src/graphic/grenderview.h"
#include "src/graphic/wqmfigure.h"
#include "src/trees/wndbars.h"
#include "src/worktree/worksctrlbase.h"

namespace {

using Log = std::vector<std::string>;

// Logs first and then runs the base, so GetAttached still gives the real state. The number is 1
// for an attach and 0 for a detach.
struct RecTree : CWorksCtrlBase {
  Log* log = nullptr;
  std::string name;
  void AttachDocument(int n) override {
    log->push_back("attach " + name + " " + std::to_string(n));
    CWorksCtrlBase::AttachDocument(n);
  }
};

// The entry is written before the base closes the tab, so the log keeps the order in which the
// document calls the bars, not the order in which they finish.
struct RecFigureBar : CFigureWndBar {
  Log* log = nullptr;
  std::string name;
  BOOL CloseDetailTab(BOOL b) override {
    log->push_back("close detail " + name + " " + std::to_string(b));
    return CFigureWndBar::CloseDetailTab(b);
  }
};
struct RecBasicBar : CFigureBasicWndBar {
  Log* log = nullptr;
  BOOL CloseDetailTab(BOOL b) override {
    log->push_back("close detail basic " + std::to_string(b));
    return CFigureBasicWndBar::CloseDetailTab(b);
  }
};
struct RecDesignBar : CDesignWndBar {
  Log* log = nullptr;
  int CloseDetailDlg() override {
    log->push_back("close detail design");
    return CDesignWndBar::CloseDetailDlg();
  }
};

// A main frame with its seven panel bars, each hosting a recording tree.
class FakeFrame : public CMainFrame {
 public:
  // names and bars run in parallel: index i gives trees[i] both its name and the bar that hosts
  // it, so a change to one list needs the same change in the other. The log is borrowed and must
  // outlive the frame.
  explicit FakeFrame(Log* log) : m_log(log) {
    const char* names[] = {"works", "figure", "basic", "design", "nonlinear", "checker", "group"};
    MDockingControlBar* bars[] = {&works, &figure, &basic, &design, &nonlinear, &checker, &group};
    for (int i = 0; i < 7; ++i) {
      trees[i].log = log;
      trees[i].name = names[i];
      bars[i]->SetHostedCtrl(&trees[i]);
    }
    figure.log = basic.log = design.log = log;
    figure.name = "figure";
    // These handlers log commands that reach the frame. A command that a view takes first leaves
    // no entry, which the tracer part of the checker test relies on.
    AddCommandMap({{ID_SHOW_START_PAGE, ID_SHOW_START_PAGE, [log](UINT) { log->push_back("show start page"); }},
                   {ID_VIEW_ISOMETRIC, ID_VIEW_ISOMETRIC, [log](UINT) { log->push_back("isometric"); }}});
  }
  // The getters are const but must hand out bars that can be changed. The cast is sound because
  // the fixture's frame is not a const object.
  CWorkspaceBar* GetWorkSpaceBar() const override { return const_cast<CWorkspaceBar*>(&works); }
  CFigureWndBar* GetFigureBar() const override { return const_cast<RecFigureBar*>(&figure); }
  CFigureBasicWndBar* GetFigureBasicBar() const override { return const_cast<RecBasicBar*>(&basic); }
  CDesignWndBar* GetDesignBar() const override { return const_cast<RecDesignBar*>(&design); }
  CNonlinearWndBar* GetNonlinearBar() const override { return const_cast<CNonlinearWndBar*>(&nonlinear); }
  CCheckerWndBar* GetCheckerBar() const override { return const_cast<CCheckerWndBar*>(&checker); }
  CGroupWndBar* GetGroupBar() const override { return const_cast<CGroupWndBar*>(&group); }
  // The base is not called: showing and hiding leave a log entry and nothing else, with bSave
  // written as a number.
  void ShowDockBars() override { m_log->push_back("show bars"); }
  void HideDockBars(BOOL bSave) override { m_log->push_back("hide bars " + std::to_string(bSave)); }

  // Declared before the bars, so the trees are destroyed after the bars that point to them.
  RecTree trees[7];
  CWorkspaceBar works;
  RecFigureBar figure;
  RecBasicBar basic;
  RecDesignBar design;
  CNonlinearWndBar nonlinear;
  CCheckerWndBar checker;
  CGroupWndBar group;

 private:
  Log* m_log;
};

class DocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
    // Answers every box with OK at once and keeps its text, so no test waits for a user and the
    // number of boxes can be checked.
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
    app.RegisterDocTemplates();
    frame.LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr);
    app.m_pMainWnd = &frame;
    AfxSetMainWndHandle(frame.GetSafeHwnd());
    log.clear();  // the frame hides its panes as it loads
  }
  // Documents are closed while m_pMainWnd still points to the frame, since their close hooks work
  // on its panels. The modal handler captures this fixture and has to be removed before the
  // fixture dies.
  void TearDown() override {
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    SetModalHandler(nullptr);
    calyra::SetProcessStarterForTest(nullptr);
    CMsgQueue::Clear();
  }

  // Writes a new model to the temporary folder without leaving a trace in the log, which the open
  // test compares whole without clearing it first.
  std::string SaveModel(const std::string& name) {
    const std::string path = (folder.Path() / name).string();
    COvraDoc doc;
    // The document lives on the stack, so it must not delete itself.
    doc.m_bAutoDelete = false;
    // The qualified call goes straight to the CDBDoc step and passes by any override in COvraDoc.
    doc.CDBDoc::OnNewDocument();
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return path;
  }
  // Null when no model is open, so tests that use the result directly must open one first.
  COvraDoc* ModelDoc() { return dynamic_cast<COvraDoc*>(app.GetModelDocument()); }
  // Reads the queue without draining it. A WM_COMMAND is listed by its command ID from wParam, any
  // other message by its own number.
  std::vector<UINT> PendingMessages() {
    std::vector<UINT> v;
    for (const auto& m : CMsgQueue::GetPending()) v.push_back(m.message == WM_COMMAND ? UINT(m.wParam) : m.message);
    return v;
  }
  // The lines expected when the seven trees are attached (n = 1) or detached (n = 0). The order
  // must stay that of the names in FakeFrame.
  Log Attaches(int n) {
    Log v;
    for (const char* t : {"works", "figure", "basic", "design", "nonlinear", "checker", "group"})
      v.push_back(std::string("attach ") + t + " " + std::to_string(n));
    return v;
  }

  // Member order matters here: config reads the folder's path and frame takes the address of log,
  // so both must come after what they use. Destruction runs the other way, so the frame goes
  // before the log.
  CTempFolder folder;
  // Points the configuration folder into the temporary one, so a test neither reads nor changes
  // the user's own settings.
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  Log log;
  std::vector<std::string> modal;
  FakeChildFactory children;
  COvraApp app;
  FakeFrame frame{&log};
};

}  // namespace

// The log proves that the bars show before the trees attach. The queue proves that the start
// page's WM_CLOSE is posted ahead of the request for the plan view.
TEST_F(DocTest, NewShowsBarsAttachesTreesClosesTheStartPageThenAsksForThePlanView) {
  app.OnShowStartPage();
  ASSERT_NE(g_pStartPageView, nullptr);
  CFrameWnd* startFrame = g_pStartPageView->GetParentFrame();
  // Drops what showing the start page has posted, so the count of two below belongs to OnFileNew
  // alone.
  CMsgQueue::Clear();

  app.OnFileNew();
  Log expected{"show bars"};
  for (auto& a : Attaches(1)) expected.push_back(a);
  EXPECT_EQ(log, expected);
  const auto pending = CMsgQueue::GetPending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].message, WM_CLOSE);
  EXPECT_EQ(pending[0].hWnd, startFrame->GetSafeHwnd());
  EXPECT_EQ(pending[1].message, WM_CREATE_STOR_VIEW_ACTIVE_PLAN_VIEW);
  EXPECT_EQ(CDBDoc::m_pDBDoc, ModelDoc());
}

// The order is the reverse of a new document's: here the document's own message comes first and
// the start page's WM_CLOSE second.
TEST_F(DocTest, OpenPostsAfterOpenBeforeItClosesTheStartPage) {
  const std::string path = SaveModel("m.tvlq");
  app.OnShowStartPage();
  CMsgQueue::Clear();
  // The selection goes with the command that the open ends.
  ASSERT_NE(app.OpenDocumentFile(path), nullptr);
  EXPECT_EQ(PendingMessages(), (std::vector<UINT>{CDocBase::WM_AFTER_OPEN_DOCUMENT, WM_CLOSE}));
  Log expected{"show bars"};
  for (auto& a : Attaches(1)) expected.push_back(a);
  EXPECT_EQ(log, expected);
}

// Two refusals at different depths. The application's own check stops the file before the panels
// are touched, with one box. Going through the template skips that check, so the bars show and the
// trees attach before the read fails, and both steps must then be undone.
TEST_F(DocTest, AFailedOpenHidesTheBarsAndDetachesEveryTree) {
  const auto bad = folder.Write("bad.tvlq", "garbage");
  // The application refuses the file before any document is made: nothing shows or hides.
  EXPECT_EQ(app.OpenDocumentFile(bad.string()), nullptr);
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(modal.size(), 1u);

  // A file that fails only when the document reads it (it changed after the check).
  const std::string path = bad.string();
  EXPECT_EQ(app.GetModelTemplate()->OpenDocumentFile(&path), nullptr);
  Log expected{"show bars"};
  for (auto& a : Attaches(1)) expected.push_back(a);
  for (auto& a : Attaches(0)) expected.push_back(a);
  expected.push_back("hide bars 1");
  EXPECT_EQ(log, expected);
  // The log tells what was called; this asks the base class for the state that was left behind.
  for (const auto& t : frame.trees) EXPECT_EQ(t.GetAttached(), 0) << t.name;
  EXPECT_TRUE(PendingMessages().empty());
}

// Figure, basic and design each close their detail window right after their own tree is detached,
// before the next panel's turn. The bars hide after the last detach, and the start page command
// comes at the very end.
TEST_F(DocTest, CloseDetachesInOrderHidesTheBarsAndShowsTheStartPageWhenThereIsNone) {
  app.OnFileNew();
  log.clear();
  // Closing ends the document's life, so it is asked for afresh through the application afterwards
  // and no pointer to it is kept.
  ModelDoc()->OnCloseDocument();
  EXPECT_EQ(log, (Log{"attach works 0", "attach figure 0", "close detail figure 1", "attach basic 0",
                      "close detail basic 1", "attach design 0", "close detail design", "attach nonlinear 0",
                      "attach checker 0", "attach group 0", "hide bars 1", "show start page"}));
  EXPECT_EQ(app.GetModelDocument(), nullptr);
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
}

// The counterpart of the test above: with a start page already there, closing the model must not
// send the command for another.
TEST_F(DocTest, CloseWithTheStartPageOpenDoesNotAskForIt) {
  app.OnFileNew();
  CMsgQueue::Clear();
  app.OnShowStartPage();
  log.clear();
  ModelDoc()->OnCloseDocument();
  EXPECT_EQ(std::count(log.begin(), log.end(), "show start page"), 0);
}

// The table ID set beforehand picks the step name that is broadcast. ID 0 sends nothing, while an
// ID without a name, such as 40000, still sends one update with an empty hint. After every case
// the ID is back at 0, so a second close command would find no table.
TEST_F(DocTest, CheckerCloseTableBroadcastsTheStepNameAndResetsTheTable) {
  app.OnFileNew();
  Listener listener;
  COvraDoc* doc = ModelDoc();
  struct Case {
    UINT table;
    std::vector<std::string> hints;
  } cases[] = {{0, {}}, {33009, {"FINISH_STSR_TABLE"}}, {34931, {"FINISH_MBTB_TABLE"}},
               {34603, {"FINISH_MAXFCT_TABLE"}}, {40000, {""}}};
  for (const auto& c : cases) {
    listener.hints.clear();
    listener.codes.clear();
    doc->SetTableID4Checker(c.table);
    frame.SendMessage(WM_COMMAND, ID_CHECKER_CLOSE_TABLE);
    EXPECT_EQ(listener.hints, c.hints) << c.table;
    EXPECT_EQ(listener.codes.size(), c.hints.size()) << c.table;
    EXPECT_EQ(doc->GetTableID4Checker(), 0u);
  }
  // The tracer table ends the tracer and turns the view instead of broadcasting: the model view
  // takes the iso command before the frame does.
  auto* view = dynamic_cast<GRenderView*>(frame.GetActiveView());
  ASSERT_NE(view, nullptr);
  // Moves the camera with another view point first, so the iso direction found below must come
  // from the command.
  view->SetViewPointMz();
  doc->SetTracerMode(TRUE);
  doc->SetTableID4Checker(CHECKER_TRACER_TABLE);
  log.clear();
  listener.codes.clear();
  frame.SendMessage(WM_COMMAND, ID_CHECKER_CLOSE_TABLE);
  EXPECT_TRUE(listener.codes.empty());
  EXPECT_FALSE(doc->IsTracerMode());
  const C3DPoint eye = view->GetScene().GetCamera().eye;
  // Both vectors are divided by their length, so the direction is compared and the camera's
  // distance plays no part. An eye at (2, 2, 1) has length 3 and gives (0.667, 0.667, 0.333), the
  // same as an eye at (4, 4, 2).
  const double n = std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
  const double m = std::sqrt(kIsoEyeX * kIsoEyeX + kIsoEyeY * kIsoEyeY + kIsoEyeZ * kIsoEyeZ);
  ASSERT_GT(n, 0.0);
  EXPECT_NEAR(eye.x / n, kIsoEyeX / m, 1e-9);
  EXPECT_NEAR(eye.y / n, kIsoEyeY / m, 1e-9);
  EXPECT_NEAR(eye.z / n, kIsoEyeZ / m, 1e-9);
  // An "isometric" entry here would mean that the command had passed the view and reached the
  // frame.
  EXPECT_TRUE(log.empty());
}

// Conditions are added one at a time: neither, then the analysis record alone, then the record
// together with the 3D post mode. The answer turns true at the last step.
TEST_F(DocTest, TimeHistoryModeNeedsPost3DAndTheAnalysisFlag) {
  app.OnFileNew();
  COvraDoc* doc = ModelDoc();
  EXPECT_FALSE(doc->IsPost3DTimeHistoryMode());
  doc->GetMDBCtrl()->GetDB()->GetTable<CClassActl>()->TR_Add(1, T_ACTL_D{1});
  EXPECT_FALSE(doc->IsPost3DTimeHistoryMode());
  doc->SetPost3DMode(TRUE);
  EXPECT_TRUE(doc->IsPost3DTimeHistoryMode());
}

// The lock is read at every question, so putting it back to 0 frees the frame at once.
TEST_F(DocTest, AFrameWithItsCloseLockSetCannotClose) {
  app.OnFileNew();
  auto* f = static_cast<CChildFrame*>(ModelDoc()->GetViews().front()->GetParentFrame());
  f->m_nCloseLock = 1;
  EXPECT_FALSE(ModelDoc()->CanCloseFrame(f));
  f->m_nCloseLock = 0;
  EXPECT_TRUE(ModelDoc()->CanCloseFrame(f));
}

// A title that is already open returns the existing view and makes no frame. Titles compare by
// case, so "moment" opens a second view beside "Moment", and "MOMENT" is not found.
TEST_F(DocTest, FigureViewsAreFoundByTheirExactTitle) {
  app.OnFileNew();
  COvraDoc* doc = ModelDoc();
  CView* a = doc->OpenFigureQvView("Moment");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetWindowTitleName(), "Moment");
  // Counted after the first figure view opens, so the later counts measure just the second and
  // third calls.
  const size_t frames = children.LiveCount();
  EXPECT_EQ(doc->OpenFigureQvView("Moment"), a);
  EXPECT_EQ(children.LiveCount(), frames);
  CView* b = doc->OpenFigureQvView("moment");
  EXPECT_NE(b, a);
  EXPECT_EQ(children.LiveCount(), frames + 1);
  EXPECT_EQ(doc->IsFigureQvViewOpen("Moment"), 1);
  EXPECT_EQ(doc->IsFigureQvViewOpen("MOMENT"), 0);
  // Two frames of the document: numbered.
  EXPECT_NE(a->GetParentFrame()->m_nWindow, 0);
}

// Closing the figure view activates both building views in turn, once each. The one activated
// last, the second frame, is the one that stays active.
TEST_F(DocTest, ClosingAFigureViewBringsTheLastBuildingViewToTheFront) {
  app.OnFileNew();
  COvraDoc* doc = ModelDoc();
  auto* app2 = static_cast<CAppBase*>(&app);
  auto* second = static_cast<FakeChild*>(app2->CreateOrActivateFrame(GKVWView::GetThisClass(), true));
  auto* first = static_cast<FakeChild*>(doc->GetViews().front()->GetParentFrame());
  CView* fig = doc->OpenFigureQvView("Shear");
  ASSERT_NE(fig, nullptr);
  // Opening the frames may already have activated them, so the counters start again from 0 here.
  first->activated = second->activated = 0;
  fig->GetParentFrame()->DestroyWindow();
  EXPECT_EQ(first->activated, 1);
  EXPECT_EQ(second->activated, 1);
  EXPECT_EQ(frame.MDIGetActive(), second);
}

// The window held by the figure decides what closes. With the stray view, titled "Other", the
// "Axial" frame must survive; with the real view set, it goes.
TEST_F(DocTest, CloseFigureViewClosesOnlyTheFrameWithTheFiguresTitle) {
  app.OnFileNew();
  COvraDoc* doc = ModelDoc();
  CView* fig = doc->OpenFigureQvView("Axial");
  CWQMFigure figures;
  CWQMQvView stray;
  stray.SetWindowTitleName("Other");
  figures.m_pFigureWnd = &stray;  // no frame: nothing to close
  doc->CloseFigureQvView();
  EXPECT_TRUE(fig->GetParentFrame()->IsWindowAlive());
  figures.m_pFigureWnd = fig;
  // Taken before the close, because the view must not be used to reach its frame afterwards.
  CFrameWnd* figFrame = fig->GetParentFrame();
  doc->CloseFigureQvView();
  EXPECT_FALSE(figFrame->IsWindowAlive());
}

// The three calls pass one more check each: program missing, program there but the model without a
// file, and both in place. The first two end in a box, and nothing is started before the third.
TEST_F(DocTest, TheDrawingProgramGetsTheModelAsOneArgumentAndAnUnsavedModelIsRefused) {
  std::vector<std::vector<std::string>> started;
  calyra::SetProcessStarterForTest([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  // The program's path is set inside the temporary folder, so the drawing program is looked for
  // there too.
  CProduct::SetProgramPathForTest(folder.Path() / "prog");
  app.OnFileNew();
  COvraDoc* doc = ModelDoc();
  doc->LaunchPellar();
  ASSERT_EQ(modal.size(), 1u);  // the program is missing
  EXPECT_NE(modal[0].find("Error : Can't run"), std::string::npos);

  // An empty file is enough to get past the check for the program, since the starter is replaced
  // and nothing is executed.
  folder.Write("velor Pellar/pellar", "");
  doc->LaunchPellar();
  EXPECT_EQ(modal.size(), 2u);  // the model has no file yet
  EXPECT_TRUE(started.empty());

  // The blank in "my model.tvlq" is the point of the name: the path must arrive within one
  // argument, neither split nor quoted.
  doc->SetPathName((folder.Path() / "my model.tvlq").string(), false);
  doc->LaunchPellar();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{COvraDoc::GetPellarPath(),
                                                  "/IMPORTFILE=" + (folder.Path() / "my model.tvlq").string()}));
  // This setting does not belong to the fixture, whose TearDown leaves it alone, so it is put back
  // here.
  CProduct::SetProgramPathForTest({});
}

// Activating a frame broadcasts exactly one UPDATE_MAIN_DB_VIEW in the normal mode and nothing
// once the document is in MODE_POST.
TEST_F(DocTest, ActivatingAChildFrameSendsCode35OnlyForTheMainDatabase) {
  Listener listener;
  app.OnFileNew();
  auto* a = static_cast<FakeChild*>(ModelDoc()->GetViews().front()->GetParentFrame());
  auto* b = static_cast<FakeChild*>(app.CreateOrActivateFrame(GKVWView::GetThisClass(), true));
  listener.codes.clear();
  frame.MDIActivate(a);
  EXPECT_EQ(listener.codes, std::vector<long>{UPDATE_MAIN_DB_VIEW});
  ModelDoc()->SetMode(CDBDoc::MODE_POST);
  listener.codes.clear();
  frame.MDIActivate(b);
  EXPECT_TRUE(listener.codes.empty());
  // The frame kept on top is raised by the others' activation, not by its own.
  b->SetTopMost();
  frame.MDIActivate(a);
  // Activating a raises b once. Activating b itself then leaves the count at 1.
  EXPECT_EQ(b->raised, 1);
  frame.MDIActivate(b);
  EXPECT_EQ(b->raised, 1);
}

// The first WM_CLOSE finds a command count of 1, so it sets the count to 0, posts another WM_CLOSE
// and leaves the frame alive. When the pump delivers that second message the count is 0 and the
// frame closes.
TEST_F(DocTest, AFrameWhoseDrawingCommandRunsClosesOnlyOnThePostedClose) {
  app.OnFileNew();
  auto* vdFrame = static_cast<FakeChild*>(app.CreateOrActivateFrame(CWQMVdView::GetThisClass()));
  ASSERT_NE(vdFrame, nullptr);
  auto* vd = static_cast<CVdView*>(vdFrame->GetActiveView());
  vd->m_nCommandCount = 1;
  // Clears what creating the frame has posted, so the single WM_CLOSE found later is the one
  // posted again.
  CMsgQueue::Clear();
  vdFrame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(vdFrame->IsWindowAlive());
  EXPECT_EQ(vd->m_nCommandCount, 0);
  EXPECT_EQ(PendingMessages(), std::vector<UINT>{WM_CLOSE});
  CMsgQueue::Pump();
  EXPECT_FALSE(vdFrame->IsWindowAlive());
  EXPECT_NE(app.GetModelDocument(), nullptr);  // other frames keep the model
}
