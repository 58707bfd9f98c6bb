// The batch analysis dialog under a real X server: two added model files run with scripted
// engines, and the dialog shows the success status and the processed count.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/results/runexecutor.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/doctargets.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/tools/ui/batchdlgwnd.h"
#include "support/scriptedengine.h"
#include "ui/uitestapp.h"

namespace {

// The program's documents, with scripted engines in every model the run opens.
class ScriptedHost : public CBatchDocHost {
 public:
  bool OpenModel(const std::string& path) override {
    if (!CBatchDocHost::OpenModel(path)) return false;
    // A model that failed to open has returned already, so the engines go into the document just
    // opened.
    CRunCtrl* ctrl = CDBDoc::m_pDBDoc->GetRunCtrl();
    ctrl->SetExecutor(std::make_unique<CRunSyncExecutor>());
    // The two slots get separate engines, so the analysis and the design step each hand back their
    // own package.
    ctrl->SetEngine(CRunCtrl::SLOT_ANALYSIS, Engine(CScriptedEngine::MakeStaticPackage({}, 0.0)));
    ctrl->SetEngine(CRunCtrl::SLOT_DESIGN, Engine(CScriptedEngine::MakeDesignPackage({1}, 0.5)));
    return true;
  }
  // Makes a new engine for each call and moves the package into it, so the slots share no state.
  static std::shared_ptr<CScriptedEngine> Engine(T_RUN_PACKAGE pkg) {
    auto p = std::make_shared<CScriptedEngine>();
    p->SetPackage(std::move(pkg));
    return p;
  }
};

std::string SaveModel(const std::filesystem::path& folder, const std::string& name) {
  const std::string path = (folder / name).string();
  COvraDoc doc;
  // Needed because the document is a local object and must not delete itself.
  doc.m_bAutoDelete = false;
  doc.CDBDoc::OnNewDocument();
  T_MEMB_D m;
  m.nMembType = 1;
  m.nSectK = 1;
  doc.GetMDBCtrl()->GetDB()->GetClassMemb()->TR_Add({1}, {m});
  // A failed save marks the test as failed but does not stop it, so the path is returned either
  // way.
  EXPECT_TRUE(doc.OnSaveDocument(path));
  return path;
}

// The poll timer walks through stages: 0 fills the list and presses Run, 1 waits for the run to
// end and reads the labels, 2 means the dialog was told to close. The other timer opens the dialog
// and stays inside that call until it ends, so the poll ticks arrive while the dialog is open.
TEST(BatchAnalDlgUi, TwoAddedFilesRunToTheSuccessStatusAndTwoOfTwo) {
  const std::filesystem::path folder = UiTestFolder("calyra-ui-test-batch-models");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string status, label, expectedStatus, expectedLabel;
  int rows = 0;
  CUiTestProgram program("calyra-ui-test-batch");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  ScriptedHost host;
  wxTimer act, poll;
  int stage = 0;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CBatchDlgWnd* w = CBatchDlgWnd::GetShown();
    if (!w || !w->IsShown()) return;
    if (stage == 0) {
      // Set before the Run click below, so the run starts with these times.
      w->GetDlg().Run().SetTimes({0, 60000, 3000});
      w->GetDlg().AddPaths({SaveModel(folder, "one.tvlq"), SaveModel(folder, "two.tvlq")});
      // Counted after the paths are added and before the run starts, so it shows what adding alone
      // put in the list.
      rows = static_cast<wxListCtrl*>(w->FindWindow(CBatchListDlg::IDC_LIST))->GetItemCount();
      wxCommandEvent click(wxEVT_BUTTON, CBatchListDlg::IDC_RUN);
      click.SetEventObject(w->FindWindow(CBatchListDlg::IDC_RUN));
      // The button handles the event at once, within this call, with no real mouse input.
      w->FindWindow(CBatchListDlg::IDC_RUN)->ProcessWindowEvent(click);
      stage = 1;
    } else if (stage == 1 && !w->GetDlg().Run().IsRunning()) {
      // The labels belong to the dialog, so they are copied out before it is ended.
      status = FromWx(w->FindWindow(CBatchListDlg::IDC_STATUS)->GetLabel());
      label = FromWx(w->FindWindow(CBatchListDlg::IDC_FILE_LABEL)->GetLabel());
      stage = 2;
      w->EndDialog(IDOK);
    }
  });
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    expectedStatus = CMsgDll::pfuncLoadStr("IDS_MAIN_BAT_Batch_analysis_has_been_successfull");
    // Both placeholders take 2, the second file of two, which should read as "2 of 2".
    expectedLabel =
        SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_BAT_File___d_of__d_file_s__processed_"), {"2", "2"});
    CBatchDlgWnd::SetHostForTest(&host);
    // Started before the dialog opens, because the call below does not return until a poll tick
    // has ended it.
    poll.Start(100);
    // As the document's "Run Batch Analysis" opens it.
    if (const COwnDialogRegistry::Fn* fn = CDocTargets::Get().ownDialogs.Find("CBatchAnalDlg"))
      (*fn)(T_OWN_DLG_CALL{EOwnDlgOp::DoModal, nullptr, 0, 0, {}});
    poll.Stop();
    // The host is a local of the test, so the static pointer is cleared before it goes away.
    CBatchDlgWnd::SetHostForTest(nullptr);
    if (CMainFrameWnd* m = CMainFrameWnd::Get()) m->Close();
  });
  act.StartOnce(500);
  EXPECT_EQ(program.RunUntilExit(), 0);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(rows, 2);
  // Stage 2 is reached only through the finished run, so a dialog that closed in some other way
  // fails here.
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(status, expectedStatus);
  EXPECT_EQ(label, expectedLabel);
  // Comparing the two labels alone would also pass if both were empty or kept their placeholders;
  // this pins the filled-in text.
  EXPECT_NE(expectedLabel.find("2 of 2"), std::string::npos) << expectedLabel;
}

}  // namespace
