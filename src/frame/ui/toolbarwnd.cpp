#include "toolbarwnd.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/panewnd.h"
#include "src/frame/mainframe.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/ribboncommand.h"
#include "src/frame/ui/ribbonicons.h"
#include "src/frame/ui/stylepainter.h"
#include "src/frame/undotoolbar.h"

namespace {

std::map<std::string, ToolBarControlMaker>& ControlMakers() {
  static std::map<std::string, ToolBarControlMaker> makers;
  return makers;
}

CMainFrame* FrameOf(CMainFrameWnd* pHost) { return pHost ? dynamic_cast<CMainFrame*>(pHost->GetFrame()) : nullptr; }

wxBitmap ButtonBitmap(const T_RIBBON_MODEL* pRibbon, UINT nID) {
  T_TOOLBAR_BUTTON_LOOK look;
  if (pRibbon && FindToolBarButtonLook(*pRibbon, nID, look))
    return CRibbonIcons::GetIconOrBlank(nID, look.nSmallStrip, look.nSmallImage, CRibbonIcons::kSmall);
  const wxBitmap art = CRibbonIcons::GetArtIcon(nID, CRibbonIcons::kSmall);
  return art.IsOk() ? art : CRibbonIcons::MakeBlank(CRibbonIcons::kSmall);
}

// A short label for a button without a picture of its own.
wxString ButtonLabel(const T_RIBBON_MODEL* pRibbon, const T_TOOLBAR_BUTTON& b) {
  if (!b.text.empty()) return wxString::FromUTF8(b.text);
  T_TOOLBAR_BUTTON_LOOK look;
  if (pRibbon && FindToolBarButtonLook(*pRibbon, b.nID, look)) return wxString::FromUTF8(look.caption);
  return wxString::FromUTF8(GetKitToolTip(b.nID));
}

class CToolBarWindow : public IToolBarWindow {
 public:
  explicit CToolBarWindow(CToolBarWnd* pWnd) : m_pWnd(pWnd) {}
  ~CToolBarWindow() override {
    if (!m_pWnd) return;
    CMainFrameWnd* host = CMainFrameWnd::Get();
    if (host) host->GetAuiManager().DetachPane(m_pWnd);
    m_pWnd->Destroy();
    if (host && !host->IsClosing()) host->GetAuiManager().Update();
  }
  void Refresh() override {
    if (m_pWnd) m_pWnd->Rebuild();
  }
  void DockAt(int nRow, int nPosition) override {
    if (m_pWnd) m_pWnd->DockAt(nRow, nPosition);
  }
  void SetCustomizeMode(bool) override {
    if (m_pWnd) m_pWnd->Enable(true);
  }

 private:
  wxWeakRef<CToolBarWnd> m_pWnd;
};

// The toolbox: its large buttons in one column.
void MakeToolBoxContent(MDockingControlBar* /*pBar*/, CAuiPaneWindow* pPane) {
  if (!pPane) return;
  wxPanel* host = pPane->GetPanel();
  // The frame makes its panes while it is created, before it becomes the application's main
  // window: it is found through its window.
  CMainFrame* pFrame = FrameOf(CMainFrameWnd::Get());
  const T_RIBBON_MODEL* pRibbon = pFrame ? &pFrame->GetRibbonBar().GetModel() : nullptr;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (UINT nID : GetToolBoxButtons()) {
    // Made at a size of its own, the button does not measure its label alone; with its picture,
    // it takes its measure from both when the pane is laid out.
    auto* button = new wxButton(host, wxID_ANY, ButtonLabel(pRibbon, {nID}), wxDefaultPosition, wxSize(1, 1),
                                wxBU_EXACTFIT);
    button->SetBitmap(ButtonBitmap(pRibbon, nID));
    button->SetMinSize(wxDefaultSize);
    std::string tip;
    if (pFrame) pFrame->OnMenuButtonToolHitTest(nID, tip);
    if (!tip.empty()) button->SetToolTip(wxString::FromUTF8(tip));
    button->Bind(wxEVT_BUTTON, [nID](wxCommandEvent&) {
      if (CMainFrame* f = CMainFrame::Get()) SendRibbonCommand(f, nID);
    });
    button->Bind(wxEVT_UPDATE_UI, [nID](wxUpdateUIEvent& e) {
      if (CMainFrame* f = CMainFrame::Get()) e.Enable(QueryRibbonCommand(f, nID).bEnabled);
    });
    sizer->Add(button, 0, wxEXPAND | wxALL, 1);
  }
  host->GetSizer()->Add(sizer, 1, wxEXPAND);
}

// The toolbox's pictures, made on a worker while the window is made when a model named at start
// is being read: its panes, the toolbox among them, come with the model.
void MakeToolBoxPicturesAhead(MDockingControlBar* /*pBar*/, CAuiPaneWindow* /*pPane*/) {
  if (!CDBDoc::IsReadingModelAhead()) return;
  CMainFrame* pFrame = FrameOf(CMainFrameWnd::Get());
  if (!pFrame) return;
  const T_RIBBON_MODEL& ribbon = pFrame->GetRibbonBar().GetModel();
  std::vector<std::pair<UINT, int>> cells;
  for (UINT nID : GetToolBoxButtons()) {
    T_TOOLBAR_BUTTON_LOOK look;
    if (FindToolBarButtonLook(ribbon, nID, look)) cells.emplace_back(look.nSmallStrip, look.nSmallImage);
  }
  CRibbonIcons::MakeAhead(cells, CRibbonIcons::kSmall);
}

}  // namespace

CToolBarWnd::CToolBarWnd(CMainFrameWnd* pHost, COvraToolBar& bar)
    : m_pHost(pHost), m_bar(bar) {
  // The toolkit's toolbar takes the normal font when it is made, after it has taken the frame's:
  // comparing the two measures text. Given first, the font is the one it takes.
  SetFont(*wxNORMAL_FONT);
  Create(pHost, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORZ_LAYOUT);
  SetToolBitmapSize(wxSize(CRibbonIcons::kSmall, CRibbonIcons::kSmall));
  Bind(wxEVT_TOOL, &CToolBarWnd::OnTool, this);
  Bind(wxEVT_UPDATE_UI, &CToolBarWnd::OnUpdateTool, this);
  Bind(wxEVT_MOTION, &CToolBarWnd::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CToolBarWnd::OnLeave, this);
  Bind(wxEVT_RIGHT_UP, &CToolBarWnd::OnRightUp, this);
  Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CToolBarWnd::OnDropDown, this);
  Bind(wxEVT_SIZE, &CToolBarWnd::OnSize, this);
  Bind(wxEVT_PAINT, &CToolBarWnd::OnPaint, this);
}

void CToolBarWnd::OnPaint(wxPaintEvent& evt) {
  MakePictures();
  evt.Skip();
}

void CToolBarWnd::MakePictures() {
  if (!m_bPicturesPending) return;
  m_bPicturesPending = false;
  CMainFrame* pFrame = FrameOf(m_pHost);
  const T_RIBBON_MODEL* pRibbon = pFrame ? &pFrame->GetRibbonBar().GetModel() : nullptr;
  for (const T_TOOLBAR_BUTTON& b : m_bar.GetButtons())
    if (wxAuiToolBarItem* item = FindTool(static_cast<int>(b.nID)); item && !item->GetWindow())
      item->SetBitmap(ButtonBitmap(pRibbon, b.nID));
}

void CToolBarWnd::OnSize(wxSizeEvent&) {
  // The toolkit's own handler lays the bar out and then paints it at once; with a score of bars
  // laid out together that is a score of paints before the window can show. This one lays it
  // out the same way and leaves the painting to the next paint.
  int x = 0, y = 0;
  GetClientSize(&x, &y);
  const bool bTooSmall = (x >= y && m_absoluteMinSize.x > x) || (y > x && m_absoluteMinSize.y > y);
  for (size_t i = 0; i < m_items.GetCount(); ++i) {
    wxAuiToolBarItem& item = m_items.Item(i);
    wxSizerItem* sizerItem = item.GetSizerItem();
    if (!sizerItem || item.GetProportion() <= 0 || sizerItem->IsShown() != bTooSmall) continue;
    // Stretching items go when the bar is below its least size and come back when it is not.
    sizerItem->Show(!bTooSmall);
    sizerItem->SetProportion(bTooSmall ? 0 : item.GetProportion());
  }
  m_sizer->SetDimension(0, 0, x, y);
  Refresh(false);
  // As the toolkit does: the idle update (the overflow button) runs once the size is handled.
  QueueEvent(new wxIdleEvent);
}

wxString CToolBarWnd::GetPaneName() const { return wxString::Format("toolbar%d", m_bar.GetID()); }

void CToolBarWnd::Rebuild() {
  CMainFrame* pFrame = FrameOf(m_pHost);
  const T_RIBBON_MODEL* pRibbon = pFrame ? &pFrame->GetRibbonBar().GetModel() : nullptr;
  ClearTools();
  std::map<std::string, wxControl*> unused = m_controls;
  for (const T_TOOLBAR_BUTTON& b : m_bar.GetButtons()) {
    if (wxControl* pControl = b.kind == EToolBarButtonKind::ComboBox ? ControlOf(b) : nullptr) {
      unused.erase(b.className);
      pControl->Show();
      AddControl(pControl, ButtonLabel(pRibbon, b));
      continue;
    }
    const wxString label = ButtonLabel(pRibbon, b);
    // A blank of the picture's size lays the button out; the picture comes with the first paint.
    static const wxBitmap blank = CRibbonIcons::MakeBlank(CRibbonIcons::kSmall);
    AddTool(static_cast<int>(b.nID), label, blank, wxEmptyString, wxITEM_NORMAL);
    m_bPicturesPending = true;
    // The undo and redo buttons always show their arrow, which drops their list down.
    if (b.kind == EToolBarButtonKind::DropDown || b.kind == EToolBarButtonKind::UndoButton)
      SetToolDropDown(static_cast<int>(b.nID), true);
  }
  for (const auto& [name, pControl] : unused) {
    m_controls.erase(name);
    pControl->Destroy();
  }
  SetWindowStyleFlag(m_bar.ShowsTextLabels() ? (GetWindowStyleFlag() | wxAUI_TB_TEXT)
                                             : (GetWindowStyleFlag() & ~wxAUI_TB_TEXT));
  Realize();
  wxAuiManager& aui = m_pHost->GetAuiManager();
  const wxString title = wxString::FromUTF8(m_bar.GetTitle());
  if (!m_bAdded) {
    aui.AddPane(this, wxAuiPaneInfo()
                          .Name(GetPaneName())
                          .Caption(title)
                          .ToolbarPane()
                          .Top()
                          .Layer(9)
                          .Row(m_bar.IsUserDefined() ? 2 : 0)
                          .LeftDockable(false)
                          .RightDockable(false)
                          .Show(m_bar.IsVisible() && !m_bar.IsDropDown()));
    m_bAdded = true;
  } else {
    wxAuiPaneInfo& pane = aui.GetPane(this);
    pane.Caption(title).Show(m_bar.IsVisible() && !m_bar.IsDropDown());
    pane.BestSize(GetBestSize());
  }
  // While the window is being made its layout is done once, after every bar is in.
  if (m_pHost->IsClosing()) return;
  if (m_pHost->IsShown())
    aui.Update();
  else
    m_pHost->UpdateLayoutLater();
}

void CToolBarWnd::DockAt(int nRow, int nPosition) {
  wxAuiManager& aui = m_pHost->GetAuiManager();
  wxAuiPaneInfo& pane = aui.GetPane(this);
  if (!pane.IsOk()) return;
  pane.Top().Layer(9).Row(nRow).Position(nPosition);
  // The frame docks its toolbars one after another: lay them out once every place is set, or the
  // manager renumbers the places of the toolbars not yet placed.
  m_pHost->UpdateLayoutLater();
}

void CToolBarWnd::OnTool(wxCommandEvent& evt) {
  if (CMainFrame* pFrame = FrameOf(m_pHost)) SendRibbonCommand(pFrame, static_cast<UINT>(evt.GetId()));
}

wxControl* CToolBarWnd::ControlOf(const T_TOOLBAR_BUTTON& b) {
  auto it = m_controls.find(b.className);
  if (it != m_controls.end()) return it->second;
  auto maker = ControlMakers().find(b.className);
  wxControl* pControl = maker != ControlMakers().end() ? maker->second(this, b.className) : nullptr;
  if (pControl) m_controls[b.className] = pControl;
  return pControl;
}

void CToolBarWnd::OnDropDown(wxAuiToolBarEvent& evt) {
  const T_TOOLBAR_BUTTON* pButton = nullptr;
  for (const T_TOOLBAR_BUTTON& b : m_bar.GetButtons())
    if (static_cast<int>(b.nID) == evt.GetId()) pButton = &b;
  CMainFrame* pFrame = FrameOf(m_pHost);
  if (pButton && pButton->kind == EToolBarButtonKind::UndoButton && evt.IsDropDownClicked() && pFrame) {
    // The list opens at the button's lower-left corner.
    const wxPoint corner = ClientToScreen(GetToolRect(evt.GetId()).GetBottomLeft());
    OpenUndoButtonList(*pFrame, pButton->nID, corner.x, corner.y);
    return;
  }
  if (!pButton || pButton->kind != EToolBarButtonKind::DropDown || !evt.IsDropDownClicked() || !pFrame) {
    evt.Skip();
    return;
  }
  // The buttons of the toolbar it drops down, as a menu under the button.
  COvraToolBar* pDrop = nullptr;
  for (const auto& bar : pFrame->GetToolBars().GetAll())
    if (bar->IsDropDown() && bar->GetResource() == pButton->nDropDownResource) pDrop = bar.get();
  if (!pDrop) return;
  const T_RIBBON_MODEL& ribbon = pFrame->GetRibbonBar().GetModel();
  wxMenu menu;
  for (const T_TOOLBAR_BUTTON& b : pDrop->GetButtons()) {
    wxMenuItem* mi = menu.Append(static_cast<int>(b.nID), ButtonLabel(&ribbon, b));
    mi->Enable(QueryRibbonCommand(pFrame, b.nID).bEnabled);
  }
  const wxRect rc = GetToolRect(evt.GetId());
  const int nChosen = GetPopupMenuSelectionFromUser(menu, rc.GetBottomLeft());
  if (nChosen > 0) SendRibbonCommand(pFrame, static_cast<UINT>(nChosen));
}

void CToolBarWnd::OnUpdateTool(wxUpdateUIEvent& evt) {
  // Only the bar's buttons follow their commands: the bar's own window and the controls on it
  // are asked with their window ids, which are no commands, and stay enabled.
  wxAuiToolBarItem* pItem = evt.GetId() == GetId() ? nullptr : FindTool(evt.GetId());
  if (!pItem || pItem->GetWindow()) {
    evt.Skip();
    return;
  }
  CMainFrame* pFrame = FrameOf(m_pHost);
  if (!pFrame) return;
  const T_RIBBON_CMD_STATE s = QueryRibbonCommand(pFrame, static_cast<UINT>(evt.GetId()));
  evt.Enable(s.bEnabled);
}

void CToolBarWnd::OnMotion(wxMouseEvent& evt) {
  evt.Skip();
  CMainFrame* pFrame = FrameOf(m_pHost);
  CRibbonBarWnd* ribbon = pFrame ? CRibbonBarWnd::FromBar(pFrame->GetRibbonBar()) : nullptr;
  if (!ribbon) return;
  wxAuiToolBarItem* item = FindToolByPosition(evt.GetX(), evt.GetY());
  if (!item || item->GetId() <= 0) {
    ribbon->TrackTooltip(nullptr);
    return;
  }
  const UINT nID = static_cast<UINT>(item->GetId());
  T_TOOLTIP_TARGET target;
  target.nToolbarButtonID = nID;
  const wxRect rc = item->GetSizerItem() ? item->GetSizerItem()->GetRect() : wxRect(evt.GetPosition(), wxSize(1, 1));
  target.rcScreen = wxRect(ClientToScreen(rc.GetTopLeft()), rc.GetSize());
  T_TOOLBAR_BUTTON_LOOK look;
  if (FindToolBarButtonLook(pFrame->GetRibbonBar().GetModel(), nID, look)) target.title = look.caption;
  pFrame->OnMenuButtonToolHitTest(nID, target.description);
  if (target.title.empty()) std::swap(target.title, target.description);
  ribbon->TrackTooltip(&target);
}

void CToolBarWnd::OnLeave(wxMouseEvent& evt) {
  evt.Skip();
  CMainFrame* pFrame = FrameOf(m_pHost);
  if (CRibbonBarWnd* ribbon = pFrame ? CRibbonBarWnd::FromBar(pFrame->GetRibbonBar()) : nullptr)
    ribbon->TrackTooltip(nullptr);
}

void CToolBarWnd::OnRightUp(wxMouseEvent& evt) { ShowToolBarContextMenu(this, evt.GetPosition()); }

void ShowToolBarContextMenu(wxWindow* pWindow, const wxPoint& pt) {
  CMainFrame* pFrame = FrameOf(CMainFrameWnd::Get());
  if (!pFrame || !pWindow) return;
  wxMenu menu;
  for (const T_FRAME_MENU_ITEM& item : pFrame->GetToolBarContextMenu()) {
    if (item.nID == 0) {
      menu.AppendSeparator();
      continue;
    }
    wxMenuItem* mi = menu.Append(static_cast<int>(item.nID), wxString::FromUTF8(item.text), wxEmptyString,
                                 item.bCheck ? wxITEM_CHECK : wxITEM_NORMAL);
    const T_RIBBON_CMD_STATE s = QueryRibbonCommand(pFrame, item.nID);
    mi->Enable(s.bEnabled);
    if (item.bCheck) mi->Check(s.nCheck == 1);
  }
  const int nChosen = pWindow->GetPopupMenuSelectionFromUser(menu, pt);
  if (nChosen > 0) SendRibbonCommand(pFrame, static_cast<UINT>(nChosen));
}

void RegisterToolBarControlMaker(const std::string& className, ToolBarControlMaker fn) {
  if (fn)
    ControlMakers()[className] = std::move(fn);
  else
    ControlMakers().erase(className);
}

void RegisterToolBarWindows() {
  CFrameToolBars::SetWindowMaker([](CMainFrameBase* pFrame, COvraToolBar& bar) -> std::unique_ptr<IToolBarWindow> {
    auto* host = pFrame ? dynamic_cast<CMainFrameWnd*>(pFrame->GetWindow()) : nullptr;
    if (!host) return nullptr;
    return std::make_unique<CToolBarWindow>(new CToolBarWnd(host, bar));
  });
  CFrameToolBars::SetScreenDepthProvider([] { return wxDisplayDepth(); });
  // Customisation mode: everything but the toolbars and the panes waits.
  CFrameToolBars::SetCustomizeModeHook([](bool bOn) {
    CMainFrameWnd* host = CMainFrameWnd::Get();
    if (!host) return;
    if (wxWindow* top = host->GetTopBar()) top->Enable(!bOn);
    if (wxWindow* book = host->GetNotebook()) book->Enable(!bOn);
    if (wxWindow* status = host->GetStatusBar()) status->Enable(!bOn);
  });
  RegisterPaneContentMaker(kToolBoxID, &MakeToolBoxContent, &MakeToolBoxPicturesAhead);
  RegisterStyleWindows();
}
