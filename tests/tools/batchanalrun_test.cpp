// The batch analysis over the program's documents with scripted engines and a fake clock: its
// outcome, the label and the error lines for good files, a result-mode file that keeps its mode,
// a file that stays open, Stop, the bounded collector and the limit of a wait.
#include "batchfixture.h"
#include "src/tools/batchanalrun.h"

using namespace batchtest;

namespace {

// Each test hands CBatchAnalRun the fixture's host, recording view and fake timer, then checks
// what the run left in them: status, printed lines, engine calls and end index. Start takes the
// paths, and Drive alternates between pumping the message queue and firing the timer until the run
// ends, so no real time passes. Special behaviour of single files is set up in the host before
// Start. Message texts come back as their plain resource keys, which is why the expected strings
// are keys.
class BatchAnalRunTest : public BatchFixture {
 protected:
  // The base fixture's members are built before this one and destroyed after it, so the host, view
  // and timer outlive the run that uses them.
  CBatchAnalRun run{host, view, timer};
  void SetUp() override {
    BatchFixture::SetUp();
    // The 60000 is the wait limit in milliseconds; the test of a design that never ends expects
    // the fake clock to stop at exactly this value.
    run.SetTimes({0, 60000, 3000});
  }
};

TEST_F(BatchAnalRunTest, OneGoodFileIsAnalysedDesignedAndClosedAndTheSummaryReachesTheMessageWindow) {
  const auto paths = Models(1);
  ASSERT_TRUE(run.Start(paths));
  Drive(run);
  ASSERT_FALSE(run.IsRunning());
  EXPECT_EQ(view.status, "IDS_MAIN_BAT_Batch_analysis_has_been_successfull");
  EXPECT_EQ(view.label, "IDS_MAIN_BAT_File___d_of__d_file_s__processed_");  // plain keys: no arguments shown
  EXPECT_EQ(run.GetEndIndex(), 1);
  EXPECT_EQ(run.GetLastErrorCount(), 0);
  EXPECT_EQ(run.GetErrorCount(), 0);
  EXPECT_EQ(host.analysis->GetCalls().size(), 1u);
  EXPECT_EQ(host.design->GetCalls().size(), 1u);
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
  EXPECT_EQ(printer->lines, std::vector<std::string>{"IDS_MAIN_BAT_Batch_Analysis_Result__Success_"});
  EXPECT_EQ(view.ends, 1);
}

TEST_F(BatchAnalRunTest, AResultModeFileThatKeepsItsModeIsDesignedWithoutAnalysisAndCountsOneError) {
  const auto paths = Models(1);
  // For this path the host now reports result mode and ignores the switch to modelling, although
  // the saved model holds no results.
  host.stayPost.insert(paths[0]);
  ASSERT_TRUE(run.Start(paths));
  Drive(run);
  EXPECT_EQ(host.analysis->GetCalls().size(), 0u);
  EXPECT_EQ(host.design->GetCalls().size(), 1u);
  EXPECT_EQ(run.GetLastErrorCount(), 1);
  EXPECT_EQ(view.status, "IDS_MAIN_BAT_Error_occurred__Look_at_the_message");
  ASSERT_EQ(printer->lines.size(), 2u);
  EXPECT_EQ(printer->lines[0], "IDS_MAIN_BAT_Error___Can_t_change_to_modeling_mo");
  EXPECT_EQ(printer->lines[1], "IDS_MAIN_BAT_Batch_Analysis_Result___d_error_s_");
}

TEST_F(BatchAnalRunTest, AFileThatStaysOpenEndsTheRunAtItsIndex) {
  const auto paths = Models(3);
  // The host's CloseModel does nothing for the second path, so the first file completes, the
  // second fails on closing and the third is never opened. The end index stays 1, the zero-based
  // place of the file that failed.
  host.keepOpen.insert(paths[1]);
  ASSERT_TRUE(run.Start(paths));
  Drive(run);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(host.opened, (std::vector<std::string>{paths[0], paths[1]}));
  EXPECT_EQ(run.GetEndIndex(), 1);
  EXPECT_EQ(run.GetLastErrorCount(), 1);
  EXPECT_EQ(printer->lines.front(), "IDS_MAIN_BAT_Error___Can_t_close__s_");
}

TEST_F(BatchAnalRunTest, StopDuringTheThirdOfFiveLetsItFinishAndEndsCancelledAtThree) {
  const auto paths = Models(5);
  // The hook fires inside OpenModel before the document is loaded, so Stop arrives while the third
  // file is still at its very start, yet that file is opened and designed in full.
  host.onOpen = [&](const std::string& path) {
    if (path == paths[2]) {
      EXPECT_TRUE(run.Stop());
    }
  };
  ASSERT_TRUE(run.Start(paths));
  Drive(run);
  EXPECT_EQ(host.opened.size(), 3u);
  EXPECT_EQ(host.design->GetCalls().size(), 3u);
  EXPECT_EQ(run.GetEndIndex(), 3);
  EXPECT_TRUE(run.WasStopped());
  EXPECT_EQ(view.status, "IDS_MAIN_BAT_Analysis_canceled_by_user_");
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
}

TEST_F(BatchAnalRunTest, TheCollectorKeepsTwoHundredLinesButEveryErrorIsCounted) {
  std::vector<std::string> paths;
  // These paths are only composed and never saved, so each one costs exactly one open error.
  for (int i = 0; i < 201; ++i) paths.push_back(Missing("none" + std::to_string(i) + ".tvlq"));
  ASSERT_TRUE(run.Start(paths));
  Drive(run);
  EXPECT_EQ(run.GetLastErrorCount(), 201);
  // A file that can't be opened doesn't end the run, unlike one that can't be closed, so the index
  // reaches the full 201.
  EXPECT_EQ(run.GetEndIndex(), 201);
  // The kept lines reach the message window; the 201st line and the summary did not fit.
  ASSERT_EQ(printer->lines.size(), 200u);
  EXPECT_EQ(std::count(printer->lines.begin(), printer->lines.end(), "IDS_MAIN_BAT_Error___Can_t_open__s_"), 200);
  EXPECT_TRUE(run.GetCollector().GetLines().empty());
}

TEST_F(BatchAnalRunTest, ADesignThatNeverEndsIsGivenUpAtTheLimitAndTheNextFileRuns) {
  const auto paths = Models(2);
  host.designNeverEnds = true;
  // The flag is set anew at each open: true for the first file, false for the second. While it is
  // true StartRun returns without starting anything, so the queue runs dry and only the timer can
  // move the run on.
  host.onOpen = [&](const std::string& path) { host.designNeverEnds = path == paths[0]; };
  ASSERT_TRUE(run.Start(paths));
  Drive(run);
  ASSERT_FALSE(run.IsRunning());
  EXPECT_EQ(timer.now, 60000);
  EXPECT_EQ(host.opened, paths);
  EXPECT_EQ(run.GetEndIndex(), 2);
  EXPECT_EQ(run.GetLastErrorCount(), 1);
  EXPECT_EQ(printer->lines.front(), "IDS_MAIN_BAT_WAIT_LIMIT_PASSED_s");
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
}

TEST_F(BatchAnalRunTest, NothingRunsForAnEmptyListOrAModelTheUserKeeps) {
  EXPECT_FALSE(run.Start({}));
  EXPECT_EQ(boxes, std::vector<std::string>{"IDS_MAIN_BAT_Press__Add__button_and_select_files"});

  const auto paths = Models(1);
  ASSERT_NE(app.OpenDocumentFile(paths[0]), nullptr);
  CDBDoc::m_pDBDoc->SetModifiedFlag(true);  // the save question is answered with Cancel
  EXPECT_FALSE(run.Start(paths));
  EXPECT_EQ(view.status, "IDS_MAIN_BAT_Canceled_batch_analysis_");
  EXPECT_FALSE(run.IsRunning());
  // With the flag cleared, closing the document in TearDown has no unsaved change to ask about.
  CDBDoc::m_pDBDoc->SetModifiedFlag(false);
}

}  // namespace
