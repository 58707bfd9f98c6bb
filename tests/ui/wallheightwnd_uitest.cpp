// The wall-height dialog's window under a real X server: a wall command shows it at the model
// view's corner with the dialog's list, a choice in its list and a height typed into its edit
// reach the dialog, and ending the command hides it.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/command/commandhelper.h"
#include "src/create/mainwallheightdlg.h"
#include "src/create/ui/wallheightwnd.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "ui/uitestapp.h"

namespace {

// Act fills this while the UI loop runs, and the test checks it after the loop has ended and the
// program is cleaned up, so it holds copies rather than window pointers. Several defaults are
// values the checks reject: the selections start at -2 and -3 where 0 is expected, and
// shownAfterEnd starts true.
struct Seen {
  bool found = false;
  bool shownByCommand = false;
  bool atViewCorner = false;
  std::vector<std::string> listTexts;
  std::vector<std::string> logicTexts;
  int listSelection = -2;
  int logicSelection = -3;
  bool editEnabledAtStart = true;
  std::string unit;
  int dataAfterChoice = 0;
  bool editEnabledAfterChoice = false;
  double valueAfterTyping = 0;
  bool shownAfterEnd = true;
};

// Null means "not yet": no frame, messages still queued, or an active view that is not a GKVWView.
// The polling timer then tries again at its next tick.
CView* SettledModelView() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || CMsgQueue::GetPendingCount() != 0) return nullptr;
  CView* view = frame->GetActiveView();
  return view && view->IsKindOf(GKVWView::GetThisClass()) ? view : nullptr;
}

// Plays the whole scenario within one timer tick, and returns early with found still false when
// the window or its dialog is missing.
void Act(Seen& seen) {
  CCommandHelper* h = CCommandHelper::GetInstance();
  h->OnCommandLineInput("CW", TRUE);
  auto* wnd = dynamic_cast<CWallHeightWnd*>(wxWindow::FindWindowById(CMainWallHeightDlg::IDD));
  CMainWallHeightDlg* dlg = CMainWallHeightDlg::Find();
  seen.found = wnd && dlg;
  if (!seen.found) return;
  seen.shownByCommand = wnd->IsShown();
  // Without a current notebook page atViewCorner stays false, so the test fails rather than
  // skipping the position.
  if (CMainFrameWnd* main = CMainFrameWnd::Get(); main && main->GetNotebook() && main->GetNotebook()->GetCurrentPage())
    seen.atViewCorner =
        wnd->GetScreenPosition() == main->GetNotebook()->GetCurrentPage()->ClientToScreen(wxPoint(0, 0));
  for (unsigned i = 0; i < wnd->GetHeightList()->GetCount(); ++i)
    seen.listTexts.push_back(FromWx(wnd->GetHeightList()->GetString(i)));
  for (const T_WALL_HEIGHT_ITEM& item : dlg->GetItems()) seen.logicTexts.push_back(item.strText);
  seen.listSelection = wnd->GetHeightList()->GetSelection();
  seen.logicSelection = dlg->GetCurSel();
  seen.editEnabledAtStart = wnd->GetHeightEdit()->IsEnabled();
  seen.unit = FromWx(wnd->GetUnitLabel()->GetLabel());

  // The user picks "레벨 지정" and types a height.
  const int level = wnd->GetHeightList()->FindString(ToWx("레벨 지정"));
  // Setting the selection from code sends no choice event, so the event a user's pick would cause
  // is built and dispatched by hand, with the index in SetInt.
  wnd->GetHeightList()->SetSelection(level);
  wxCommandEvent choice(wxEVT_CHOICE, wnd->GetHeightList()->GetId());
  choice.SetInt(level);
  choice.SetEventObject(wnd->GetHeightList());
  wnd->GetHeightList()->GetEventHandler()->ProcessEvent(choice);
  seen.dataAfterChoice = dlg->GetSelData();
  seen.editEnabledAfterChoice = wnd->GetHeightEdit()->IsEnabled();
  // SetValue raises the text event, which ChangeValue would not, so the dialog hears of the height
  // as if it were typed.
  wnd->GetHeightEdit()->SetValue("2400");
  seen.valueAfterTyping = dlg->GetEditValue();

  // The window is still read after the empty input, so ending the command must hide it, not
  // destroy it.
  h->OnCommandLineInput("", TRUE);
  seen.shownAfterEnd = wnd->IsShown();
}

TEST(WallHeightWnd, AWallCommandShowsTheDialogWhoseListAndEditReachItsLogic) {
  CUiTestProgram program("calyra-ui-test-wallheight");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!SettledModelView()) return;
    // Stopped before Act, so that no later tick plays the scenario twice; closing the main window
    // then lets RunUntilExit return.
    act.Stop();
    Act(seen);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  // Stops here if Act never got going, since the remaining fields would hold only their defaults.
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.shownByCommand);
  EXPECT_TRUE(seen.atViewCorner);
  // A new model has its base story only: the roof, then the two fixed entries.
  EXPECT_EQ(seen.listTexts, (std::vector<std::string>{"ROOF", "레벨 지정", "부재 지정"}));
  EXPECT_EQ(seen.listTexts, seen.logicTexts);
  EXPECT_EQ(seen.listSelection, 0);
  EXPECT_EQ(seen.logicSelection, 0);
  EXPECT_FALSE(seen.editEnabledAtStart);
  EXPECT_EQ(seen.unit, "mm");
  EXPECT_EQ(seen.dataAfterChoice, CMainWallHeightDlg::ITEM_LEVEL);
  EXPECT_TRUE(seen.editEnabledAfterChoice);
  EXPECT_EQ(seen.valueAfterTyping, 2400);
  EXPECT_FALSE(seen.shownAfterEnd);
}

}  // namespace
