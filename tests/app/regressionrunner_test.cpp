// The regression runner over a list of models with the real run controller and scripted
// engines: which entries run, what is saved, the finish box, failed entries and the state after
// the end.
#include "src/tools/regressionrunner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/doccommandfixture.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/dbutil.h"
#include "platform/db/kxfimport.h"
#include "src/app/textmodeltargets.h"
#include "src/common/regmsgs.h"
#include "src/tools/regressionutil.h"
#include "support/scriptedengine.h"

namespace {

namespace fs = std::filesystem;

// Compared with the whole text of a box, so it must match the runner's wording to the last
// character.
constexpr const char* kFinished = "Regression works is Finished...!!";
constexpr const char* kModelText =
    "*POINT\n  1, 1F, 1, 0, 0, 0, 1\n  2, 1F, 2, 4, 0, 0, 1\n*MEMBER\n  1, 1F, 1, 201, 0, 0, , 0, 2, 1, 2, 0, 0, 0, 0\n";

// The document's runs go to the document's own run controller, with scripted engines that the
// test sets, on the calling thread.
struct ScriptedRuns : IDocRunController {
  BOOL HasOperation(ERunKind) override { return TRUE; }
  // Returns 1 once a run has been started, even if its analysis is scripted to fail; 0 means a
  // null document or another kind of run, and neither is counted. New engines are set for every
  // run, so a scripted failure does not carry over.
  int Run(CDBDoc* pDoc, ERunKind kind, BOOL) override {
    if (!pDoc || kind != ERunKind::AnalysisAndDesign) return 0;
    CRunCtrl* rc = pDoc->GetRunCtrl();
    rc->SetExecutor(std::make_unique<CRunSyncExecutor>());
    auto analysis = std::make_shared<CScriptedEngine>();
    analysis->SetPackage(CScriptedEngine::MakeStaticPackage({1}, 0.001));
    // Runs past the end of failRuns succeed. With {true, false}, run 0 fails while run 1 and any
    // later one pass, and an empty list lets every run pass.
    const bool bFail = nRuns < failRuns.size() && failRuns[nRuns];
    if (bFail) analysis->SetAction(CScriptedEngine::EAction::Fail);
    auto design = std::make_shared<CScriptedEngine>();
    design->SetPackage(CScriptedEngine::MakeDesignPackage({1}, 0.5));
    rc->SetEngine(CRunCtrl::SLOT_ANALYSIS, analysis);
    rc->SetEngine(CRunCtrl::SLOT_DESIGN, design);
    ++nRuns;
    pDoc->RunAnalysisAndDesign();
    return 1;
  }
  BOOL IsAutoMembTypeMode(CDBDoc*) override { return FALSE; }
  BOOL SetModePre(CDBDoc* pDoc) override { return pDoc ? pDoc->SetModePre() : FALSE; }
  BOOL SetModePost(CDBDoc* pDoc) override { return pDoc ? pDoc->SetModePost() : FALSE; }
  std::vector<bool> failRuns;  // by run, in order
  size_t nRuns = 0;
};

class RegressionRunnerTest : public doccmd::DocCommandTest {
 protected:
  // The base set-up comes first; the text model targets and the scripted controller are installed
  // after it, and the test's own folder is made last.
  void SetUp() override {
    DocCommandTest::SetUp();
    CTextModelTargets::Install();
    CDocTargets::Get().SetRunController(&runs);
    // A folder of its own: the tests of this suite run side by side in separate processes.
    std::string tmpl = (fs::temp_directory_path() / "regression-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so dir may be taken from tmpl only after
    // the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  // The controller is a member of this fixture, so the global pointer to it is cleared before it
  // dies. Removing the folder with an error code keeps a failed removal from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    CDocTargets::Get().SetRunController(nullptr);
    IDBUtil::SetInstance(nullptr);
    DocCommandTest::TearDown();
  }
  CRegressionUtil& Runner() { return *frame.GetRegressionUtil(); }
  // A text model, and a model file made from it.
  fs::path TextModel(const std::string& name, const std::string& text = kModelText) {
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  // Imports the text into the fixture's open document and saves that under the given name, so the
  // file is a real model whatever its extension.
  fs::path ModelFile(const std::string& name) {
    CKxfImport(doc->GetMDBCtrl()->GetDB()).Execute(kModelText);
    EXPECT_TRUE(doc->OnSaveDocument((dir / name).string()));
    return dir / name;
  }
  // There is one list.txt per test, and a second call overwrites it.
  std::string List(const std::string& text) {
    std::ofstream(dir / "list.txt") << text;
    return (dir / "list.txt").string();
  }
  size_t Finishes() const { return static_cast<size_t>(std::count(boxes.begin(), boxes.end(), kFinished)); }
  // Sends the command through the frame's routing instead of calling the runner directly.
  void FrameCommand(UINT nID) { frame.OnCmdMsg(nID, CN_COMMAND, nullptr); }

  ScriptedRuns runs;
  fs::path dir;
};

// Blank lines are dropped and blanks or tabs around an entry are cut. The extension matches in any
// case, as B.KXF shows. c.tvlq stays in the file list but is not run, which gives 2 runs for 3
// entries. The text model is saved as B.tvlq besides its result B_regress.tvlq.
TEST_F(RegressionRunnerTest, TrimmedEntriesRunAndOnlyModelAndTextModelFilesAreUsed) {
  ModelFile("a.oqd");
  TextModel("B.KXF");
  ModelFile("c.tvlq");
  const std::string list = List("  " + (dir / "a.oqd").string() + "  \n\n   \n\t" + (dir / "B.KXF").string() + "\n " +
                                (dir / "c.tvlq").string() + " \n");
  // The list's own path is trimmed as well, and the entry that is not run does not spoil the
  // result of 0.
  EXPECT_EQ(0, RunRegressionList(Runner(), "  " + list + " "));
  EXPECT_EQ((std::vector<std::string>{(dir / "a.oqd").string(), (dir / "B.KXF").string(), (dir / "c.tvlq").string()}),
            Runner().GetFiles());
  EXPECT_TRUE(fs::exists(dir / "a_regress.tvlq"));
  EXPECT_TRUE(fs::exists(dir / "B.tvlq"));
  EXPECT_TRUE(fs::exists(dir / "B_regress.tvlq"));
  EXPECT_FALSE(fs::exists(dir / "c_regress.tvlq"));
  EXPECT_EQ(2u, runs.nRuns);
  EXPECT_EQ(2, std::count(boxes.begin(), boxes.end(), "RT 수행합니다."));
  EXPECT_EQ(1u, Finishes());
  EXPECT_FALSE(Runner().IsRunning());
}

// StartRegression returns while the run is still open; the queued messages carry it to the save
// and the finish box, so nothing is checked for those before the pump.
TEST_F(RegressionRunnerTest, AOneEntryListSavesBesideTheModelAndAnnouncesTheEnd) {
  ModelFile("house.oqd");
  ASSERT_TRUE(Runner().StartRegression(List((dir / "house.oqd").string())));
  EXPECT_TRUE(Runner().IsRunning());
  CMsgQueue::Pump();
  EXPECT_TRUE(fs::exists(dir / "house_regress.tvlq"));
  EXPECT_EQ(1u, Finishes());
  EXPECT_FALSE(Runner().IsRunning());
}

// Covers two moments when an end command must do nothing: before any start, and while the document
// is marked as executing.
TEST_F(RegressionRunnerTest, EndCommandsBeforeAStartOrWhileAnAnalysisExecutesChangeNothing) {
  FrameCommand(34689);
  FrameCommand(34690);
  EXPECT_EQ(0u, CMsgQueue::GetPendingCount());
  EXPECT_EQ(CRegressionUtil::STATE_OFF, Runner().GetState());

  ModelFile("house.oqd");
  // The run is started, but its analysis has not ended yet.
  ASSERT_TRUE(Runner().StartRegression(List((dir / "house.oqd").string())));
  // Dropping the queued messages holds the run at its start, and the empty queue then shows
  // whether the command has posted anything.
  CMsgQueue::Clear();
  CDBDoc::m_pDBDoc->SetExcuted(TRUE);
  FrameCommand(34690);
  EXPECT_EQ(0u, CMsgQueue::GetPendingCount());
  CDBDoc::m_pDBDoc->SetExcuted(FALSE);
  EXPECT_FALSE(fs::exists(dir / "house_regress.tvlq"));
}

// The flags go by run order, so a.oqd fails and b.oqd passes. The failed entry leaves no file, and
// the next one still runs.
TEST_F(RegressionRunnerTest, AFailedAnalysisSkipsTheEntryUnsaved) {
  ModelFile("a.oqd");
  ModelFile("b.oqd");
  runs.failRuns = {true, false};
  EXPECT_EQ(1, RunRegressionList(Runner(), List((dir / "a.oqd").string() + "\n" + (dir / "b.oqd").string())));
  EXPECT_FALSE(fs::exists(dir / "a_regress.tvlq"));
  EXPECT_TRUE(fs::exists(dir / "b_regress.tvlq"));
  EXPECT_EQ(1, Runner().GetFailedCount());
}

// A failing entry is written to the message window and the run goes on; the last entry ends the
// run, and a later design end saves nothing.
TEST_F(RegressionRunnerTest, AFailingImportIsLoggedAndTheRunGoesOnToItsEnd) {
  ModelFile("good.oqd");
  // "zero" stands where a number is needed, so this import fails as the first entry. The other bad
  // file comes last, where a failure must still end the run.
  TextModel("bad.kxf", "*POINT\n  1, 1F, 1, zero, 0, 0, 1\n");
  TextModel("worse.kxf", "*MEMBER\n  1, 1F, 1, 999, 0, 0, , 0, 1, 1, 0, 0, 0, 0\n");
  const std::string list = List((dir / "bad.kxf").string() + "\n" + (dir / "good.oqd").string() + "\n" +
                                (dir / "worse.kxf").string());
  // The result is 1 although two entries fail: it tells that something failed, not how often. The
  // number is in GetFailedCount.
  EXPECT_EQ(1, RunRegressionList(Runner(), list));
  EXPECT_TRUE(fs::exists(dir / "good_regress.tvlq"));
  EXPECT_EQ(2, Runner().GetFailedCount());
  EXPECT_EQ(1, Runner().GetSavedCount());
  const std::string failed = SubstituteMsgArgs(T("IDS_MAIN_REGRESS_IMPORT_FAILED_s"), {(dir / "worse.kxf").string()});
  EXPECT_TRUE(std::any_of(printer.lines.begin(), printer.lines.end(),
                          [&](const std::string& l) { return l.find(failed) != std::string::npos; }));
  EXPECT_EQ(1u, Finishes());
  EXPECT_FALSE(Runner().IsRunning());

  // With the earlier result removed, a save by the late command would show up as a new file.
  fs::remove(dir / "good_regress.tvlq");
  FrameCommand(34690);
  CMsgQueue::Pump();
  EXPECT_FALSE(fs::exists(dir / "good_regress.tvlq"));
  EXPECT_EQ(1u, Finishes());
}

// The whole list of boxes is compared, so the refusal is the one box shown and no finish box
// follows it.
TEST_F(RegressionRunnerTest, AMissingListIsRefusedWithItsName) {
  EXPECT_EQ(1, RunRegressionList(Runner(), (dir / "none.txt").string()));
  EXPECT_EQ((std::vector<std::string>{"File not exist : [" + (dir / "none.txt").string() + "]"}), boxes);
}

}  // namespace
