// The status bar's toggles under a real X server: a click on one switches its mode and leaves
// the keyboard with the command line, so a typed keyword and Enter start the command and Enter
// does not switch the toggle back.
#include <gtest/gtest.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/command/commandhelper.h"
#include "src/command/ui/commandpane.h"
#include "src/frame/mainframe.h"
#include "src/frame/ui/statusbarwnd.h"
#include "ui/uitestapp.h"

namespace {

// Lets the X server's events arrive and the program handle them.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

struct Seen {
  bool ready = false;
  bool inputFocusedBefore = false;
  bool inputFocusedAfterClick = false;
  bool orthoAfterClick = false;
  bool commandActive = false;
  std::string typedCommand;
  bool orthoAfterEnter = false;
};

TEST(StatusBar, AClickOnAToggleLeavesTheKeyboardWithTheCommandLine) {
  CUiTestProgram program("calyra-ui-test-statusbar");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  // Acts once the new model has been there a second, however slowly the machine goes.
  wxTimer act;
  int nSettled = 0;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!SettledFor(nSettled, 4)) return;
    act.Stop();
    CMainFrameWnd* host = CMainFrameWnd::Get();
    CMainFrame* frame = CMainFrame::Get();
    CCommandPanel* panel = frame ? FindCommandPanel(frame->GetCommandBar()) : nullptr;
    auto* status = host ? dynamic_cast<CStatusBarWnd*>(host->GetStatusBar()) : nullptr;
    if (panel && status) {
      seen.ready = true;
      wxTextCtrl* input = panel->GetInputCtrl();
      wxToggleButton* ortho = status->GetSnapButton(2);  // 직교모드
      wxUIActionSimulator sim;
      // The pointer over the window gives it the keyboard; the command line has the focus.
      sim.MouseMove(panel->GetScreenRect().GetLeftTop() + wxPoint(20, 20));
      Settle();
      input->SetFocus();
      Settle();
      seen.inputFocusedBefore = wxWindow::FindFocus() == input;

      const wxRect r = ortho->GetScreenRect();
      sim.MouseMove(r.GetLeftTop() + wxPoint(r.width / 2, r.height / 2));
      sim.MouseClick();
      Settle();
      seen.inputFocusedAfterClick = wxWindow::FindFocus() == input;
      seen.orthoAfterClick = ortho->GetValue();

      sim.Text("CB");
      sim.Char(WXK_RETURN);
      Settle();
      seen.commandActive = CCommandHelper::GetInstance()->IsCommandActive();
      seen.orthoAfterEnter = ortho->GetValue();
      CCommandHelper::GetInstance()->EndCommand(TRUE, TRUE);
    }
    if (host) host->Close();
  });
  act.Start(250);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(seen.ready);
  ASSERT_TRUE(seen.inputFocusedBefore);
  EXPECT_TRUE(seen.orthoAfterClick);
  EXPECT_TRUE(seen.inputFocusedAfterClick) << "the click left the keyboard where it was";
  EXPECT_TRUE(seen.commandActive) << "CB and Enter start the beam command";
  EXPECT_TRUE(seen.orthoAfterEnter) << "Enter did not switch the toggle back";
}

}  // namespace
