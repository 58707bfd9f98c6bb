// The model view's commands under a real X server, through the main frame's command routing:
// the view points change the picture, the point-number label is drawn beside a node, and the
// window-selection command makes a drag select the beam.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <wx/mstream.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/recordingcanvas.h"
#include "platform/db/classpont.h"
#include "platform/db/dbdoc.h"
#include "platform/db/viewctrl.h"
#include "src/app/imagefileinfo.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/exportdisplaysetting.h"
#include "src/graphic/kvwview.h"
#include "src/workflow/tavrin.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// A command through the main frame's routing, as a menu sends it.
void Command(UINT nID) { CMainFrame::Get()->SendMessage(WM_COMMAND, nID, 0); }

// How many pixels of the box differ between the two pictures.
int Differences(const wxImage& a, const wxImage& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min({x1, a.GetWidth() - 1, b.GetWidth() - 1});
  y1 = std::min({y1, a.GetHeight() - 1, b.GetHeight() - 1});
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
          a.GetBlue(x, y) != b.GetBlue(x, y))
        ++n;
  return n;
}

TEST(ViewCommandsUi, ViewPointsPointNumbersAndWindowSelectionThroughTheFrame) {
  Fixture f;
  int paints = 0;
  wxImage plan, iso, before;
  T_PIXEL node;
  RunSteps("calyra-ui-test-viewcmd",
           {
               [&](CRenderViewWnd* wnd) {
                 f = BuildModel();
                 paints = wnd->GetPaintCount();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 Command(32789);  // Top
                 paints = wnd->GetPaintCount();
                 wnd->Refresh();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 plan = wnd->GetBackBuffer().ConvertToImage();
                 Command(32788);  // Iso
                 paints = wnd->GetPaintCount();
                 wnd->Refresh();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 iso = wnd->GetBackBuffer().ConvertToImage();
                 EXPECT_GT(Differences(plan, iso, 0, 0, plan.GetWidth(), plan.GetHeight()), 100);
                 Command(32789);
                 paints = wnd->GetPaintCount();
                 wnd->Refresh();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 before = wnd->GetBackBuffer().ConvertToImage();
                 const T_DRAW_PONT_INFO* p = wnd->GetView()->GetScene().FindPoint(f.nNode66);
                 EXPECT_NE(p, nullptr);
                 if (p) node = T_PIXEL{p->x, p->y};
                 Command(33555);  // Label > Point No.
                 paints = wnd->GetPaintCount();
                 wnd->Refresh();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 const wxImage after = wnd->GetBackBuffer().ConvertToImage();
                 // The number starts 3 pixels right of and 2 below the node.
                 EXPECT_GT(Differences(before, after, node.x + 3, node.y - 4, node.x + 40, node.y + 24), 0);
                 Command(33555);
                 Command(33029);  // Select > Window
                 EXPECT_TRUE(wnd->GetView()->SelectModeIsRect());
                 int x0 = 1 << 30, x1 = -1, y = 0;
                 for (const T_DRAW_MEMB_INFO& m : wnd->GetView()->GetScene().GetMemberList())
                   if (m.nKey == f.nBeam && m.pts.size() == 2) {
                     x0 = std::min(m.pts[0].x, m.pts[1].x);
                     x1 = std::max(m.pts[0].x, m.pts[1].x);
                     y = m.pts[0].y;
                   }
                 EXPECT_GE(x1, 0);
                 // A window dragged rightward over the whole beam.
                 SendMouse(wnd, wxEVT_MOTION, x0 - 10, y - 10);
                 SendMouse(wnd, wxEVT_LEFT_DOWN, x0 - 10, y - 10);
                 SendMouse(wnd, wxEVT_MOTION, x1 + 10, y + 10);
                 SendMouse(wnd, wxEVT_LEFT_UP, x1 + 10, y + 10);
                 EXPECT_TRUE(CDBDoc::m_pDBDoc->GetViewCtrl()->IsSelected(CViewCtrl::SEL_MEMB, f.nBeam));
                 return true;
               },
           });
  ExportDisplaySetting::SET(GDisplaySetting{});
}

// The window's middle press goes through the view: held back one loop turn while the guided
// workflow's dialog is visible, a pan at once otherwise. While the view draws into a caller's
// canvas the window draws nothing.
TEST(ViewCommandsUi, MiddlePressWaitsForTheWorkflowDialogAndSaveImageModeDrawsNothing) {
  static int s_dummy = 0;
  bool bVisible = true;
  int x = 0, y = 0;
  RunSteps("calyra-ui-test-viewcmd-middle",
           {
               [&](CRenderViewWnd* wnd) {
                 x = wnd->GetClientSize().x / 2;
                 y = wnd->GetClientSize().y / 2;
                 g_pCurrentTavrinDlg = reinterpret_cast<CTavrinDlg*>(&s_dummy);
                 GKVWView::SetTavrinVisibleQuery([&] { return bVisible; });
                 SendMouse(wnd, wxEVT_MIDDLE_DOWN, x, y);
                 EXPECT_FALSE(wnd->IsPanning());
                 EXPECT_TRUE(GKVWView::IsMiddlePressPending());
                 return true;
               },
               // A later loop turn, once the posted press was handled.
               [&](CRenderViewWnd* wnd) {
                 if (GKVWView::IsMiddlePressPending()) return false;
                 EXPECT_TRUE(wnd->IsPanning());
                 SendMouse(wnd, wxEVT_MIDDLE_UP, x, y);
                 EXPECT_FALSE(wnd->IsPanning());
                 bVisible = false;
                 SendMouse(wnd, wxEVT_MIDDLE_DOWN, x, y);
                 EXPECT_TRUE(wnd->IsPanning());
                 SendMouse(wnd, wxEVT_MIDDLE_UP, x, y);
                 g_pCurrentTavrinDlg = nullptr;
                 GKVWView::SetTavrinVisibleQuery(nullptr);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 CRecordingCanvas dc(wnd->GetClientSize().x, wnd->GetClientSize().y);
                 GRenderView* view = wnd->GetView();
                 view->SetSaveImageModeDC(&dc);
                 const int nDraws = wnd->GetSceneDrawCount();
                 view->DoRedraw();
                 wnd->UpdateBackBuffer();
                 EXPECT_EQ(wnd->GetSceneDrawCount(), nDraws);
                 EXPECT_TRUE(wnd->IsBackBufferDirty());
                 view->SetSaveImageModeDC(nullptr);
                 wnd->UpdateBackBuffer();
                 EXPECT_EQ(wnd->GetSceneDrawCount(), nDraws + 1);
                 return true;
               },
           });
  g_pCurrentTavrinDlg = nullptr;
  GKVWView::SetTavrinVisibleQuery(nullptr);
}

// File > Save As from the running program: the model file ends with the preview picture, the
// model view's iso picture of 300 x 240 with the beam drawn on it.
TEST(ViewCommandsUi, SavedModelCarriesThePreviewPictureOfTheModelView) {
  const std::filesystem::path path = UiTestFolder("calyra-ui-test-viewcmd-save") / "saved.tvlq";
  std::vector<unsigned char> png;
  bool bRead = false;
  RunSteps("calyra-ui-test-viewcmd-save",
           {
               [&](CRenderViewWnd*) {
                 std::filesystem::create_directories(path.parent_path());
                 BuildModel();
                 return true;
               },
               [&](CRenderViewWnd*) {
                 // The save dialog answers with the file; everything else as the program does.
                 ModalHandler previous;
                 previous = SetModalHandler([&](const ModalRequest& req) {
                   if (req.kind != "FileDialog") return previous(req);
                   ModalResult r;
                   r.code = IDOK;
                   r.path = path.string();
                   return r;
                 });
                 Command(ID_FILE_SAVE_AS);
                 SetModalHandler(previous);
                 bRead = CImageFileInfo::ReadPreviewFile(path, png);
                 return true;
               },
           });
  ASSERT_TRUE(bRead) << path;
  ASSERT_FALSE(png.empty());
  wxMemoryInputStream in(png.data(), png.size());
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxImage picture(in, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(picture.GetWidth(), 300);
  EXPECT_EQ(picture.GetHeight(), 240);
  // Not blank: the members are drawn over the background (one colour along each row).
  int n = 0;
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x)
      if (picture.GetRed(x, y) != picture.GetRed(0, y) || picture.GetGreen(x, y) != picture.GetGreen(0, y) ||
          picture.GetBlue(x, y) != picture.GetBlue(0, y))
        ++n;
  EXPECT_GT(n, 50);
}

}  // namespace
