// A new model's view under a real X server: its state is the command line's current one, so
// a click on an option box of a running command's prompt answers that command.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include "platform/base/msgdll.h"
#include "platform/db/modelbase.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/command/commandhelper.h"
#include "src/command/ui/commandpane.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "ui/uitestapp.h"

namespace {

constexpr UINT ID_ZOOM_WINDOW = 33117;

struct Seen {
  // The defaults are values the test does not expect, so anything Act does not reach shows up as a
  // failure; -1 differs from both expected steps, 2 and 0.
  bool modelViewCurrent = false;
  int stepAfterEnter = -1;
  bool clicked = false;
  int stepAfterClick = -1;
  std::string promptAfterClick;
  std::vector<UINT> postedAfterClick;
  std::vector<std::string> history;
};

// Hands the event straight to the window's handler, so it is processed before the call returns and
// the real pointer plays no part. The button counts as held only for the press.
void SendMouse(wxWindow* w, wxEventType type, CPoint pt) {
  wxMouseEvent evt(type);
  evt.SetPosition(wxPoint(pt.x, pt.y));
  evt.SetEventObject(w);
  evt.m_leftDown = type == wxEVT_LEFT_DOWN;
  w->GetEventHandler()->ProcessEvent(evt);
}

// The model view in front once the new model has settled, or null.
CView* SettledModelView() {
  CMainFrame* frame = CMainFrame::Get();
  // Messages still queued mean the new model is not finished, so the caller has to ask again on a
  // later tick.
  if (!frame || CMsgQueue::GetPendingCount() != 0) return nullptr;
  CView* view = frame->GetActiveView();
  return view && view->IsKindOf(GKVWView::GetThisClass()) ? view : nullptr;
}

void Act(Seen& seen, CView* view) {
  CMainFrame* frame = CMainFrame::Get();
  seen.modelViewCurrent = I_ModelBase::GetCurMySelfST() == dynamic_cast<I_ModelBase*>(view);
  CCommandPanel* panel = FindCommandPanel(frame->GetCommandBar());
  // Leaving here keeps clicked false, which stops the test at its assertion.
  if (!panel) return;
  CCommandLineEdit* line = panel->GetCommandWnd()->GetCommandLineEdit();

  wxTextCtrl* input = panel->GetInputCtrl();
  input->SetFocus();
  input->WriteText("z");
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(input);
  input->GetEventHandler()->ProcessEvent(enter);
  seen.stepAfterEnter = CCommandHelper::GetInstance()->GetStep();
  // Lets waiting events run, so the prompt is up to date before its option boxes are measured.
  wxYield();

  // Emptied so that whatever is pending afterwards was posted by the click.
  CMsgQueue::Clear();
  for (const CCommandOption& o : line->GetOptions()) {
    if (o.strKeyword != "W") continue;
    // An option can have several boxes; the middle of the first is enough to hit it.
    const CRect box = line->GetOptionRects(o).front();
    const CPoint centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    CCommandLineWnd* lineWnd = panel->GetLineWnd();
    SendMouse(lineWnd, wxEVT_MOTION, centre);
    SendMouse(lineWnd, wxEVT_LEFT_DOWN, centre);
    SendMouse(lineWnd, wxEVT_LEFT_UP, centre);
    seen.clicked = true;
  }
  seen.stepAfterClick = CCommandHelper::GetInstance()->GetStep();
  seen.promptAfterClick = line->GetPrompt();
  // Read before control returns to the event loop, while the posted command still waits in the
  // queue. The low word of wParam holds the command id.
  for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
    if (m.message == WM_COMMAND) seen.postedAfterClick.push_back(LOWORD(m.wParam));
  seen.history = frame->GetCommandBar()->GetHistory();
}

TEST(ModelView, ANewModelsViewReceivesTheOptionClickedOnThePrompt) {
  CUiTestProgram program("calyra-ui-test-modelview");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  // Acts once the new model's view is in front and nothing is left to deliver.
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CView* view = SettledModelView();
    if (!view) return;
    // Stopped before acting because Act yields to the event loop, where another tick would start
    // it a second time.
    act.Stop();
    Act(seen, view);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(seen.modelViewCurrent);
  EXPECT_EQ(seen.stepAfterEnter, 2);
  ASSERT_TRUE(seen.clicked);
  EXPECT_EQ(seen.stepAfterClick, 0);
  EXPECT_EQ(seen.promptAfterClick, CMsgDll::pfuncLoadStr("IDS_MAIN_COMMAND_COLON"));
  EXPECT_EQ(seen.postedAfterClick, std::vector<UINT>{ID_ZOOM_WINDOW});
  const std::string zoomPrompt = CMsgDll::pfuncLoadStr("IDS_MAIN_CMD_ZOOM_HELP");
  ASSERT_FALSE(seen.history.empty());
  // The history holds the prompt without its trailing blanks, so they are cut here too: "ab: " has
  // its last other character at 2 and keeps 3 characters, "ab:".
  EXPECT_EQ(seen.history.back(), zoomPrompt.substr(0, zoomPrompt.find_last_not_of(' ') + 1));
  // Once the program has ended, no view may remain as the current state.
  EXPECT_EQ(I_ModelBase::GetCurMySelfST(), nullptr);
}

}  // namespace
