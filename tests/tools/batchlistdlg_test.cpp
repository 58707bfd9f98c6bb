// The batch dialogs without their windows: fitting a path into the file label, the label after
// list changes, Stop, and the close guard of both dialogs while a run is under way.
#include <gtest/gtest.h>

#include "batchfixture.h"
#include "platform/base/msgdll.h"
#include "src/tools/batchanaldlg.h"
#include "src/tools/batchoutputdlg.h"

using namespace batchtest;

namespace {

// A window whose texts are one pixel a character wide.
class FakeWindow : public IBatchDlgWindow {
 public:
  int GetTextWidth(const std::string& text) override { return static_cast<int>(text.size()); }
  // The width is a plain field, so a test can narrow the label between two calls.
  int GetLabelWidth() override { return width; }
  void Refresh() override { ++refreshes; }
  void EndDialog(int nCode) override { ended = nCode; }
  void StartTimer(int nMs) override { timer.StartTimer(nMs); }
  void StopTimer() override { timer.StopTimer(); }
  long long NowMs() override { return timer.NowMs(); }
  int width = 1000;
  int refreshes = 0;
  // IDOK is 1, so 0 here means that the dialog has not been ended.
  int ended = 0;
  FakeTimer timer;
};

TEST(BatchFileLabel, APathIsShortenedFolderByFolderThenToItsNameThenCut) {
  // Only the label key gets a format with placeholders; a plain key has none and would not show
  // the path. The function is global, so it is reset at the end of the test.
  CMsgDll::SetLoadStrFunc([](const std::string& key) {
    return key == "IDS_MAIN_BAT_File___s__d__d_" ? std::string("F %s %s/%s") : key;
  });
  const std::string path = "/home/user/models/tower/a.tvlq";  // the label adds "F " and " 1/2"
  // The path has 30 characters and the label adds 6, so 36 just fits. At 35 the first folder gives
  // way to "/...", which makes exactly 35. At 24 the form with "models" would need 30, so "tower"
  // comes next with 23. At 16 even "/.../a.tvlq" needs 17, so the bare name remains with 12. At 11
  // the name itself is cut to "a." plus dots, and at 3 one character is kept although the label
  // still needs 10.
  struct Case {
    int width;
    const char* text;
  } cases[] = {
      {100, "F /home/user/models/tower/a.tvlq 1/2"},
      {36, "F /home/user/models/tower/a.tvlq 1/2"},
      {35, "F /.../user/models/tower/a.tvlq 1/2"},
      {30, "F /.../models/tower/a.tvlq 1/2"},
      {24, "F /.../tower/a.tvlq 1/2"},
      {17, "F /.../a.tvlq 1/2"},
      {16, "F a.tvlq 1/2"},
      {12, "F a.tvlq 1/2"},
      {11, "F a.... 1/2"},
      {3, "F a... 1/2"},
  };
  FakeWindow wnd;
  for (const Case& c : cases) {
    wnd.width = c.width;
    EXPECT_EQ(CBatchListDlg::FitFileLabel(path, 1, 2, wnd), c.text) << c.width;
  }
  CMsgDll::SetLoadStrFunc(nullptr);
}

TEST(BatchListDlg, TheLabelCountsTheRowsAfterEachChange) {
  FakeWindow wnd;
  TestHost host;
  CBatchAnalDlg dlg(wnd, &host);
  dlg.AddPaths({"/m/a.tvlq", "/m/b.tvlq", "/m/c.tvlq"});
  EXPECT_EQ(dlg.GetPaths().size(), 3u);
  // The appended placeholder makes the count visible in the label.
  CMsgDll::SetLoadStrFunc([](const std::string& key) { return key + " %s"; });
  // Rows are counted from zero, so this removes b.tvlq.
  dlg.OnDelete({1});
  EXPECT_EQ(dlg.GetPaths(), (std::vector<std::string>{"/m/a.tvlq", "/m/c.tvlq"}));
  EXPECT_EQ(dlg.GetFileLabel(), "IDS_MAIN_BAT_File___d_file_s__added_ 2");
  dlg.OnClear();
  EXPECT_EQ(dlg.GetFileLabel(), "IDS_MAIN_BAT_File___d_file_s__added_ 0");
  // This text is formatted without an argument, so the placeholder turns into nothing and leaves
  // the trailing space.
  EXPECT_EQ(dlg.GetStatus(), "IDS_MAIN_BAT_Add_files_and_press__Run__button_ ");
  CMsgDll::SetLoadStrFunc(nullptr);
}

class BatchDlgTest : public BatchFixture {
 protected:
  FakeWindow wnd;
};

// Both dialogs refuse to close while they run, stop after the file under way, and close again
// once the run ended.
TEST_F(BatchDlgTest, BothDialogsRefuseToCloseWhileRunningAndStopAfterTheFileUnderWay) {
  // Each dialog gets a window of its own and with it a clock of its own, so the second run does
  // not start at the time where the first one ended.
  FakeWindow w1, w2;
  CBatchAnalDlg anal(w1, &host);
  CBatchOutputDlg output(w2, &host);
  for (CBatchListDlg* dlg : {static_cast<CBatchListDlg*>(&anal), static_cast<CBatchListDlg*>(&output)}) {
    boxes.clear();
    // Both dialogs share the host, so without this the second pass would also count the file
    // opened by the first.
    host.opened.clear();
    host.designNeverEnds = true;  // the first file stays at its design until the limit
    dlg->AddPaths(Models(2));
    if (dlg == &anal)
      anal.OnRun();
    else
      output.OnRun();
    ASSERT_TRUE(dlg->Run().IsRunning());
    EXPECT_TRUE(dlg->IsStopEnabled());
    EXPECT_FALSE(dlg->IsLockedEnabled());
    EXPECT_FALSE(dlg->CanClose());
    EXPECT_EQ(boxes, std::vector<std::string>{"IDS_MAIN_BAT_CANNOT_CLOSE_BECAUSE_ANALYSIS_IS_RUNNING"});
    // Stop only asks for the end: the button is disabled and the status changes at once, but the
    // run goes on until the file under way is finished or given up.
    dlg->OnStop();
    EXPECT_FALSE(dlg->IsStopEnabled());
    EXPECT_EQ(dlg->GetStatus(), "IDS_MAIN_BAT_Press__Stop_Execution__to_abort_imm");
    FakeTimer& t = dlg == &anal ? w1.timer : w2.timer;
    // This does the work of the fixture's Drive, which can't be used because it fires the
    // fixture's timer and not the one of the dialog's window. Taking the larger of the two times
    // keeps the clock from running backwards.
    for (int guard = 0; dlg->Run().IsRunning() && guard < 100; ++guard) {
      if (CMsgQueue::Pump() > 0) continue;
      t.now = std::max(t.now, t.due);
      t.due = -1;
      dlg->Run().OnTimer();
    }
    EXPECT_FALSE(dlg->Run().IsRunning());
    // The design of the first file is given up at the wait limit, and only then does the stop take
    // effect, so the second file is never opened.
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_TRUE(dlg->Run().WasStopped());
    EXPECT_TRUE(dlg->CanClose());
    EXPECT_TRUE(dlg->IsLockedEnabled());
  }
}

TEST_F(BatchDlgTest, TheUnattendedOutputTakesItsFilesLastFirstAndItsWordsAndClosesWithOk) {
  CBatchOutputDlg dlg(wnd, &host);
  const auto paths = Models(2);
  const std::string log = (folder.Path() / "Verify.rpt").string();
  // The files and words are handed over before OnInitDialog, and the checks after it see them
  // applied: the first word turns off the design only, and the second picks version 2009, which is
  // index 0.
  dlg.SetAutoMode(paths, {"ANAL_SKIP_DGN_RESULT", "ANAL_OUTPUT_VERSION,2009"}, log);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetPaths(), (std::vector<std::string>{paths[1], paths[0]}));
  EXPECT_FALSE(dlg.bDesign);
  EXPECT_TRUE(dlg.bAnalysis);
  EXPECT_FALSE(dlg.bSkip);
  EXPECT_EQ(dlg.nVersionIndex, 0);
  dlg.OnRun();
  for (int guard = 0; dlg.Run().IsRunning() && guard < 100; ++guard) {
    if (CMsgQueue::Pump() > 0) continue;
    wnd.timer.now = std::max(wnd.timer.now, wnd.timer.due);
    wnd.timer.due = -1;
    dlg.Run().OnTimer();
  }
  // No button is pressed in this test; the dialog ends itself with IDOK once the run is over.
  EXPECT_EQ(wnd.ended, IDOK);
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The log numbers the files from 1 in the order of the run, so the path given last stands first.
  EXPECT_EQ(text, "*Version : 2009\n*Target Files : 2\n  1:" + paths[1] + "\n  2:" + paths[0] +
                      "\n*End Target Files\nIDS_MAIN_BATCH_OUTPUT_SUCCESS\n");
}

}  // namespace
