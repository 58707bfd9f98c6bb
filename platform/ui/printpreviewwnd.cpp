#include "printpreviewwnd.h"

#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <iterator>

#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"
#include "platform/ui/wxprintertarget.h"

namespace {

// The name of the preview's pane in the main window.
constexpr const char* kPreviewPane = "printpreview";

// The zoom steps of the bar, in percent.
constexpr int kZooms[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 110, 120, 150, 200};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The printout

CPicturePrintout::CPicturePrintout(T_PRINT_PICTURE picture)
    : wxPrintout(ToWx(picture.title)), m_picture(std::move(picture)) {}

void CPicturePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool CPicturePrintout::OnPrintPage(int nPage) {
  wxDC* dc = GetDC();
  if (nPage != 1 || !dc || !m_picture.draw) return false;
  // Screen pixels on the page: the picture is drawn at about the size the screen shows it.
  MapScreenSizeToPage();
  wxRect area = GetLogicalPageRect();
  const int margin = std::min(area.width, area.height) / 20;
  area.Deflate(margin);
  if (area.width <= 0 || area.height <= 0) return false;
  wxBitmap bitmap(area.width, area.height, 24);
  if (!bitmap.IsOk()) return false;
  {
    CWxCanvas canvas(bitmap, m_picture.faceNames);
    if (!canvas.IsOk()) return false;
    m_picture.draw(canvas);
  }
  dc->DrawBitmap(bitmap, area.x, area.y, false);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The preview's window

CPrintPreviewPanel::CPrintPreviewPanel(wxWindow* parent, wxPrintPreview* pPreview, std::function<void()> fnClose)
    : wxPanel(parent, wxID_ANY), m_pPreview(pPreview), m_fnClose(std::move(fnClose)) {
  BuildBar(false);
}

CPrintPreviewPanel::CPrintPreviewPanel(wxWindow* parent, wxPrintPreview* pPreview, std::function<void()> fnClose,
                                       std::function<bool(UINT)> onCommand)
    : wxPanel(parent, wxID_ANY), m_pPreview(pPreview), m_fnClose(std::move(fnClose)), m_fnCommand(std::move(onCommand)) {
  BuildBar(true);
}

int CPrintPreviewPanel::ButtonIdOf(UINT nID) {
  // The toolkit takes window ids below 32767 only, so the commands' buttons get ids of their own.
  return ID_PREVIEW_CLOSE + 1 + static_cast<int>(nID - AFX_ID_PREVIEW_CLOSE);
}

void CPrintPreviewPanel::BuildBar(bool bPageList) {
  SetFont(calyra::ui::GetProgramFont());
  auto* pTop = new wxBoxSizer(wxVERTICAL);
  auto* pBar = new wxBoxSizer(wxHORIZONTAL);
  if (bPageList) {
    const std::pair<UINT, const char*> buttons[] = {
        {AFX_ID_PREVIEW_PRINT, "인쇄(&P)..."},     {AFX_ID_PREVIEW_NEXT, "다음 페이지(&N)"},
        {AFX_ID_PREVIEW_PREV, "이전 페이지(&V)"},  {AFX_ID_PREVIEW_NUMPAGE, "두 페이지(&T)"},
        {AFX_ID_PREVIEW_ZOOMIN, "확대(&I)"},       {AFX_ID_PREVIEW_ZOOMOUT, "축소(&O)"},
        {AFX_ID_PREVIEW_CLOSE, "닫기(&C)"},
    };
    for (const auto& [nID, text] : buttons) {
      pBar->Add(new wxButton(this, ButtonIdOf(nID), ToWx(text)), 0, wxALL, 3);
      Bind(wxEVT_BUTTON, [this, nID = nID](wxCommandEvent&) { RunCommand(nID); }, ButtonIdOf(nID));
    }
  } else {
    pBar->Add(new wxButton(this, ID_PREVIEW_PRINT, ToWx("인쇄(&P)...")), 0, wxALL, 3);
    pBar->Add(new wxButton(this, ID_PREVIEW_ZOOM_IN, ToWx("확대(&I)")), 0, wxALL, 3);
    pBar->Add(new wxButton(this, ID_PREVIEW_ZOOM_OUT, ToWx("축소(&O)")), 0, wxALL, 3);
    pBar->Add(new wxButton(this, ID_PREVIEW_CLOSE, ToWx("닫기(&C)")), 0, wxALL, 3);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pPreview->Print(true); }, ID_PREVIEW_PRINT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Zoom(1); }, ID_PREVIEW_ZOOM_IN);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Zoom(-1); }, ID_PREVIEW_ZOOM_OUT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_fnClose(); }, ID_PREVIEW_CLOSE);
  }
  pTop->Add(pBar, 0, wxEXPAND);
  m_pCanvas = new wxPreviewCanvas(m_pPreview, this);
  pTop->Add(m_pCanvas, 1, wxEXPAND);
  SetSizer(pTop);
  m_pPreview->SetCanvas(m_pCanvas);
  // No frame is given to the preview: the toolkit takes any frame it is given for its own
  // preview frame and reaches into it for a control bar, which the main window does not have.

  // The canvas's own key and wheel handlers take its parent for the toolkit's preview frame;
  // here they are answered before them.
  m_pCanvas->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) m_fnClose();
  });
  m_pCanvas->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
    if (e.GetWheelDelta() == 0 || e.GetWheelRotation() == 0) return;
    const int nSteps = e.GetWheelRotation() / e.GetWheelDelta();
    if (e.ControlDown()) {
      Zoom(nSteps > 0 ? 1 : -1);
      return;
    }
    int x = 0, y = 0;
    m_pCanvas->GetViewStart(&x, &y);
    m_pCanvas->Scroll(x, std::max(0, y - 3 * nSteps));
  });
  if (bPageList) UpdateBar();
}

void CPrintPreviewPanel::RunCommand(UINT nID) {
  if (m_fnCommand && m_fnCommand(nID)) return;
  const int nPage = m_pPreview->GetCurrentPage();
  const int nStep = m_bTwoPages ? 2 : 1;
  switch (nID) {
    case AFX_ID_PREVIEW_CLOSE:
      m_fnClose();
      return;
    case AFX_ID_PREVIEW_PRINT:
      m_pPreview->Print(true);
      return;
    case AFX_ID_PREVIEW_NUMPAGE:
      m_bTwoPages = !m_bTwoPages;
      if (wxWindow* pButton = FindWindow(ButtonIdOf(AFX_ID_PREVIEW_NUMPAGE)))
        pButton->SetLabel(ToWx(m_bTwoPages ? "한 페이지(&O)" : "두 페이지(&T)"));
      m_pPreview->SetCurrentPage(nPage);
      m_pCanvas->Refresh();
      break;
    case AFX_ID_PREVIEW_NEXT:
      if (m_pPreview->GetPrintout()->HasPage(nPage + nStep)) m_pPreview->SetCurrentPage(nPage + nStep);
      break;
    case AFX_ID_PREVIEW_PREV:
      m_pPreview->SetCurrentPage(std::max(1, nPage - nStep));
      break;
    case AFX_ID_PREVIEW_ZOOMIN:
      Zoom(1);
      break;
    case AFX_ID_PREVIEW_ZOOMOUT:
      Zoom(-1);
      break;
    default:
      return;
  }
  UpdateBar();
}

void CPrintPreviewPanel::UpdateBar() {
  const int nPage = m_pPreview->GetCurrentPage();
  const int nStep = m_bTwoPages ? 2 : 1;
  if (wxWindow* p = FindWindow(ButtonIdOf(AFX_ID_PREVIEW_NEXT)))
    p->Enable(m_pPreview->GetPrintout()->HasPage(nPage + nStep));
  if (wxWindow* p = FindWindow(ButtonIdOf(AFX_ID_PREVIEW_PREV))) p->Enable(nPage > 1);
}

CPrintPreviewPanel::~CPrintPreviewPanel() {
  // The canvas goes after this object: it forgets the preview first.
  m_pCanvas->SetPreview(nullptr);
  m_pPreview->SetCanvas(nullptr);
  m_pPreview->SetFrame(nullptr);
  delete m_pPreview;
}

void CPrintPreviewPanel::Zoom(int nDirection) {
  const int now = m_pPreview->GetZoom();
  if (nDirection > 0) {
    const int* p = std::upper_bound(std::begin(kZooms), std::end(kZooms), now);
    if (p != std::end(kZooms)) m_pPreview->SetZoom(*p);
  } else {
    const int* p = std::lower_bound(std::begin(kZooms), std::end(kZooms), now);
    if (p != std::begin(kZooms)) m_pPreview->SetZoom(*std::prev(p));
  }
}

// ---------------------------------------------------------------------------------------------
// The host

CPrintPreviewHost::~CPrintPreviewHost() {
  if (GetPrintPreviewHost() == this) SetPrintPreviewHost(nullptr);
}

bool CPrintPreviewHost::EnterPrintPreview(CFrameWnd* pFrame, T_PRINT_PICTURE picture) {
  const bool bPageList = !picture.draw && !picture.pages.empty();
  if (m_pFrame || !pFrame || (!picture.draw && !bPageList) || m_main.IsClosing()) return false;
  wxPrintPreview* pPreview = nullptr;
  if (bPageList) {
    auto make = [&] {
      return new CPagesPrintout(picture.title, picture.pages, picture.pageWidth, picture.pageHeight, picture.faceNames);
    };
    pPreview = new wxPrintPreview(make(), make());
  } else {
    pPreview = new wxPrintPreview(new CPicturePrintout(picture), new CPicturePrintout(picture));
  }
  if (!pPreview->IsOk()) {
    delete pPreview;
    return false;
  }
  wxAuiManager& aui = m_main.GetAuiManager();
  m_keptLayout = aui.SavePerspective();
  m_pFrame = pFrame;
  m_fnOnLeave = picture.onLeave;
  auto fnClose = [this] {
    // After the event that asked: the bar's button belongs to the window that goes.
    m_main.CallAfter([this] { LeavePrintPreview(); });
  };
  if (bPageList)
    m_pPanel = new CPrintPreviewPanel(&m_main, pPreview, fnClose, picture.onCommand);
  else
    m_pPanel = new CPrintPreviewPanel(&m_main, pPreview, fnClose);
  m_bKeptFrame = !picture.windowTitle.empty();
  if (m_bKeptFrame) {
    m_keptTitle = m_main.GetTitle();
    m_bKeptMaximized = m_main.IsMaximized();
    m_main.SetTitle(ToWx(picture.windowTitle));
    m_main.Maximize(true);
  }
  wxAuiPaneInfoArray& panes = aui.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) panes.Item(i).Hide();
  aui.AddPane(m_pPanel, wxAuiPaneInfo().Name(kPreviewPane).CenterPane().PaneBorder(false));
  if (m_fnShown) m_fnShown(true);
  aui.Update();
  m_pPanel->GetCanvas()->SetFocus();
  return true;
}

void CPrintPreviewHost::LeavePrintPreview() {
  if (!m_pFrame) return;
  CPrintPreviewPanel* pPanel = m_pPanel;
  m_pPanel = nullptr;
  m_pFrame = nullptr;
  wxAuiManager& aui = m_main.GetAuiManager();
  aui.DetachPane(pPanel);
  pPanel->Hide();
  // Nothing is drawn from now on; the window is deleted on a later turn of the loop (a handler
  // of its own may be running), or with the main window when that goes first.
  pPanel->GetCanvas()->SetPreview(nullptr);
  wxWeakRef<wxWindow> ref(pPanel);
  wxTheApp->CallAfter([ref] {
    if (ref) ref->Destroy();
  });
  const wxString layout = m_keptLayout;
  m_keptLayout.clear();
  // What was hidden beside the panes comes back first, so that the layout puts every pane back.
  if (m_fnShown) m_fnShown(false);
  m_main.RestoreLayout(layout);
  if (m_bKeptFrame) {
    m_bKeptFrame = false;
    m_main.SetTitle(m_keptTitle);
    if (!m_bKeptMaximized) m_main.Maximize(false);
  }
  if (CMainFrameBase* pMain = m_main.GetFrame()) pMain->RecalcLayout();
  if (std::function<void()> fn = std::move(m_fnOnLeave)) {
    m_fnOnLeave = nullptr;
    fn();
  }
}
