// The file dialog under a real X server: it opens in the folder the caller gives, or in the
// folder of a default name that carries one (the exports name their file after the model).
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <filesystem>
#include <map>

#include "platform/base/modal.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "ui/uitestapp.h"

namespace {

namespace fs = std::filesystem;

struct Opened {
  bool shown = false;
  std::string folder;  // where the dialog starts
  std::string path;    // what it would answer as it stands
};

// The file dialog the program shows modally, while it is up.
class CFileDialogWatch : public wxModalDialogHook {
 public:
  CFileDialogWatch() { Register(); }
  ~CFileDialogWatch() override { Unregister(); }
  wxFileDialog* pShown = nullptr;

 protected:
  int Enter(wxDialog* dialog) override {
    pShown = dynamic_cast<wxFileDialog*>(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { pShown = nullptr; }
};

// Asks for a file through the program's modal handler and notes the dialog once it is up,
// then cancels it.
Opened AskFile(const std::map<std::string, std::string>& params) {
  Opened seen;
  CFileDialogWatch watch;
  wxTimer poll;
  int polls = 0;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxFileDialog* dlg = watch.pShown;
    if (!dlg || !dlg->IsShown()) return;
    seen.shown = true;
    seen.folder = FromWx(dlg->GetDirectory());
    seen.path = FromWx(dlg->GetPath());
    // The chooser names the file once it has read the folder.
    if (seen.path.empty() && ++polls < 20) return;
    poll.Stop();
    dlg->EndModal(wxID_CANCEL);
  });
  poll.Start(100);
  ModalRequest req;
  req.kind = "FileDialog";
  req.params = params;
  const ModalResult r = RunModal(req);
  poll.Stop();
  EXPECT_EQ(r.code, IDCANCEL);
  return seen;
}

TEST(FileDialog, OpensInTheCallersFolderOrInTheFolderOfTheDefaultName) {
  CUiTestProgram program("calyra-ui-test-filedialog");
  const fs::path root = fs::temp_directory_path() / "calyra-ui-filedialog";
  fs::remove_all(root);
  fs::create_directories(root / "exports");
  fs::create_directories(root / "models");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Opened saveAs, exportFile, open;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const std::string filter = "velor CALYRA Files(*.tvlq)|*.tvlq||";
    saveAs = AskFile({{"open", "0"},
                      {"folder", (root / "models").string()},
                      {"filename", "tower.tvlq"},
                      {"defext", "tvlq"},
                      {"filter", filter}});
    exportFile = AskFile({{"open", "0"},
                          {"filename", (root / "exports" / "tower.vqz").string()},
                          {"defext", ".vqz"},
                          {"filter", "VQZ(*.vqz)|*.vqz||"}});
    open = AskFile({{"open", "1"}, {"folder", (root / "models").string()}, {"filter", filter}});
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.StartOnce(1000);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(saveAs.shown);
  EXPECT_EQ(saveAs.folder, (root / "models").string());
  EXPECT_EQ(saveAs.path, (root / "models" / "tower.tvlq").string());
  ASSERT_TRUE(exportFile.shown);
  EXPECT_EQ(exportFile.folder, (root / "exports").string());
  EXPECT_EQ(exportFile.path, (root / "exports" / "tower.vqz").string());
  ASSERT_TRUE(open.shown);
  EXPECT_EQ(open.folder, (root / "models").string());
  fs::remove_all(root);
}

}  // namespace
