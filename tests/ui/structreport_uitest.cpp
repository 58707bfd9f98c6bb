// The safety report's print view under a real X server: one preview per model, shown with its
// title, its one tree item and the zoom box at 100, painting a white page on grey; a second
// print view shows the same window.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/reports/structreportoutput.h"
#include "src/reports/ui/structreportdlgwnd.h"
#include "ui/uitestapp.h"

namespace {

// Drives the preview from a repeating timer inside the program's event loop and checks it after
// the loop has ended, when the windows may no longer exist. Each tick waits for a model, an active
// view and an empty message queue; then UsePreview opens, measures, paints and closes the preview,
// copying what it sees into Seen. The starting values all differ from the expected ones, so an
// early return shows up as failed expectations.
struct Seen {
  bool bMade = false, bSame = false, bShown = false, bMaximised = false;
  std::string title;
  size_t nTreeItems = 0;
  std::string rootText;
  std::string zoom;
  double dScale = 0;
  int nCorner = -1;  // the grey of the corner
  int nCentre = -1;  // the red, green and blue sum at the page's centre
  bool bClosedAndForgotten = false;
};

// Runs pending events for at least 300 ms (30 rounds of 10 ms), so that showing, resizing and
// closing take effect before the next reading.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

// Ranges from 0 to 765. A sum of 765 can come from white alone, while 384 fits grey 0x80 but also
// other mixes.
int Sum(const wxImage& img, int x, int y) { return img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y); }

void UsePreview(Seen& seen) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  seen.bMade = CStructReportOutput::OpenPreview(EStructReport::Safety, pDoc);
  Settle();
  auto* dlg = static_cast<CStructReportDlgWnd*>(pDoc->GetDlgCtrl()->GetDlg(CStructReportOutput::IDD_SAFE_PREVIEW));
  if (!dlg) return;
  CStructReportOutput::OpenPreview(EStructReport::Safety, pDoc);
  Settle();
  seen.bSame = pDoc->GetDlgCtrl()->GetDlg(CStructReportOutput::IDD_SAFE_PREVIEW) == dlg;
  seen.bShown = dlg->IsShown();
  // Either sign counts: the toolkit's own maximised state, or a window that exactly fills the
  // display's client area.
  seen.bMaximised = dlg->IsMaximized() || dlg->GetRect() == wxGetClientDisplayRect();
  seen.title = FromWx(dlg->GetTitle());
  seen.nTreeItems = dlg->GetTree()->GetCount();
  seen.rootText = FromWx(dlg->GetTree()->GetItemText(dlg->GetTree()->GetRootItem()));
  seen.zoom = FromWx(dlg->GetZoomBox()->GetValue());
  seen.dScale = dlg->GetPageView().GetScale();

  // The view's painting into a picture of its size.
  CStructReportViewWnd* view = dlg->GetViewWnd();
  const wxSize size = view->GetClientSize();
  // A smaller view is not painted at all; nCorner and nCentre then stay -1 and their expectations
  // fail.
  if (size.x > 20 && size.y > 20) {
    wxBitmap bmp(size.x, size.y, 24);
    {
      // The inner block destroys the canvas before the bitmap is converted, so nothing is still
      // drawing on it when the pixels are read.
      CWxCanvas canvas(bmp);
      view->Paint(canvas, size.x, size.y);
    }
    const wxImage img = bmp.ConvertToImage();
    seen.nCorner = Sum(img, 2, 2);
    double x = 0, y = 0;
    double w = 0, h = 0;
    view->GetClientTwips(w, h);
    dlg->GetPageView().GetPageOffset(w, h, x, y);
    const double ppt = view->PixelsPerTwip();
    // The offset is in twips, so half the scaled width is added before converting to pixels: at
    // scale 0.9 that is 11909 * 0.9 / 2, about 5359 twips right of the page's left edge.
    const int cx = static_cast<int>((x + 11909 * seen.dScale / 2) * ppt);
    const int cy = static_cast<int>((y + 200) * ppt);  // in the form's top margin
    if (cx < size.x && cy < size.y) seen.nCentre = Sum(img, cx, cy);
  }
  wxWindow* cancel = dlg->FindWindow(wxID_CANCEL);
  wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
  press.SetEventObject(cancel);
  dlg->GetEventHandler()->ProcessEvent(press);
  Settle();
  // The dialog may be destroyed by now, so it is looked up again by its ID and the old pointer is
  // not touched.
  seen.bClosedAndForgotten = pDoc->GetDlgCtrl()->GetDlg(CStructReportOutput::IDD_SAFE_PREVIEW) == nullptr;
}

TEST(StructReportWnd, TheSafetyPreviewOpensOnceMaximisedAndPaintsAWhitePageOnGrey) {
  CUiTestProgram program("calyra-ui-test-structreport");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->GetActiveView() || CMsgQueue::GetPendingCount() != 0 || !CDBDoc::m_pDBDoc) return;
    // Has to come before UsePreview: Settle yields to the event loop, and a running timer would
    // enter this handler again.
    act.Stop();
    UsePreview(seen);
    // A modified model could make the close ask about saving, and nobody is here to answer.
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(seen.bMade);
  EXPECT_TRUE(seen.bSame);
  EXPECT_TRUE(seen.bShown);
  EXPECT_TRUE(seen.bMaximised);
  EXPECT_EQ(seen.title, "구조 안전 확인서");
  EXPECT_EQ(seen.nTreeItems, 1u);
  EXPECT_EQ(seen.rootText, "구조 안전 확인서");
  EXPECT_EQ(seen.zoom, "100%");
  // The zoom box's 100% goes with a view scale of 0.9, so the text and the scale are checked
  // separately.
  EXPECT_DOUBLE_EQ(seen.dScale, 0.9);
  EXPECT_EQ(seen.nCorner, 3 * 0x80);
  EXPECT_EQ(seen.nCentre, 3 * 255);
  EXPECT_TRUE(seen.bClosedAndForgotten);
}

}  // namespace
