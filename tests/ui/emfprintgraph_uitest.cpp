// The metafile print dialog and the analysis graph window in the running program: the render
// view's command opens the dialog with its options hidden and "설정" shows them; the graph window
// of the main frame paints a participation set in the DX line's colour.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <memory>

#include "platform/ui/wxbridge.h"
#include "src/frame/mainframe.h"
#include "src/print/analgraphdlg.h"
#include "src/print/ui/analgraphdlgwnd.h"
#include "src/print/ui/emfprintdlgwnd.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// The event is handled before this returns, so the caller can read the window's new state on the
// next line. The button must exist, since its id is read at once.
void Click(wxWindow* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

}  // namespace

TEST(EmfPrintUi, TheViewCommandOpensTheDialogWithItsOptionsHiddenUntilAsked) {
  struct {
    // optionsBefore starts true and optionsAfter false, the opposite of what is expected, so a run
    // in which the dialog never opens cannot satisfy the checks.
    bool shown = false, optionsBefore = true, optionsAfter = false, listColumns = false;
    int heightBefore = 0, heightAfter = 0;
    std::string caption;
  } seen;
  std::unique_ptr<wxTimer> drive;
  // Runs from the timer while the dialog's modal loop holds up the step. Ticks before the dialog
  // is up do nothing, and seen.shown keeps a later tick from clicking the options button a second
  // time.
  auto driveDialog = [&](wxTimerEvent&) {
    CEMFPrintDlgWnd* w = CEMFPrintDlgWnd::GetShown();
    if (!w || !w->IsShown() || seen.shown) return;
    seen.shown = true;
    seen.caption = FromWx(w->GetTitle());
    seen.optionsBefore = w->GetOptions()->IsShown();
    seen.heightBefore = w->GetSize().y;
    seen.listColumns = static_cast<wxListCtrl*>(w->FindWindow(CEMFPrintDlg::IDC_FILE_LIST))->GetColumnCount() == 2;
    Click(w->FindWindow(CEMFPrintDlg::IDC_OPTIONS));
    seen.optionsAfter = w->GetOptions()->IsShown() && w->GetPreviewPane()->IsShownOnScreen();
    seen.heightAfter = w->GetSize().y;
    // Ends the modal loop, which lets the SendMessage in the step return.
    w->EndModal(wxID_CANCEL);
  };
  RunSteps("calyra-ui-test-emfprint", {[&](CRenderViewWnd*) {
             drive = std::make_unique<wxTimer>();
             drive->Bind(wxEVT_TIMER, driveDialog);
             drive->Start(50);
             // SendMessage comes back only after the dialog has closed, so the timer has to be
             // running beforehand; nothing after this line could drive the dialog.
             CMainFrame::Get()->SendMessage(WM_COMMAND, 32841, 0);
             drive->Stop();
             return true;
           }});
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.caption, "Meta 파일 출력...");
  EXPECT_TRUE(seen.listColumns);
  EXPECT_FALSE(seen.optionsBefore);
  EXPECT_TRUE(seen.optionsAfter);
  EXPECT_GT(seen.heightAfter, seen.heightBefore);
}

TEST(AnalGraphUi, AParticipationSetIsPaintedInTheDxLinesColour) {
  CAnalGraphDlgWnd* pWnd = nullptr;
  int nPaintsBefore = 0;
  bool bFound = false;
  RunSteps("calyra-ui-test-analgraph",
           {[&](CRenderViewWnd*) {
              auto* pDlg = dynamic_cast<CAnalGraphDlg*>(CAnalGraphDlgBase::GetInstance());
              // Without the dialog the step still counts as done; pWnd stays null and the
              // assertion after the run reports it.
              if (!pDlg) return true;
              EXPECT_TRUE(pDlg->CreateWithSeries(nullptr, CAnalGraphDlgBase::GRAPH_PARTICIPATION, TRUE, TRUE, TRUE));
              pDlg->InitGraph();
              pDlg->SetParticipation({1, 2, 3, 4}, {40, 61, 80, 95}, {30, 52, 70, 92}, {10, 20, 30, 40},
                                     {90, 90, 90, 90});
              pWnd = dynamic_cast<CAnalGraphDlgWnd*>(wxWindow::FindWindowById(CAnalGraphDlg::IDD));
              if (pWnd && pWnd->GetView()) {
                // The count is taken before Refresh, which only asks for a paint. The next step
                // waits for the count to move, so it reads a back buffer drawn with the
                // participation set.
                nPaintsBefore = pWnd->GetView()->GetPaintCount();
                pWnd->GetView()->Refresh();
              }
              return true;
            },
            [&](CRenderViewWnd*) {
              if (!pWnd || !pWnd->GetView()) return true;
              if (pWnd->GetView()->GetPaintCount() == nPaintsBefore) return false;
              // DX without symbols: 0xFF8000 as blue, green, red.
              const wxImage img = pWnd->GetView()->GetBackBuffer().ConvertToImage();
              // 0xFF8000 holds blue 0xFF, green 0x80 and red 0x00. The match is exact, so a
              // blended edge pixel does not count, and bFound in both conditions ends both loops
              // at the first hit.
              for (int y = 0; y < img.GetHeight() && !bFound; ++y)
                for (int x = 0; x < img.GetWidth() && !bFound; ++x)
                  bFound = img.GetRed(x, y) == 0x00 && img.GetGreen(x, y) == 0x80 && img.GetBlue(x, y) == 0xFF;
              pWnd->GetDlg().OnClose();
              return true;
            }});
  // Only the pointer's value is compared here, as the window has already been told to close.
  ASSERT_NE(pWnd, nullptr);
  EXPECT_TRUE(bFound);
}
