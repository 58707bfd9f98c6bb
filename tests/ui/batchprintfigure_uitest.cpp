// The batch figure print (7361) in the running program, opened as the document's command opens
// it: its title, the one tab with the figure options page, and a kind check box that shows its
// option page in the placeholder.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/timer.h>

#include <string>

#include "platform/base/modal.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/print/batchprintfiguredlg.h"
#include "src/print/batchprintfiguregraphic.h"
#include "src/print/ui/batchprintfiguredlgwnd.h"
#include "ui/uitestapp.h"

// Opens the figure print dialog through the modal request route and inspects it from a poll timer
// that runs while the request is blocked. The poll copies the title, tab and page state, toggles
// one kind check box, copies the page state again and presses the dialog's own close button. That
// lets the request return, after which the main window is closed and the copied values are
// checked.
TEST(BatchPrintFigureUi, OpensWithOneFigureTabAndAKindCheckShowsItsPage) {
  struct {
    bool shown = false;
    int id = 0;
    std::string title, tab;
    size_t tabs = 0;
    int tabPageId = 0;
    // Both start at -1, so a page index that was never read cannot pass for page 0.
    int firstPage = -1, afterCheck = -1;
    bool pageVisible = false;
  } seen;
  CUiTestProgram program("calyra-ui-test-batchfigure");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  wxTimer act, poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CBatchPrintFigureDlgWnd* w = CBatchPrintFigureDlgWnd::GetShown();
    if (!w || !w->IsShownOnScreen() || seen.shown) return;
    seen.shown = true;
    seen.id = w->GetId();
    seen.title = FromWx(w->GetTitle());
    seen.tabs = w->GetTabs()->GetPageCount();
    seen.tab = FromWx(w->GetTabs()->GetPageText(0));
    seen.tabPageId = w->GetTabs()->GetPage(0)->GetId();
    seen.firstPage = w->GetShownPage();
    // The member-force kind: off, then on again by a click.
    wxCheckBox* check = w->GetKindCheck(7);
    // Clearing the box first makes the second pass a real change to checked, whatever state it
    // opened in.
    for (bool value : {false, true}) {
      // Setting the value sends no event by itself, so the click's event is built and sent by hand
      // below.
      check->SetValue(value);
      wxCommandEvent ev(wxEVT_CHECKBOX, check->GetId());
      ev.SetEventObject(check);
      // The event carries the new state in its integer, which is where a handler finds it when it
      // asks whether the box is checked.
      ev.SetInt(value ? 1 : 0);
      check->ProcessWindowEvent(ev);
    }
    seen.afterCheck = w->GetShownPage();
    seen.pageVisible = w->GetPageWnd(7)->IsShownOnScreen();
    wxCommandEvent close(wxEVT_BUTTON, CBatchPrintFigureDlg::IDC_CLOSE);
    // Closes through the dialog's button instead of ending the window directly, so the button's
    // handling is exercised too.
    w->FindWindow(CBatchPrintFigureDlg::IDC_CLOSE)->ProcessWindowEvent(close);
  });
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    poll.Start(100);
    ModalRequest req{CBatchPrintFigureDlg::kClassName, {}, {}, MB_OK, {}};
    // Parameters of a modal request are passed as text, so the kind is the string "0".
    req.params["kind"] = "0";
    RunModal(req);
    poll.Stop();
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.StartOnce(500);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.id, 7361);
  EXPECT_EQ(seen.title, "Batch Print of Figure & Text Result");
  EXPECT_EQ(seen.tabs, 1u);
  EXPECT_EQ(seen.tab, "결과 도면");
  EXPECT_EQ(seen.tabPageId, static_cast<int>(CBatchPrintFigureGraphic::IDD));
  EXPECT_EQ(seen.firstPage, 0);
  // The shown page has moved from 0 to 7, the index of the toggled check box.
  EXPECT_EQ(seen.afterCheck, 7);
  EXPECT_TRUE(seen.pageVisible);
}
