// The practice dialog over the starter content and over small subjects of the test's own: the
// subject tree, the preview page, the choice that starts practice mode on a new model, the
// remembered subject, and the preview video.
#include "src/workflow/tavrinprtsubjectdlg.h"

#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "src/workflow/tavrin.h"
#include "tests/workflow/contenttree.h"

namespace {

class FakeMain : public CWndTarget {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return 0;
  }
  std::vector<UINT> commands;
};

class FakeWnd : public ITavrinPrtSubjectWnd {
 public:
  explicit FakeWnd(CTavrinPrtSubjectDlg& dlg) : m_dlg(dlg) {}
  void SetCaption(const std::string& c) override { caption = c; }
  void FillTree(const std::vector<T_TAVRIN_SUBJECT_NODE>& n) override { nodes = n; }
  void SelectNode(int n) override {
    selected = n;
    m_dlg.OnTreeSelChanged(n);
  }
  int GetSelectedNode() const override { return selected; }
  bool HasPageView() const override { return true; }
  void ShowPage(const std::string& path) override { pages.push_back(path); }
  void HideArrowButtons() override { arrowsHidden = true; }
  void EndDialog(int nCode) override { ended = nCode; }

  std::string caption;
  std::vector<T_TAVRIN_SUBJECT_NODE> nodes;
  int selected = -1;
  std::vector<std::string> pages;
  bool arrowsHidden = false;
  int ended = 0;

 private:
  CTavrinPrtSubjectDlg& m_dlg;
};

class TavrinPrtSubjectTest : public ContentTreeTest {
 protected:
  void SetUp() override {
    ContentTreeTest::SetUp();
    CMsgQueue::Clear();
    AfxSetMainWndHandle(main.GetSafeHwnd());
  }
  void TearDown() override {
    calyra::SetProcessStarterForTest(nullptr);
    SetTavrinModeFolder(0, {});
    SetTavrinPracticeSelection(0, 0);
    AfxSetMainWndHandle(0);
    CMsgQueue::Clear();
    ContentTreeTest::TearDown();
  }
  // Opens a dialog in a selection mode; the new model is made when bNewModel.
  void Open(int nMode = 0, int nGroup = 0, int nSubject = 0) {
    dlg = std::make_unique<CTavrinPrtSubjectDlg>();
    wnd = std::make_unique<FakeWnd>(*dlg);
    dlg->Attach(wnd.get());
    dlg->SetFileNew([this] {
      ++newModels;
      return bNewModel;
    });
    dlg->SetSelection(nMode, nGroup, nSubject);
    dlg->OnInitDialog();
  }
  int Node(const std::string& text) const {
    for (size_t i = 0; i < wnd->nodes.size(); ++i)
      if (wnd->nodes[i].text == text) return static_cast<int>(i);
    return -1;
  }

  FakeMain main;
  std::unique_ptr<CTavrinPrtSubjectDlg> dlg;
  std::unique_ptr<FakeWnd> wnd;
  int newModels = 0;
  bool bNewModel = true;
};

}  // namespace

TEST_F(TavrinPrtSubjectTest, TheStarterSubjectIsListedStyledAndPreviewed) {
  CProduct::SetProgramPathForTest(std::filesystem::path(CALYRA_SOURCE_DIR) / "templates");
  Open();
  EXPECT_EQ(g_pCurrentTavrinPrtSubjectDlg, dlg.get());
  EXPECT_EQ(wnd->caption, "Tavrin - Training Guide");
  EXPECT_TRUE(wnd->arrowsHidden);
  struct Row {
    std::string text;
    int nParent, nImage;
    unsigned nColor;
    bool bBold, bData;
  } rows[] = {
      {"연습", -1, 0, 0x0000FF, true, false},
      {"기초 과정", 0, 0, 0x3C3C3C, true, true},
      {"2층 골조 만들기", 1, 1, 0, false, true},
  };
  ASSERT_EQ(wnd->nodes.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const T_TAVRIN_SUBJECT_NODE& n = wnd->nodes[i];
    EXPECT_EQ(n.text, rows[i].text);
    EXPECT_EQ(n.nParent, rows[i].nParent) << n.text;
    EXPECT_EQ(n.nImage, rows[i].nImage) << n.text;
    EXPECT_EQ(n.nColor, rows[i].nColor) << n.text;
    EXPECT_EQ(n.bBold, rows[i].bBold) << n.text;
    EXPECT_EQ(n.nData >= 0, rows[i].bData) << n.text;
  }
  // The first subject is selected and its preview shown.
  const std::string subject = GetTavrinFolder() + "Study/Basic/Frame2D/";
  EXPECT_EQ(wnd->selected, 2);
  EXPECT_EQ(wnd->pages, (std::vector<std::string>{subject + "Preview.htm"}));
  EXPECT_EQ(dlg->GetSubjectFolder(), subject);

  // The top item and its children show no page and keep the subject; OK on them does nothing.
  for (const char* text : {"연습", "기초 과정"}) {
    wnd->SelectNode(Node(text));
    dlg->OnOK();
    dlg->OnTreeDblClk();
  }
  EXPECT_EQ(wnd->pages.size(), 1u);
  EXPECT_EQ(dlg->GetSubjectFolder(), subject);
  EXPECT_EQ(newModels, 0);
  EXPECT_EQ(wnd->ended, 0);

  // OK on the subject: a new model, practice mode on its folder and position, then the workflow.
  wnd->SelectNode(Node("2층 골조 만들기"));
  dlg->OnTreeDblClk();
  EXPECT_EQ(newModels, 1);
  EXPECT_EQ(GetTavrinMode(), TAVRIN_MODE_PRACTICE);
  EXPECT_EQ(GetTavrinContentFolder(), subject);
  EXPECT_EQ(GetTavrinPracticeGroup(), 1);
  EXPECT_EQ(GetTavrinPracticeSubject(), 1);
  CMsgQueue::Pump();
  EXPECT_EQ(main.commands, (std::vector<UINT>{kTavrinCmd}));
  EXPECT_EQ(wnd->ended, IDOK);

  // Reopened from the workflow: the remembered subject is selected; a position gone selects none.
  Open(2, GetTavrinPracticeGroup(), GetTavrinPracticeSubject());
  EXPECT_EQ(wnd->selected, Node("2층 골조 만들기"));
  Open(2, 2, 1);
  EXPECT_EQ(wnd->selected, -1);
  dlg.reset();
  EXPECT_EQ(g_pCurrentTavrinPrtSubjectDlg, nullptr);
}

TEST_F(TavrinPrtSubjectTest, WithoutANewModelTheDialogSaysSoAndStays) {
  CProduct::SetProgramPathForTest(std::filesystem::path(CALYRA_SOURCE_DIR) / "templates");
  bNewModel = false;
  Open();
  dlg->OnChoice("Next");  // as OK
  CMsgQueue::Pump();
  EXPECT_EQ(newModels, 1);
  EXPECT_EQ(messages, (std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_PRACTICE_NO_NEW_MODEL")}));
  EXPECT_EQ(GetTavrinMode(), 0);
  EXPECT_TRUE(main.commands.empty());
  EXPECT_EQ(wnd->ended, 0);
}

TEST_F(TavrinPrtSubjectTest, ThePreviewPlaysTheSubjectsOwnVideoOrSaysItCannot) {
  CProduct::SetProgramPathForTest(root);
  Write("Tavrin/Study/TavrinStudy.txt", "Study");
  Write("Tavrin/Study/G/TavrinStudy.txt", "Group");
  const std::string folder = Path("Tavrin/Study/G/S") + "/";
  Write("Tavrin/Study/G/S/TavrinStudy.txt", "Subject");
  Write("Tavrin/Study/G/S/Start.htm", "");
  Write("Tavrin/Study/G/S/Preview.avi", "avi");
  Write("Tavrin/Study/G/S/Preview.wmv", "wmv");
  Write("outside.wmv", "x");
  std::vector<std::vector<std::string>> started;
  bool bStarts = true;
  calyra::SetProcessStarterForTest([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return bStarts;
  });
  Open();
  ASSERT_EQ(dlg->GetSubjectFolder(), folder);
  const std::string cannot = CMsgDll::pfuncLoadStr("IDS_MAIN_CANNOT_EXECUTE_AVI_FILE");
  struct Step {
    const char* remove;  // a file taken away first
    bool bStarts;
    std::vector<std::string> argv;  // what was started, empty for nothing
    bool bMessage;
  } steps[] = {
      {nullptr, true, {"xdg-open", folder + "Preview.avi"}, false},
      {"Preview.avi", true, {"xdg-open", folder + "Preview.wmv"}, false},
      {nullptr, false, {"xdg-open", folder + "Preview.wmv"}, true},  // the start failed
      {"Preview.wmv", true, {}, true},
  };
  for (const Step& s : steps) {
    if (s.remove) std::filesystem::remove(folder + s.remove);
    bStarts = s.bStarts;
    started.clear();
    messages.clear();
    dlg->OnChoice("Preview");
    std::vector<std::vector<std::string>> expected;
    if (!s.argv.empty()) expected.push_back(s.argv);
    EXPECT_EQ(started, expected);
    EXPECT_EQ(messages, s.bMessage ? std::vector<std::string>{cannot} : std::vector<std::string>{});
  }
  // A video that is a link out of the subject's folder is not played.
  std::filesystem::create_symlink(Path("outside.wmv"), folder + "Preview.wmv");
  started.clear();
  messages.clear();
  dlg->OnChoice("Preview");
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(messages, std::vector<std::string>{cannot});
}
