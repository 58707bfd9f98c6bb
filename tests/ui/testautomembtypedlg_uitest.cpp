// The developer dialog under a real X server: the Help menu's Debug command opens one dialog at
// its place beside the main window with the combo's first entry chosen, a second Debug brings
// the same window forward, Go runs the chosen action and Close takes the dialog away.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/base/msgprinter.h"
#include "platform/base/profilemgr.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/tools/testautomembtypeactions.h"
#include "src/tools/testautomembtypedlg.h"
#include "src/tools/ui/testautomembtypedlgwnd.h"
#include "ui/uitestapp.h"

namespace {

using D = CTestAutoMembTypeDlg;

// What UseDialog observes inside the event loop, kept for the expectations that run after the
// program has ended. The defaults are values the test doesn't expect, so an early return shows as
// failures: selection starts at -2, which is neither the wanted 0 nor wxNOT_FOUND (-1).
struct Seen {
  int dialogs = 0;
  bool shown = false;
  std::string title;
  int entries = 0;
  std::string firstEntry;
  int selection = -2;
  bool sameAfterSecond = false;
  bool shownAfterSecond = false;
  wxPoint offset{-1, -1};
  bool profilingAfterGo = false;
  bool goneAfterClose = false;
};

// Runs inside a timer handler, where the main loop can't go on by itself, so wxYield lets waiting
// events be handled; 30 rounds of 10 ms give them at least 300 ms.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

CDlgModelessMgr* Mgr() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetDlgCtrl() : nullptr; }

// Sends the click through the button's own event handler, without a pointer. A null dialog or an
// absent button makes this a no-op, which the caller notices only by the unchanged state.
void Press(wxWindow* dlg, UINT nID) {
  wxWindow* b = dlg ? dlg->FindWindow(static_cast<long>(nID)) : nullptr;
  if (!b) return;
  wxCommandEvent press(wxEVT_BUTTON, b->GetId());
  press.SetEventObject(b);
  b->GetEventHandler()->ProcessEvent(press);
  Settle();
}

// Hidden dialogs are left out, so after a Hide() the count rises again only if the window is
// really shown.
int CountDialogs() {
  int count = 0;
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CTestAutoMembTypeDlgWnd*>(w) && w->IsShown()) ++count;
  return count;
}

// Needs the main frame and a non-null Mgr(), which the timer in the test waits for.
void UseDialog(Seen& seen) {
  CMainFrame::Get()->SendMessage(WM_COMMAND, 32821, 0);
  Settle();
  auto* dlg = static_cast<CTestAutoMembTypeDlgWnd*>(Mgr()->GetDlg(D::IDD));
  seen.dialogs = CountDialogs();
  if (!dlg) return;
  seen.shown = dlg->IsShown();
  seen.title = FromWx(dlg->GetTitle());
  seen.entries = static_cast<int>(dlg->GetCombo()->GetCount());
  seen.firstEntry = FromWx(dlg->GetCombo()->GetString(0));
  seen.selection = dlg->GetCombo()->GetSelection();
  // Measured from the parent's client origin, so the thickness of the main window's frame and
  // title bar doesn't enter the offset.
  if (wxWindow* parent = dlg->GetParent())
    seen.offset = dlg->GetScreenPosition() - parent->ClientToScreen(wxPoint(0, 0));

  // Hidden first, because a dialog still on screen would pass the shown check even if the second
  // command did nothing.
  dlg->Hide();
  CMainFrame::Get()->SendMessage(WM_COMMAND, 32821, 0);
  Settle();
  seen.sameAfterSecond = Mgr()->GetDlg(D::IDD) == dlg && CountDialogs() == 1;
  seen.shownAfterSecond = dlg->IsShown();

  // "Start Profiling" through the combo and Go.
  const int n = static_cast<int>(dlg->GetCombo()->GetCount());
  // The entry is found by its text, so the check doesn't depend on its place in the list.
  for (int i = 0; i < n; ++i)
    if (FromWx(dlg->GetCombo()->GetString(static_cast<unsigned>(i))) == "Start Profiling") dlg->GetCombo()->SetSelection(i);
  Press(dlg, D::IDC_GO);
  // Read before the stop below, which keeps the profiling from running on after this check.
  seen.profilingAfterGo = CProfileMgr::IsProfilingST();
  CProfileMgr::StopProfilingST();

  Press(dlg, D::IDC_CLOSE);
  // The closed window is looked up by its ID and not through dlg, which may no longer point to a
  // live window.
  seen.goneAfterClose = Mgr()->GetDlg(D::IDD) == nullptr && CountDialogs() == 0;
}

TEST(TestAutoMembTypeDlgWnd, DebugOpensOneDialogThatGoRunsAndCloseTakesAway) {
  CUiTestProgram program("calyra-ui-test-debugdlg");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!ModelSettled() || !Mgr()) return;
    // Stopped before UseDialog, whose Settle calls yield: a timer still running could fire again
    // and start a second pass inside the first.
    act.Stop();
    UseDialog(seen);
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_EQ(seen.dialogs, 1);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Test Auto Member Type");
  EXPECT_EQ(seen.entries, static_cast<int>(CTestAutoMembTypeActions::GetEntries().size()));
  EXPECT_EQ(seen.firstEntry, "CKxfShellDlg");
  EXPECT_EQ(seen.selection, 0);
  EXPECT_TRUE(seen.sameAfterSecond);
  EXPECT_TRUE(seen.shownAfterSecond);
  EXPECT_EQ(seen.offset, wxPoint(4, 86));
  EXPECT_TRUE(seen.profilingAfterGo);
  EXPECT_TRUE(seen.goneAfterClose);
}

}  // namespace
