// The batch export dialog (716) in the running program: it opens with its two file types, the
// DXF row selected and the model's folder.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/print/batchprintexport2dwg.h"
#include "src/print/ui/batchprintexport2dwgwnd.h"
#include "ui/uitestapp.h"

// Opens the export dialog modally from one timer, while a second timer finds the shown window,
// copies its state into a local struct and cancels it. The copy is needed because the window is
// gone by the time the checks run, after the program's loop has ended. Cancelling lets the modal
// call return, and closing the main window then ends the program.
TEST(BatchPrintExportUi, OpensWithTwoRowsTheDxfRowSelectedAndTheModelsFolder) {
  struct {
    bool shown = false;
    int id = 0;
    std::string title, folder;
    std::vector<std::string> rows;
    int selected = -1;
  } seen;
  int code = 0;
  CUiTestProgram program("calyra-ui-test-export716");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  wxTimer act, poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CBatchPrintExport2DWGWnd* w = CBatchPrintExport2DWGWnd::GetShown();
    // Ticks before the window is on screen do nothing, and the flag keeps a later tick from
    // reading or ending it twice.
    if (!w || !w->IsShownOnScreen() || seen.shown) return;
    seen.shown = true;
    seen.id = w->GetId();
    seen.title = FromWx(w->GetTitle());
    seen.folder = FromWx(static_cast<wxTextCtrl*>(w->FindWindow(CBatchPrintExport2DWG::IDC_EDIT_PATH))->GetValue());
    auto* combo = static_cast<wxComboBox*>(w->FindWindow(CBatchPrintExport2DWG::IDC_COMBO_FILETYPE));
    for (unsigned i = 0; i < combo->GetCount(); ++i) seen.rows.push_back(FromWx(combo->GetString(i)));
    seen.selected = combo->GetSelection();
    w->EndModal(wxID_CANCEL);
  });
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    poll.Start(100);
    CBatchPrintExport2DWG dlg;
    code = dlg.DoModal("/m/tower.tvlq");
    poll.Stop();
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.StartOnce(500);
  EXPECT_EQ(program.RunUntilExit(), 0);

  // Without this stop, a dialog that never appeared would be compared by its default values.
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.id, 716);
  EXPECT_EQ(seen.title, "Export to DWG");
  EXPECT_EQ(seen.rows, (std::vector<std::string>{"AutoCAD Drawing (*.dwg)", "AutoCAD DXF (*.dxf)"}));
  EXPECT_EQ(seen.selected, CBatchPrintExport2DWG::ROW_DXF);
  // The folder is the model path up to and including its last slash: /m/tower.tvlq gives /m/.
  EXPECT_EQ(seen.folder, "/m/");
  // The window was ended with the toolkit's cancel id, and the caller must get the program's own
  // cancel code.
  EXPECT_EQ(code, IDCANCEL);
}
