// The plane-truss dialog's window under a real X server: opened on a model with two points,
// Drawing shows the generated truss with its base nodes marked, the point numbers typed into
// the insertion edits add the truss, and Cancel closes the dialog for good.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/base/wndmsg.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/truss/ui/trusspreviewwnd.h"
#include "src/truss/ui/trusswizardplatewnd.h"
#include "ui/uitestapp.h"

namespace {

using G = CTrussGuide;

// Results of UseDialog, read after the program has ended. The defaults differ from what is
// expected: membersAfterFirst starts at -1 because 0 is the right answer there, and
// knownAfterCancel starts true because the dialog must be gone.
struct Seen {
  bool shown = false;
  std::string title;
  bool viewButtonsAtStart = true;
  size_t nodes = 0;
  UINT marked1 = 0, marked2 = 0;
  bool viewButtonsInDrawing = false;
  int membersAfterFirst = -1;
  int members = 0;
  bool focusOnOk = false;
  bool knownAfterCancel = true;
};

// Lets events be handled for at least 300 ms from within the timer handler, so that focus changes
// and the preview's update are done before anything is read.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

// Points 1 and 2, 8 m apart at the top of the current story.
bool AddPoints() {
  DB_CDataBase* pDB = ModelDB();
  if (!pDB) return false;
  // Lives until the function returns, so both points are added within the same command step.
  CDBCommandGuard step(pDB, "points");
  for (UINT no : {1u, 2u}) {
    T_PONT_D p;
    // Lengths are in millimetres: point 1 lies at x = 0 and point 2 at x = 8000, which makes the 8
    // m span.
    p.x = no == 1 ? 0.0 : 8000.0;
    p.nStorK = pDB->GetClassStor()->GetCurStor();
    p.nNo = no;
    // The record's key comes from GetNewKey and is separate from nNo, the number typed into the
    // dialog later.
    pDB->GetClassPont()->PrivateAdd(pDB->GetClassPont()->GetNewKey(), p);
  }
  return true;
}

// Types a number into an edit and presses Enter in it.
void TypeInto(wxTextCtrl* edit, const char* text) {
  // The edit takes the focus first and its focus events are handled before the text changes, as
  // when a user clicks into it and then types.
  edit->SetFocus();
  Settle();
  // ChangeValue sends no text event, unlike SetValue, so the Enter below is the only notice the
  // dialog gets.
  edit->ChangeValue(text);
  wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
  enter.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(enter);
  Settle();
}

// Needs points 1 and 2 in the model. The order matters: the view buttons are read before Drawing
// is chosen, and the members are counted after each number.
void UseDialog(Seen& seen) {
  CTrussWizardPlateWnd* wnd = CTrussWizardPlateWnd::Open(calyra::ui::GetDialogParent());
  Settle();
  seen.shown = wnd->IsShown();
  seen.title = FromWx(wnd->GetTitle());
  seen.viewButtonsAtStart = wnd->FindWindow(static_cast<long>(G::IDC_VIEW_ISO))->IsEnabled();

  auto* drawing = dynamic_cast<wxRadioButton*>(wnd->FindWindow(static_cast<long>(G::IDC_DRAWING_RADIO)));
  // Setting a radio button from code sends no event, so the click is sent separately to make the
  // dialog react.
  drawing->SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, drawing->GetId());
  click.SetEventObject(drawing);
  drawing->GetEventHandler()->ProcessEvent(click);
  Settle();
  seen.nodes = wnd->GetPreviewWnd()->GetNodeCount();
  seen.marked1 = wnd->GetPreviewWnd()->GetMarkedNode(0);
  seen.marked2 = wnd->GetPreviewWnd()->GetMarkedNode(1);
  // Starts true and turns false for good at the first disabled button; the field's own default of
  // false stands if this point is never reached.
  seen.viewButtonsInDrawing = true;
  for (UINT id : G::GetViewButtonIds())
    seen.viewButtonsInDrawing = seen.viewButtonsInDrawing && wnd->FindWindow(static_cast<long>(id))->IsEnabled();

  TypeInto(dynamic_cast<wxTextCtrl*>(wnd->FindWindow(static_cast<long>(G::IDC_INSERT1))), "1");
  // One point alone must add nothing, so the count is still 0 here; it becomes 12 once the second
  // number is entered.
  seen.membersAfterFirst = ModelDB()->GetClassMemb()->GetCount();
  TypeInto(dynamic_cast<wxTextCtrl*>(wnd->FindWindow(static_cast<long>(G::IDC_INSERT2))), "2");
  seen.members = ModelDB()->GetClassMemb()->GetCount();
  // Entering the second number must also move the focus on to OK.
  seen.focusOnOk = wxWindow::FindFocus() == wnd->FindWindow(static_cast<long>(G::IDC_OK));

  auto* cancel = dynamic_cast<wxButton*>(wnd->FindWindow(static_cast<long>(G::IDC_CANCEL)));
  wxCommandEvent press(wxEVT_BUTTON, cancel->GetId());
  press.SetEventObject(cancel);
  cancel->GetEventHandler()->ProcessEvent(press);
  Settle();
  // Asks the manager by ID, because wnd may be destroyed by now.
  seen.knownAfterCancel = CDBDoc::m_pDBDoc->GetDlgCtrl()->GetDlg(CTrussWizardPlate::IDD) != nullptr;
}

TEST(TrussWizardPlateWnd, DrawingTypedPointsAndCancel) {
  CUiTestProgram program("calyra-ui-test-trussplate");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->GetActiveView() || CMsgQueue::GetPendingCount() != 0 || !ModelDB()) return;
    // Stopped first, since Settle yields and a second tick would otherwise add the points again.
    act.Stop();
    // If the points can't be added the dialog isn't opened, and shown stays false.
    if (AddPoints()) UseDialog(seen);
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  // Ends the test here if the dialog never appeared, as the remaining fields would hold only their
  // defaults.
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "평면 트러스");
  EXPECT_FALSE(seen.viewButtonsAtStart);
  EXPECT_EQ(seen.nodes, 10u);
  EXPECT_EQ(seen.marked1, 6u);
  EXPECT_EQ(seen.marked2, 10u);
  EXPECT_TRUE(seen.viewButtonsInDrawing);
  EXPECT_EQ(seen.membersAfterFirst, 0);
  EXPECT_EQ(seen.members, 12);
  EXPECT_TRUE(seen.focusOnOk);
  EXPECT_FALSE(seen.knownAfterCancel);
}

}  // namespace
