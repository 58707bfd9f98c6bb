// The model view's print preview under a real X server: File > Print Preview through the main
// frame's routing shows the view's picture in place of the panes, and closing the preview gives
// every pane back as it was: the same panes shown, the same dock sizes and window places.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/base/printpreview.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/printpreviewwnd.h"
#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"
#include "src/common/commandids.h"
#include "src/frame/mainframe.h"
#include "src/frame/mviewframe.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/kvwview.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// A beam on the current story from (0, 0) to (6000, 0) with its two nodes.
void AddBeam() {
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  CDBCommandGuard step(db, "beam");
  const UINT nStor = db->GetClassStor()->GetCurStor();
  T_MEMB_D beam;
  beam.nMembType = CClassMemb::MEMB_BEAM;
  beam.nStorK = nStor;
  for (double x : {0.0, 6000.0}) {
    T_PONT_D p;
    p.x = x;
    p.nStorK = nStor;
    const UINT key = db->GetClassPont()->GetNewKey();
    db->GetClassPont()->PrivateAdd(key, p);
    beam.nodes.push_back(key);
  }
  db->GetClassMemb()->PrivateAdd(db->GetClassMemb()->GetNewKey(), beam);
}

// What the user sees of a pane: shown or not, and where its window is.
struct PaneLook {
  bool shown = false;
  wxRect rect;
  bool operator==(const PaneLook&) const = default;
};

std::map<std::string, PaneLook> LookOfPanes(wxAuiManager& aui) {
  std::map<std::string, PaneLook> look;
  wxAuiPaneInfoArray& panes = aui.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    const wxAuiPaneInfo& p = panes.Item(i);
    PaneLook l;
    l.shown = p.IsShown();
    if (l.shown && p.window) l.rect = wxRect(p.window->GetScreenPosition(), p.window->GetSize());
    look[FromWx(p.name)] = l;
  }
  return look;
}

// The layout with the dock of the first shown side pane 40 pixels wider (or taller) than it is,
// so that a layout rebuilt from the panes' own sizes would differ; empty when there is none.
wxString WithWiderDock(wxAuiManager& aui, std::string& paneName) {
  wxAuiPaneInfoArray& panes = aui.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    const wxAuiPaneInfo& p = panes.Item(i);
    if (!p.IsShown() || p.IsToolbar() || p.IsFloating() || !p.IsResizable() || p.dock_direction == wxAUI_DOCK_CENTER ||
        p.dock_direction == wxAUI_DOCK_TOP)
      continue;
    const std::string perspective = FromWx(aui.SavePerspective());
    const std::string key = "dock_size(" + std::to_string(p.dock_direction) + "," + std::to_string(p.dock_layer) + "," +
                            std::to_string(p.dock_row) + ")=";
    const size_t at = perspective.find(key);
    if (at == std::string::npos) continue;
    const size_t from = at + key.size();
    const size_t to = perspective.find('|', from);
    const int size = std::stoi(perspective.substr(from, to - from));
    paneName = FromWx(p.name);
    return ToWx(perspective.substr(0, from) + std::to_string(size + 40) + perspective.substr(to));
  }
  return {};
}

// The page of the preview's printout drawn at w x h screen pixels.
wxImage PrintedPage(wxPrintout& printout, int w, int h) {
  wxBitmap page(w, h, 24);
  wxMemoryDC dc(page);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  printout.SetDC(&dc);
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(96, 96);
  printout.SetPageSizePixels(w, h);
  printout.SetPageSizeMM(w * 254 / 960, h * 254 / 960);
  printout.SetPaperRectPixels(wxRect(0, 0, w, h));
  printout.OnBeginPrinting();
  EXPECT_TRUE(printout.OnPrintPage(1));
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
  dc.SelectObject(wxNullBitmap);
  return page.ConvertToImage();
}

CCanvasColor PixelOf(const wxImage& img, const wxPoint& p) {
  return CCanvasColor{img.GetRed(p.x, p.y), img.GetGreen(p.x, p.y), img.GetBlue(p.x, p.y), 255};
}

// The box of the pixels of one colour; empty (left > right) when there is none.
wxRect BoxOfColour(const wxImage& img, const CCanvasColor& c) {
  int left = img.GetWidth(), top = img.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      if (img.GetRed(x, y) == c.r && img.GetGreen(x, y) == c.g && img.GetBlue(x, y) == c.b) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

TEST(PrintPreviewUi, PreviewOfTheModelViewShowsItsPictureAndGivesThePanesBackAsTheyWere) {
  CMainFrameWnd* main = nullptr;
  CMViewFrame* frame = nullptr;
  std::string widened;
  wxString layoutBefore;
  std::map<std::string, PaneLook> before;
  int turns = 0;
  GRenderView* frameView = nullptr;
  RunSteps("calyra-ui-test-printpreview",
           {
               [&](CRenderViewWnd*) {
                 main = CMainFrameWnd::Get();
                 AddBeam();
                 // A dock size of the user's own, which no pane's own size gives.
                 const wxString layout = WithWiderDock(main->GetAuiManager(), widened);
                 EXPECT_FALSE(layout.empty()) << "a shown side pane";
                 main->RestoreLayout(layout);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 // A few loop turns for the windows to take their new places.
                 if (!wnd || ++turns < 5) return false;
                 turns = 0;
                 frame = dynamic_cast<CMViewFrame*>(CMainFrame::Get()->MDIGetActive());
                 EXPECT_NE(frame, nullptr);
                 frameView = frame ? dynamic_cast<GRenderView*>(frame->GetActiveView()) : nullptr;
                 EXPECT_NE(frameView, nullptr);
                 layoutBefore = main->GetAuiManager().SavePerspective();
                 before = LookOfPanes(main->GetAuiManager());
                 CMainFrame::Get()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CPrintPreviewHost* host = main->GetPrintPreview();
                 EXPECT_EQ(GetPrintPreviewHost(), host);
                 EXPECT_EQ(host->GetPrintPreviewFrame(), frame);
                 EXPECT_TRUE(frame && frame->IsPreviewMode());
                 CPrintPreviewPanel* panel = host->GetPanel();
                 if (!panel || !frameView) {
                   ADD_FAILURE() << "no preview shown";
                   return true;
                 }
                 EXPECT_TRUE(panel->IsShownOnScreen());
                 // Every pane but the preview is out of sight, the tabs of the views too.
                 for (const auto& [name, look] : LookOfPanes(main->GetAuiManager()))
                   EXPECT_EQ(look.shown, name == "printpreview") << name;
                 EXPECT_FALSE(main->GetNotebook()->IsShownOnScreen());
                 // The page shows the model fitted into the printable area (a margin of a
                 // twentieth of the page, the view's fit margin of 20 pixels each side inside it)
                 // in the print colours: white paper, the beam (0, 0)-(6000, 0) in the darkened
                 // beam colour across the page, its nodes at both ends. The window's camera stays.
                 const T3DG_VIEW_PARAM camera = frameView->GetScene().GetCamera();
                 const wxImage page = PrintedPage(*panel->GetPreview()->GetPrintout(), 400, 560);
                 const CDispOptMgr& opt = CDispOptMgr::GetCur();
                 const CCanvasColor beam = CDispOptMgr::ToPrintColor(opt.GetColor(12));
                 EXPECT_NE(beam, opt.GetColor(12));
                 const wxRect drawn = BoxOfColour(page, beam);
                 EXPECT_NEAR(drawn.GetLeft(), 20 + 20, 4);
                 EXPECT_NEAR(drawn.GetRight(), 20 + 360 - 20, 4);
                 EXPECT_NEAR(drawn.GetTop(), 20 + 520 / 2, 2);
                 EXPECT_NEAR(drawn.GetBottom(), 20 + 520 / 2, 2);
                 const wxRect nodes = BoxOfColour(page, CDispOptMgr::ToPrintColor(opt.GetColor(7)));
                 EXPECT_NEAR(nodes.GetLeft(), 20 + 20 - 2, 3);
                 EXPECT_NEAR(nodes.GetRight(), 20 + 360 - 20 + 2, 3);
                 for (const wxPoint& p : {wxPoint(5, 5), wxPoint(25, 25), wxPoint(375, 535)})
                   EXPECT_EQ(PixelOf(page, p), (CCanvasColor{255, 255, 255, 255})) << p.x << "," << p.y;
                 EXPECT_EQ(frameView->GetScene().GetCamera().scale, camera.scale);
                 EXPECT_EQ(frameView->GetScene().GetCamera().center.x, camera.center.x);
                 // The preview renders its page the way the canvas asks for it. The toolkit
                 // takes any frame the preview is given for its own preview frame and reaches
                 // into it for a control bar, so the preview may only have none or such a frame.
                 wxFrame* previewFrame = panel->GetPreview()->GetFrame();
                 EXPECT_TRUE(!previewFrame || wxDynamicCast(previewFrame, wxPreviewFrame));
                 EXPECT_TRUE(panel->GetPreview()->RenderPage(1));
                 // The bar's close button ends the preview (on the next loop turn).
                 wxCommandEvent close(wxEVT_BUTTON, CPrintPreviewPanel::ID_PREVIEW_CLOSE);
                 close.SetEventObject(panel->FindWindow(CPrintPreviewPanel::ID_PREVIEW_CLOSE));
                 panel->GetEventHandler()->ProcessEvent(close);
                 EXPECT_EQ(host->GetPrintPreviewFrame(), frame);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!wnd || main->GetPrintPreview()->GetPrintPreviewFrame() || ++turns < 5) return false;
                 EXPECT_FALSE(frame->IsPreviewMode());
                 EXPECT_EQ(FromWx(main->GetAuiManager().SavePerspective()), FromWx(layoutBefore));
                 const std::map<std::string, PaneLook> after = LookOfPanes(main->GetAuiManager());
                 EXPECT_EQ(after.size(), before.size());
                 for (const auto& [name, look] : before) {
                   auto it = after.find(name);
                   if (it == after.end()) {
                     ADD_FAILURE() << name << " is gone";
                     continue;
                   }
                   EXPECT_EQ(it->second.shown, look.shown) << name;
                   EXPECT_EQ(it->second.rect, look.rect) << name << (name == widened ? " (the widened dock)" : "");
                 }
                 EXPECT_TRUE(main->GetNotebook()->IsShownOnScreen());
                 return true;
               },
           },
           StepView::InFront);
}

}  // namespace
