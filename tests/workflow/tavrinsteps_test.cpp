// A workflow page talking to the program: the choices caught from its links, acting on them, the
// scripts it is given, a step's command from the step tree, and a practice step's replay, command
// list, menu command and message, over fake windows, a fake main window and a fake program side.
#include <algorithm>
#include <list>

#include "platform/base/msgdll.h"
#include "platform/db/dbutil.h"
#include "src/common/regmsgs.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"
#include "src/workflow/tavrinpagelink.h"
#include "src/workflow/tavrinsteprunner.h"
#include "tests/workflow/contenttree.h"

namespace {

// Follows a workflow page's choice from its link to its effect. Links are parsed and queued, and
// pumping the message queue carries them out as a step change or a menu command. The fakes for the
// main window, the model side, the import and the message boxes write to one shared log, so the
// tests can compare the order of effects across them. What is posted but not yet delivered is read
// from the queue instead. The fixture builds a practice subject of four steps on disk and installs
// the fakes as the program's global instances.
constexpr UINT kWmActivate = 0x0006;
constexpr UINT ID_COLUMN = 33730;
constexpr UINT ID_REACTIONS = 32884;

// Everything the fakes are asked, in order.
std::vector<std::string> g_log;

class FakeMain : public CWndTarget {
 public:
  // The low word of wParam is the command id. A posted command reaches the log only when the queue
  // is pumped, whereas one sent directly is logged at once.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) override {
    if (message == WM_COMMAND) g_log.push_back("command " + std::to_string(LOWORD(wParam)));
    return 0;
  }
};

class FakeTree : public ITavrinTreeCtrl {
 public:
  struct Item {
    Item* parent;
    std::string text;
    int data;
  };
  void DeleteAllItems() override {
    items.clear();
    // The selection points into the list just emptied, so it has to go with it.
    selection = nullptr;
  }
  TAVRIN_HITEM InsertItem(TAVRIN_HITEM hParent, const std::string& text, int, int nData) override {
    items.push_back({static_cast<Item*>(hParent), text, nData});
    // The item's address serves as its handle. This relies on std::list, whose elements stay in
    // place when more are added; a vector could move them and break earlier handles and parent
    // pointers.
    return &items.back();
  }
  int GetItemData(TAVRIN_HITEM h) const override { return static_cast<Item*>(h)->data; }
  TAVRIN_HITEM GetFirstTopItem() const override { return items.empty() ? nullptr : const_cast<Item*>(&items.front()); }
  TAVRIN_HITEM GetSelection() const override { return selection; }
  void SelectItem(TAVRIN_HITEM h) override {
    selection = static_cast<Item*>(h);
    // Reports the change to the dialog as a real tree control would, so selecting an item in code
    // also runs the dialog's reaction to a new step.
    if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->GetBar().OnSelChanged(h);
  }
  void Expand(TAVRIN_HITEM) override {}
  void ExpandBranch(TAVRIN_HITEM) override {}
  void SetItemImage(TAVRIN_HITEM, int) override {}
  void SetItemGrey(TAVRIN_HITEM, bool) override {}
  std::string Selected() const { return selection ? selection->text : std::string(); }
  std::list<Item> items;
  Item* selection = nullptr;
};

class FakeDlgWnd : public ITavrinDlgWnd {
 public:
  std::string GetWndTitle() const override { return title; }
  void SetWndTitle(const std::string& t) override { title = t; }
  T_TAVRIN_RECT GetWindowRect() const override { return {0, 0, 700, 500}; }
  void MoveWindow(const T_TAVRIN_RECT&) override {}
  T_TAVRIN_RECT GetPaneRect() const override { return {0, 0, 200, 500}; }
  void MovePane(const T_TAVRIN_RECT&) override {}
  void RecalcLayout() override {}
  // A fixed client size is enough here, since no test checks the layout.
  bool GetViewClientSize(int& w, int& h) const override {
    w = 480;
    h = 440;
    return true;
  }
  bool GetViewAreaOrigin(int&, int&) const override { return false; }
  void ShowPage(const std::string& path) override { pages.push_back(path); }
  void ShowWnd(bool) override {}
  bool IsWndShown() const override { return true; }
  void EnableWnd() override {}
  bool IsWndActive() const override { return true; }
  void Activate() override {}
  void ActivateMainWindow() override {}
  bool IsCovered() const override { return false; }
  void BringToTop() override {}
  void DestroyWnd() override {}
  // The tree is a member of the window, so its handles last only as long as this window object.
  ITavrinTreeCtrl* GetTree() override { return &tree; }
  std::string title;
  std::vector<std::string> pages;
  FakeTree tree;
};

// The program's side of a practice step: a model with tracing lines "X1" (key 7) and "Y1" (8).
class FakeHost : public ITavrinStepHost {
 public:
  void TypeCommandLine(const std::string& line) override { g_log.push_back("type " + line); }
  // 0 means that no line has this name; the command list case with "Z9" depends on it.
  UINT FindTracingLineKey(const std::string& name) override { return name == "X1" ? 7 : name == "Y1" ? 8 : 0; }
  bool HasModelView() override { return true; }
  void HideAllTracingLines() override { g_log.push_back("hide all"); }
  void ShowTracingLine(UINT nKey) override { g_log.push_back("show " + std::to_string(nKey)); }
  void HideTracingLine(UINT nKey) override { g_log.push_back("hide " + std::to_string(nKey)); }
  // Only "X1" counts as shown. That is why "GRID:OFF:X1" logs a hide, while "GRID:OFF:Y1" logs
  // just the redraw.
  bool IsTracingLineShown(UINT nKey) override { return nKey == 7; }
  void RedrawModelView() override { g_log.push_back("redraw"); }
  bool IsPointGridChecked() override { return bPointGrid; }
  bool bPointGrid = true;
};

class FakeDBUtil : public IDBUtil {
 public:
  BOOL ImportWYKFile(const std::string& path, int nOption) override {
    // Logged before the result is returned, so a failed import leaves the same entry as a
    // successful one.
    g_log.push_back("import " + path + " " + std::to_string(nOption));
    return bImports;
  }
  BOOL ImportWYKFileWithDialog() override { return FALSE; }
  BOOL bImports = TRUE;
};

class TavrinStepsTest : public ContentTreeTest {
 protected:
  void SetUp() override {
    ContentTreeTest::SetUp();
    // The content below the test's folder, the program's menus beside it.
    CProduct::SetProgramPathForTest(root);
    // The program path now points at the test's folder, so the real menu resources are linked in
    // there; without them no menu path could be turned into a command id.
    std::filesystem::create_directory_symlink(std::filesystem::path(CALYRA_SOURCE_DIR) / "res", root / "res");
    // The log is global and outlives a test, so each one has to start it empty.
    g_log.clear();
    CMsgQueue::Clear();
    AfxSetMainWndHandle(main.GetSafeHwnd());
    ITavrinStepHost::Set(&host);
    IDBUtil::SetInstance(&util);
    // Message boxes go into the log, with what the main window was posted before them.
    SetModalHandler([this](const ModalRequest& r) {
      std::string posted;
      // Only commands still waiting for the main window are listed. "box Grid ready after 33730"
      // thus says that the command was posted before the box opened and had not been delivered
      // yet.
      for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
        if (m.hWnd == main.GetSafeHwnd() && m.message == WM_COMMAND) posted += " " + std::to_string(m.wParam);
      g_log.push_back("box " + r.text + (posted.empty() ? "" : " after" + posted));
      // The exchange empties modalInside before calling it. The callback may open a box of its
      // own, which comes back into this handler and would otherwise run the callback again without
      // end.
      if (modalInside) std::exchange(modalInside, nullptr)();
      return ModalResult{IDOK, {}, {}};
    });
    SetTavrinWndFactory([this](CTavrinDlg*) {
      // The fixture keeps ownership and the dialog gets a bare pointer. Opening another dialog
      // replaces this window, along with its tree and its recorded pages.
      wnd = std::make_unique<FakeDlgWnd>();
      return T_TAVRIN_WNDS{wnd.get(), nullptr};
    });
    // A practice subject of four steps.
    Write("Tavrin/Study/TavrinStudy.txt", "Study");
    Write("Tavrin/Study/S/TavrinStudy.txt", "Subject");
    // Each step exercises another path: "Intro" has no command, "Column" has a menu command,
    // "Reactions" has one that cannot run in modelling mode, and "Grid" has no FUNC but a replay,
    // a command list, a menu command and a message.
    Write("Tavrin/Study/S/Start.htm",
          "<TAVRIN>\n<ITEM>1</ITEM>\n<TITLE>Intro</TITLE>\n<FUNC>#Info#</FUNC>\n<PAGE>intro.htm</PAGE>\n"
          "<ITEM>2</ITEM>\n<TITLE>Column</TITLE>\n<FUNC>Member>Create Member>Column</FUNC>\n<PAGE>column.htm</PAGE>\n"
          "<ITEM>3</ITEM>\n<TITLE>Reactions</TITLE>\n<FUNC>Result>Result Tables>Reactions</FUNC>\n"
          "<ITEM>4</ITEM>\n<TITLE>Grid</TITLE>\n<STEP>s1</STEP>\n<S_CMD>CMD:CB,GRID:ON:X1</S_CMD>\n"
          "<S_MENU>Member>Create Member>Column</S_MENU>\n<S_MSG>Grid ready</S_MSG>\n</TAVRIN>\n");
  }
  void TearDown() override {
    // The dialog goes first, while its fake window, the host and the message queue are still there
    // for it to use.
    if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->DestroyWindow();
    SetTavrinWndFactory(nullptr);
    // Mode and folder are global, so they are reset here to keep them out of the next test.
    SetTavrinModeFolder(0, {});
    IDBUtil::SetInstance(nullptr);
    ITavrinStepHost::Set(nullptr);
    AfxSetMainWndHandle(0);
    CMsgQueue::Clear();
    ContentTreeTest::TearDown();
  }
  CTavrinDlg* OpenPractice() {
    SetTavrinModeFolder(TAVRIN_MODE_PRACTICE, Subject());
    OpenTavrinDlg();
    return g_pCurrentTavrinDlg;
  }
  // Ends with a slash, because callers append file names directly.
  std::string Subject() const { return Path("Tavrin/Study/S") + "/"; }
  std::string Url(const std::string& rel) const { return "file://" + Subject() + rel; }
  // What is waiting in the queue, as (target, message, wParam).
  std::vector<std::string> Pending() const {
    std::vector<std::string> out;
    for (const CMsgQueue::Msg& m : CMsgQueue::GetPending()) {
      // Any window other than the fake main one is reported as "dialog".
      const std::string target = m.hWnd == main.GetSafeHwnd() ? "main" : "dialog";
      const std::string name = m.message == WM_COMMAND              ? "command"
                               : m.message == kWmActivate           ? "activate"
                               : m.message == RWM_ON_AFTER_EXECMENU ? "after-execmenu"
                                                                    : std::to_string(m.message);
      out.push_back(target + " " + name + " " + std::to_string(m.wParam));
    }
    return out;
  }

  FakeMain main;
  FakeHost host;
  FakeDBUtil util;
  std::unique_ptr<FakeDlgWnd> wnd;
  // Runs once, inside the next message box, to act while a modal dialog is open.
  std::function<void()> modalInside;
};

}  // namespace

TEST(TavrinPageLink, ChoicesByAddressAndFormData) {
  const std::string dir = "file:///opt/calyra/Tavrin/Study/S/";
  // A page named Run.htm carries a menu choice, with "+" read as a blank and %3E as ">". Decoding
  // comes before the cut at a single "&": "A%26B%26%26C" becomes "A&B&&C" and ends as "A".
  // "RunToolbar.htm" contains both names and is treated as a toolbar page.
  struct Case {
    std::string address, data;
    int nKind;
    std::string value;
  } cases[] = {
      {dir + "Toolbar.htm", "choice=Next&x", T_TAVRIN_CHOICE::WORD, "Next"},
      {dir + "Run.htm", "choice=MENU%3AMember%3ECreate+Member%3EColumn", T_TAVRIN_CHOICE::MENU,
       "MENU:Member>Create Member>Column"},
      // A doubled "&" inside a menu value arrives doubled; a single one ends the value.
      {dir + "Run.htm", "choice=MENU%3AAnalysis+%26%26+Design%3EPerform&x=1", T_TAVRIN_CHOICE::MENU,
       "MENU:Analysis && Design>Perform"},
      {dir + "Run.htm", "choice=MENU%3AA%26B%26%26C", T_TAVRIN_CHOICE::MENU, "MENU:A"},
      // In a toolbar value any "&" ends it, and nothing is decoded.
      {dir + "Toolbar.htm", "choice=Ne%78t&&x", T_TAVRIN_CHOICE::WORD, "Ne%78t"},
      {dir + "RunToolbar.htm", "choice=Next", T_TAVRIN_CHOICE::WORD, "Next"},
      {"javascript:Run()", "choice=MENU%3AX", T_TAVRIN_CHOICE::NAVIGATE, ""},
      {dir + "Run.htm", "x=1", T_TAVRIN_CHOICE::SWALLOW, ""},
      {dir + "Toolbar.htm", "", T_TAVRIN_CHOICE::SWALLOW, ""},
      {dir + "run.htm", "choice=MENU%3AX", T_TAVRIN_CHOICE::NAVIGATE, ""},
      // Only the page's own name counts, not the folders it lies in.
      {"file:///opt/Runner/Toolbar/Tavrin/page.htm", "choice=Next", T_TAVRIN_CHOICE::NAVIGATE, ""},
      // Up to two hexadecimal digits; a "%" without one stays.
      {dir + "Run.htm", "choice=%4%41%zz%", T_TAVRIN_CHOICE::MENU,
       "\x04"
       "A%zz%"},
  };
  // SWALLOW marks a choice page without a usable "choice=", where the navigation is still
  // cancelled; NAVIGATE leaves the address to the browser. In the last row %4 becomes the byte 4,
  // %41 becomes "A", and "%zz%" stays as written.
  for (const Case& c : cases) {
    const T_TAVRIN_CHOICE choice = CTavrinPageLink::ParseChoice(c.address, c.data);
    EXPECT_EQ(choice.nKind, c.nKind) << c.address << " " << c.data;
    EXPECT_EQ(choice.value, c.value) << c.address << " " << c.data;
  }
}

TEST_F(TavrinStepsTest, ContentPagesChoicesActAndOthersDoNot) {
  CTavrinDlg* pDlg = OpenPractice();
  ASSERT_TRUE(pDlg);
  ASSERT_EQ(wnd->tree.Selected(), "Intro");
  CTavrinPageLink link(CTavrinPageLink::OWNER_TAVRIN_DLG);
  const std::string page = Url("intro.htm");

  // "Next" to the toolbar address: cancelled, then the next step is selected.
  EXPECT_TRUE(link.OnBeforeNavigate2(page, Url("Toolbar.htm?choice=Next&x=1")));
  // The choice has only been queued so far; the page must first get its answer that the navigation
  // is cancelled, and the step changes when the queue is pumped.
  EXPECT_EQ(wnd->tree.Selected(), "Intro");
  CMsgQueue::Pump();
  EXPECT_EQ(wnd->tree.Selected(), "Column");

  // A menu link: the column command goes to the main window.
  EXPECT_TRUE(link.OnBeforeNavigate2(page, Url("Run.htm?choice=MENU%3A+Member%3ECreate+Member%3EColumn+")));
  // The blanks that "+" puts around the menu path do not stop it from being found.
  CMsgQueue::Pump();
  EXPECT_EQ(g_log, (std::vector<std::string>{"command 33730"}));

  // No "choice=": cancelled, nothing runs.
  g_log.clear();
  EXPECT_TRUE(link.OnBeforeNavigate2(page, Url("Run.htm?x=1")));
  EXPECT_EQ(CMsgQueue::Pump(), 0u);

  // Ordinary addresses, a remote page's choice and a choice address outside the content folder
  // are navigated, and nothing runs.
  const std::pair<std::string, std::string> navigated[] = {
      {page, Url("column.htm")},
      {page, "javascript:Run('choice=Next')"},
      {"https://example.com/page.htm", "https://example.com/Run.htm?choice=MENU%3AMember%3ECreate+Member%3EColumn"},
      {"https://example.com/page.htm", Url("Toolbar.htm?choice=Next")},
      {page, "file://" + Path("Other") + "/Toolbar.htm?choice=Next"},
      {page, Url("../../../Other/Run.htm?choice=MENU%3AMember%3ECreate+Member%3EColumn")},
  };
  // Both ends matter: the page that holds the link and the address it leads to must lie in the
  // content folder. The last address begins with that folder but climbs three levels to "Other",
  // so it has to be resolved before it is compared.
  for (const auto& [from, to] : navigated) EXPECT_FALSE(link.OnBeforeNavigate2(from, to)) << from << " -> " << to;
  // Choices act only through the queue, so it is pumped before checking that nothing happened.
  CMsgQueue::Pump();
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(wnd->tree.Selected(), "Column");
}

TEST_F(TavrinStepsTest, PageScriptsFollowThePaneAndTheKeysInTheirFrames) {
  class FakePage : public ITavrinPageScripts {
   public:
    bool HasFrame(const std::string& f) override { return std::count(frames.begin(), frames.end(), f) > 0; }
    bool HasScriptFunction(const std::string& f, const std::string& name) override {
      // Functions are listed as "frame.name". The page itself has an empty frame name, which gives
      // entries such as ".Toggle".
      return std::count(functions.begin(), functions.end(), f + "." + name) > 0;
    }
    void RunScript(const std::string& f, const std::string& script) override { run.push_back(f + ": " + script); }
    std::vector<std::string> frames, functions, run;
  };
  FakePage none;
  none.functions = {".Toggle"};
  CTavrinPageLink::InitPageScripts(none);  // no workflow dialog
  EXPECT_TRUE(none.run.empty());

  // The workflow command answers with one key and all other commands with another, so the scripts
  // below show which command each key text was looked up for.
  SetTavrinAccelLookup([](UINT n) { return n == kTavrinCmd ? std::string("Ctrl+T") : std::string("F9"); });
  CTavrinDlg* pDlg = OpenPractice();  // practice opens with the pane folded
  ASSERT_TRUE(pDlg && pDlg->IsTreeFolded());
  FakePage own;
  own.functions = {".Toggle", ".SetNextHotKeyStr"};
  CTavrinPageLink::InitPageScripts(own);
  // With the pane folded, Toggle is not called although the page has it. SetHideHotKeyStr is not
  // called because this page does not define it.
  EXPECT_EQ(own.run, (std::vector<std::string>{": SetNextHotKeyStr('(F9)')"}));

  pDlg->RunTavrinWord("TreeOn");
  FakePage framed;
  framed.frames = {"header", "footer"};
  framed.functions = {"header.Toggle", "footer.SetNextHotKeyStr", "footer.SetHideHotKeyStr", ".Toggle"};
  // When the header and footer frames exist, the calls go to them, so the page's own ".Toggle"
  // stays unused. The pane is open now, which adds the Toggle call.
  CTavrinPageLink::InitPageScripts(framed);
  EXPECT_EQ(framed.run, (std::vector<std::string>{"header: Toggle('TreeOn')", "footer: SetNextHotKeyStr('(F9)')",
                                                  "footer: SetHideHotKeyStr('(Ctrl+T)')"}));
  // The lookup is global and would otherwise stay set for later tests.
  SetTavrinAccelLookup(nullptr);
}

TEST(TavrinStepRunner, SplitFieldsCountsEverySeparatorAndKeepsQuotedOnes) {
  struct Case {
    std::string text;
    char sep;
    bool bUpper;
    int nCount;
    std::vector<std::string> fields;
  } cases[] = {
      {"CMD:CB,GRID:ON:X1", ',', false, 2, {"CMD:CB", "GRID:ON:X1"}},
      {" a , b ,  ", ',', true, 2, {"A", "B", ""}},
      {"GRID:ON", ':', false, 2, {"GRID", "ON"}},
      {"CMD:\"a,b\",x", ',', false, 2, {"CMD:a,b", "x", ""}},
      {"   ", ',', false, 0, {}},
  };
  for (Case& c : cases) {
    std::vector<std::string> fields;
    std::string text = c.text;
    // The returned count and the list's size can differ. Commas inside quotes count towards the
    // size: CMD:"a,b",x has two commas and so three entries, the last one empty, while the call
    // returns 2. Blank text gives 0 and an empty list.
    EXPECT_EQ(CTavrinStepRunner::SplitFields(text, fields, c.sep, c.bUpper), c.nCount) << c.text;
    EXPECT_EQ(fields, c.fields) << c.text;
  }
}

TEST_F(TavrinStepsTest, CommandListsRunInOrderOrNotAtAll) {
  struct Case {
    std::string list;
    bool bPointGrid;
    bool bResult;
    std::vector<std::string> log;
  } cases[] = {
      {"CMD:CB,GRID:ON:X1", true, true, {"type CB", "hide all", "show 7", "redraw", "command 33052"}},
      {"CMD:CB,GRID:ON:X1", false, true, {"type CB", "hide all", "show 7", "redraw"}},
      {"CMD:CB,GRID:ON:X1,", true, false, {}},
      {"GRID:ON,CMD:CB", true, true, {"type CB"}},
      {"GRID:ON:Z9,CMD:A:B,CMD:CB", true, true, {"type CB"}},
      {"CMD:\"CB,X\",CMD:CB", true, false, {}},
      {"GRID:OFF:X1,GRID:OFF:Y1", true, true, {"hide 7", "redraw", "redraw"}},
      {"", true, false, {}},
  };
  for (const Case& c : cases) {
    g_log.clear();
    host.bPointGrid = c.bPointGrid;
    // The result tells whether the list was accepted as a whole. A trailing comma, a quoted comma
    // or an empty list is refused before anything runs, so the log stays empty. An accepted list
    // skips entries it cannot use, such as "GRID:ON" without a name, the unknown line "Z9" or
    // "CMD:A:B", and still returns true.
    EXPECT_EQ(CTavrinStepRunner::RunCommandList(c.list), c.bResult) << c.list;
    EXPECT_EQ(g_log, c.log) << c.list;
  }
}

TEST_F(TavrinStepsTest, AStepRunsItsCommandOnlyWhenItCan) {
  CTavrinDlg* pDlg = OpenPractice();
  ASSERT_TRUE(pDlg);
  // Drops whatever opening the dialog has queued, so that the checks below see only what RunStep
  // posts.
  CMsgQueue::Clear();

  pDlg->RunStep(0);  // "#Info#": nothing runs, nothing is said
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(Pending().empty());

  pDlg->RunStep(2);  // a result table in modelling mode
  EXPECT_EQ(g_log, (std::vector<std::string>{"box " + CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_CANNOT_EXECUTE_MENU")}));
  EXPECT_TRUE(Pending().empty());

  g_log.clear();  // with a modal dialog open
  // RunStep is called from within the box, so it finds a modal dialog open, reports that in a
  // second box and posts nothing.
  modalInside = [pDlg] { pDlg->RunStep(1); };
  AfxMessageBox("modal");
  EXPECT_EQ(g_log, (std::vector<std::string>{"box modal",
                                             "box " + CMsgDll::pfuncLoadStr("IDS_MAIN_MODAL_DIALOG_EXIST_ERROR")}));
  EXPECT_TRUE(Pending().empty());

  pDlg->RunStep(1);  // as a menu choice: activation from the dialog, the command, then the dialog's notice
  EXPECT_EQ(Pending(), (std::vector<std::string>{"main activate 1", "main command 33730", "dialog after-execmenu 0"}));
  // The activation message names the dialog as its other window, as Windows does in lParam for
  // WM_ACTIVATE.
  EXPECT_EQ(CMsgQueue::GetPending().front().lParam, static_cast<LPARAM>(pDlg->GetSafeHwnd()));
  EXPECT_FALSE(RunTavrinMenuPath("Member>No Such Item"));
  EXPECT_FALSE(RunTavrinMenuPath("Result>Result Tables>Reactions"));
  // Still the three messages of the successful step: neither failed path has posted anything.
  EXPECT_EQ(CMsgQueue::GetPendingCount(), 3u);
}

TEST_F(TavrinStepsTest, APracticeStepReplaysTypesOpensAndSays) {
  CTavrinDlg* pDlg = OpenPractice();
  ASSERT_TRUE(pDlg);
  // The step's menu command is still waiting when its message appears, so it shows up in the box
  // entry and not as a "command" line of its own.
  const std::string box = "box Grid ready after " + std::to_string(ID_COLUMN);
  const std::vector<std::string> rest{"type CB", "hide all", "show 7", "redraw", "command 33052", box};

  // Steps are counted from zero, so 3 is the item with key "4".
  pDlg->GoToStep(3);
  // The STEP value "s1" becomes the file WYK/s1.wyk in the subject's folder, and its import comes
  // before everything else in the step.
  std::vector<std::string> expected{"import " + Subject() + "WYK/s1.wyk 1"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(g_log, expected);

  // A failed import: the rest runs all the same.
  g_log.clear();
  // The column command of the first run was never delivered; left in the queue, it would appear a
  // second time in the next box entry.
  CMsgQueue::Clear();
  util.bImports = FALSE;
  pDlg->GoToStep(3);
  EXPECT_EQ(g_log, expected);

  // A step name that leaves the subject's folder replays nothing; the rest runs.
  const char* outside[] = {"../../x", "..\\..\\x", "/etc/x", ".."};
  for (const char* step : outside) {
    // The dialog hands out its items as const. The cast changes the step name in place, which
    // spares writing and reopening a page for every name.
    auto& items = const_cast<std::vector<T_TAVRIN_ITEM>&>(pDlg->GetItems());
    items[3].strStep = step;
    g_log.clear();
    CMsgQueue::Clear();
    pDlg->GoToStep(3);
    // Comparing with the list that lacks the import line shows both that no replay started and
    // that the commands, the menu choice and the message still ran.
    EXPECT_EQ(g_log, rest) << step;
  }
  (void)ID_REACTIONS;
}
