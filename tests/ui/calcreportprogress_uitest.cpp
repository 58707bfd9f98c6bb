// The calculation report run in the running program: the progress window is there and shown while
// the preview is made, shows each step of the build, and is gone after the run; the preview is
// shown maximised, and a second run replaces it. The preview is a stand-in made through the maker.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/gdicmn.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/classmgrp.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/command/commandhelper.h"
#include "src/frame/mainframe.h"
#include "src/reports/structcalcreportrun.h"
#include "src/reports/ui/reportpreviewmaker.h"
#include "src/reports/ui/structcalcreportprogressdlg.h"
#include "ui/uitestapp.h"

namespace {

// Runs the calculation report twice in a live program and records what the progress window and the
// preview look like on the way. The run calls a replacement preview maker, which feeds a fixed
// list of steps to the progress window and reads its rows and bars. The code after each run looks
// at the preview and at what is left of the progress window. Everything is gathered in this one
// struct, passed by reference through the maker and the timer, and checked once the program has
// exited.
struct Seen {
  int nMade = 0;
  bool bProgressShown = false;
  std::string title;
  std::vector<std::string> startRows;  // title | status, before any step
  std::vector<std::string> statusAfterFirstChapterStep;
  std::vector<std::string> endStatus;
  int nPartBar = -1, nOverallBar = -1;
  bool bLastRowVisible = false;
  int nResult = -1;
  bool bPreviewShown = false, bPreviewMaximised = false;
  bool bProgressGone = false;
  bool bMarked = false;
  bool bFirstPreviewGone = false;
  std::string coverTitle, lastTitle;  // the catalogue's, read while the program runs
};

// Handles pending events for at least 300 ms (30 rounds of 10 ms), so delayed work such as
// showing, resizing and destroying windows can finish before the state is read.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

// Copies one column from top to bottom, so the index in the result is the row number.
std::vector<std::string> Column(wxListCtrl* list, int nCol) {
  std::vector<std::string> out;
  for (long i = 0; i < list->GetItemCount(); ++i) out.push_back(FromWx(list->GetItemText(i, nCol)));
  return out;
}

// The steps of a mode-0 build whose structural plans (3000) were left out.
const ReportStep kSteps[] = {{1, 1, 100},  {1, 1, 110},  {1, 3, 1000}, {2, 3, 1000}, {3, 3, 1000}, {1, 2, 2000},
                             {2, 2, 2000}, {1, 1, 4000}, {1, 2, 5000}, {2, 2, 5000}, {1, 1, 10000}};

// Takes the place of the real preview maker: it plays the build steps into the progress window,
// records how the window responds and returns a plain dialog as the preview. If the window is not
// found, nothing is recorded and the checks fail on the defaults.
wxWindow* MakeStandIn(CDBDoc*, IReportBuildSteps* pSteps, Seen& seen) {
  ++seen.nMade;
  auto* dlg = static_cast<CStructCalcReportProgressDlg*>(wxWindow::FindWindowByName(CStructCalcReportProgressDlg::kName));
  // Equal pointers show that the steps go to the very window found by name, not to some other
  // receiver.
  if (dlg && pSteps == dlg) {
    seen.bProgressShown = dlg->IsShown();
    seen.title = FromWx(dlg->GetTitle());
    wxListCtrl* list = dlg->GetList();
    // The starting rows are added only in the first run, since a second pass would double the
    // list; the other values are simply overwritten.
    if (seen.nMade == 1) {
      const std::vector<std::string> titles = Column(list, 0), status = Column(list, 1);
      for (size_t i = 0; i < titles.size(); ++i) seen.startRows.push_back(titles[i] + "|" + status[i]);
    }
    for (const ReportStep& step : kSteps) {
      pSteps->StepIt(step);
      // Taken right after the step {1, 3, 1000}, when the first two rows are done and the third
      // reads 1/3.
      if (step.id == 1000 && step.done == 1) seen.statusAfterFirstChapterStep = Column(list, 1);
    }
    seen.endStatus = Column(list, 1);
    seen.nPartBar = dlg->GetPartBar()->GetValue();
    seen.nOverallBar = dlg->GetOverallBar()->GetValue();
    // The last row is in view when the top row plus the rows per page reaches the count: with 8
    // rows and 5 per page, the top row must be 3 or later.
    seen.bLastRowVisible = list->GetTopItem() + list->GetCountPerPage() >= list->GetItemCount();
  }
  // Returned hidden and at 400 by 300, so the shown and maximised state seen later must come from
  // the run.
  return new wxDialog(nullptr, wxID_ANY, ToWx("구조 계산서"), wxDefaultPosition, wxSize(400, 300),
                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, kReportPreviewName);
}

// Sets up the group, the post mode and the maker, runs the report twice with a check after each
// run, then undoes the maker and the modes. The maker keeps a reference to the caller's struct, so
// it must be removed before that struct goes away.
void RunTwice(Seen& seen) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  seen.coverTitle = CMsgDll::pfuncLoadStr("IDS_MAIN_STRUCT_CALC_COVER");
  seen.lastTitle = CMsgDll::pfuncLoadStr("IDS_MAIN_STRUCT_CALC_LAST");
  T_MGRP_D group;
  group.strName = "B1";
  group.nType = 271;
  pDoc->GetMDBCtrl()->GetDB()->GetTable<CClassMgrp>()->TR_Add(1, group);
  pDoc->SetMode(CDBDoc::MODE_POST);
  pDoc->SetPost3DMode(TRUE);
  SetReportPreviewMaker([&seen](wxWindow*, CDBDoc* d, IReportBuildSteps* s, int) { return MakeStandIn(d, s, seen); });

  seen.nResult = CCommandHelper::GetInstance()->RunCalcReport(0);
  Settle();
  // The weak reference turns null when the window is destroyed, which is how the second run's
  // replacement is noticed.
  wxWeakRef<wxWindow> first = FindReportPreview();
  if (auto* preview = dynamic_cast<wxTopLevelWindow*>(first.get())) {
    seen.bPreviewShown = preview->IsShown();
    // Either sign is accepted: the toolkit reports the window as maximised, or it fills the
    // display's client area.
    seen.bPreviewMaximised = preview->IsMaximized() || preview->GetRect() == wxGetClientDisplayRect();
  }
  seen.bProgressGone = !wxWindow::FindWindowByName(CStructCalcReportProgressDlg::kName) &&
                       !pDoc->GetDlgCtrl()->GetDlg(CStructCalcReportRun::IDD_PROGRESS);
  seen.bMarked = CStructCalcReportRun::IsMarkedProduced(pDoc) != FALSE;

  CCommandHelper::GetInstance()->RunCalcReport(0);
  Settle();
  // True only if the first preview was destroyed and another one can be found in its place.
  seen.bFirstPreviewGone = !first && FindReportPreview();

  DestroyReportPreview();
  SetReportPreviewMaker(nullptr);
  pDoc->SetMode(CDBDoc::MODE_PRE);
  pDoc->SetPost3DMode(FALSE);
  Settle();
}

TEST(CalcReportProgressWnd, TheProgressWindowShowsTheBuildAndIsGoneWhenThePreviewIsOpen) {
  CUiTestProgram program("calyra-ui-test-calcreportprogress");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    // Ticks are skipped until the new model has a view and no messages are waiting.
    if (!frame || !frame->GetActiveView() || CMsgQueue::GetPendingCount() != 0 || !CDBDoc::m_pDBDoc) return;
    // Stopped before the runs, because the event handling inside them would let this timer fire
    // again and start them a second time.
    act.Stop();
    RunTwice(seen);
    // With the flag cleared, closing does not ask about saving.
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_EQ(seen.nResult, 1);
  EXPECT_EQ(seen.nMade, 2);
  EXPECT_TRUE(seen.bProgressShown);
  EXPECT_EQ(seen.title, "구조계산서 출력");
  // Stops here on a wrong count, since front and back of an empty list are undefined.
  ASSERT_EQ(seen.startRows.size(), 8u);
  EXPECT_EQ(seen.startRows.front(), seen.coverTitle + "|  0 %");
  EXPECT_EQ(seen.startRows.back(), seen.lastTitle + "|  0 %");
  EXPECT_EQ(seen.statusAfterFirstChapterStep,
            (std::vector<std::string>{"OK", "OK", "1/3", "  0 %", "  0 %", "  0 %", "  0 %", "  0 %"}));
  // The fifth row stays at 0 % because the steps contain no 3000, while the overall bar must still
  // reach 100.
  EXPECT_EQ(seen.endStatus, (std::vector<std::string>{"OK", "OK", "OK", "OK", "  0 %", "OK", "OK", "OK"}));
  EXPECT_EQ(seen.nPartBar, 100);
  EXPECT_EQ(seen.nOverallBar, 100);
  EXPECT_TRUE(seen.bLastRowVisible);
  EXPECT_TRUE(seen.bPreviewShown);
  EXPECT_TRUE(seen.bPreviewMaximised);
  EXPECT_TRUE(seen.bProgressGone);
  EXPECT_TRUE(seen.bMarked);
  EXPECT_TRUE(seen.bFirstPreviewGone);
}

}  // namespace
