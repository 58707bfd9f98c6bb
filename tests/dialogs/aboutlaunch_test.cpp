// The about box's texts, the link control, the look dialog's Apply and the file-browser
// launcher, with fake programs written into temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <clocale>
#include <locale>
#include <thread>

#include "platform/base/modal.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/base/scopedenv.h"
#include "src/dialogs/aboutdlg.h"
#include "src/dialogs/filemgrdlg.h"
#include "src/dialogs/hyperlink.h"
#include "src/dialogs/testskindlg.h"

namespace {

// Checks the about box, the link control, the look dialog and the file-browser launcher, with
// small shell scripts in place of the outside programs. Script writes one into a temporary folder,
// with or without the right to execute it. CMessageBoxes collects the texts of message boxes and
// puts the former handler back at its end, and RunToEnd ticks the launcher until it has an answer.
// Tests that use the profile point XDG_CONFIG_HOME at a temporary folder, to keep the user's own
// settings out of it.
std::filesystem::path Script(const CTempFolder& folder, const std::string& name, const std::string& body,
                             bool bExecutable = true) {
  const std::filesystem::path p = folder.Write(name, "#!/bin/sh\n" + body);
  chmod(p.c_str(), bExecutable ? 0755 : 0644);
  return p;
}

// Keeps the texts of the message boxes shown while it lives.
struct CMessageBoxes {
  CMessageBoxes() {
    old = SetModalHandler([this](const ModalRequest& req) {
      texts.push_back(req.text);
      ModalResult r;
      r.code = IDOK;
      return r;
    });
  }
  // The handler holds a pointer to this object, so it must be replaced before the texts are
  // destroyed.
  ~CMessageBoxes() { SetModalHandler(std::move(old)); }
  std::vector<std::string> texts;
  ModalHandler old;
};

// Ticks the launcher as its window would, until it ends (at most some seconds).
int RunToEnd(CvelorFileMgrDlg& dlg) {
  // 500 ticks with 10 ms between them give about five seconds. After that kWaiting comes back,
  // which no test expects, so a browser that hangs shows as a failure.
  for (int i = 0; i < 500; ++i) {
    const int n = dlg.OnTimer();
    if (n != CvelorFileMgrDlg::kWaiting) return n;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return CvelorFileMgrDlg::kWaiting;
}

}  // namespace

TEST(AboutTexts, LinesFromTheProductTheBuildDateAndTheProfile) {
  CTempFolder folder;
  CScopedEnv config("XDG_CONFIG_HOME", folder.Path().string());
  // A German locale must not change the month's name.
  const std::string oldTime = std::setlocale(LC_TIME, nullptr);
  // The C locale and the C++ global locale are both changed, because a month's name could be
  // formatted through either.
  std::setlocale(LC_TIME, "de_DE.UTF-8");
  std::locale oldGlobal;
  try {
    // The constructor throws where the German locale is not installed; the test then goes on with
    // the locale it had.
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
  }
  T_ABOUT_TEXTS t = CAboutDlg::MakeTexts("2021-03-05");
  // Restored before the checks. The order counts: setting a named global locale also sets the
  // whole C locale, so LC_TIME has to be put back after it.
  std::locale::global(oldGlobal);
  std::setlocale(LC_TIME, oldTime.c_str());

  EXPECT_EQ(t.strTitle, "About velor CALYRA");
  EXPECT_EQ(t.strBuild, "Build: March.05. 2021");
  EXPECT_EQ(t.strVersion, "velor CALYRA (V100 Release No.1) 32 bit");
  EXPECT_EQ(t.strEngine, "DgnEngine Ver. 470");
  EXPECT_EQ(t.strUser, "User : ");
  EXPECT_EQ(t.strCompany, "Company : ");
  EXPECT_EQ(t.strSupportTarget.rfind("http://", 0), 0u);
  EXPECT_EQ(t.strMailTarget.rfind("mailto:", 0), 0u);

  // The new profile had no names, so the first texts ended after their labels. Making the texts
  // again must pick up the values written here.
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\USER", "User", "홍길동");
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\USER", "Company", "구조 설계");
  t = CAboutDlg::MakeTexts("");
  EXPECT_EQ(t.strUser, "User : 홍길동");
  EXPECT_EQ(t.strCompany, "Company : 구조 설계");
  EXPECT_EQ(t.strBuild, "Build: ");
  EXPECT_EQ(CAboutDlg::FormatBuildDate(2026, 12, 16), "December.16. 2026");
}

TEST(HyperLink, ErrorTextsColoursAndFitting) {
  const std::pair<int, const char*> texts[] = {
      {0, "The operating system is out\nof memory or resources."},
      {2, "The specified file was not found."},
      {5, "The operating system denied\naccess to the specified file."},
      {31, "There is no application associated\nwith the given filename extension."},
      {99, "Unknown Error (99) occurred."},
  };
  // The codes follow ShellExecute's error values; one without a text of its own, such as 99, is
  // shown as a number.
  for (auto [code, text] : texts) EXPECT_EQ(CHyperLink::GetErrorText(code), text) << code;

  CHyperLink link;
  link.m_crHover = CHyperLink::Colour(1, 2, 3);
  EXPECT_EQ(link.GetTextColour(), CHyperLink::Colour(0, 0, 238));
  // The return value tells whether the hover state changed, so a second move inside the link gives
  // false.
  EXPECT_TRUE(link.OnMouseMove(true));
  EXPECT_FALSE(link.OnMouseMove(true));
  EXPECT_EQ(link.GetTextColour(), CHyperLink::Colour(1, 2, 3));
  EXPECT_TRUE(link.OnMouseMove(false));
  EXPECT_EQ(link.GetTextColour(), CHyperLink::Colour(0, 0, 238));

  // An empty target takes the text; an empty text shows the target.
  EXPECT_EQ(link.PreSubclassWindow("www.example.com"), "www.example.com");
  EXPECT_EQ(link.GetLinkTarget(), "www.example.com");
  CHyperLink other;
  other.SetLinkTarget("http://a.example/");
  EXPECT_EQ(other.PreSubclassWindow(""), "http://a.example/");

  // The rectangle is 100 wide and 20 high, the text 40 by 10. Centred, the left edge is 10 + (100
  // - 40) / 2 = 40 and the top 20 + (20 - 10) / 2 = 25; aligned right, the left edge is 110 - 40 =
  // 70.
  const T_LINK_RECT r{10, 20, 110, 40};
  EXPECT_EQ(link.FitWindowToText(r, 40, 10, CHyperLink::ALIGN_LEFT, false), (T_LINK_RECT{10, 20, 50, 30}));
  EXPECT_EQ(link.FitWindowToText(r, 40, 10, CHyperLink::ALIGN_CENTER, true), (T_LINK_RECT{40, 25, 80, 35}));
  EXPECT_EQ(link.FitWindowToText(r, 40, 10, CHyperLink::ALIGN_RIGHT, false), (T_LINK_RECT{70, 20, 110, 30}));
}

TEST(HyperLink, OpensOnlyWebAndMailAddressesAndMapsTheOpenersAnswer) {
  CTempFolder folder;
  CMessageBoxes dialogs;
  const std::filesystem::path log = folder.Path() / "args.txt";
  // The script stores its first argument unchanged, so the log shows exactly what the opener was
  // given.
  const std::filesystem::path ok = Script(folder, "ok.sh", "printf '%s' \"$1\" > '" + log.string() + "'\n");
  struct Case {
    std::string program;
    std::string target;
    int code;
  };
  // A file address gets 2 although the program would run. An opener's exit status 3 becomes 31,
  // while 7 is passed on; a missing program gives 2 and one without the right to execute gives 5.
  const Case cases[] = {
      {ok.string(), "http://support.example.com/calyra", CHyperLink::kOpened},
      {ok.string(), "mailto:support@example.com", CHyperLink::kOpened},
      {ok.string(), "file:///etc/passwd", 2},
      {ok.string(), "http://a.example/;rm -rf ~", CHyperLink::kOpened},  // one argument, no shell
      {Script(folder, "nohandler.sh", "exit 3\n").string(), "http://a.example/", 31},
      {Script(folder, "fails.sh", "exit 7\n").string(), "http://a.example/", 7},
      {(folder.Path() / "missing").string(), "http://a.example/", 2},
      {Script(folder, "plain.sh", "exit 0\n", false).string(), "http://a.example/", 5},
  };
  for (const Case& c : cases) {
    CHyperLink::SetOpenerProgramForTest(c.program);
    EXPECT_EQ(CHyperLink::OpenLink(c.target), c.code) << c.program << " " << c.target;
  }
  CHyperLink::SetOpenerProgramForTest(ok.string());
  CHyperLink::OpenLink("http://a.example/;rm -rf ~");
  std::ifstream in(log);
  // Had a shell read the address, the argument would have ended at the semicolon.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "http://a.example/;rm -rf ~");

  // A click that fails warns and leaves the link unvisited; one that works marks it visited.
  CHyperLink link;
  link.SetLinkTarget("http://a.example/");
  CHyperLink::SetOpenerProgramForTest(Script(folder, "nohandler2.sh", "exit 3\n").string());
  EXPECT_EQ(link.OnLinkClicked(), 31);
  EXPECT_FALSE(link.m_bVisited);
  ASSERT_EQ(dialogs.texts.size(), 1u);
  EXPECT_EQ(dialogs.texts[0], "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
  CHyperLink::SetOpenerProgramForTest(ok.string());
  // As with ShellExecute, a result above 32 means success.
  EXPECT_GT(link.OnLinkClicked(), 32);
  EXPECT_TRUE(link.m_bVisited);
  EXPECT_EQ(link.GetTextColour(), CHyperLink::Colour(85, 26, 139));
  // The opener belongs to the class, not to one link, so it is reset for the tests that follow.
  CHyperLink::SetOpenerProgramForTest("");
}

namespace {

// Reports a fixed current look and records each look set through it, so an empty list means that
// nothing was reapplied.
struct FakeLookFrame : IAppLookFrame {
  int look = 33071, caption = 0;
  std::vector<std::pair<UINT, int>> set;
  int skinFiles = 0;
  BOOL ReadApplicationLook(int& nLook, int& nCaption) override {
    nLook = look;
    nCaption = caption;
    return TRUE;
  }
  void SetApplicationLook(UINT nLook, int nCaption) override { set.emplace_back(nLook, nCaption); }
  void LoadSkinFile() override { ++skinFiles; }
  void* GetWindowHandle() override { return this; }
};

}  // namespace

TEST(AppLookDialog, ApplyReappliesOnlyAChangedLookAndAlwaysStoresTheSkinSwitch) {
  CTempFolder folder;
  CScopedEnv config("XDG_CONFIG_HOME", folder.Path().string());
  const std::string section = GetLookProfileSection();
  FakeLookFrame frame;
  CTestSkinDlg dlg(&frame);
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.m_bUseSkin);  // nothing in the profile: checked
  EXPECT_EQ(CTestSkinDlg::GetLooks()[static_cast<size_t>(dlg.m_nLookIndex)].nCommand, 33071u);
  ASSERT_EQ(CTestSkinDlg::GetLooks().size(), 8u);
  EXPECT_EQ(CTestSkinDlg::GetLooks().front().nCommand, 33123u);

  dlg.m_bUseSkin = FALSE;
  dlg.OnApply();
  EXPECT_TRUE(frame.set.empty());
  // Only the switch differed from the start, so no look is set. The default of -1 tells a stored 0
  // from a missing value.
  EXPECT_EQ(CRegistry::GetProfileInt(section, "UseDlgSkin", -1), 0);

  dlg.m_nLookIndex = 0;
  dlg.m_bCaptionUp = TRUE;
  dlg.m_bUseSkin = TRUE;
  dlg.OnApply();
  // Index 0 is look 33123, which differs from the frame's 33071, so look and caption go to the
  // frame in one call.
  EXPECT_EQ(frame.set, (std::vector<std::pair<UINT, int>>{{33123u, 1}}));
  EXPECT_EQ(CRegistry::GetProfileInt(section, "UseDlgSkin", -1), 1);
  dlg.OnSelectSkin();
  EXPECT_EQ(frame.skinFiles, 1);
}

TEST(FileBrowserLauncher, ArgumentsAnswersAndTheEndOfTheBrowser) {
  CTempFolder folder;
  CMessageBoxes dialogs;
  // The launcher joins folder and program name without adding a separator, so the slash has to be
  // here.
  const std::string dir = folder.Path().string() + "/";
  CvelorFileMgrDlg plain(dir.c_str(), "FileBrowser.exe", nullptr);
  // Without a start path there is no /PATH argument; with one, it stays a single argument even if
  // it contains a space.
  EXPECT_EQ(plain.BuildArguments(4711),
            (std::vector<std::string>{dir + "FileBrowser.exe", "/Embedded", "/HWND:4711", "/EXT:tvlq"}));
  CvelorFileMgrDlg withPath(dir.c_str(), "FileBrowser.exe", "/home/a b");
  EXPECT_EQ(withPath.BuildArguments(1).back(), "/PATH:/home/a b");

  // A browser that announces itself, writes noise and then the chosen model, Korean intact.
  const std::string model = dir + "모델.tvlq";
  // The browser answers in lines: 1 announces its window, 2 and a space come before the chosen
  // path, and other lines are passed over.
  Script(folder, "chooser", "echo 1\necho 'hello'\nprintf '2 %s\\n' '" + model + "'\n");
  CvelorFileMgrDlg chooser(dir.c_str(), "chooser", nullptr);
  ASSERT_TRUE(chooser.RunFileManager(7));
  EXPECT_EQ(RunToEnd(chooser), IDOK);
  EXPECT_EQ(chooser.m_strResultPath, model);
  EXPECT_TRUE(chooser.HasBrowserWindow());

  // One that ends without a path, and one whose only path line never ends.
  Script(folder, "silent", "echo 1\nexit 0\n");
  CvelorFileMgrDlg silent(dir.c_str(), "silent", nullptr);
  ASSERT_TRUE(silent.RunFileManager(7));
  // A clean exit status is not enough for OK; without a path the answer is cancel.
  EXPECT_EQ(RunToEnd(silent), IDCANCEL);
  Script(folder, "partial", "printf '2 /tmp/half'\n");
  CvelorFileMgrDlg partial(dir.c_str(), "partial", nullptr);
  ASSERT_TRUE(partial.RunFileManager(7));
  // The path has no newline after it, so it may be cut short and is not taken.
  EXPECT_EQ(RunToEnd(partial), IDCANCEL);
  EXPECT_TRUE(partial.m_strResultPath.empty());
  // A line longer than 4096 bytes is dropped whole.
  Script(folder, "long", "printf '2 /%05000d\\n' 0\n");
  // The format pads the number to 5000 digits, which makes a line of 5003 bytes with its prefix.
  CvelorFileMgrDlg longLine(dir.c_str(), "long", nullptr);
  ASSERT_TRUE(longLine.RunFileManager(7));
  EXPECT_EQ(RunToEnd(longLine), IDCANCEL);

  // One that cannot be started says so.
  Script(folder, "notexec", "exit 0\n", false);
  CvelorFileMgrDlg broken(dir.c_str(), "notexec", nullptr);
  EXPECT_FALSE(broken.RunFileManager(7));
  // The list covers the whole test, so this also shows that none of the earlier runs opened a
  // message box.
  EXPECT_EQ(dialogs.texts, std::vector<std::string>{"Error: Fail to run " + dir + "notexec!"});
}
