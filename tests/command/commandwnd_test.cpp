// The command window: finished inputs go to the interpreter, the reset message cancels, the
// pane's output modes, and writing a line brings the pane up.
#include "src/command/commandwnd.h"

#include <gtest/gtest.h>

#include "src/command/commandbar.h"
#include "src/common/regmsgs.h"
#include "tests/command/commandline_fakes.h"

namespace {

// The port and the main window are declared before the bar, so they outlive it and can record to
// the end. The bar must also come before the reference, which binds to the window it owns.
class CommandWindow : public ::testing::Test {
 protected:
  CTempProfile profile;
  CRecordingPort port;
  CRecordingMainWnd main;
  CCommandBar bar;
  CCommandWnd& wnd = *bar.GetCommandWnd();
};

TEST_F(CommandWindow, EveryFinishedInputGoesToTheInterpreterAsTypedAndEmptiesTheLine) {
  CCommandLineEdit* line = wnd.GetCommandLineEdit();
  line->SetInputText("C");
  // The message submits what is in the line, while SubmitText brings its own text; both take the
  // same way to the interpreter.
  line->SendToParent(WM_COMMANDINPUT_END_INPUT, 0, 0);
  line->SubmitText("S12");  // an answer from another window
  EXPECT_EQ(port.inputs, (std::vector<std::pair<std::string, BOOL>>{{"C", TRUE}, {"S12", TRUE}}));
  EXPECT_EQ(line->GetInputText(), "");
}

TEST_F(CommandWindow, TheResetMessageCancelsAndUnselects) {
  ::PostMessage(wnd.GetSafeHwnd(), WM_COMMANDINPUT_RESET_COMMAND, 0, 0);
  // A posted message waits in the queue, so nothing is cancelled until this call delivers it.
  CMsgQueue::Pump();
  EXPECT_EQ(port.ends, (std::vector<std::pair<BOOL, BOOL>>{{TRUE, TRUE}}));
}

// The second argument is the mode: 0 appends and 1 overwrites. "C" replaces "B" although its first
// argument differs.
TEST_F(CommandWindow, OutputAppendsOrOverwritesAndShowsThePane) {
  bar.OutputMessage(0, 0, "A");
  bar.OutputMessage(0, 1, "B");
  bar.OutputMessage(7, 1, "C");
  bar.OutputMessage(0, 0, "D");
  bar.OutputMessage(0, 2, "E");  // other modes write nothing
  EXPECT_EQ(bar.GetHistory(), (std::vector<std::string>{"A", "C", "D"}));
  // Five calls give four commands, because the one in mode 2 does not bring up the pane.
  EXPECT_EQ(main.commands, (std::vector<UINT>(4, kCmdShowCommandPane)));
  bar.ClearHistory();
  EXPECT_TRUE(bar.GetHistory().empty());
}

TEST_F(CommandWindow, SetsThePromptAndClearsTheInputForTheInterpreter) {
  wnd.SetPromptText("[선(L)/ 단면변경(S)]");
  // The bracketed part is split at the slash, giving one option for L and one for S.
  EXPECT_EQ(wnd.GetCommandLineEdit()->GetOptions().size(), 2u);
  wnd.GetCommandLineEdit()->SetInputText("abc");
  wnd.ClearInputText();
  EXPECT_EQ(wnd.GetCommandLineEdit()->GetInputText(), "");
  EXPECT_EQ(bar.GetHostedCtrl(), &wnd);
}

}  // namespace
