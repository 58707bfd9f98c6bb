// The model view's print preview under a real X server: File > Print Preview through the main
// frame's routing shows the view's picture in place of the panes, and closing the preview gives
// every pane back as it was: the same panes shown, the same dock sizes and window places. A
// dialog's page list previews in the same place, and the printer target's printout draws the
// recorded pages.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/base/msgdll.h"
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
#include "platform/ui/wxprintertarget.h"
#include "src/common/commandids.h"
#include "src/frame/mainframe.h"
#include "src/frame/mviewframe.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/kvwview.h"
#include "src/print/printpreviewdlg.h"
#include "src/print/printprogressdlg.h"
#include "src/print/ui/printprogresswnd.h"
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

// A dialog of three pages; page n draws "페이지 n" in the n-th quarter of its drawing rectangle
// from the top. Printing (not previewing) is only counted.
class CThreePageDlg : public CPrintPreviewDlg {
 public:
  CThreePageDlg() : CPrintPreviewDlg(100, nullptr) { SetWindowText("세 쪽 대화상자"); }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(3);
    if (!pInfo->m_bPreview) {
      ++nPrintRequests;
      return FALSE;
    }
    return CPrintPreviewDlg::OnPreparePrinting(pInfo);
  }
  void OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo) override { DrawPageText(*pDC, pInfo->m_nCurPage, pInfo->m_rectDraw); }
  static void DrawPageText(IPrintTarget& dc, UINT nPage, const CPrintRect& r) {
    CCanvasFont font;
    font.height = r.Height() / 12.0;
    dc.GetPageCanvas()->SetFont(font);
    CCanvasPen pen;
    pen.color = CCanvasColor{0, 0, 0, 255};
    dc.GetPageCanvas()->SetPen(pen);
    dc.GetPageCanvas()->DrawTextInRect(r.left, r.top + r.Height() * (nPage - 1) / 4.0, r.Width(), r.Height() / 4.0,
                                       "페이지 " + std::to_string(nPage), CANVAS_ALIGN_CENTER);
  }
  int nPrintRequests = 0;
};

TEST(PrintPreviewUi, ADialogsPagesPreviewMaximisedWithoutTheRibbonAndTheirPrintCommandGoesToTheDialog) {
  CMainFrameWnd* main = nullptr;
  std::unique_ptr<CThreePageDlg> dlg;
  wxString titleBefore;
  int turns = 0;
  RunSteps("calyra-ui-test-dialogpreview",
           {
               [&](CRenderViewWnd*) {
                 main = CMainFrameWnd::Get();
                 EXPECT_TRUE(CMainFrame::Get()->GetRibbonBar().IsBarVisible());
                 titleBefore = main->GetTitle();
                 dlg = std::make_unique<CThreePageDlg>();
                 dlg->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CPrintPreviewHost* host = main->GetPrintPreview();
                 CPrintPreviewPanel* panel = host->GetPanel();
                 if (!panel) {
                   ADD_FAILURE() << "no preview shown";
                   return true;
                 }
                 EXPECT_TRUE(dlg->IsPreviewOpen());
                 EXPECT_EQ(host->GetPrintPreviewFrame(), dlg->GetPreviewFrame());
                 EXPECT_EQ(FromWx(main->GetTitle()), CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTPREVIEWDLG_PrintPreview"));
                 // Maximised (the window manager, when there is one, carries it out).
                 EXPECT_EQ(dlg->GetPreviewFrame()->GetShowCmd(), SW_SHOWMAXIMIZED);
                 EXPECT_FALSE(CMainFrame::Get()->GetRibbonBar().IsBarVisible());
                 auto* printout = dynamic_cast<CPagesPrintout*>(panel->GetPreview()->GetPrintout());
                 EXPECT_TRUE(printout && printout->GetPageCount() == 3);
                 EXPECT_TRUE(panel->GetPreview()->RenderPage(3));
                 EXPECT_EQ(panel->GetPreview()->GetMaxPage(), 3);
                 // A second request while it shows changes nothing.
                 dlg->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
                 EXPECT_EQ(host->GetPanel(), panel);
                 EXPECT_EQ(host->GetPrintPreviewFrame(), dlg->GetPreviewFrame());
                 // Print from the preview's bar: the dialog is asked to print and the preview goes.
                 panel->RunCommand(AFX_ID_PREVIEW_PRINT);
                 EXPECT_EQ(host->GetPrintPreviewFrame(), nullptr);
                 EXPECT_FALSE(dlg->IsPreviewOpen());
                 EXPECT_EQ(dlg->nPrintRequests, 0) << "posted, not sent";
                 return true;
               },
               [&](CRenderViewWnd*) {
                 if (dlg->nPrintRequests == 0 && ++turns < 40) return false;
                 turns = 0;
                 EXPECT_EQ(dlg->nPrintRequests, 1);
                 EXPECT_EQ(main->GetTitle(), titleBefore);
                 EXPECT_TRUE(CMainFrame::Get()->GetRibbonBar().IsBarVisible());
                 // Open again, then the dialog goes while its preview shows.
                 dlg->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
                 EXPECT_NE(main->GetPrintPreview()->GetPanel(), nullptr);
                 dlg.reset();
                 EXPECT_EQ(main->GetPrintPreview()->GetPrintPreviewFrame(), nullptr);
                 EXPECT_EQ(main->GetPrintPreview()->GetPanel(), nullptr);
                 EXPECT_TRUE(CMainFrame::Get()->GetRibbonBar().IsBarVisible());
                 return true;
               },
               [&](CRenderViewWnd*) {
                 if (++turns < 5) return false;
                 EXPECT_TRUE(main->GetNotebook()->IsShownOnScreen());
                 EXPECT_EQ(main->GetTitle(), titleBefore);
                 return true;
               },
           },
           StepView::InFront);
}

// The box of the dark pixels of an image; empty when there are none.
wxRect DarkBox(const wxImage& img) {
  int left = img.GetWidth(), top = img.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      if (img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 3 * 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

TEST(PrintPreviewUi, ThePrinterTargetsPrintoutHasTheRecordedPagesAndDrawsTheOneAskedFor) {
  wxApp::SetInstance(new wxApp);
  static int argc = 1;
  static char arg0[] = "calyra";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(wxEntryStart(argc, argv));
  struct Cleanup {
    ~Cleanup() { wxEntryCleanup(); }
  } cleanup;
  CPrinterSettings settings;
  CWxPrinterTarget target(settings);
  ASSERT_GT(target.StartDoc("세 쪽", {}), 0);
  const CPrintDeviceCaps caps = target.GetDeviceCaps();
  for (UINT n = 1; n <= 3; ++n) {
    ASSERT_GT(target.StartPage(), 0);
    CThreePageDlg::DrawPageText(target, n, CPrintRect{0, 0, caps.horzRes, caps.vertRes});
    ASSERT_GT(target.EndPage(), 0);
  }
  std::unique_ptr<CPagesPrintout> printout(target.MakePrintout());
  EXPECT_EQ(printout->GetPageCount(), 3);
  EXPECT_TRUE(printout->HasPage(3));
  EXPECT_FALSE(printout->HasPage(4));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(maxPage, 3);
  EXPECT_EQ(to, 3);

  // Page 2 drawn into a bitmap: its text, and only its text, in the second quarter from the top.
  const int w = 420, h = 600;
  wxBitmap bmp(w, h, 24);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    ASSERT_TRUE(gc);
    EXPECT_TRUE(printout->DrawPage(2, gc.get(), w, h));
    EXPECT_FALSE(printout->DrawPage(4, gc.get(), w, h));
  }
  const wxRect text = DarkBox(bmp.ConvertToImage());
  ASSERT_LE(text.GetLeft(), text.GetRight()) << "nothing drawn";
  EXPECT_GE(text.GetTop(), h / 4 - 2);
  EXPECT_LE(text.GetBottom(), h / 2 + 2);
  EXPECT_NEAR((text.GetLeft() + text.GetRight()) / 2.0, w / 2.0, w / 20.0) << "centred";
  EXPECT_GT(text.GetWidth(), w / 10);
}

// The labels of a window's static texts.
std::vector<std::string> LabelsOf(wxWindow* w) {
  std::vector<std::string> labels;
  for (wxWindow* child : w->GetChildren())
    if (auto* t = dynamic_cast<wxStaticText*>(child)) labels.push_back(FromWx(t->GetLabel()));
  return labels;
}

TEST(PrintPreviewUi, TheProgressDialogShowsAtTheFirstPageWithItsCountersAndItsCancelReachesTheCaller) {
  wxApp::SetInstance(new wxApp);
  static int argc = 1;
  static char arg0[] = "calyra";
  static char* argv[] = {arg0, nullptr};
  ASSERT_TRUE(wxEntryStart(argc, argv));
  struct Cleanup {
    ~Cleanup() {
      CPrintProgressDlg::SetWindowMaker(nullptr);
      wxEntryCleanup();
    }
  } cleanup;
  RegisterPrintProgressWindow();
  {
    CPrintProgressDlg dlg;
    dlg.Create();
    dlg.SetTotals(3, 9);
    ASSERT_TRUE(dlg.HasWindow());
    EXPECT_FALSE(dlg.GetWindow()->IsShown());
    wxWindow* wnd = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
      if (auto* t = dynamic_cast<wxTopLevelWindow*>(top); t && FromWx(t->GetTitle()) == "인쇄 중...") wnd = top;
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(LabelsOf(wnd), (std::vector<std::string>{"구조계산서를 출력중입니다....", "인쇄 매수:", "1/1", "인쇄 페이지:", "1/1"}));
    dlg.Update(1, 1);
    EXPECT_TRUE(dlg.GetWindow()->IsShown());
    EXPECT_EQ(LabelsOf(wnd), (std::vector<std::string>{"구조계산서를 출력중입니다....", "인쇄 매수:", "1/3", "인쇄 페이지:", "1/9"}));
    dlg.Update(2, 5);
    EXPECT_EQ(LabelsOf(wnd), (std::vector<std::string>{"구조계산서를 출력중입니다....", "인쇄 매수:", "2/3", "인쇄 페이지:", "5/9"}));
    // The cancel button tells the caller and takes the window down.
    int cancel = 0;
    dlg.SetCancelFlag(&cancel);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    wnd->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(dlg.IsCancelled());
    EXPECT_FALSE(dlg.HasWindow());
  }
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

}  // namespace
