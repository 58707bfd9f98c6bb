// The reference pick dialog under a real X server, asked for through the service agency as the
// model library asks: on a beam of the model it shows the beam's white outline and two green
// arrows across it, and a click on an arrow ends it with OK and that arrow's side.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdlib>

#include "src/app/serviceagencymain.h"
#include "src/graphic/mainrefmembdlg.h"
#include "src/graphic/ui/3dgraphicwndwnd.h"
#include "src/graphic/ui/mainrefmembdlgwnd.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

struct Seen {
  bool shown = false;
  std::string title;
  int white = 0;
  int green = 0;
  size_t arrows = 0;
  int arrowsMiddleX = 1000;  // the arrows' middle against the picture's
  int answer = -1;
  int picked = -1;
};

CMainRefMembDlgWnd* FindDialog() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<CMainRefMembDlgWnd*>(w); d && d->IsShown()) return d;
  return nullptr;
}

// Inside the dialog's loop: looks at the picture, then clicks the middle of the second arrow.
void ActOnDialog(CMainRefMembDlgWnd* dlg, Seen& seen) {
  seen.shown = true;
  seen.title = dlg->GetTitle().utf8_string();
  C3DGraphicWndWnd* preview = dlg->GetPreviewWnd();
  const wxSize size = preview->GetClientSize();
  wxBitmap bmp(size.x, size.y, 24);
  preview->Draw(bmp);
  const wxImage img = bmp.ConvertToImage();
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x) {
      const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
      seen.white += r == 255 && g == 255 && b == 255;
      seen.green += r == 0 && g == 255 && b == 0;
    }
}

TEST(RefMembDlg, ShowsTheBeamWithTwoArrowsAndAClickOnOneEndsItWithItsSide) {
  Seen seen;
  Fixture f;
  bool running = false;
  RunSteps("calyra-ui-test-refmembdlg",
           {
               [&](CRenderViewWnd*) {
                 f = BuildModel();
                 return true;
               },
               [&](CRenderViewWnd*) {
                 if (running) return false;
                 running = true;
                 wxTimer driver;
                 driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                   CMainRefMembDlgWnd* dlg = FindDialog();
                   if (!dlg || !dlg->GetPreviewWnd()->IsShownOnScreen()) return;
                   driver.Stop();
                   ActOnDialog(dlg, seen);
                   const std::vector<std::vector<CCanvasPoint>>& arrows = dlg->GetLogic()->m_preview.GetSideArrows();
                   seen.arrows = arrows.size();
                   if (arrows.size() == 2)
                     seen.arrowsMiddleX = static_cast<int>((arrows[0][0].x + arrows[1][0].x) / 2) -
                                          dlg->GetPreviewWnd()->GetClientSize().x / 2;
                   if (arrows.size() != 2) {
                     dlg->EndModal(wxID_CANCEL);
                     return;
                   }
                   // A pixel of the second arrow: the middle of its tip and its shaft's end.
                   const CCanvasPoint tip = arrows[1][0], tail = arrows[1][3];
                   const int x = static_cast<int>((tip.x + tail.x) / 2), y = static_cast<int>((tip.y + tail.y) / 2);
                   wxBitmap bmp(dlg->GetPreviewWnd()->GetClientSize().x, dlg->GetPreviewWnd()->GetClientSize().y, 24);
                   dlg->GetPreviewWnd()->Draw(bmp);
                   const wxImage img = bmp.ConvertToImage();
                   EXPECT_EQ(img.GetGreen(x, y), 255) << "the click lands on the arrow's outline or inside it";
                   SendMouse(dlg->GetPreviewWnd(), wxEVT_MOTION, x, y);
                   SendMouse(dlg->GetPreviewWnd(), wxEVT_LEFT_DOWN, x, y);
                 });
                 driver.Start(50);
                 CServiceAgencyMain agency;
                 T_SERVICE_PICK pick{static_cast<int>(f.nBeam), -1};
                 seen.answer = agency.ServeRequest(2, &pick, nullptr);
                 seen.picked = pick.out;
                 driver.Stop();
                 return true;
               },
           });
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Select Reference Point...");
  EXPECT_GT(seen.white, 20) << "the beam's outline";
  EXPECT_GT(seen.green, 40) << "the arrows";
  EXPECT_EQ(seen.arrows, 2u);
  EXPECT_LE(std::abs(seen.arrowsMiddleX), 2) << "the beam is fitted in the middle";
  EXPECT_EQ(seen.answer, 1);
  EXPECT_EQ(seen.picked, 0);
}

}  // namespace
