// The automatic verifier's batch output under a real X server: the program's host hands its
// files, option words and report to the batch output dialog, which runs by itself, adds its
// lines to the report and closes with OK.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/classmemb.h"
#include "platform/db/results/runexecutor.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/tools/autoverifierhost.h"
#include "src/tools/ui/batchdlgwnd.h"
#include "support/scriptedengine.h"
#include "ui/uitestapp.h"

namespace {

namespace fs = std::filesystem;

// Runs the verifier's batch output over two saved models inside a live program, then checks the
// report text and the result files. One timer saves the models and makes the blocking batch call,
// while a second timer keeps ticking during that call, sets the run's times and reads the dialog's
// flag. The host is passed in through a static setter, so the models opened by the run get a
// scripted analysis engine. Findings travel out in locals captured by reference and are checked
// after the program has left its loop.
class ScriptedHost : public CBatchDocHost {
 public:
  bool OpenModel(const std::string& path) override {
    if (!CBatchDocHost::OpenModel(path)) return false;
    // The run control comes from the current document, so it can be fetched only after the base
    // class has opened the model.
    CRunCtrl* ctrl = CDBDoc::m_pDBDoc->GetRunCtrl();
    ctrl->SetExecutor(std::make_unique<CRunSyncExecutor>());
    auto analysis = std::make_shared<CScriptedEngine>();
    analysis->SetPackage(CScriptedEngine::MakeStaticPackage({}, 0.0));
    ctrl->SetEngine(CRunCtrl::SLOT_ANALYSIS, analysis);
    return true;
  }
};

std::string SaveModel(const fs::path& folder, const std::string& name) {
  const std::string path = (folder / name).string();
  COvraDoc doc;
  // The document lives on the stack, so it must not delete itself.
  doc.m_bAutoDelete = false;
  // The qualified call runs the CDBDoc step itself, without dispatch to an override in COvraDoc.
  doc.CDBDoc::OnNewDocument();
  T_MEMB_D m;
  m.nMembType = 1;
  m.nSectK = 1;
  doc.GetMDBCtrl()->GetDB()->GetClassMemb()->TR_Add({1}, {m});
  EXPECT_TRUE(doc.OnSaveDocument(path));
  return path;
}

TEST(AutoVerifierUi, TheBatchOutputRunsUnattendedAndClosesItself) {
  const fs::path folder = UiTestFolder("calyra-ui-test-autoverify-models");
  // Result files left by an earlier run would let the existence checks below pass wrongly.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path report = folder / "Verify.rpt";
  // The temporary stream closes at the end of the statement, so the header is on disk before the
  // batch adds its lines after it.
  std::ofstream(report) << "Verify Start: \n";
  CUiTestProgram program("calyra-ui-test-autoverify");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  ScriptedHost host;
  std::vector<std::string> files;
  // Both start at the value that fails, so the checks pass only if the call succeeds and a poll
  // tick reads the dialog's flag.
  bool bDone = false, bDesignBox = true;
  wxTimer act, poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CBatchDlgWnd* w = CBatchDlgWnd::GetShown();
    if (!w || !w->GetOutputDlg() || !w->GetOutputDlg()->IsAutoMode()) return;
    w->GetDlg().Run().SetTimes({0, 60000, 3000});
    bDesignBox = w->GetOutputDlg()->bDesign;
  });
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    files = {SaveModel(folder, "one.tvlq"), SaveModel(folder, "two.tvlq")};
    // The dialog is created inside the batch call, so the host has to be set first; it is a local
    // of the test and is taken out again afterwards.
    CBatchDlgWnd::SetHostForTest(&host);
    poll.Start(20);
    bDone = CAutoVerifierHost().RunBatchOutput(files, {"USE_BINARY", "ANAL_SKIP_DGN_RESULT"}, report.string());
    poll.Stop();
    CBatchDlgWnd::SetHostForTest(nullptr);
    if (CMainFrameWnd* m = CMainFrameWnd::Get()) m->Close();
  });
  act.StartOnce(500);
  EXPECT_EQ(program.RunUntilExit(), 0);
  std::ostringstream text;
  text << std::ifstream(report).rdbuf();
  // Looked up before the folder is removed; one.tvlq is expected to give one2009.xrv.
  const bool bOne = fs::exists(folder / "one2009.xrv"), bTwo = fs::exists(folder / "two2009.xrv");
  fs::remove_all(folder);
  EXPECT_TRUE(bDone);
  EXPECT_FALSE(bDesignBox);
  // The dialog lists the files from the last to the first.
  EXPECT_EQ(text.str().rfind("Verify Start: \n*Version : 2009\n*Target Files : 2\n  1:" + files[1] + "\n  2:" +
                                 files[0] + "\n*End Target Files\n",
                             0),
            0u)
      << text.str();
  EXPECT_TRUE(bOne);
  EXPECT_TRUE(bTwo);
}

}  // namespace
