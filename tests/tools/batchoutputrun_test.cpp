// The batch output over the program's documents with scripted engines and a fake clock: the
// option words, reuse of results, the runs a model's data call for, the unattended retries of an
// open, and the faults it mends (an analysis not allowed, a file not written, repeated runs).
#include <filesystem>

#include "batchfixture.h"
#include "src/tools/batchoutputrun.h"

using namespace batchtest;

namespace {

// Runs batch output over saved model files with a scripted host and a clock the tests set, then
// checks what was started, written and logged. The option words and the report header come first,
// since neither needs a run. A run test then arranges the host and the options, calls Start, lets
// Drive carry the run on, and compares the host's records, the view's status, the printed lines
// and the result files. The host keeps its records from one run to the next, so a test that starts
// several runs clears them or makes a new host.
TEST(BatchOutputWords, TheLastWordOfAKindWinsAndAnUnknownVersionFallsBackWithAMessage) {
  struct Case {
    std::vector<std::string> words;
    bool skip, anal, design;
    int version;
    // The exact texts of the message boxes, in order; an empty list means that no box may appear.
    // The case with 2010 followed by 2009 expects none, so the version is judged after the last
    // word is read, not word by word.
    std::vector<std::string> boxes;
  } cases[] = {
      {{}, false, true, true, 2009, {}},
      {{"ANAL_SKIP_DGN_RESULT", "ANAL_OUTPUT_VERSION,2009"}, false, true, false, 2009, {}},
      {{"ANAL_OUTPUT_VERSION,2010"},
       false, true, true, 2009,
       {"Error: Specified Version(2010) does not exist!\nDefault Version will be set!"}},
      {{"ANAL_OUTPUT_VERSION,2010", "ANAL_OUTPUT_VERSION,2009"}, false, true, true, 2009, {}},
      {{"ANAL_SKIP_ANAL", "ANAL_SKIP_ANAL_RESULT", "USE_BINARY", "INCLUDE_SUBFOLDER", "anal_skip_dgn_result"},
       true, false, true, 2009, {}},
      {{"ANAL_OUTPUT_VERSION,x"}, false, true, true, 2009, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> boxes;
    // The handler answers OK at once so that a message can't block the test. It captures the local
    // list by reference, so it has to be removed before this round of the loop ends.
    SetModalHandler([&](const ModalRequest& r) {
      boxes.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
    const T_BATCH_OUTPUT_OPTIONS opt = ApplyBatchOutputWords(c.words);
    SetModalHandler(nullptr);
    const std::string label = c.words.empty() ? "(none)" : c.words.front();
    EXPECT_EQ(opt.bSkipAnal, c.skip) << label;
    EXPECT_EQ(opt.bWantAnal, c.anal) << label;
    EXPECT_EQ(opt.bWantDesign, c.design) << label;
    EXPECT_EQ(opt.nVersion, c.version) << label;
    EXPECT_EQ(boxes, c.boxes) << label;
  }
}

// The header is built from the version and the paths alone. The count comes before the list and
// the files are numbered from 1, so two paths give "Target Files : 2" and then entries 1 and 2.
TEST(BatchOutputReport, TheLogListsTheVersionAndTheFiles) {
  EXPECT_EQ(CBatchOutputRun::MakeReportHeader(2009, {"/a/x.tvlq", "/b/y.tvlq"}),
            (std::vector<std::string>{"*Version : 2009\n", "*Target Files : 2\n", "  1:/a/x.tvlq\n", "  2:/b/y.tvlq\n",
                                      "*End Target Files\n"}));
}

class BatchOutputRunTest : public BatchFixture {
 protected:
  CBatchOutputRun run{host, view, timer};
  T_BATCH_OUTPUT_OPTIONS opt;  // the dialog's start: every box checked
  void SetUp() override {
    BatchFixture::SetUp();
    // The last time, 3000, is the gap the unattended test expects between two attempts to open a
    // file; change both together.
    run.SetTimes({0, 60000, 3000});
    // Existing analysis results may be reused unless a test says otherwise. Tests that need the
    // run itself to analyse clear this on a copy of the options.
    opt.bSkipAnal = true;
  }
  // The result file lies beside the model, with the version joined to the bare name: "f0.tvlq"
  // gives "f02009.xrv". The version is fixed at 2009 here, so a test with another version would
  // need its own check.
  bool Written(const std::string& model) const {
    return std::filesystem::exists(std::filesystem::path(model).replace_extension("").string() + "2009.xrv");
  }
};

TEST_F(BatchOutputRunTest, ExistingAnalysisResultsAreReusedADesignIsMadeOnlyWhereNoneIsAndTheFileIsWritten) {
  const auto paths = Models(2);
  host.withResults = {paths[0], paths[1]};
  ASSERT_TRUE(run.Start(paths, opt));
  Drive(run);
  // Checked before the counts, because a run that is still going would make them describe a
  // half-finished state.
  ASSERT_FALSE(run.IsRunning());
  // Only the results made as each file opened: the run analysed nothing itself.
  EXPECT_EQ(host.Count(EBatchRun::Analysis), 0u);
  EXPECT_EQ(host.Count(EBatchRun::Design), 2u);
  EXPECT_TRUE(Written(paths[0]));
  EXPECT_TRUE(Written(paths[1]));
  EXPECT_EQ(run.GetLastErrorCount(), 0);
  EXPECT_EQ(view.status, "IDS_MAIN_BATCH_OUTPUT_SUCCESS2");
  EXPECT_EQ(printer->lines.back(), "IDS_MAIN_BATCH_OUTPUT_SUCCESS");
  // The document pointer is shared by the whole program, so a value left here would show that the
  // last file was not closed.
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
}

TEST_F(BatchOutputRunTest, AFileWithDesignResultsIsNotDesignedAgain) {
  const auto paths = Models(1);
  // Both lists get the same path, so the file opens with analysis and design results and the run
  // has nothing left to start.
  host.withResults = host.withDesign = {paths[0]};
  ASSERT_TRUE(run.Start(paths, opt));
  Drive(run);
  EXPECT_EQ(host.design->GetCalls().size(), 1u);  // the one made as the file opened
  EXPECT_TRUE(host.started.empty());
  EXPECT_TRUE(Written(paths[0]));
  EXPECT_EQ(run.GetLastErrorCount(), 0);
}

TEST_F(BatchOutputRunTest, WithoutDesignThePushoverRunsOnlyWhenAllItsHingesAreTheUsers) {
  for (bool bUser : {true, false}) {
    const auto paths = Models(1);
    // The host serves both rounds, so the runs recorded in the first would otherwise be counted in
    // the second.
    host.started.clear();
    host.pushoverCases = 1;
    host.userPushoverHinges = bUser;
    T_BATCH_OUTPUT_OPTIONS noDesign = opt;
    noDesign.bWantDesign = false;
    // With reuse off the run makes its own analysis, which is why Analysis leads both expected
    // lists. The pushover follows it directly when the hinges are the user's, and is left out
    // without an error when they are not.
    noDesign.bSkipAnal = false;
    ASSERT_TRUE(run.Start(paths, noDesign));
    Drive(run);
    ASSERT_FALSE(run.IsRunning());
    const std::vector<EBatchRun> expected =
        bUser ? std::vector<EBatchRun>{EBatchRun::Analysis, EBatchRun::Pushover} : std::vector<EBatchRun>{EBatchRun::Analysis};
    EXPECT_EQ(host.started, expected) << bUser;
    EXPECT_TRUE(Written(paths[0])) << bUser;
    EXPECT_EQ(run.GetLastErrorCount(), 0) << bUser;
  }
}

TEST_F(BatchOutputRunTest, AnUnattendedFileThatNeverOpensIsTriedFiveTimesThreeSecondsApart) {
  // Also when the clock starts just before a minute ends.
  for (long long start : {0LL, 58500LL}) {
    host.openTimes.clear();
    timer.now = start;
    run.SetUnattended(true);
    ASSERT_TRUE(run.Start({Missing("none.tvlq")}, opt));
    Drive(run);
    ASSERT_FALSE(run.IsRunning()) << start;
    // The first attempt and four retries. From 58500 they fall at 58500, 61500, 64500, 67500 and
    // 70500, so the wait has to carry over the full minute at 60000.
    EXPECT_EQ(host.openTimes, (std::vector<long long>{start, start + 3000, start + 6000, start + 9000, start + 12000}));
    // Five failed attempts on one file count as one error.
    EXPECT_EQ(run.GetLastErrorCount(), 1) << start;
  }
}

TEST_F(BatchOutputRunTest, AnInteractiveFileThatDoesNotOpenIsTriedOnce) {
  const auto paths = Models(1);
  ASSERT_TRUE(run.Start({Missing("none.tvlq"), paths[0]}, opt));
  Drive(run);
  // One attempt for the missing file and one for the good one: the failure is logged and the run
  // goes on to the next file.
  EXPECT_EQ(host.opened.size(), 2u);
  EXPECT_EQ(run.GetLastErrorCount(), 1);
  EXPECT_EQ(printer->lines.front(), "IDS_MAIN_BAT_Error___Can_t_open__s_");
  EXPECT_TRUE(Written(paths[0]));
}

// Each case: what goes wrong for the one file, the error line it leaves; the file is closed
// without a result file and the run ends with the error status.
TEST_F(BatchOutputRunTest, AFileThatCannotBeFinishedIsLoggedCountedAndClosed) {
  struct Case {
    const char* name;
    std::function<void(TestHost&, const std::string&)> arrange;
    const char* line;
    // The host records a write even when it fails, so this tells a file that reached the writer
    // from one that was given up earlier.
    bool bTriedToWrite;
  } cases[] = {
      {"analysis not allowed", [](TestHost& h, const std::string& p) { h.noAnalysis.insert(p); },
       "IDS_MAIN_BATCH_OUTPUT_ANALYSIS_NOT_ALLOWED_s", false},
      {"writer fails", [](TestHost& h, const std::string&) { h.failWrite = true; }, "IDS_MAIN_BATCH_OUTPUT_WRITE_FAILED_s",
       true},
      // A design that makes no design results would hand over to the pushover and back for ever.
      {"design repeated",
       [](TestHost& h, const std::string&) {
         h.pushoverCases = 1;
         h.design->SetPackage(CScriptedEngine::MakeEmptyPackage());
       },
       "IDS_MAIN_BATCH_OUTPUT_REPEATED_RUN_s", false},
      {"design never ends", [](TestHost& h, const std::string&) { h.designNeverEnds = true; },
       "IDS_MAIN_BAT_WAIT_LIMIT_PASSED_s", false},
  };
  for (const Case& c : cases) {
    // Each case gets its own host and run, so a fault arranged for one can't leak into the next.
    // The view, clock and printer are shared, hence the clearing of the printed lines below.
    TestHost h;
    h.timer = &timer;
    CBatchOutputRun r(h, view, timer);
    r.SetTimes({0, 60000, 3000});
    printer->lines.clear();
    // The distance of c from the start of the array is the case's index, which gives the files f0
    // to f3 and keeps the cases apart in the one folder.
    const std::string path = SaveModel(folder.Path(), std::string("f") + std::to_string(&c - cases) + ".tvlq");
    c.arrange(h, path);
    T_BATCH_OUTPUT_OPTIONS always = opt;
    always.bSkipAnal = false;
    ASSERT_TRUE(r.Start({path}, always)) << c.name;
    Drive(r);
    ASSERT_FALSE(r.IsRunning()) << c.name;
    EXPECT_EQ(r.GetLastErrorCount(), 1) << c.name;
    ASSERT_FALSE(printer->lines.empty()) << c.name;
    EXPECT_EQ(printer->lines.front(), c.line) << c.name;
    EXPECT_EQ(view.status, "IDS_MAIN_BAT_Error_occurred__Look_at_the_message") << c.name;
    EXPECT_EQ(!h.written.empty(), c.bTriedToWrite) << c.name;
    EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr) << c.name;
  }
}

TEST_F(BatchOutputRunTest, NothingRunsWithoutAnOutputChosen) {
  T_BATCH_OUTPUT_OPTIONS none = opt;
  none.bWantAnal = none.bWantDesign = false;
  // Start refuses before it opens a file: it returns false, shows one message and leaves the host
  // untouched, so there is no run to drive.
  EXPECT_FALSE(run.Start(Models(1), none));
  EXPECT_EQ(boxes, std::vector<std::string>{"IDS_MAIN_BATCH_OUTPUT_NO_OUTPUT_SELECTED"});
  EXPECT_TRUE(host.opened.empty());
}

}  // namespace
