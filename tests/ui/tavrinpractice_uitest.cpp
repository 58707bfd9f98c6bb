// Practice mode under a real X server: Tools > Tavrin without a model opens the practice dialog
// with the starter subject selected and its preview page loaded; OK makes a new model and opens
// the workflow on the subject, and the "Next" button of the first step's page selects the next
// step.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include "platform/ui/webview.h"

#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"
#include "src/workflow/ui/classtreewnd.h"
#include "src/workflow/ui/mymainframe.h"
#include "src/workflow/ui/tavrinbarwnd.h"
#include "src/workflow/ui/tavrindlgwindow.h"
#include "src/workflow/ui/tavrinhtmlview.h"
#include "src/workflow/ui/tavrinprtsubjectwindow.h"
#include "ui/uitestapp.h"

namespace {

// Steps through the scenario as a small state machine on a 200 ms timer. Each tick looks at the
// current step's condition: a break leaves the step to be tried again, while next() moves on once
// its action is done. Readings gather in seen and are checked after the event loop ends. Most
// waits for a particular result give up early and record what is there, so that an expectation can
// report the wrong value.
constexpr UINT ID_FILE_CLOSE = 57602;

// A hidden practice window counts as none, so a null result also means that the dialog has been
// dismissed.
CTavrinPrtSubjectWindow* PracticeWindow() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* p = dynamic_cast<CTavrinPrtSubjectWindow*>(w); p && p->IsShown()) return p;
  return nullptr;
}

// Null while no workflow is open or when its window is of another type; the steps call it afresh
// on each tick instead of keeping the pointer.
CTavrinDlgWindow* DlgWindow() {
  return g_pCurrentTavrinDlg ? dynamic_cast<CTavrinDlgWindow*>(g_pCurrentTavrinDlg->GetWnd()) : nullptr;
}

// Posted rather than called, so the command runs from the message queue and not inside the timer's
// handler. Without a main window nothing happens.
void PostToMain(UINT nCmd) {
  if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->GetFrame()->PostMessage(WM_COMMAND, nCmd, 0);
}

// Gives an empty string when nothing is selected, as the item's text may be asked for a valid item
// only.
std::string SelectedText(wxTreeCtrl* tree) {
  const wxTreeItemId sel = tree->GetSelection();
  return sel.IsOk() ? FromWx(tree->GetItemText(sel)) : std::string();
}

// What a stuck step waits on: the two windows and the workflow's page.
std::string WindowsState() {
  std::string state = PracticeWindow() ? "practice shown; " : "";
  CTavrinDlgWindow* dlg = DlgWindow();
  if (!dlg) return state + "no workflow";
  state += dlg->IsShown() ? "workflow shown" : "workflow hidden";
  if (calyra::IWebView* view = dlg->GetFrame()->GetView())
    state += std::string(view->IsBusy() ? "; page loading " : "; page ") + FromWx(view->GetCurrentURL()) + " \"" +
             FromWx(view->GetCurrentTitle()) + "\"";
  return state;
}

TEST(TavrinPractice, TheDialogStartsPracticeAndThePagesNextButtonMovesOn) {
  CUiTestProgram program("calyra-ui-tavrin-practice");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  struct {
    std::vector<std::string> subjects;
    std::string selected, previewUrl, caption;
    int mode = -1;
    std::string stepBefore, stepAfter;
  } seen;
  int step = 0, waited = 0;
  // Resetting the count gives every step its own time limit.
  auto next = [&] {
    ++step;
    waited = 0;
  };
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* main = CMainFrameWnd::Get();
    ++waited;
    switch (step) {
      case 0:  // no model: the command opens the practice dialog
        if (!main) break;
        PostToMain(kTavrinCmd);
        next();
        break;
      case 1: {
        CTavrinPrtSubjectWindow* wnd = PracticeWindow();
        calyra::IWebView* view = wnd && wnd->GetHtmlView() ? wnd->GetHtmlView()->GetView() : nullptr;
        if (!view || view->IsBusy()) break;
        seen.previewUrl = FromWx(view->GetCurrentURL());
        // Waits up to 100 ticks, about 20 s, for the preview's address, then goes on with whatever
        // address is loaded.
        if (seen.previewUrl.find("Preview.htm") == std::string::npos && waited < 100) break;
        CClassTreeWnd* tree = wnd->GetTreeWnd();
        wxTreeItemId item = tree->GetFirstVisibleItem();
        // Walks the visible rows from the top, so children of a collapsed branch would be missing
        // from the list.
        for (; item.IsOk(); item = tree->GetNextVisible(item)) seen.subjects.push_back(FromWx(tree->GetItemText(item)));
        seen.selected = SelectedText(tree);
        seen.caption = FromWx(wnd->GetTitle());
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        wnd->GetEventHandler()->ProcessEvent(ok);
        next();
        break;
      }
      case 2: {  // the workflow on the subject, its first step's page loaded
        CTavrinDlgWindow* dlg = DlgWindow();
        // The practice window has to be gone as well as the workflow shown.
        if (!dlg || !dlg->IsShown() || PracticeWindow()) break;
        calyra::IWebView* view = dlg->GetFrame()->GetView();
        CClassTreeWnd* tree = dlg->GetFrame()->GetBarWnd()->GetTreeWnd();
        if (!view || view->IsBusy() || FromWx(view->GetCurrentURL()).find("intro.htm") == std::string::npos) break;
        // The address can change before the document is ready; the title shows that the page has
        // been read, so the script below can find its button.
        if (FromWx(view->GetCurrentTitle()) != "연습 소개" && waited < 100) break;  // loaded
        seen.mode = GetTavrinMode();
        seen.stepBefore = SelectedText(tree);
        // The script's effect is not awaited here; the next step sees it as a changed selection in
        // the tree.
        view->RunScriptAsync("document.querySelector('input[type=submit]').click();");
        next();
        break;
      }
      case 3: {
        CTavrinDlgWindow* dlg = DlgWindow();
        CClassTreeWnd* tree = dlg ? dlg->GetFrame()->GetBarWnd()->GetTreeWnd() : nullptr;
        if (!tree) break;
        seen.stepAfter = SelectedText(tree);
        // After 50 ticks, about 10 s, an unchanged selection is accepted and fails the expectation
        // on stepAfter.
        if (seen.stepAfter == seen.stepBefore && waited < 50) break;
        PostToMain(ID_FILE_CLOSE);
        next();
        break;
      }
      case 4:
        // Waits for both the workflow and the model to go before the main window is closed.
        if ((g_pCurrentTavrinDlg || CDBDoc::m_pDBDoc) && waited < 50) break;
        next();
        break;
      // Reached as step 5 after a full run and as step 99 after giving up.
      default:
        poll.Stop();
        if (main) main->Close();
        break;
    }
    // More than 150 ticks at one step is about 30 s. Step 99 makes the next tick close the
    // program, and the test for 99 keeps the failure from being added twice, since waited is not
    // reset.
    if (step != 99 && waited > 150) {
      ADD_FAILURE() << "stuck at step " << step << " (" << WindowsState() << ")";
      step = 99;
    }
  });
  poll.Start(200);
  EXPECT_EQ(program.RunUntilExit(60000), 0);

  EXPECT_EQ(seen.caption, "Tavrin - Training Guide");
  EXPECT_EQ(seen.subjects, (std::vector<std::string>{"연습", "기초 과정", "2층 골조 만들기"}));
  EXPECT_EQ(seen.selected, "2층 골조 만들기");
  // Compares just the tail of the address, leaving open the folder that the content is served
  // from.
  EXPECT_NE(seen.previewUrl.find("Tavrin/Study/Basic/Frame2D/Preview.htm"), std::string::npos) << seen.previewUrl;
  EXPECT_EQ(seen.mode, TAVRIN_MODE_PRACTICE);
  EXPECT_EQ(seen.stepBefore, "연습 소개");
  EXPECT_EQ(seen.stepAfter, "그리드 작성");
}

}  // namespace
