/*
 * Shows the built report page by page in a modeless window, with a contents tree on the left and
 * the page view on the right. Create makes the controls, builds the pages through a builder fed
 * from the document, and only then attaches the view and the handlers. The builder's current page
 * is the shared state: the tree, the page buttons and the options change it there, and ShowPage
 * brings the buttons, scroll range and picture in line. While open, the window is registered with
 * the document's dialog control, and Forget ends that link before the window goes.
 */
#include "structcalcreportdlg_modaless.h"
#include "src/reports/ui/reportpreviewmaker.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/wxbridge.h"
#include "src/reports/calcreportdocsources.h"
#include "src/reports/calcreportpreview.h"
#include "src/reports/iresultview.h"
#include "src/reports/reportpreviewrules.h"
#include "src/reports/structcalcreporter2.h"
#include "src/reports/structcalcreportimagedb.h"
#include "src/reports/ui/reportoptdlg.h"
#include "src/reports/ui/structcalcreportview.h"

namespace calc_report_dlg_local {
namespace {

// The entry id a tree item carries.
class CEntryData : public wxTreeItemData {
 public:
  explicit CEntryData(int id) : m_id(id) {}
  int m_id;
};

CReportPreviewRules::CBox BoxOf(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }
wxRect RectOf(const CReportPreviewRules::CBox& b) { return wxRect(b.left, b.top, b.width, b.height); }

}  // namespace
}  // namespace calc_report_dlg_local

using namespace calc_report_dlg_local;

// Only stores its arguments; Create does the work that can fail. The last argument of wxDialog is
// the window name, which has to stay equal to kReportPreviewName because FindReportPreview looks
// the window up by it.
CStructCalcReportDlg_Modaless::CStructCalcReportDlg_Modaless(wxWindow* parent, CDBDoc* pDoc, IReportBuildSteps* pSteps,
                                                             int nMode)
    : wxDialog(parent, IDD, ToWx("구조 계산서"), wxDefaultPosition, wxSize(900, 800),
               wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER, "CStructCalcReportDlg_Modaless"),
      m_pDoc(pDoc),
      m_pSteps(pSteps),
      m_nDesignCheckMode(nMode) {
  // Set before Create runs, because dialog units are converted to pixels by the dialog's font.
  SetFont(calyra::ui::GetProgramFont());
}

CStructCalcReportDlg_Modaless::~CStructCalcReportDlg_Modaless() {
  Forget();
  // The view draws through the builder: it goes first.
  if (m_pView) m_pView->GetPageView().SetBuilder(nullptr);
  // The child windows are destroyed by the base class after this body, so the view outlives the
  // builder and must no longer point to it.
  m_pBuilder.reset();
}

CStructCalcReportDlg_Modaless* CStructCalcReportDlg_Modaless::Make(wxWindow* parent, CDBDoc* pDoc,
                                                                   IReportBuildSteps* pSteps, int nMode) {
  auto* pDlg = new CStructCalcReportDlg_Modaless(parent, pDoc, pSteps, nMode);
  if (pDlg->Create()) return pDlg;
  // Calls the base version, as there is no registration to undo: Create registers the window as
  // its last step. A top-level window is deleted later, at idle time, so the pointer must not be
  // used after this.
  pDlg->wxDialog::Destroy();
  return nullptr;
}

// Fails without a document and on a second call, when a builder already exists.
bool CStructCalcReportDlg_Modaless::Create() {
  if (!m_pDoc || m_pBuilder) return false;
  if (const wxTopLevelWindow* top = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxTopLevelWindow))
    if (top->GetIcon().IsOk()) SetIcon(top->GetIcon());

  // The windows at their places in dialog units.
  auto du = [this](int x, int y, int w, int h) {
    const wxPoint p = ConvertDialogToPixels(wxPoint(x, y));
    const wxSize s = ConvertDialogToPixels(wxSize(w, h));
    return wxRect(p, s);
  };
  const wxRect cancel = du(381, 7, 50, 14), tree = du(7, 7, 124, 449), bar = du(133, 7, 4, 449),
               place = du(138, 24, 293, 432), print = du(140, 7, 50, 14), zoom = du(196, 7, 48, 14),
               prev = du(250, 7, 16, 14), next = du(268, 7, 16, 14), options = du(298, 7, 62, 14);
  m_pCancel = new wxButton(this, wxID_CANCEL, ToWx("취소"), cancel.GetPosition(), cancel.GetSize());
  m_pTree = new wxTreeCtrl(this, IDC_TREE, tree.GetPosition(), tree.GetSize(),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SIMPLE);
  m_pSplitter = new wxPanel(this, IDC_SPLITTER, bar.GetPosition(), bar.GetSize(), wxBORDER_NONE);
  m_pSplitter->SetCursor(wxCursor(wxCURSOR_SIZEWE));
  // Stays hidden and is given the same rectangle as the view whenever the layout changes.
  m_pPlaceholder = new wxWindow(this, IDC_PLACEHOLDER, place.GetPosition(), place.GetSize());
  m_pPlaceholder->Hide();
  m_pPrint = new wxButton(this, IDC_PRINT, ToWx("출력"), print.GetPosition(), print.GetSize());
  m_pZoom = new wxComboBox(this, IDC_ZOOM, wxEmptyString, zoom.GetPosition(), wxSize(zoom.width, -1), 0, nullptr,
                           wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
  m_pPrev = new wxButton(this, IDC_PREV, "<", prev.GetPosition(), prev.GetSize(), wxBU_EXACTFIT);
  m_pNext = new wxButton(this, IDC_NEXT, ">", next.GetPosition(), next.GetSize(), wxBU_EXACTFIT);
  m_pOptions = new wxButton(this, IDC_OPTIONS, ToWx("출력옵션 설정"), options.GetPosition(), options.GetSize());
  SetClientSize(cancel.GetRight() + 10, tree.GetBottom() + 10);

  // A new builder makes the contents; the model's pictures go to its folder.
  m_pSources = std::make_unique<CCalcReportDocSources>(m_pDoc->GetMDBCtrl());
  m_pBuilder = std::make_unique<CStructCalcReporter2>(m_nDesignCheckMode, m_pSources->Sources());
  // Needs the builder's temp folder, so it comes after the builder is made, and it comes before
  // BuildPages so that the picture files are there when the pages are built.
  SavePictures();

  m_pView = new CStructCalcReportView(this, calyra::ui::WxIdFor(IDC_VIEW), place.GetPosition(), place.GetSize());
  m_pView->GetPageView().SetZoom(0.9);

  CCalcReportPreview::BuildPages(*m_pBuilder, m_pSteps);
  // Attached after the build, so a repaint while the steps are being reported does not meet
  // half-built pages.
  m_pView->GetPageView().SetBuilder(m_pBuilder.get());
  for (const CStructReportPreview::T_ZOOM_ENTRY& e : CStructReportPreview::GetZoomEntries()) m_pZoom->Append(ToWx(e.text));
  // The entries are appended in the order of GetZoomEntries, and m_zoom keeps its choice as an
  // index into that list.
  m_pZoom->SetSelection(m_zoom.GetZoomIndex());
  ApplyZoom();
  RebuildTree();
  UpdateButtons();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent& evt) {
    switch (evt.GetId()) {
      case IDC_PRINT: OnPrint(); break;
      case IDC_PREV: OnPrevPage(); break;
      case IDC_NEXT: OnNextPage(); break;
      case IDC_OPTIONS: OnOptions(); break;
      // Destroyed and not just hidden, which is what wxDialog does by default with a modeless
      // dialog on cancel.
      case wxID_CANCEL: Destroy(); break;
      default: evt.Skip(); break;
    }
  });
  m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& evt) { OnTreeActivated(evt.GetItem()); });
  m_pZoom->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    m_zoom.SelectZoom(m_pZoom->GetSelection());
    ApplyZoom();
  });
  m_pZoom->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Picking a list entry can send a text event as well; the combo box handler deals with that
    // case, so only typed text goes on from here.
    if (m_pZoom->GetSelection() != wxNOT_FOUND) return;
    m_zoom.SetZoomText(FromWx(m_pZoom->GetValue()));
    ApplyZoom();
  });
  m_pView->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& evt) {
    OnMouseWheel(evt.ControlDown(), evt.GetWheelRotation());
    evt.Skip();
  });
  m_pSplitter->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& evt) {
    // Mouse positions are relative to the bar, which itself moves during the drag, so they are
    // turned into dialog coordinates: bar at 200 and mouse at 3 give 203.
    OnSplitterDown(m_pSplitter->GetPosition().x + evt.GetX());
    // The bar is narrow; the capture keeps the move and release events coming when the mouse
    // leaves it.
    if (!m_pSplitter->HasCapture()) m_pSplitter->CaptureMouse();
  });
  m_pSplitter->Bind(wxEVT_MOTION, [this](wxMouseEvent& evt) {
    if (m_bDragging) OnSplitterMove(m_pSplitter->GetPosition().x + evt.GetX());
  });
  m_pSplitter->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
    if (m_pSplitter->HasCapture()) m_pSplitter->ReleaseMouse();
    OnSplitterUp();
  });
  // wxWidgets requires a window that captures the mouse to handle the loss of it. The drag ends as
  // on a normal release.
  m_pSplitter->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { OnSplitterUp(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) {
    Relayout();
    evt.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });

  // The smallest size keeps the top row and the cancel button in view.
  const wxSize border = GetSize() - GetClientSize();
  SetMinSize(wxSize(m_pNext->GetRect().GetRight() + m_pCancel->GetSize().x + 30 + border.x,
                    m_pNext->GetRect().GetBottom() + 100 + border.y));
  // Done last, so the document's dialog control gets to know only a finished window. Through the
  // callback it can close the window.
  m_pDoc->GetDlgCtrl()->Register(IDD, this, [this] { Destroy(); });
  return true;
}

// Does nothing without a result view or a temp folder. Each save takes the view as the command
// before it left it, so command and save have to stay in pairs.
void CStructCalcReportDlg_Modaless::SavePictures() {
  CStructCalcReportImageDB* pImage = m_pSources ? m_pSources->GetImage() : nullptr;
  IResultView* pView = pImage ? pImage->GetResultView() : nullptr;
  if (!pView || m_pBuilder->GetTempFolder().empty()) return;
  const std::filesystem::path folder = m_pBuilder->GetTempFolder();
  pView->SendCommand(RV_CMD_INITIAL_VIEW);
  pView->SendCommand(RV_CMD_VIEW_ISO);
  pView->SaveEmfFile((folder / "isoview.emf").string());
  pView->SendCommand(RV_CMD_VIEW_FRONT);
  pView->SaveEmfFile((folder / "frontview.emf").string());
  pView->SendCommand(RV_CMD_VIEW_RIGHT);
  pView->SaveEmfFile((folder / "rightview.emf").string());
}

// May be called repeatedly: Destroy and the destructor both do, and m_pDoc is null after the first
// time. The comparison with this keeps another window registered under the same id from being
// removed.
void CStructCalcReportDlg_Modaless::Forget() {
  if (m_pDoc && m_pDoc->GetDlgCtrl()->GetDlg(IDD) == this) m_pDoc->GetDlgCtrl()->Remove(IDD);
  m_pDoc = nullptr;
}

// The object lives on until idle time, so the link to the document is cut here at once and not
// left to the destructor.
bool CStructCalcReportDlg_Modaless::Destroy() {
  Forget();
  return wxDialog::Destroy();
}

void CStructCalcReportDlg_Modaless::OnUpdate(CView*, long lHint, CObject*) {
  // A null m_pDoc means that Destroy has already run, so the window is not destroyed twice.
  if (lHint == UPDATE_DOCUMENT_DETACHED && m_pDoc) Destroy();
}

void CStructCalcReportDlg_Modaless::ShowMaximised() {
  // Without a window manager to maximise it, it takes the whole work area itself.
  SetSize(wxGetClientDisplayRect());
  Show();
  Maximize(true);
  if (!IsMaximized()) SetSize(wxGetClientDisplayRect());
  Raise();
  if (m_pView) m_pView->SetFocus();
}

// A parent is an index into the items already returned, so parents have to come before their
// children, and the one item with a negative parent, the root, comes first. Parents -1, 0, 0, 2
// give a root, two items under it and a fourth under the third.
void CStructCalcReportDlg_Modaless::RebuildTree() {
  m_pTree->DeleteAllItems();
  std::vector<wxTreeItemId> ids;
  wxTreeItemId root;
  for (const CCalcReportPreview::CTreeItem& item : CCalcReportPreview::TreeItems(m_pBuilder->GetContents())) {
    wxTreeItemId id;
    if (item.parent < 0) {
      id = m_pTree->AddRoot(ToWx(item.label), -1, -1, new CEntryData(item.id));
      root = id;
    } else {
      id = m_pTree->AppendItem(ids[static_cast<size_t>(item.parent)], ToWx(item.label), -1, -1, new CEntryData(item.id));
    }
    ids.push_back(id);
  }
  if (root.IsOk()) m_pTree->Expand(root);
  // Redone with each rebuild, and so also after confirmed options have changed the contents.
  m_pBuilder->BuildPageNumberMap();
}

void CStructCalcReportDlg_Modaless::UpdateButtons() {
  m_pPrev->Enable(CCalcReportPreview::IsPrevEnabled(*m_pBuilder));
  m_pNext->Enable(CCalcReportPreview::IsNextEnabled(*m_pBuilder));
}

// The common end of the commands that change the page. The focus goes back to the view, because
// the button just clicked may have been disabled.
void CStructCalcReportDlg_Modaless::ShowPage() {
  UpdateButtons();
  m_pView->UpdateScrollSizes();
  m_pView->Refresh();
  m_pView->SetFocus();
}

void CStructCalcReportDlg_Modaless::OnPrevPage() {
  if (m_pBuilder->m_nCurPageNum > 1) m_pBuilder->GoToPrevPage();
  ShowPage();
}

void CStructCalcReportDlg_Modaless::OnNextPage() {
  if (m_pBuilder->m_nCurPageNum < m_pBuilder->m_nLastPageNum) m_pBuilder->GoToNextPage();
  ShowPage();
}

// Items with children are only headings here, and id 0 stands for no target; neither changes the
// page.
void CStructCalcReportDlg_Modaless::OnTreeActivated(const wxTreeItemId& item) {
  if (!item.IsOk() || m_pTree->ItemHasChildren(item)) return;
  const auto* pData = static_cast<const CEntryData*>(m_pTree->GetItemData(item));
  if (!pData || pData->m_id == 0) return;
  m_pBuilder->GoToContent(pData->m_id);
  ShowPage();
}

void CStructCalcReportDlg_Modaless::OnOptions() {
  if (CReportOptDlg::RunOn(this, *m_pBuilder)) RebuildTree();
  // Goes back to the first page on cancel too; only the tree depends on the options being
  // confirmed.
  m_pBuilder->m_nCurPageNum = 1;
  ShowPage();
}

void CStructCalcReportDlg_Modaless::OnPrint() {
  m_pView->GetPageView().Print(m_pDoc ? m_pDoc->GetTitle() : std::string());
  m_pView->UpdateScrollSizes();
  m_pView->SetFocus();
}

// A value from 0 up is a percentage, so 100 gives kZoomFactor and 50 half of it. A negative value
// is a code that ZoomOf resolves from the width of the view in twips; at 1/15 pixel per twip, 900
// pixels are 13500 twips.
void CStructCalcReportDlg_Modaless::ApplyZoom() {
  const double value = m_zoom.GetZoomValue();
  const double clientWidth = m_pView->GetClientSize().x / m_pView->PixelsPerTwip();
  const double zoom = value >= 0.0 ? value * CStructReportPreview::kZoomFactor / 100.0
                                   : CReportPreviewRules::ZoomOf(static_cast<int>(value), clientWidth);
  m_pView->GetPageView().SetZoom(zoom);
  m_pView->UpdateScrollSizes();
  m_pView->SetFocus();
}

bool CStructCalcReportDlg_Modaless::OnMouseWheel(bool bCtrl, int nDelta) {
  if (!m_zoom.OnMouseWheel(bCtrl, m_pZoom->IsEnabled(), nDelta)) return false;
  // Setting the selection in code sends no event, so the zoom has to be applied explicitly.
  m_pZoom->SetSelection(m_zoom.GetZoomIndex());
  ApplyZoom();
  return true;
}

void CStructCalcReportDlg_Modaless::OnSplitterDown(int x) {
  m_bDragging = true;
  m_nLastX = x;
  // The drag works on this copy of the bar's rectangle; the tree and the view keep their sizes
  // until OnSplitterUp.
  m_bar = m_pSplitter->GetRect();
}

void CStructCalcReportDlg_Modaless::OnSplitterMove(int x) {
  if (!m_bDragging) return;
  const wxRect tree = m_pTree->GetRect();
  const wxRect view = m_pView->GetRect();
  // GetRight is the last pixel inside, hence the + 1 for the edge. A refused position leaves
  // m_nLastX alone, so the next allowed move covers the whole distance and the bar stays under the
  // mouse.
  if (!CReportPreviewRules::SplitterMayMoveTo(x, tree.x, view.GetRight() + 1)) return;
  m_bar.x += x - m_nLastX;
  m_nLastX = x;
  m_pSplitter->SetSize(m_bar);
}

// Fits the windows to where the bar was left. With the tree at 10 and a bar 6 wide at 200, the
// tree becomes 189 wide and ends at 198, the bar ends at 205 and the view starts at 207. The
// view's right edge stays put, so its width takes up the difference.
void CStructCalcReportDlg_Modaless::OnSplitterUp() {
  if (!m_bDragging) return;
  m_bDragging = false;
  const wxRect tree = m_pTree->GetRect();
  const wxRect view = m_pView->GetRect();
  const int right = view.GetRight() + 1;
  m_pTree->SetSize(tree.x, tree.y, m_bar.x - tree.x - 1, tree.height);
  m_pSplitter->SetSize(m_bar);
  const wxRect moved(m_bar.GetRight() + 2, view.y, right - (m_bar.GetRight() + 2), view.height);
  m_pView->SetSize(moved);
  m_pPlaceholder->SetSize(moved);
  CReportPreviewRules::CTopRow row{BoxOf(m_pPrint->GetRect()), BoxOf(m_pZoom->GetRect()), BoxOf(m_pPrev->GetRect()),
                                   BoxOf(m_pNext->GetRect()), BoxOf(m_pOptions->GetRect())};
  row = CReportPreviewRules::LayOutTopRow(BoxOf(m_bar), row);
  m_pPrint->SetSize(RectOf(row.print));
  m_pZoom->SetSize(RectOf(row.zoom));
  m_pPrev->SetSize(RectOf(row.prev));
  m_pNext->SetSize(RectOf(row.next));
  m_pOptions->SetSize(RectOf(row.options));
  Refresh();
}

// Keeps the tree's width and the bar's place and gives the rest to the view. A client area of 1000
// by 700 with a tree 200 wide and the view at y 30 gives a view of 775 by 660. The lower limit of
// 10 keeps a very small window from producing negative sizes.
void CStructCalcReportDlg_Modaless::Relayout() {
  if (!m_pTree || !m_pPlaceholder || !m_pCancel || !m_pView) return;
  const wxSize client = GetClientSize();
  const wxRect tree = m_pTree->GetRect();
  m_pTree->SetSize(tree.x, tree.y, tree.width, client.y - 20);
  const wxRect bar = m_pSplitter->GetRect();
  m_pSplitter->SetSize(bar.x, bar.y, bar.width, client.y - 20);
  const wxSize cancel = m_pCancel->GetSize();
  m_pCancel->Move(client.x - 10 - cancel.x, m_pCancel->GetPosition().y);
  const wxRect view = m_pView->GetRect();
  const wxRect rect(view.x, view.y, std::max(10, client.x - tree.width - 25), std::max(10, client.y - view.y - 10));
  m_pView->SetSize(rect);
  m_pPlaceholder->SetSize(rect);
  m_pPrint->Move(view.x, tree.y);
  m_pView->UpdateScrollSizes();
}

// Has to run at start-up before a report is made: until then GetReportPreviewMaker returns an
// empty function.
void RegisterStructCalcReportWindows() {
  RegisterReportOptDlgWindow();
  // The report run makes its preview through this.
  SetReportPreviewMaker([](wxWindow* parent, CDBDoc* pDoc, IReportBuildSteps* pSteps, int nMode) -> wxWindow* {
    return CStructCalcReportDlg_Modaless::Make(parent, pDoc, pSteps, nMode);
  });
}
