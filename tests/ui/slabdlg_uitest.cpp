// The load-direction dialog's window under a real X server: LR typed on the command line with a
// slab selected shows the window with the dialog's controls and its two-way picture switch,
// and closing it ends the command.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/command/commandhelper.h"
#include "src/edit/slabdirdlg.h"
#include "src/edit/ui/slabdirwnd.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "ui/uitestapp.h"

namespace {

// What the test saw while the program's event loop ran, checked only after the loop has returned.
// The act timer waits for a settled model, selects a slab and sends LR; that call stays inside the
// dialog's own loop, where the look timer finds the window, fills these fields and closes it, so
// control comes back to act. The flags and the step start at values the test does not expect, so a
// stage that never ran fails it.
struct Seen {
  bool shown = false;
  std::string title;
  std::vector<std::string> loadTypes;
  std::vector<std::string> angles;
  bool angleInputChecked = false;
  bool comboEnabled = false;
  bool editReadOnly = false;
  int pictureAtStart = 0;
  int pictureTwoWay = 0;
  bool comboEnabledTwoWay = true;
  bool closedByCommand = false;
  int stepAfterClose = -1;
};

// Gives null while the frame is missing, messages are pending or another kind of view is active,
// so a timer handler can just return and try again on its next tick.
CView* SettledModelView() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || CMsgQueue::GetPendingCount() != 0) return nullptr;
  CView* view = frame->GetActiveView();
  return view && view->IsKindOf(GKVWView::GetThisClass()) ? view : nullptr;
}

// A 6 m by 4 m slab on the current story, selected.
bool SelectedSlab() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  if (!pDB) return false;
  std::vector<UINT> membs;
  {
    // The guard lives only in this block, so it is gone before the selection is made below.
    CDBCommandGuard step(pDB, "slab");
    const UINT nStor = pDB->GetClassStor()->GetCurStor();
    T_MEMB_D slab;
    slab.nMembType = 301;
    slab.nStorK = nStor;
    // The corners go round the outline in order, and slab.nodes keeps that order; 6000 by 4000
    // stands for 6 m by 4 m, so coordinates are in millimetres.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{6000.0, 0.0}, std::pair{6000.0, 4000.0}, std::pair{0.0, 4000.0}}) {
      T_PONT_D p;
      p.x = x;
      p.y = y;
      p.nStorK = nStor;
      const UINT key = pDB->GetClassPont()->GetNewKey();
      pDB->GetClassPont()->PrivateAdd(key, p);
      slab.nodes.push_back(key);
    }
    const UINT key = pDB->GetClassMemb()->GetNewKey();
    pDB->GetClassMemb()->PrivateAdd(key, slab);
    membs.push_back(key);
  }
  // The point list is empty, so the slab is the only entry in the selection lists.
  const std::vector<UINT> ponts;
  pDB->GetViewCtrl()->Select(nullptr, &ponts, &membs, nullptr, nullptr, 0, 0, TRUE);
  return true;
}

// What the window shows; then the user picks two-way slabs and closes it.
void LookAndClose(Seen& seen) {
  // The cast also gives null when no window has the id; seen.shown then stays false and the test
  // stops there.
  auto* wnd = dynamic_cast<CSlabDirWnd*>(wxWindow::FindWindowById(CMainSlabLoadingTypeDlg::IDD));
  if (!wnd) return;
  seen.shown = wnd->IsShown();
  seen.title = FromWx(wnd->GetTitle());
  for (unsigned i = 0; i < wnd->GetLoadTypeList()->GetCount(); ++i)
    seen.loadTypes.push_back(FromWx(wnd->GetLoadTypeList()->GetString(i)));
  for (unsigned i = 0; i < wnd->GetAngleCombo()->GetCount(); ++i)
    seen.angles.push_back(FromWx(wnd->GetAngleCombo()->GetString(i)));
  seen.angleInputChecked = wnd->GetRadio(CMainSlabLoadingTypeDlg::IDC_ANGLE_INPUT)->GetValue();
  seen.comboEnabled = wnd->GetAngleCombo()->IsEnabled();
  seen.editReadOnly = !wnd->GetAngleEdit()->IsEditable();
  seen.pictureAtStart = wnd->GetPictureId();

  // SetSelection sends no event in wxWidgets, so the choice event is built by hand with index 1,
  // the two-way entry, and given to the handlers as a user's pick would be.
  wnd->GetLoadTypeList()->SetSelection(1);
  wxCommandEvent choice(wxEVT_CHOICE, wnd->GetLoadTypeList()->GetId());
  choice.SetInt(1);
  choice.SetEventObject(wnd->GetLoadTypeList());
  wnd->GetLoadTypeList()->GetEventHandler()->ProcessEvent(choice);
  seen.pictureTwoWay = wnd->GetPictureId();
  seen.comboEnabledTwoWay = wnd->GetAngleCombo()->IsEnabled();
  // Ending the modal loop lets the waiting LR call return, so everything is read from the window
  // before this.
  wnd->EndModal(wxID_CANCEL);
}

TEST(SlabDlgWnd, LoadDirectionTypedOnASlabShowsItsWindowAndClosingEndsTheCommand) {
  CUiTestProgram program("calyra-ui-test-slabdlg");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  // Runs inside the dialog's own loop.
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!wxWindow::FindWindowById(CMainSlabLoadingTypeDlg::IDD)) return;
    look.Stop();
    LookAndClose(seen);
  });
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!SettledModelView()) return;
    // Stopped first, because the dialog's nested loop still delivers timer events and would run
    // this handler again.
    act.Stop();
    if (SelectedSlab()) {
      // Started before the command, since OnCommandLineInput does not return until the dialog is
      // closed.
      look.Start(100);
      CCommandHelper* h = CCommandHelper::GetInstance();
      h->OnCommandLineInput("LR", TRUE);
      // Still running if the dialog never appeared.
      look.Stop();
      seen.closedByCommand = wxWindow::FindWindowById(CMainSlabLoadingTypeDlg::IDD) == nullptr;
      seen.stepAfterClose = h->GetStep();
    }
    // The test's slab is not to be saved: no save question on closing.
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "슬래브 하중방향 지정");
  EXPECT_EQ(seen.loadTypes, (std::vector<std::string>{"1방향 슬래브", "2방향 슬래브"}));
  EXPECT_EQ(seen.angles, (std::vector<std::string>{"0", "30", "45", "60", "90"}));
  EXPECT_TRUE(seen.angleInputChecked);
  EXPECT_TRUE(seen.comboEnabled);
  EXPECT_TRUE(seen.editReadOnly);
  EXPECT_EQ(seen.pictureAtStart, CMainSlabLoadingTypeDlg::IDB_ONE_WAY);
  EXPECT_EQ(seen.pictureTwoWay, CMainSlabLoadingTypeDlg::IDB_TWO_WAY);
  EXPECT_FALSE(seen.comboEnabledTwoWay);
  EXPECT_TRUE(seen.closedByCommand);
  EXPECT_EQ(seen.stepAfterClose, 0);
}

}  // namespace
