/*
 * Previews one of two reports, chosen by EStructReport, and prints it. The constructor makes the
 * matching reporter and wraps it in a draw function for the page view, which the scrolled window
 * paints. The page and zoom choices live in m_preview: a handler changes them there first, then
 * passes the result to m_pPageView, then updates the window. The document's dialog manager knows
 * the dialog from the end of its constructor until Forget, which runs on Destroy and again in the
 * destructor.
 */
#include "structreportdlgwnd.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"
#include "src/reports/ui/reportpagescroll.h"
#include "src/reports/structsafereporter.h"
#include "src/reports/structseisreporter.h"
#include "src/reports/ui/buildinggeneralinfodlgwnd.h"
#include "src/reports/ui/structcalcreportprogressdlg.h"
#include "src/reports/ui/structreportinfodlgwnd.h"

namespace {

using P = CStructReportPreview;

const char* Caption(EStructReport kind) { return kind == EStructReport::Safety ? "구조 안전 확인서" : "내진능력 확인서"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page view

CStructReportViewWnd::CStructReportViewWnd(wxWindow* pParent, wxWindowID id, CStructReportPageView* pView)
    : wxScrolledCanvas(pParent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxHSCROLL | wxVSCROLL),
      m_pView(pView) {
  // The paint handler draws the background itself; without this style wxWidgets could erase it
  // first and cause flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CStructReportViewWnd::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& evt) {
    SetFocus();
    evt.Skip();
  });
}

double CStructReportViewWnd::PixelsPerTwip() const { return ReportPixelsPerTwip(*this); }

void CStructReportViewWnd::GetClientTwips(double& w, double& h) const {
  const wxSize size = GetClientSize();
  // A twip is 1/1440 inch, so at 96 pixels to the inch a client area 960 pixels wide measures
  // 14400 twips.
  w = size.x / PixelsPerTwip();
  h = size.y / PixelsPerTwip();
}

void CStructReportViewWnd::UpdateScrollSizes() { UpdateReportScrollSizes(*this, *m_pView); }

void CStructReportViewWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  CWxCanvas canvas(dc, size.x, size.y);
  if (canvas.IsOk()) Paint(canvas, size.x, size.y);
}

void CStructReportViewWnd::Paint(ICanvas& canvas, int nWidth, int nHeight) {
  PaintReportPage(*this, *m_pView, canvas, nWidth, nHeight);
}

// ---------------------------------------------------------------------------------------------
// The dialog

CStructReportDlgWnd::CStructReportDlgWnd(EStructReport kind, CDBDoc* pDoc)
    : wxDialog(calyra::ui::GetDialogParent(), static_cast<int>(CStructReportOutput::PreviewId(kind)), ToWx(Caption(kind)),
               wxDefaultPosition, wxSize(900, 800),
               wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_kind(kind),
      m_pDoc(pDoc),
      m_preview(kind == EStructReport::Safety ? 1 : 2) {
  SetFont(calyra::ui::GetProgramFont());
  // The report's values are gathered once, now.
  CStructReportPageView::DrawFunc draw;
  // The dialog owns the reporter and the draw function holds a bare pointer to it. Members are
  // destroyed in reverse order of declaration, so m_pPageView, declared after both reporters, goes
  // before the one it draws with. Keep that order in the class.
  if (kind == EStructReport::Safety) {
    m_pSafe = std::make_unique<CStructSafeReporter>(pDoc->GetMDBCtrl()->GetDB(), pDoc->GetMDBCtrl()->GetDBPost());
    // The safety preview has a single page, so the page number is ignored. The origin goes in
    // through the reporter's fields, which must be set before each DrawPage.
    draw = [p = m_pSafe.get()](ICanvas& dc, int, double x, double y) {
      p->m_dOriginX = x;
      p->m_dOriginY = y;
      return p->DrawPage(dc);
    };
  } else {
    m_pSeis = std::make_unique<CStructSeisReporter>(pDoc->GetMDBCtrl()->GetDB());
    draw = [p = m_pSeis.get()](ICanvas& dc, int nPage, double x, double y) {
      p->dOriginX = x;
      p->dOriginY = y;
      return p->DrawPage(dc, nPage);
    };
  }
  m_pPageView = std::make_unique<CStructReportPageView>(m_preview.GetPageCount(), std::move(draw));
  // This scale holds until ApplyZoom puts the zoom box's choice in its place.
  m_pPageView->SetScale(P::kZoomFactor);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  m_pTree = new wxTreeCtrl(this, P::IDC_TREE, wxDefaultPosition, wxSize(190, -1),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SIMPLE);
  m_pTree->AddRoot(ToWx(Caption(kind)));
  top->Add(m_pTree, 0, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticLine(this, P::IDC_SEPARATOR, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
           wxEXPAND | wxTOP | wxBOTTOM, 8);
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* bar = new wxBoxSizer(wxHORIZONTAL);
  bar->Add(new wxButton(this, P::IDC_PRINT, ToWx("출력")), 0, wxRIGHT, 6);
  m_pZoom = new wxComboBox(this, P::IDC_ZOOM, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 0, nullptr,
                           wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
  for (const P::T_ZOOM_ENTRY& e : P::GetZoomEntries()) m_pZoom->Append(ToWx(e.text));
  m_pZoom->SetSelection(m_preview.GetZoomIndex());
  bar->Add(m_pZoom, 0, wxRIGHT, 6);
  // The safety report has one page and gets no page buttons; m_pPrev and m_pNext then stay null,
  // which ShowPageButtons allows for.
  if (kind == EStructReport::Seismic) {
    m_pPrev = new wxButton(this, P::IDC_PREV, ToWx("<<"), wxDefaultPosition, wxSize(36, -1));
    m_pNext = new wxButton(this, P::IDC_NEXT, ToWx(">>"), wxDefaultPosition, wxSize(36, -1));
    bar->Add(m_pPrev, 0, wxRIGHT, 4);
    bar->Add(m_pNext, 0);
  }
  bar->AddStretchSpacer();
  bar->Add(new wxButton(this, wxID_CANCEL, ToWx("취소")), 0);
  right->Add(bar, 0, wxEXPAND | wxTOP | wxRIGHT, 8);
  const UINT nViewId = kind == EStructReport::Safety ? P::kSafeViewId : P::kSeisViewId;
  // The window borrows the page view, which the dialog keeps owning, so m_pPageView has to be made
  // before this line.
  m_pViewWnd = new CStructReportViewWnd(this, calyra::ui::WxIdFor(nViewId), m_pPageView.get());
  right->Add(m_pViewWnd, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
  top->Add(right, 1, wxEXPAND | wxLEFT, 4);
  SetSizer(top);
  ShowPageButtons();
  m_pViewWnd->UpdateScrollSizes();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent& evt) {
    switch (evt.GetId()) {
      case P::IDC_PRINT:
        OnPrint();
        break;
      case P::IDC_PREV:
        OnPrevPage();
        break;
      case P::IDC_NEXT:
        OnNextPage();
        break;
      // wxDialog's own handling of Cancel only hides a modeless dialog, which would leave it
      // registered with the document; Destroy takes it out.
      case wxID_CANCEL:
        Destroy();
        break;
      default:
        evt.Skip();
        break;
    }
  });
  m_pZoom->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    m_preview.SelectZoom(m_pZoom->GetSelection());
    ApplyZoom();
  });
  m_pZoom->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Picking an entry can change the text too. While an entry is selected the wxEVT_COMBOBOX
    // handler does the work, and only text that was typed in is read here.
    if (m_pZoom->GetSelection() != wxNOT_FOUND) return;
    m_preview.SetZoomText(FromWx(m_pZoom->GetValue()));
    ApplyZoom();
  });
  m_pViewWnd->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& evt) {
    // A wheel turn that did not change the zoom is skipped, so the window can still scroll with
    // it.
    if (!OnMouseWheel(evt.ControlDown(), evt.GetWheelRotation())) evt.Skip();
  });
  m_pViewWnd->Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) {
    // Only a negative zoom value is applied again on a resize, because its scale follows the size
    // of the client area; other values keep theirs.
    if (m_preview.GetZoomValue() < 0) ApplyZoom();
    evt.Skip();
  });
  // The one item stands for the whole report: a double-click redraws nothing new.
  m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& evt) {
    const wxTreeItemId item = evt.GetItem();
    if (item.IsOk() && !m_pTree->ItemHasChildren(item) && m_pTree->GetItemData(item)) m_pViewWnd->Refresh();
  });
  Bind(wxEVT_CLOSE_WINDOW, &CStructReportDlgWnd::OnClose, this);
  // Create looks for this entry to learn whether the dialog was made. The callback ends in
  // Destroy, which removes the entry through Forget.
  if (m_pDoc) m_pDoc->GetDlgCtrl()->Register(CStructReportOutput::PreviewId(kind), this, [this] { Destroy(); });
}

CStructReportDlgWnd::~CStructReportDlgWnd() { Forget(); }

void CStructReportDlgWnd::Forget() {
  const UINT nID = CStructReportOutput::PreviewId(m_kind);
  // Another dialog may have been registered under this id meanwhile, so the entry is removed only
  // if it is this one. Clearing m_pDoc makes a second call do nothing.
  if (m_pDoc && m_pDoc->GetDlgCtrl()->GetDlg(nID) == this) m_pDoc->GetDlgCtrl()->Remove(nID);
  m_pDoc = nullptr;
}

bool CStructReportDlgWnd::Destroy() {
  Forget();
  return wxDialog::Destroy();
}

void CStructReportDlgWnd::OnUpdate(CView*, long lHint, CObject*) {
  // m_pDoc is null once Destroy has run, so a notice that comes while the window waits to be
  // deleted does not destroy it twice.
  if (lHint == UPDATE_DOCUMENT_DETACHED && m_pDoc) Destroy();
}

bool CStructReportDlgWnd::Create(EStructReport kind, CDBDoc* pDoc) {
  if (!pDoc) return false;
  // The pointer is not kept: the constructor registers the dialog with the manager, and wxWidgets
  // deletes it after Destroy.
  new CStructReportDlgWnd(kind, pDoc);
  return pDoc->GetDlgCtrl()->GetDlg(CStructReportOutput::PreviewId(kind)) != nullptr;
}

void CStructReportDlgWnd::ShowMaximised() {
  Show();
  Maximize(true);
  // Without a window manager to maximise it, it takes the whole work area itself.
  if (!IsMaximized()) SetSize(wxGetClientDisplayRect());
  Raise();
  SetFocus();
}

void CStructReportDlgWnd::OnClose(wxCloseEvent&) { Destroy(); }

// Turns the zoom choice into a scale: the client area in twips gives the fitting scale, from which
// m_preview works out the one to use. The scroll range comes last because it depends on the new
// scale.
void CStructReportDlgWnd::ApplyZoom() {
  double w = 0, h = 0;
  m_pViewWnd->GetClientTwips(w, h);
  m_pPageView->SetScale(m_preview.ApplyZoom(m_pPageView->GetFitScale(w, h)));
  m_pViewWnd->UpdateScrollSizes();
}

bool CStructReportDlgWnd::OnMouseWheel(bool bCtrl, int nDelta) {
  if (!m_preview.OnMouseWheel(bCtrl, m_pZoom->IsEnabled(), nDelta)) return false;
  // SetSelection sends no wxEVT_COMBOBOX, so the new zoom has to be applied here.
  m_pZoom->SetSelection(m_preview.GetZoomIndex());
  ApplyZoom();
  return true;
}

void CStructReportDlgWnd::ShowPageButtons() {
  if (m_pPrev) m_pPrev->Enable(m_preview.IsPrevEnabled());
  if (m_pNext) m_pNext->Enable(m_preview.IsNextEnabled());
}

void CStructReportDlgWnd::OnPrevPage() {
  // When m_preview reports no change of page, nothing is redrawn. Otherwise the page view must get
  // the new number before the repaint, which Update carries out at once.
  if (m_preview.OnPrevPage()) {
    m_pPageView->SetPage(m_preview.GetPage());
    m_pViewWnd->Refresh();
    m_pViewWnd->Update();
  }
  ShowPageButtons();
}

void CStructReportDlgWnd::OnNextPage() {
  if (m_preview.OnNextPage()) {
    m_pPageView->SetPage(m_preview.GetPage());
    m_pViewWnd->Refresh();
    m_pViewWnd->Update();
  }
  ShowPageButtons();
}

void CStructReportDlgWnd::OnPrint() {
  // Once the document has been forgotten, an empty title is passed.
  m_pPageView->PrintReport(m_pDoc ? m_pDoc->GetTitle() : std::string());
  m_pViewWnd->UpdateScrollSizes();
}

void RegisterStructReportWindows() {
  RegisterStructReportInfoDlgWindow();
  RegisterBuildingGeneralInfoDlgWindow();
  // The calculation report's run: its progress window, and the preview through its maker.
  RegisterStructCalcReportProgressWindow();
  // Making and showing are separate hooks: Create leaves the dialog hidden, and ShowMaximised
  // brings it up.
  CStructReportOutput::SetPreviewWindows(
      [](EStructReport kind, CDBDoc* pDoc) { return CStructReportDlgWnd::Create(kind, pDoc); },
      [](EStructReport, void* pDlg) { static_cast<CStructReportDlgWnd*>(pDlg)->ShowMaximised(); });
}
