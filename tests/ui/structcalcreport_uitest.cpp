// The calculation report's preview under a real X server on a new model: it opens maximised with
// its title, a numbered contents tree and the zoom at 100, "<" is disabled on page 1, the
// options bring the view back to page 1, Ctrl with the wheel steps through the zoom box, and the
// splitter stays within its margins from the tree and from the view's right edge.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/treelist.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/reports/reportpreviewrules.h"
#include "src/reports/ui/reportoptdlg.h"
#include "src/reports/structcalcreporter2.h"
#include "src/reports/ui/structcalcreportdlg_modaless.h"
#include "src/reports/ui/structcalcreportview.h"
#include "ui/uitestapp.h"

namespace {

using Dlg = CStructCalcReportDlg_Modaless;

// What the test saw of the preview, filled by UsePreview in one pass inside a timer handler and
// checked after the event loop has ended. The pass has a fixed order, because each stage starts
// from the state the one before left: opening, paging and options, the options window, zoom,
// splitter, then destruction. Positions are kept as raw pixels, so the checks can work out the
// splitter's margins from them.
struct Seen {
  bool bMade = false, bRegistered = false, bMaximised = false;
  std::string title, root, chapter, zoom;
  double dZoom = 0;
  bool bPrevOnFirstPage = true;
  int nPageAfterOptions = 0;
  std::vector<std::string> optionRequests;
  std::string zoomAfterWheel;
  int nZoomIndexAtEnd = -1;
  std::vector<bool> totalEnabled;
  int nOptRows = 0;
  std::string secondChapterNumber;
  bool bOptBuilderUntouched = false;
  double dFitZoom = 0, dFitExpected = -1;
  int nTreeLeft = 0, nViewRight = 0, nBarLeftMost = 0, nBarRightMost = 0, nBarWidth = 0;
  int nTreeWidthAfterDrag = 0, nPrintLeftAfterDrag = 0, nViewLeftAfterDrag = 0;
  bool bForgotten = false;
};

// Sleeps about 300 ms in 30 short steps and yields after each, so layout, paint and deletion
// events get handled although the caller is itself inside an event handler.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

// Calls the dialog's handlers directly instead of simulating input, and leaves early with bMade
// false if no dialog was made.
void UsePreview(Seen& seen) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  Dlg* dlg = Dlg::Make(calyra::ui::GetDialogParent(), pDoc, nullptr, 0);
  seen.bMade = dlg != nullptr;
  if (!dlg) return;
  seen.bRegistered = pDoc->GetDlgCtrl()->GetDlg(Dlg::IDD) == dlg;
  dlg->ShowMaximised();
  Settle();
  // Either sign is enough: the maximised flag, or a rectangle equal to the display's client area.
  seen.bMaximised = dlg->IsMaximized() || dlg->GetRect() == wxGetClientDisplayRect();
  seen.title = FromWx(dlg->GetTitle());
  wxTreeCtrl* tree = dlg->GetTree();
  seen.root = FromWx(tree->GetItemText(tree->GetRootItem()));
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
  // Entries without children are passed over, so this is the first chapter with sections below it;
  // its text should begin with "1 ".
  for (wxTreeItemId item = first; item.IsOk(); item = tree->GetNextChild(tree->GetRootItem(), cookie))
    if (tree->ItemHasChildren(item)) {
      seen.chapter = FromWx(tree->GetItemText(item));
      break;
    }
  seen.zoom = FromWx(dlg->GetZoomBox()->GetValue());
  // The box's 100% goes with a page view factor of 0.9, so the two are recorded apart.
  seen.dZoom = dlg->GetView()->GetPageView().GetZoom();
  seen.bPrevOnFirstPage = dlg->FindWindow(Dlg::IDC_PREV)->IsEnabled();

  // The options, answered by the test: page 1 afterwards, confirmed or not.
  ModalHandler before = SetModalHandler([&](const ModalRequest& r) {
    // Each request is noted by kind and answered with cancel, so no options window opens here.
    seen.optionRequests.push_back(r.kind);
    return ModalResult{IDCANCEL, {}, {}};
  });
  // Two steps forward first, so being on page 1 afterwards is the work of OnOptions.
  dlg->OnNextPage();
  dlg->OnNextPage();
  dlg->OnOptions();
  SetModalHandler(before);
  seen.nPageAfterOptions = dlg->GetBuilder()->m_nCurPageNum;

  // The options window on the preview's builder: every printed entry a checked row, "전체 페이지
  // 출력" enabled only while "페이지 출력" is checked, and a chapter left out numbers the next one 1.
  {
    CReportOptDlg opt(dlg, *dlg->GetBuilder());
    auto* showPage = static_cast<wxCheckBox*>(opt.FindWindow(CReportOptDlg::IDC_SHOW_PAGE));
    wxWindow* showTotal = opt.FindWindow(CReportOptDlg::IDC_SHOW_TOTAL);
    for (bool on : {false, true}) {
      // SetValue sends no checkbox event, so the handler is called by hand.
      showPage->SetValue(on);
      opt.OnShowPageClicked();
      seen.totalEnabled.push_back(showTotal->IsEnabled());
    }
    wxTreeListCtrl* list = opt.GetContentsList();
    for (wxTreeListItem item = list->GetFirstItem(); item.IsOk(); item = list->GetNextItem(item)) ++seen.nOptRows;
    const std::vector<T_CONTENT_D>& c = opt.GetData().Contents();
    std::vector<size_t> chapters;
    // Entry 0 is skipped; the indexes kept here are used for the window's own list and the
    // builder's alike.
    for (size_t i = 1; i < c.size(); ++i)
      if (c[i].nKind == 1) chapters.push_back(i);
    if (chapters.size() >= 2) {
      // State 0 unchecks the first chapter, so the second one's number goes from 2 to 1, while the
      // builder's entry at the same index must still have bPrint 1.
      opt.OnChecked(static_cast<int>(chapters[0]), 0);
      seen.secondChapterNumber = opt.GetData().NumberText(static_cast<int>(chapters[1]));
      seen.bOptBuilderUntouched = dlg->GetBuilder()->GetContents()[chapters[0]].bPrint == 1;
    }
  }

  // One wheel notch is 120; with Ctrl it moves the box one entry, from 100% to 125%.
  dlg->OnMouseWheel(true, 120);
  seen.zoomAfterWheel = FromWx(dlg->GetZoomBox()->GetValue());
  // Away from the user up to the fit entry, which stays the last one.
  for (int i = 0; i < 12; ++i) dlg->OnMouseWheel(true, 120);
  seen.nZoomIndexAtEnd = dlg->GetZoomBox()->GetSelection();
  seen.dFitZoom = dlg->GetView()->GetPageView().GetZoom();
  // The expected fit factor comes from the view's width in twips: 900 pixels at 0.1 pixel per twip
  // would be 9000.
  seen.dFitExpected = CReportPreviewRules::ZoomOf(-1, dlg->GetView()->GetClientSize().x / dlg->GetView()->PixelsPerTwip());

  // The splitter dragged far to the left, then far to the right.
  wxWindow* bar = dlg->FindWindow(Dlg::IDC_SPLITTER);
  seen.nTreeLeft = tree->GetPosition().x;
  // GetRight is the last pixel inside the rectangle, so 1 is added: x 300 and width 500 give 799,
  // then 800.
  seen.nViewRight = dlg->GetView()->GetRect().GetRight() + 1;
  seen.nBarWidth = bar->GetSize().x;
  // The bar is grabbed 1 pixel right of its left edge, so its position trails the mouse by 1.
  const int start = bar->GetPosition().x + 1;
  dlg->OnSplitterDown(start);
  // Moving pixel by pixel tries every position, so the bar ends exactly at its limit even if moves
  // beyond it are ignored.
  for (int x = start; x >= 0; --x) dlg->OnSplitterMove(x);
  dlg->OnSplitterUp();
  seen.nBarLeftMost = bar->GetPosition().x;
  seen.nTreeWidthAfterDrag = tree->GetSize().x;
  seen.nViewLeftAfterDrag = dlg->GetView()->GetPosition().x;
  seen.nPrintLeftAfterDrag = dlg->FindWindow(Dlg::IDC_PRINT)->GetPosition().x;
  // Taken anew, because the first drag has moved the bar.
  const int from = bar->GetPosition().x + 1;
  dlg->OnSplitterDown(from);
  for (int x = from; x <= seen.nViewRight + 50; ++x) dlg->OnSplitterMove(x);
  dlg->OnSplitterUp();
  seen.nBarRightMost = bar->GetPosition().x;
  Settle();

  // Destroy leaves the deletion of a top-level window to the event loop, so the registration is
  // looked up only after settling, and dlg is not used again.
  dlg->Destroy();
  Settle();
  seen.bForgotten = pDoc->GetDlgCtrl()->GetDlg(Dlg::IDD) == nullptr;
}

TEST(StructCalcReportWnd, ThePreviewOpensMaximisedNumberedAtZoom100AndKeepsItsSplitterInItsMargins) {
  CUiTestProgram program("calyra-ui-test-calcreport");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->GetActiveView() || CMsgQueue::GetPendingCount() != 0 || !CDBDoc::m_pDBDoc) return;
    // Stopped before UsePreview, whose yields would otherwise let this timer start a second pass.
    act.Stop();
    UsePreview(seen);
    // Clears the modified mark so that closing does not stop at a save question.
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit(60000);

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(seen.bMade);
  EXPECT_TRUE(seen.bRegistered);
  EXPECT_TRUE(seen.bMaximised);
  EXPECT_EQ(seen.title, "구조 계산서");
  EXPECT_FALSE(seen.root.empty());
  EXPECT_EQ(seen.chapter.rfind("1 ", 0), 0u) << seen.chapter;
  EXPECT_EQ(seen.zoom, "100%");
  EXPECT_DOUBLE_EQ(seen.dZoom, 0.9);
  EXPECT_FALSE(seen.bPrevOnFirstPage);
  EXPECT_EQ(seen.optionRequests, std::vector<std::string>{"CReportOptDlg"});
  EXPECT_EQ(seen.nPageAfterOptions, 1);
  EXPECT_EQ(seen.totalEnabled, (std::vector<bool>{false, true}));
  EXPECT_GT(seen.nOptRows, 5);
  EXPECT_EQ(seen.secondChapterNumber, "1");
  EXPECT_TRUE(seen.bOptBuilderUntouched) << "the options work on a copy until confirmed";
  EXPECT_EQ(seen.zoomAfterWheel, "125%");
  EXPECT_EQ(seen.nZoomIndexAtEnd, static_cast<int>(CStructReportPreview::GetZoomEntries().size()) - 1);
  EXPECT_DOUBLE_EQ(seen.dFitZoom, seen.dFitExpected);
  EXPECT_GE(seen.dFitZoom, CReportPreviewRules::kSmallestZoom);
  // With the tree's left at 10 the mouse limit is 36 and the bar stands at 35, which makes the
  // tree 24 wide in the next check.
  EXPECT_EQ(seen.nBarLeftMost, seen.nTreeLeft + 26 - 1) << "the bar follows the mouse 1 right of its left edge";
  EXPECT_EQ(seen.nTreeWidthAfterDrag, seen.nBarLeftMost - seen.nTreeLeft - 1);
  EXPECT_EQ(seen.nViewLeftAfterDrag, seen.nBarLeftMost + seen.nBarWidth + 1);
  EXPECT_EQ(seen.nPrintLeftAfterDrag, seen.nBarLeftMost + seen.nBarWidth + 1);
  // The right limit keeps 370 pixels for the view: with its right edge at 1000 the mouse stops at
  // 630 and the bar at 629.
  EXPECT_EQ(seen.nBarRightMost, seen.nViewRight - 370 - 1);
  EXPECT_TRUE(seen.bForgotten);
}

}  // namespace
