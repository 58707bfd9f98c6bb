// calyra-batch in the test's process, with scripted engines in every model it opens: its exit
// status, what it writes and its usage errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batchfixture.h"
#include "src/tools/cli/batchcli.h"

using namespace batchtest;

namespace {

// The tests call CBatchCli::Main with argument lists and check the exit status, both output
// streams and the files left in a temporary folder. An after-open hook puts a synchronous executor
// and two scripted engines into each model the tool opens. The engines belong to the fixture, so
// their call counts add up over several Run calls within one test. The hook and the settle time
// are static settings of CBatchCli, so SetUp and TearDown have to change them in pairs.
class BatchCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CBatchCli::SetSettleMs(0);
    CBatchCli::SetAfterOpenHook([this](CDBDoc* pDoc) {
      pDoc->GetRunCtrl()->SetExecutor(std::make_unique<CRunSyncExecutor>());
      pDoc->GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, analysis);
      pDoc->GetRunCtrl()->SetEngine(CRunCtrl::SLOT_DESIGN, design);
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    CBatchCli::SetAfterOpenHook(nullptr);
    CBatchCli::SetSettleMs(3000);
  }
  // Both streams are emptied first, so the checks after a call see only what that call wrote.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    CBatchCli cli(out, err);
    return cli.Main(args);
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches would count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  CTempFolder folder;
  // It is initialised from the folder's path, so it has to be declared after the folder.
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  std::shared_ptr<CScriptedEngine> analysis = TestHost::Engine(CScriptedEngine::MakeStaticPackage({}, 0.0));
  std::shared_ptr<CScriptedEngine> design = TestHost::Engine(CScriptedEngine::MakeDesignPackage({1}, 0.5));
  std::ostringstream out, err;
};

TEST_F(BatchCliTest, OutputExitsOneWhenAFileFailsAndZeroWhenAllWentThrough) {
  const std::string good = SaveModel(folder.Path(), "good.tvlq");
  // No model is saved under this name, which is what makes the second file fail to open.
  const std::string bad = (folder.Path() / "bad.tvlq").string();
  EXPECT_EQ(Run({"output", good, bad}), 1);
  // Both files were tried, and the failure reached standard output.
  EXPECT_EQ(Count(out.str(), "IDS_MAIN_BAT_File___s__d__d_"), 2u) << out.str();
  EXPECT_EQ(Count(out.str(), "IDS_MAIN_BAT_Error___Can_t_open__s_"), 1u) << out.str();
  EXPECT_NE(out.str().find("*Target Files : 2\n"), std::string::npos);
  size_t nWritten = 0;
  // The comparison adds 0 or 1 for each entry, giving the number of result files; only the good
  // model may produce one.
  for (const auto& e : std::filesystem::directory_iterator(folder.Path())) nWritten += e.path().extension() == ".xrv";
  EXPECT_EQ(nWritten, 1u);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "good2009.xrv"));

  const std::string second = SaveModel(folder.Path(), "second.tvlq");
  EXPECT_EQ(Run({"output", "--opt", "ANAL_SKIP_DGN_RESULT", good, second}), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("IDS_MAIN_BATCH_OUTPUT_SUCCESS\n"), std::string::npos);
}

TEST_F(BatchCliTest, AnalyseKeepsTheResultsInTheFiles) {
  const std::string model = SaveModel(folder.Path(), "a.tvlq");
  EXPECT_EQ(Run({"analyse", "--timeout", "60", model}), 0) << out.str() << err.str();
  EXPECT_EQ(analysis->GetCalls().size(), 1u);
  EXPECT_EQ(design->GetCalls().size(), 1u);
  // This call opens the model from disk again, so it can know the results only through the saved
  // file. The count of 1 below still comes from the first call.
  EXPECT_EQ(Run({"output", "--opt", "ANAL_SKIP_ANAL", model}), 0) << out.str() << err.str();
  EXPECT_EQ(analysis->GetCalls().size(), 1u) << "the saved results are reused";
}

TEST_F(BatchCliTest, UsageErrorsExitTwo) {
  // The cases cover a missing or unknown command, missing files, an option without its value, a
  // timeout that is no number, unknown options, and regress with no list or two. None of the named
  // files exists, so status 2 instead of 1 shows that the arguments themselves were refused.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {},
           {"regress2"},
           {"output"},
           {"output", "--opt"},
           {"analyse", "--timeout", "x", "a.tvlq"},
           {"analyse", "--bad", "a"},
           {"regress"},
           {"regress", "a.txt", "b.txt"},
           {"regress", "--bad", "a.txt"}}) {
    // The empty case needs its own text, because back() on an empty vector is undefined.
    EXPECT_EQ(Run(args), 2) << (args.empty() ? "(none)" : args.back());
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
  }
}

TEST_F(BatchCliTest, RegressExitsOneWhenItsListCannotBeReadOrAnEntryFails) {
  // The arguments are well formed here, so an unreadable list counts as a failed run with status
  // 1, not as a usage error.
  EXPECT_EQ(Run({"regress", (folder.Path() / "missing.txt").string()}), 1) << out.str() << err.str();
  // A damaged model of the list is named and skipped, and the run still ends.
  std::ofstream(folder.Path() / "bad.oqd") << "not a model";
  const std::filesystem::path list = folder.Path() / "list.txt";
  // The temporary stream is closed at the end of the statement, so the list is complete on disk
  // before the tool reads it.
  std::ofstream(list) << (folder.Path() / "bad.oqd").string() << "\n";
  EXPECT_EQ(Run({"regress", list.string()}), 1) << out.str() << err.str();
  EXPECT_NE(out.str().find("IDS_MAIN_REGRESS_OPEN_FAILED_s"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("Regression works is Finished...!!"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "bad_regress.tvlq"));
}

}  // namespace
