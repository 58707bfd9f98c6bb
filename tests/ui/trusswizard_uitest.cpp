// The truss wizard under a real X server: the command opens one start dialog with its five
// picture buttons, the circular button opens the space-truss dialog with the circular panel in
// the rectangular panel's place and closes the start dialog, and Back brings the start dialog
// back and closes the space-truss dialog.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/truss/maintrusswizarddlg.h"
#include "src/truss/trusswizardtrussdlg.h"
#include "src/truss/ui/maintrusswizarddlgwnd.h"
#include "src/truss/ui/trusswizardtrussdlgwnd.h"
#include "ui/uitestapp.h"

namespace {

using W = CMainTrussWizardDlg;
using D = CTrussWizardTrussDlg;

// Filled by UseWizard and checked after the program has ended. circleTop and rectTop start at
// different values, -1 and -2, so two panels that were never found can't pass as standing at the
// same height.
struct Seen {
  int startDialogs = 0;
  bool startShown = false;
  std::string startTitle;
  int pictureButtons = 0;
  bool startGoneAfterChoice = false;
  bool spaceShown = false;
  std::string spaceTitle;
  int spaceType = 0;
  bool rectPanelHidden = false;
  bool circlePanelShown = false;
  int circleTop = -1, rectTop = -2;
  bool circleAboveButtons = false;
  bool startBackAfterBack = false;
  bool spaceGoneAfterBack = false;
};

// Gives the dialogs at least 300 ms to open, close and lay themselves out while the timer handler
// that called this is still running.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

// Null until there is a document; the test's timer holds UseWizard back until then, so the calls
// there go without a check.
CDlgModelessMgr* Mgr() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetDlgCtrl() : nullptr; }

// The handler runs before ProcessEvent returns, and Settle then lets work it left for later
// finish, such as a window's delayed destruction. A missing button leaves everything as it was.
void Press(wxWindow* dlg, UINT nID) {
  wxWindow* b = dlg ? dlg->FindWindow(static_cast<long>(nID)) : nullptr;
  if (!b) return;
  wxCommandEvent press(wxEVT_BUTTON, b->GetId());
  press.SetEventObject(b);
  b->GetEventHandler()->ProcessEvent(press);
  Settle();
}

// Walks the wizard forward and back once. Each return on a missing dialog leaves the remaining
// fields at their defaults, which the expectations then report.
void UseWizard(Seen& seen) {
  CMainFrame::Get()->SendMessage(WM_COMMAND, 34475, 0);
  // Sent twice without a pause, so that a count of one shows that the second command doesn't open
  // another start dialog.
  CMainFrame::Get()->SendMessage(WM_COMMAND, 34475, 0);
  Settle();
  int count = 0;
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CMainTrussWizardDlgWnd*>(w) && w->IsShown()) ++count;
  seen.startDialogs = count;
  auto* start = static_cast<CMainTrussWizardDlgWnd*>(Mgr()->GetDlg(W::IDD));
  if (!start) return;
  seen.startShown = start->IsShown();
  seen.startTitle = FromWx(start->GetTitle());
  // The cast counts only real bitmap buttons: an ID that is missing or belongs to a plain button
  // adds nothing, and the total falls below 5.
  for (UINT id :
       {W::IDC_RECT_TRUSS, W::IDC_CIRCLE_TRUSS, W::IDC_SPHERE_TRUSS, W::IDC_COLFACE_TRUSS, W::IDC_PLANE_TRUSS})
    if (dynamic_cast<wxBitmapButton*>(start->FindWindow(static_cast<long>(id)))) ++seen.pictureButtons;

  Press(start, W::IDC_CIRCLE_TRUSS);
  // From here on start may point to a destroyed window, so the manager is asked by ID instead.
  seen.startGoneAfterChoice = Mgr()->GetDlg(W::IDD) == nullptr;
  auto* space = static_cast<CTrussWizardTrussDlgWnd*>(Mgr()->GetDlg(D::IDD));
  if (!space) return;
  seen.spaceShown = space->IsShown();
  seen.spaceTitle = FromWx(space->GetTitle());
  seen.spaceType = space->GetLogic()->GetTrussType();
  wxWindow* rect = space->FindWindow(static_cast<long>(D::IDC_RECT_GROUP));
  wxWindow* circle = space->FindWindow(static_cast<long>(D::IDC_CIRCLE_GROUP));
  // A panel that doesn't exist must not count as hidden, hence the test of the pointer first.
  seen.rectPanelHidden = rect && !rect->IsShown();
  seen.circlePanelShown = circle && circle->IsShown();
  // A hidden window keeps its position, so the rectangular panel's top can still be compared with
  // that of the circular one that took its place.
  seen.rectTop = rect ? rect->GetPosition().y : -2;
  seen.circleTop = circle ? circle->GetPosition().y : -1;
  wxWindow* ok = space->FindWindow(static_cast<long>(CTrussGuide::IDC_OK));
  // Both comparisons are strict: a panel whose bottom row is 300 needs an OK button starting at
  // 301 or lower, and that button must end inside the client area.
  seen.circleAboveButtons = circle && ok && circle->GetRect().GetBottom() < ok->GetPosition().y &&
                            ok->GetRect().GetBottom() < space->GetClientSize().y;

  Press(space, CTrussGuide::IDC_BACK);
  // Fetched again, since the first start dialog went away when the circular truss was chosen.
  auto* again = static_cast<CMainTrussWizardDlgWnd*>(Mgr()->GetDlg(W::IDD));
  seen.startBackAfterBack = again && again->IsShown();
  seen.spaceGoneAfterBack = Mgr()->GetDlg(D::IDD) == nullptr;
  // Closes the dialog that Back reopened, so the wizard isn't left open when the main window
  // closes.
  if (again) Press(again, W::IDC_CANCEL);
}

TEST(TrussWizardWnd, StartDialogCircularChoiceAndBack) {
  CUiTestProgram program("calyra-ui-test-trusswizard");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    // Tried every 200 ms until the new model has an active view, no message is waiting and the
    // dialog manager exists.
    if (!frame || !frame->GetActiveView() || CMsgQueue::GetPendingCount() != 0 || !Mgr()) return;
    act.Stop();
    UseWizard(seen);
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_EQ(seen.startDialogs, 1);
  EXPECT_TRUE(seen.startShown);
  EXPECT_EQ(seen.startTitle, "Truss Wizard");
  EXPECT_EQ(seen.pictureButtons, 5);
  EXPECT_TRUE(seen.startGoneAfterChoice);
  EXPECT_TRUE(seen.spaceShown);
  EXPECT_EQ(seen.spaceTitle, "원형 공간 트러스");
  EXPECT_EQ(seen.spaceType, 2);
  EXPECT_TRUE(seen.rectPanelHidden);
  EXPECT_TRUE(seen.circlePanelShown);
  EXPECT_EQ(seen.circleTop, seen.rectTop);
  EXPECT_TRUE(seen.circleAboveButtons);
  EXPECT_TRUE(seen.startBackAfterBack);
  EXPECT_TRUE(seen.spaceGoneAfterBack);
}

}  // namespace
