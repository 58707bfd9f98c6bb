// The drawing generator's settings dialog: Apply writes both profile values, the stored values
// come back into the controls (case-insensitive "true"), and Browse starts from the edit's file
// or, without one, from this program's own file.
#include "src/graphic/kvdrawoptdlg.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/modal.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "tests/command/commandline_fakes.h"

namespace {

// Each test runs with its own CTempProfile and a modal handler that opens no window: it logs the
// request and turns answer into the result. TearDown puts the previous handler back, because this
// one captures the fixture and must not outlive it.
class DrawOptDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prev = SetModalHandler([this](const ModalRequest& r) {
      requests.push_back(r);
      ModalResult res;
      // An empty answer plays a cancelled dialog; any other text is the chosen path with IDOK.
      res.code = answer.empty() ? IDCANCEL : IDOK;
      res.path = answer;
      return res;
    });
  }
  void TearDown() override { SetModalHandler(prev); }
  std::string Stored(const char* name) {
    return CRegistry::GetProfileStringW(CKVDrawOptDlg::kSection, name, "<none>");
  }

  CTempProfile profile;
  ModalHandler prev;
  std::vector<ModalRequest> requests;
  std::string answer;
};

TEST_F(DrawOptDlgTest, ApplyStoresBothValuesAndTheyComeBack) {
  CKVDrawOptDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_strPath, "");
  EXPECT_FALSE(dlg.m_bRunByDefault);
  dlg.m_strPath = "/opt/skellan/skellan.exe";
  dlg.m_bRunByDefault = true;
  dlg.OnApply();
  EXPECT_EQ(Stored("SkellanPath"), "/opt/skellan/skellan.exe");
  EXPECT_EQ(Stored("RunByDefault"), "true");
  dlg.m_bRunByDefault = false;
  dlg.OnApply();
  EXPECT_EQ(Stored("RunByDefault"), "false");

  // Written past the dialog in upper case, so only a reading that ignores case gives true in the
  // second dialog.
  CRegistry::WriteProfileStringW(CKVDrawOptDlg::kSection, "RunByDefault", "TRUE");
  CKVDrawOptDlg again;
  again.OnInitDialog();
  EXPECT_TRUE(again.m_bRunByDefault);
  EXPECT_EQ(again.m_strPath, "/opt/skellan/skellan.exe");
}

TEST_F(DrawOptDlgTest, BrowseStartsFromTheEditsFileOrTheProgramsOwn) {
  CKVDrawOptDlg dlg;
  EXPECT_FALSE(dlg.OnBrowse());  // cancelled: the edit stays empty
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "FileDialog");
  EXPECT_EQ(requests[0].params.at("open"), "1");
  EXPECT_EQ(requests[0].params.at("filename"), CProduct::GetProgramFile().string());
  EXPECT_EQ(requests[0].params.at("filter"), "Skellan (*.exe)|*.exe||");
  EXPECT_EQ(dlg.m_strPath, "");

  // A path that names no file starts from the program as well; an existing file from itself.
  const std::filesystem::path exe = profile.folder.Path() / "gen.exe";
  // The temporary stream closes at the end of this statement, so gen.exe is on disk before
  // OnBrowse runs.
  std::ofstream(exe) << "x";
  dlg.m_strPath = (profile.folder.Path() / "missing.exe").string();
  answer = exe.string();
  EXPECT_TRUE(dlg.OnBrowse());
  EXPECT_EQ(requests[1].params.at("filename"), CProduct::GetProgramFile().string());
  EXPECT_EQ(dlg.m_strPath, exe.string());
  // The edit now holds gen.exe from the previous answer, so this third request must start from
  // that file.
  dlg.OnBrowse();
  EXPECT_EQ(requests[2].params.at("filename"), exe.string());
}

TEST_F(DrawOptDlgTest, DoModalReadsTheProfileAndRunsTheRegisteredWindow) {
  CRegistry::WriteProfileStringW(CKVDrawOptDlg::kSection, "SkellanPath", "/x/y.exe");
  CKVDrawOptDlg dlg;
  CKVDrawOptDlg* running = nullptr;
  // Replaces the fixture's handler; TearDown still restores prev. GetRunning is read inside the
  // handler because it is expected to be null again once DoModal has returned.
  SetModalHandler([&](const ModalRequest& r) {
    requests.push_back(r);
    running = CKVDrawOptDlg::GetRunning();
    return ModalResult{};
  });
  dlg.DoModal();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "CKVDrawOptDlg");
  EXPECT_EQ(running, &dlg);
  EXPECT_EQ(dlg.m_strPath, "/x/y.exe");
  EXPECT_EQ(CKVDrawOptDlg::GetRunning(), nullptr);
}

}  // namespace
