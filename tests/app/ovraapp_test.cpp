// Start-up, the command line, F1, the start page and shut-down of the application, with a
// recording main window and recording child frames.
#include "src/app/ovraapp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/appfakes.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "platform/base/testenv.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeltables.h"
#include "shippedcatalogue.h"
#include "src/app/doctemplates.h"
#include "src/app/ovradoc.h"
#include "src/app/ovraview.h"
#include "src/app/startpageview.h"
#include "src/common/regmsgs.h"
#include "src/common/webhelpurl.h"
#include "src/frame/crashsave.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

// The start page's view with its page loads recorded.
class CLoadCountingStartPage : public CStartPageView {
 public:
  Log loads;

 protected:
  // Does not call the base class, so no page is really loaded; the entries count the loads and
  // keep their order.
  void LoadPage(const std::string& url) override { loads.push_back(url); }
};

// Swaps the process-wide hooks for dialogs, main window, process start and child views for
// recorders, so that a whole InitInstance runs without a screen. A test sets modalAnswer or
// failFrame first, calls Start, and then reads events, modal, started and the message queue.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestEnvMgr::Reset();
    // The environment members are built before SetUp runs, so this reads the settings again from
    // the test's own empty folder. Without it, values from an earlier test could remain.
    CRegistry::Reload();
    CMsgQueue::Clear();
    CDBLib::SetRestart(0);
    // Each dialog gets the same answer, whatever it asks. A test that meets a file dialog and then
    // a message box therefore answers both with one modalAnswer, and tells them apart by their
    // place in modal.
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r);
      ModalResult res;
      res.code = modalAnswer.code;
      res.path = modalAnswer.path;
      return res;
    });
    CMainFrameBase::SetWindowFactory([this](CMainFrameBase*) -> IFrameWindow* {
      if (failFrame) return nullptr;
      return new FakeMainWindow(&events);
    });
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
    // The capture copies the old factory before the member is assigned, so the call at the end
    // reaches that copy and not this lambda again.
    children.makeView = [old = children.makeView](const CRuntimeClass* c) -> CView* {
      if (c == CStartPageViewNew::GetThisClass()) return new CLoadCountingStartPage;
      return old(c);
    };
  }
  void TearDown() override {
    // The application goes first, while the recorders are still installed, so anything its
    // destruction closes or asks still reaches them.
    app.reset();
    CMainFrameBase::SetWindowFactory(nullptr);
    calyra::SetProcessStarterForTest(nullptr);
    SetModalHandler(nullptr);
    CMsgQueue::Clear();
    CTestEnvMgr::Reset();
    CProduct::SetProgramPathForTest({});
  }

  // The application stays in app even when InitInstance fails, so a test can look at what is left.
  // The new object is built before the assignment destroys the old one, which is why tests that
  // start more than once call app.reset() in between.
  BOOL Start(std::vector<std::string> args) {
    app = std::make_unique<COvraApp>();
    app->m_args = std::move(args);
    return app->InitInstance();
  }

  // Compares only message and wParam. The list is a parameter so that the same check serves the
  // live queue and the copy taken when the window was shown.
  bool Posted(const std::vector<CMsgQueue::Msg>& msgs, UINT message, WPARAM w) const {
    return std::any_of(msgs.begin(), msgs.end(), [&](const auto& m) { return m.message == message && m.wParam == w; });
  }

  // Makes a real file with a document of its own on the stack; automatic deletion is off for that
  // reason. Tests call it before Start, so the application under test has not seen the file.
  std::string SaveEmptyModel(const std::string& name) {
    const std::string path = (folder.Path() / name).string();
    COvraDoc doc;
    doc.m_bAutoDelete = false;
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return path;
  }

  // The order of the members counts: both environment settings use the folder's path, so it is
  // built before them and outlives them.
  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  CScopedEnv state{"XDG_STATE_HOME", (folder.Path() / "state").string()};
  Events events;
  bool failFrame = false;
  std::vector<ModalRequest> modal;
  ModalResult modalAnswer;
  std::vector<std::vector<std::string>> started;
  FakeChildFactory children;
  std::unique_ptr<COvraApp> app;
};

}  // namespace

TEST_F(AppTest, PlainStartPostsShowStartPageBeforeTheWindowIsShown) {
  ASSERT_TRUE(Start({}));
  // Looks at the queue as it was at the moment of showing, not after Start, so a command posted
  // too late would fail here.
  EXPECT_TRUE(Posted(events.pendingAtShow, WM_COMMAND, ID_SHOW_START_PAGE));
  EXPECT_EQ(events.shownWith, SW_SHOWMAXIMIZED);  // no saved layout yet
  EXPECT_EQ(CLoadingStatus::GetLastCmd(), "DONE");
  // Twenty templates for the model document and one for the start page.
  EXPECT_EQ(app->GetDocTemplates().size(), 21u);
  EXPECT_NE(app->GetStartPageTemplate(), nullptr);
  EXPECT_NE(std::find(events.log.begin(), events.log.end(), "title velor CALYRA  Ver 100"), events.log.end());

  // Until the queue runs the start page is only a posted command; its document and view come into
  // being here.
  CMsgQueue::Pump();
  ASSERT_EQ(app->GetStartPageTemplate()->GetDocuments().size(), 1u);
  auto* view =
      dynamic_cast<CLoadCountingStartPage*>(app->GetStartPageTemplate()->GetDocuments().front()->GetViews().front());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->loads, Log{view->GetOfflinePageUrl()}) << "the new page loads once, in its first update";
  EXPECT_EQ(view->m_nRefreshCount, 0);
  EXPECT_EQ(app->GetModelDocument(), nullptr);

  // Shown again: the same page is activated and loaded again, no second start document.
  AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_SHOW_START_PAGE);
  EXPECT_EQ(app->GetStartPageTemplate()->GetDocuments().size(), 1u);
  EXPECT_EQ(view->m_nRefreshCount, 1);
  EXPECT_EQ(view->loads.size(), 2u);
}

TEST_F(AppTest, SkipStartPageRegistersTwentyTemplatesAndShowsNothing) {
  // Has to be set before Start, since the templates are registered during start-up.
  CTestEnvMgr::Set("SkipStartPage", "yes");
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(app->GetDocTemplates().size(), 20u);
  EXPECT_EQ(app->GetStartPageTemplate(), nullptr);
  // Runs whatever start-up posted, so a start page that was merely delayed would still be noticed.
  CMsgQueue::Pump();
  EXPECT_TRUE(children.children.empty());
}

TEST_F(AppTest, TemplatesComeInTheirOrderAndShareTheFirstMenu) {
  ASSERT_TRUE(Start({}));
  // Positions are part of the contract: 0 to 19 belong to the model document and 20 to the start
  // page. A template inserted in the middle shifts the indices checked here.
  const auto& t = app->GetDocTemplates();
  EXPECT_EQ(t[0]->GetViewClass(), RUNTIME_CLASS(GKVWView));
  EXPECT_EQ(t[0]->GetFrameClass(), RUNTIME_CLASS(CMViewFrame));
  EXPECT_EQ(t[1]->GetViewClass(), RUNTIME_CLASS(COvraView));
  EXPECT_EQ(t[12]->GetFrameClass(), RUNTIME_CLASS(CTabGraphFrame));
  EXPECT_EQ(t[19]->GetViewClass(), RUNTIME_CLASS(CAMRWordView));
  EXPECT_EQ(t[20]->GetDocClass(), RUNTIME_CLASS(CStartDocument));
  EXPECT_EQ(t[20]->GetResourceId(), IDR_STARTPAGE);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(t[i]->GetDocClass(), RUNTIME_CLASS(COvraDoc)) << i;
  // The start page keeps its own menu; no template owns a menu that a shared one uses.
  EXPECT_EQ(t[20]->m_hMenuShared, IDR_STARTPAGE);
  const size_t before = GetDestroyedTemplateMenus().size();
  app->DeleteDocTemplates();
  EXPECT_EQ(GetDestroyedTemplateMenus().size(), before);
}

// Switches are accepted with / or - and in upper or lower case, and the argument after a switch
// that takes a file is not opened as a model. Order matters too: "x.tvlq" before /HideSplash is
// not opened and the start page comes, while a name after /HideSplash is opened, as the test of
// unknown arguments shows.
TEST_F(AppTest, CommandLineChoosesTheStartMode) {
  struct Case {
    std::vector<std::string> args;
    UINT message;
    WPARAM wParam;
    std::string autoVerify;
  };
  const Case cases[] = {
      {{"/v", "cfg.txt"}, WM_COMMAND, ID_AUTO_VERIFY_RESULTS, "cfg.txt"},
      {{"-V", "cfg.txt"}, WM_COMMAND, ID_AUTO_VERIFY_RESULTS, "cfg.txt"},
      {{"x.tvlq", "/HideSplash"}, WM_COMMAND, ID_SHOW_START_PAGE, ""},
      {{"/startwithwyk", "a.wyk"}, WM_START_WITH_WYK_FILE, 0, ""},
      {{"/BATCHREGRESS", "list.txt"}, WM_START_WITH_BATCH_REGRESS, 0, ""},
  };
  for (const auto& c : cases) {
    // Otherwise a message left by the case before could satisfy this one. The queue is not run
    // either: the case checks which command is posted, not what it does.
    CMsgQueue::Clear();
    ASSERT_TRUE(Start(c.args)) << c.args[0];
    EXPECT_TRUE(Posted(CMsgQueue::GetPending(), c.message, c.wParam)) << c.args[0];
    EXPECT_EQ(app->GetAutoVerifyFile(), c.autoVerify) << c.args[0];
    EXPECT_EQ(app->GetModelDocument(), nullptr) << c.args[0];
    app.reset();
  }
}

TEST_F(AppTest, AModelFileOnTheCommandLineIsOpened) {
  // A real saved file, because start-up opens it within InitInstance and not through the queue:
  // the document is checked without a pump.
  const std::string path = SaveEmptyModel("a.tvlq");
  ASSERT_TRUE(Start({path}));
  CDocument* doc = app->GetModelDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_FALSE(Posted(CMsgQueue::GetPending(), WM_COMMAND, ID_SHOW_START_PAGE));
  EXPECT_EQ(app->GetRecentFiles().front(), path);
}

// Only the program's own switches are switches: "/x" or "-x" is a file, and a missing one gets
// the cannot-open message instead of the start page.
TEST_F(AppTest, AnArgumentThatIsNoSwitchOfTheProgramIsAFileToOpen) {
  const std::string missingInFolder = (folder.Path() / "missing.tvlq").string();
  ASSERT_TRUE(LoadShippedCatalogue());
  // Loads the real texts instead of the keys, so the message can be compared as the user sees it,
  // with the file name filled in.
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  // "/vv" shows that a switch must match as a whole and not by its beginning. "/print" with "/dde"
  // gives one message, for the first name only.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"/nonexistent.tvlq"}, {"/print", "/dde"}, {"-x"}, {"/vv"}, {"/HideSplash", missingInFolder}}) {
    // The name expected in the message is the first argument, except after /HideSplash, which is a
    // real switch and is passed over.
    const std::string& file = args[0] == "/HideSplash" ? args[1] : args[0];
    modal.clear();
    CMsgQueue::Clear();
    EXPECT_FALSE(Start(args)) << file;
    EXPECT_EQ(app->GetModelDocument(), nullptr) << file;
    EXPECT_FALSE(Posted(CMsgQueue::GetPending(), WM_COMMAND, ID_SHOW_START_PAGE)) << file;
    ASSERT_EQ(modal.size(), 1u) << file;
    EXPECT_EQ(modal[0].text, "'" + file + "' 파일을 열 수 없습니다.");
    app.reset();
  }
  // The text loader belongs to the process; the tests that compare keys need it put back.
  CMsgDll::SetLoadStrFunc(nullptr);
  CMsgDll::LoadCatalogue("");
}

// At start no model is open: the message of a damaged file does not say that one stays open.
TEST_F(AppTest, ADamagedModelNamedAtStartSaysOnlyThatItIsDamaged) {
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  const std::string a = SaveEmptyModel("a.tvlq");
  std::string bytes = ReadWholeFile(a);
  // Flips the lowest bit of one byte. The length stays the same, so the damage must be found in
  // the content and not by a wrong size.
  bytes[20] = static_cast<char>(bytes[20] ^ 1);
  const std::string damaged = folder.Write("damaged.tvlq", bytes).string();
  EXPECT_FALSE(Start({damaged}));
  EXPECT_EQ(app->GetModelDocument(), nullptr);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0].text, "'" + damaged + "' 파일이 손상되어 열 수 없습니다.");
  app.reset();

  // With a model open the second sentence holds.
  modal.clear();
  ASSERT_TRUE(Start({a}));
  // Serves both dialogs of this command: the file dialog takes the path, the message box after it
  // only the code. That makes the message modal[1].
  modalAnswer = {IDOK, damaged, {}};
  AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  ASSERT_EQ(modal.size(), 2u);
  EXPECT_EQ(modal[1].text, "'" + damaged + "' 파일이 손상되어 열 수 없습니다. 열려 있는 모델은 그대로 유지됩니다.");
  CMsgDll::SetLoadStrFunc(nullptr);
  CMsgDll::LoadCatalogue("");
}

TEST_F(AppTest, APlainStartOffersTheNewestLeftoverRestoreCopy) {
  const fs::path stateFolder = folder.Path() / "state" / "calyra";
  // An unsaved model's copy carries the process id in its name. That separates this program's own
  // copy from the leftover below, which has another number.
  const fs::path own = stateFolder / ("untitled-" + std::to_string(getpid()) + "_restore.tvlq");
  const std::string copy = (folder.Path() / "copy.tvlq").string();
  {
    COvraDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnNewDocument());
    // Point 7 marks the content, so the restored model can be told from an empty new one.
    ASSERT_TRUE(doc.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(7, {1.0, 2.0, 3.0}));
    ASSERT_TRUE(doc.OnSaveDocument(copy));
  }
  const struct {
    int nAnswer;
    bool bOpened;
    bool bLeftoverKept;
  } cases[] = {{IDYES, true, false}, {IDNO, false, false}, {IDCANCEL, false, true}};
  // Yes opens the copy and removes the leftover, No removes it without opening, Cancel keeps it
  // for a later start. Cancel has to stay the last case, because the check after the loop needs
  // the leftover to be there still.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nAnswer);
    fs::create_directories(stateFolder);
    const fs::path leftover = stateFolder / "untitled-999999_restore.tvlq";
    // Laid down afresh for each answer, since Yes and No both remove it.
    fs::copy_file(copy, leftover, fs::copy_options::overwrite_existing);
    modal.clear();
    modalAnswer.code = c.nAnswer;
    CMsgQueue::Clear();
    ASSERT_TRUE(Start({}));
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].text, "IDS_MAIN_OFFER_RESTORE_FILE_s");
    EXPECT_EQ(modal[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_FALSE(Posted(events.pendingAtShow, WM_COMMAND, ID_SHOW_START_PAGE)) << "asked once the window is up";
    // The start page and the restored model exclude each other: the command is posted only if
    // nothing was opened.
    EXPECT_EQ(Posted(CMsgQueue::GetPending(), WM_COMMAND, ID_SHOW_START_PAGE), !c.bOpened);
    EXPECT_EQ(fs::exists(leftover), c.bLeftoverKept);
    auto* doc = dynamic_cast<CDBDoc*>(app->GetModelDocument());
    ASSERT_EQ(doc != nullptr, c.bOpened);
    if (doc) {
      // A new model with the copy's content: no file, changed, not in the recent files.
      EXPECT_EQ(doc->GetPathName(), "");
      EXPECT_TRUE(doc->IsModified());
      EXPECT_TRUE(doc->GetMDBCtrl()->GetDB()->GetClassPont()->Exist(7));
      EXPECT_TRUE(app->GetRecentFiles().empty() || app->GetRecentFiles().front() != own.string());
      EXPECT_TRUE(fs::exists(own)) << "kept as this program's copy while the model is unsaved";
    }
    app->ExitInstance();
    EXPECT_FALSE(fs::exists(own)) << "a clean exit removes it";
    app.reset();
  }
  // A start with a model file asks nothing.
  ASSERT_TRUE(fs::exists(stateFolder / "untitled-999999_restore.tvlq"));
  modal.clear();
  ASSERT_TRUE(Start({copy}));
  EXPECT_TRUE(modal.empty());
}

TEST_F(AppTest, AModelThatFailsToOpenEndsStartUp) {
  // The content is not a model at all, unlike the one flipped bit of the damaged file above; both
  // end InitInstance with FALSE.
  const auto bad = folder.Write("bad.tvlq", "not a model");
  EXPECT_FALSE(Start({bad.string()}));
  EXPECT_EQ(app->GetModelDocument(), nullptr);
}

TEST_F(AppTest, AFrameThatCannotLoadEndsStartUpWithItsMessage) {
  // Makes the window factory return null, which is how the frame's loading fails here. No main
  // window may stay registered afterwards, as the last check shows.
  failFrame = true;
  EXPECT_FALSE(Start({}));
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0].text, "Failed to load the main frame");
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(AppTest, F1AsksForHelpAndAnIdHelpFromElsewhereDoesNothing) {
  // The address that is started joins the Prefix value, 100 and the page listed under 104, giving
  // 100main.html at the end.
  folder.Write("prog/HelpURL.dat", "Prefix;https://help/\n104;main.html\n");
  CProduct::SetProgramPathForTest(folder.Path() / "prog");
  CWebHelpURL::Release();  // the table of the process is read again
  ASSERT_TRUE(Start({}));
  CMsgQueue::Clear();

  // The command alone, without F1 before it, must start nothing.
  AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_HELP);
  EXPECT_TRUE(started.empty());

  // F1 sets the request flag and posts ID_HELP. The posted command acts because the flag is set,
  // and by the time the queue has run the flag is cleared again, so one key press opens one page.
  app->PreTranslateMessage(WM_KEYF1, 0, 0);
  EXPECT_TRUE(app->IsHelpRequested());
  EXPECT_TRUE(Posted(CMsgQueue::GetPending(), WM_COMMAND, ID_HELP));
  CMsgQueue::Pump();
  // Drops the table read from the test's folder, so a later test does not get its addresses.
  CWebHelpURL::Release();
  EXPECT_FALSE(app->IsHelpRequested());
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://help/100main.html"}));
}

// The help-link file is outside input: an address that is not http or https is refused with one
// message line and nothing is started.
TEST_F(AppTest, F1OnAHelpLinkThatIsNoWebAddressOpensNothing) {
  folder.Write("prog/HelpURL.dat", "Prefix;file:///etc/\n104;passwd\n");
  CProduct::SetProgramPathForTest(folder.Path() / "prog");
  CWebHelpURL::Release();  // the table of the process is read again
  ASSERT_TRUE(Start({}));
  CMsgQueue::Clear();
  // A local printer that keeps the lines. The base printer is remembered after Start and put back
  // before this object goes out of scope, so no pointer to it remains.
  struct : CMsgPrinter {
    void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
    std::vector<std::string> lines;
  } printer;
  CMsgPrinter* const framePrinter = CMsgPrinter::GetPrinter();
  CMsgPrinter::SetPrinter(&printer);
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  app->PreTranslateMessage(WM_KEYF1, 0, 0);
  CMsgQueue::Pump();
  // Everything shared is restored before the checks, so a failing check cannot carry the
  // catalogue, printer or table into other tests.
  CMsgDll::SetLoadStrFunc(nullptr);
  CMsgDll::LoadCatalogue("");
  CMsgPrinter::SetPrinter(framePrinter);
  CWebHelpURL::Release();
  EXPECT_TRUE(started.empty());
  // The line shows the complete address, prefix and 100 included, so it was put together first and
  // refused afterwards.
  const std::string refused = "[오류] 'file:///etc/100passwd'은(는) http 또는 https 주소가 아니므로 열지 않았습니다.";
  EXPECT_EQ(printer.lines, std::vector<std::string>{refused});
}

TEST_F(AppTest, ARestartRequestStartsTheProgramOnceAtExit) {
  ASSERT_TRUE(Start({}));
  CDBLib::SetRestart(1);
  app->ExitInstance();
  // One start, with the program's own path as the only argument. The request is reset to 0 at the
  // same time, so the second ExitInstance finds nothing to do.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{CProduct::GetProgramFile().string()}));
  EXPECT_EQ(CDBLib::Restart(), 0);
  app->ExitInstance();
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(AppTest, OpenCommandOpensTheChosenFileAndCancelLeavesTheModel) {
  const std::string a = SaveEmptyModel("a.tvlq");
  const std::string b = SaveEmptyModel("b.tvlq");
  ASSERT_TRUE(Start({a}));
  CDocument* before = app->GetModelDocument();

  // Cancel must leave the very same document object, hence the comparison of pointers.
  modalAnswer.code = IDCANCEL;
  AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  EXPECT_EQ(app->GetModelDocument(), before);
  ASSERT_FALSE(modal.empty());
  EXPECT_EQ(modal.back().params["filter"], "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||");

  modalAnswer = {IDOK, b, {}};
  AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  ASSERT_NE(app->GetModelDocument(), nullptr);
  // After a real open the path is compared: the earlier pointer may refer to a document that is
  // gone.
  EXPECT_EQ(app->GetModelDocument()->GetPathName(), b);
}

// Holds the open command to an order: the new file must prove readable before the open model is
// closed or its changes are asked about. The model is changed on purpose, as an unchanged one
// would raise no save question and the test would prove nothing.
TEST_F(AppTest, AFileThatCannotOpenLeavesTheChangedModelOpenWithoutASaveQuestion) {
  const std::string a = SaveEmptyModel("a.tvlq");
  std::string damaged = ReadWholeFile(a);
  damaged[20] = static_cast<char>(damaged[20] ^ 1);  // in the first block, before any trailer
  const struct {
    const char* what;
    std::string path;
    const char* message;  // the key of the text (the tests' texts are the keys)
  } cases[] = {
      {"damaged", folder.Write("damaged.tvlq", damaged).string(), "IDS_DB_FILE_DAMAGED_s"},
      {"cut short", folder.Write("short.tvlq", ReadWholeFile(a).substr(0, 40)).string(), "IDS_DB_FILE_DAMAGED_s"},
      {"not a model", folder.Write("notes.tvlq", "not a model").string(), "IDS_DB_FILE_NOT_MODEL_s"},
      {"missing", (folder.Path() / "missing.tvlq").string(), "IDS_DB_FILE_OPEN_FAILED_s"},
  };
  ASSERT_TRUE(Start({a}));
  auto* doc = dynamic_cast<CDBDoc*>(app->GetModelDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(7, {1.0, 2.0, 3.0}));
  ASSERT_TRUE(doc->IsModified());

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    modal.clear();
    modalAnswer = {IDOK, c.path, {}};
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    // Same object, still changed, same path and point 7 still there: together they exclude closing
    // and reopening the model behind the user's back.
    ASSERT_EQ(app->GetModelDocument(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), a);
    EXPECT_TRUE(doc->GetMDBCtrl()->GetDB()->GetClassPont()->Exist(7));
    // The file dialog, then the one message of the reason; no question about saving.
    ASSERT_EQ(modal.size(), 2u);
    EXPECT_EQ(modal[1].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(modal[1].text, c.message);
  }
}

TEST_F(AppTest, DroppedFilesOpenInTheirOrder) {
  const std::string a = SaveEmptyModel("a.tvlq");
  const std::string b = SaveEmptyModel("b.tvlq");
  ASSERT_TRUE(Start({}));
  // Both files are opened one after the other and not just the last: the recent list, newest
  // first, holds b and then a.
  static_cast<CMainFrameBase*>(AfxGetMainWnd())->OnDropFiles({a, b});
  ASSERT_NE(app->GetModelDocument(), nullptr);
  // One model at a time: the last one dropped stays open.
  EXPECT_EQ(app->GetModelDocument()->GetPathName(), b);
  EXPECT_EQ(app->GetRecentFiles()[0], b);
  EXPECT_EQ(app->GetRecentFiles()[1], a);
}

TEST_F(AppTest, AFrameClosedBeforeTheQueueRunsMakesNoStartPage) {
  // Closed right after it was shown, and closed with a model open (whose close asks for the
  // start page itself).
  for (const bool bWithModel : {false, true}) {
    SCOPED_TRACE(bWithModel ? "with a model" : "plain start");
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(Posted(CMsgQueue::GetPending(), WM_COMMAND, ID_SHOW_START_PAGE));
    if (bWithModel) app->OnFileNew();
    // Forgets the children made so far, so that anything found below was made after the close.
    children.children.clear();
    CFrameWnd* frame = AfxGetMainWnd();
    // SendMessage closes the frame at once, while the start page command is still waiting in the
    // queue. Running the queue afterwards must not deliver it to the dead window.
    frame->SendMessage(WM_CLOSE);
    ASSERT_FALSE(frame->IsWindowAlive());
    EXPECT_FALSE(frame->PostMessage(WM_COMMAND, ID_SHOW_START_PAGE));
    CMsgQueue::Pump();
    EXPECT_TRUE(children.children.empty());
    EXPECT_TRUE(app->GetStartPageTemplate()->GetDocuments().empty());
    // The global pointer to the start page's view has to stay null too, not only the list of
    // documents.
    EXPECT_EQ(g_pStartPageView, nullptr);
    CMsgQueue::Clear();
    app.reset();
  }
}

// Registering a name again gives the same number within a session. Constants registered in
// different places therefore agree exactly when their strings do, which is what the comparisons
// below check.
TEST(RegisteredMessages, EveryProgramNameIsRegisteredAndCopiesAgree) {
  for (const auto& name : GetProgramMessageNames()) {
    const UINT id = RegisterWindowMessage(name);
    EXPECT_EQ(GetRegisteredMessageName(id), name);
  }
  // Adding or removing a program message changes this count, so the number here has to follow.
  EXPECT_EQ(GetProgramMessageNames().size(), 30u);
  EXPECT_EQ(DMSG_DESIGNCOMMAND_REGRESSION, DMSG_DESIGNCOMMAND_REGRESSION_LINK);
  EXPECT_EQ(UM_HTML_BEFORE_NAVAIAGE2, UM_HTML_BEFORE_NAVAIAGE2_START);
  EXPECT_EQ(UM_HTML_BEFORE_NAVAIAGE2, UM_HTML_BEFORE_NAVAIAGE2_WORKFLOW);
  EXPECT_EQ(CDocBase::WM_AFTER_OPEN_DOCUMENT, RegisterWindowMessage("WM_AFTER_OPEN_DOCUMENT"));
  EXPECT_EQ(WM_START_WITH_OVRA_REGRESSION, RegisterWindowMessage("WM_START_WITH_OVRA_REGRESSION"));
}
