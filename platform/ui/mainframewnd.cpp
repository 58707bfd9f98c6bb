#include "mainframewnd.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dnd.h>
#include <wx/menu.h>

#include "platform/base/registry.h"
#include "platform/ui/cachedlook.h"
#include "platform/ui/heldpaints.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/printpreviewwnd.h"
#include "platform/ui/wxbridge.h"

namespace {
CMainFrameWnd* g_pMainWnd = nullptr;

// Every page knows the child frame it shows.
class ChildPageData : public wxClientData {
 public:
  explicit ChildPageData(CMDIChildWnd* p) : child(p) {}
  CMDIChildWnd* child;
};

CMDIChildWnd* ChildOf(wxWindow* page) {
  auto* d = page ? dynamic_cast<ChildPageData*>(page->GetClientObject()) : nullptr;
  return d ? d->child : nullptr;
}

class FileDropTarget : public wxFileDropTarget {
 public:
  explicit FileDropTarget(CMainFrameBase* p) : m_pFrame(p) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::string> files;
    for (const auto& n : names) files.push_back(FromWx(n));
    // After the drop returns, as the system would deliver it.
    CMainFrameBase* frame = m_pFrame;
    wxTheApp->CallAfter([frame, files] { frame->OnDropFiles(files); });
    return true;
  }

 private:
  CMainFrameBase* m_pFrame;
};

// The name of the top bar's pane.
constexpr const char* kTopBarPane = "ribbon";
}  // namespace

CMainFrameWnd* CMainFrameWnd::Get() { return g_pMainWnd; }

CMainFrameWnd::CMainFrameWnd(CMainFrameBase* pFrame)
    : THeldPaints(nullptr, wxID_ANY, "Calyra", wxDefaultPosition, wxSize(1280, 800)), m_pFrame(pFrame) {
  g_pMainWnd = this;
  SetFont(calyra::ui::GetProgramFont());
  m_aui.SetManagedWindow(this);
  m_pNotebook = new THeldPaints<TCachedDefaultLook<wxAuiNotebook>>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                                   wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_CLOSE_ON_ALL_TABS);
  m_aui.AddPane(m_pNotebook, wxAuiPaneInfo().Name("mdi").CenterPane().PaneBorder(false));
  m_aui.Update();

  Bind(wxEVT_MENU, &CMainFrameWnd::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrameWnd::OnUpdateMenu, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrameWnd::OnCloseWindow, this);
  Bind(wxEVT_IDLE, &CMainFrameWnd::OnIdle, this);
  // The panes on screen get their content when the window is shown, before its first paint.
  Bind(wxEVT_SHOW, [](wxShowEvent& evt) {
    evt.Skip();
    if (evt.IsShown()) MakeShownPaneContents();
  });
  m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrameWnd::OnPageChanged, this);
  m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMainFrameWnd::OnPageClose, this);
  m_pPrintPreview = std::make_unique<CPrintPreviewHost>(*this);
  SetPrintPreviewHost(m_pPrintPreview.get());
}

CMainFrameWnd::~CMainFrameWnd() {
  ForgetPaneGroups();
  m_aui.UnInit();
  if (g_pMainWnd == this) g_pMainWnd = nullptr;
  if (!m_bDestroying && m_pFrame) m_pFrame->OnWindowGone();
}

void CMainFrameWnd::OnMenu(wxCommandEvent& evt) {
  // The window never acts itself: the id goes to the frame as a posted command.
  const UINT id = calyra::ui::CmdIdFromWx(evt.GetId());
  if (id == 0) {
    evt.Skip();
    return;
  }
  if (id == ID_HELP) {
    // Help is F1's command.
    if (CWinApp* app = AfxGetApp()) app->PreTranslateMessage(WM_KEYF1, 0, 0);
    return;
  }
  m_pFrame->PostMessage(WM_COMMAND, id, 0);
}

void CMainFrameWnd::OnUpdateMenu(wxUpdateUIEvent& evt) {
  const UINT id = calyra::ui::CmdIdFromWx(evt.GetId());
  if (id == 0 || !m_pFrame) {
    evt.Skip();
    return;
  }
  // Windows below the frame (the owners of context menus) answered first; what reaches the
  // frame is asked along its command route. A command nobody handles keeps the state its
  // menu's window gave it.
  CCmdUI ui(id);
  ui.m_bMenuItem = wxDynamicCast(evt.GetEventObject(), wxMenu) != nullptr;
  if (!ui.DoUpdate(m_pFrame, TRUE)) {
    evt.Skip();
    return;
  }
  evt.Enable(ui.m_bEnabled);
  // Only a mark that was set counts: the item is a check item then.
  if (ui.m_nCheck != 0) evt.Check(ui.m_nCheck == 1);
  if (ui.m_bTextSet) evt.SetText(ToWx(ui.m_strText));
}

void CMainFrameWnd::OnIdle(wxIdleEvent& evt) {
  // The caption follows the active view and its document; the frame sets it only when its
  // text changes, so an idle turn with nothing new does nothing and asks for no more.
  if (m_pFrame && !m_bDestroying) m_pFrame->OnUpdateFrameTitle(TRUE);
  evt.Skip();
}

void CMainFrameWnd::OnCloseWindow(wxCloseEvent& evt) {
  if (m_bDestroying || !m_pFrame) {
    evt.Skip();
    return;
  }
  if (evt.CanVeto()) evt.Veto();
  // The panes come back before anything closes (and before their layout is saved).
  m_pPrintPreview->LeavePrintPreview();
  m_pFrame->OnClose();
}

void CMainFrameWnd::ShowFrame(int nCmdShow) {
  if (nCmdShow == SW_HIDE) {
    wxFrame::Show(false);
    return;
  }
  if (nCmdShow == SW_SHOWMAXIMIZED) Maximize(true);
  wxFrame::Show(true);
  if (m_bPaintsHeldUntilShown) ReleasePaints();
}

void CMainFrameWnd::UpdateFrame() { Update(); }

void CMainFrameWnd::SetFrameTitle(const std::string& title) {
  const wxString text = ToWx(title);
  if (GetTitle() != text) wxFrame::SetTitle(text);
}

void CMainFrameWnd::AcceptFiles(bool bAccept) {
  if (bAccept)
    SetDropTarget(new FileDropTarget(m_pFrame));
  else
    SetDropTarget(nullptr);
}

void CMainFrameWnd::DestroyFrameWindow() {
  if (m_bDestroying) return;
  m_bDestroying = true;
  m_pFrame = nullptr;
  wxFrame::Destroy();
}

void CMainFrameWnd::RecalcLayout() { m_aui.Update(); }

void CMainFrameWnd::SaveLayout() {
  // During a print preview the layout it gives back is the window's own.
  const wxString& kept = m_pPrintPreview->GetKeptLayout();
  CRegistry::WriteProfileStringW(kLayoutKey, "Perspective", FromWx(kept.empty() ? m_aui.SavePerspective() : kept));
}

void CMainFrameWnd::LoadLayout() {
  const std::string saved = CRegistry::GetProfileStringW(kLayoutKey, "Perspective", "");
  if (!saved.empty()) m_aui.LoadPerspective(ToWx(saved), false);
  ApplyTopBarPane();
  UpdateLayoutNow();
  MakeShownPaneContents();
}

void CMainFrameWnd::RestoreLayout(const wxString& perspective) {
  if (!perspective.empty()) m_aui.LoadPerspective(perspective, false);
  ApplyTopBarPane();
  m_aui.Update();
  MakeShownPaneContents();
}

void CMainFrameWnd::ApplyTopBarPane() {
  if (!m_pTopBar) return;
  wxAuiPaneInfo& pane = m_aui.GetPane(m_pTopBar);
  if (!pane.IsOk()) return;
  // Across the whole width above every other pane, at its own height, never moved or closed.
  const wxSize best = m_pTopBar->GetBestSize();
  pane.Name(kTopBarPane)
      .Top()
      .Layer(10)
      .Row(0)
      .Position(0)
      .CaptionVisible(false)
      .PaneBorder(false)
      .Gripper(false)
      .CloseButton(false)
      .Floatable(false)
      .Movable(false)
      .Dockable(false)
      .Resizable(false)
      .DockFixed()
      .MinSize(wxSize(-1, best.y))
      .BestSize(best)
      .Show(m_bTopBarShown);
}

void CMainFrameWnd::SetTopBar(wxWindow* pBar) {
  if (m_pTopBar == pBar) return;
  if (m_pTopBar) m_aui.DetachPane(m_pTopBar);
  m_pTopBar = pBar;
  if (m_pTopBar) {
    m_aui.AddPane(m_pTopBar, wxAuiPaneInfo().Name(kTopBarPane));
    ApplyTopBarPane();
  }
  if (!m_bDestroying) m_aui.Update();
}

void CMainFrameWnd::UpdateTopBar() {
  if (!m_pTopBar) return;
  m_pTopBar->InvalidateBestSize();
  ApplyTopBarPane();
  m_aui.Update();
}

void CMainFrameWnd::HoldPaintsUntilIdle() {
  if (!IsShown()) return;
  HoldPaints();
}

void CMainFrameWnd::HoldPaints() {
  if (m_bPaintsHeld || IsClosing()) return;
  m_bPaintsHeld = true;
  Freeze();
  Bind(wxEVT_IDLE, &CMainFrameWnd::OnIdleReleasePaints, this);
}

void CMainFrameWnd::ReleasePaints() {
  Unbind(wxEVT_IDLE, &CMainFrameWnd::OnIdleReleasePaints, this);
  m_bPaintsHeldUntilShown = false;
  if (!m_bPaintsHeld) return;
  m_bPaintsHeld = false;
  if (IsFrozen()) Thaw();
}

void CMainFrameWnd::OnIdleReleasePaints(wxIdleEvent& event) {
  event.Skip();
  ReleasePaints();
}

void CMainFrameWnd::HoldLayout(bool bHold) {
  if (bHold) {
    ++m_nLayoutHolds;
    return;
  }
  if (m_nLayoutHolds == 0 || --m_nLayoutHolds > 0 || !m_bLayoutPending) return;
  m_bLayoutPending = false;
  if (IsClosing()) return;
  m_aui.Update();
  MakeShownPaneContents();
}

void CMainFrameWnd::UpdateLayoutNow() {
  if (IsLayoutHeld())
    m_bLayoutPending = true;
  else
    m_aui.Update();
}

void CMainFrameWnd::UpdateLayoutLater() {
  if (m_bLayoutQueued) return;
  m_bLayoutQueued = true;
  CallAfter([this] {
    m_bLayoutQueued = false;
    if (!IsClosing()) m_aui.Update();
  });
}

void CMainFrameWnd::ShowTopBar(bool bShow) {
  m_bTopBarShown = bShow;
  if (!m_pTopBar) return;
  ApplyTopBarPane();
  m_aui.Update();
}

void CMainFrameWnd::StartTimer(int nPeriodMs, std::function<void()> fn) {
  auto* timer = new wxTimer;
  timer->Bind(wxEVT_TIMER, [fn](wxTimerEvent&) { fn(); });
  timer->Start(nPeriodMs);
  m_timers.emplace_back(timer);
}

void CMainFrameWnd::PumpPaints() { wxFrame::Update(); }

void CMainFrameWnd::Activate() {
  const bool bFirst = !IsShown();
  Raise();
  // Raised while the frame is still being made, the window comes up before its bars are docked:
  // it is painted once it is whole, when the frame shows it, not after each pane that joins it.
  if (bFirst && !m_bPaintsHeld) {
    HoldPaints();
    m_bPaintsHeldUntilShown = m_bPaintsHeld;
  }
}

void CMainFrameWnd::AddChildPage(wxWindow* pPage, const std::string& caption, CMDIChildWnd* pChild) {
  pPage->SetClientObject(new ChildPageData(pChild));
  m_pNotebook->AddPage(pPage, ToWx(caption), true);
}

void CMainFrameWnd::RemoveChildPage(wxWindow* pPage) {
  // A frame whose preview is shown leaves it before it goes.
  if (CMDIChildWnd* pChild = ChildOf(pPage); pChild && m_pPrintPreview->GetPrintPreviewFrame() == pChild)
    m_pPrintPreview->LeavePrintPreview();
  const int idx = m_pNotebook->GetPageIndex(pPage);
  if (idx != wxNOT_FOUND) m_pNotebook->RemovePage(static_cast<size_t>(idx));
  pPage->Hide();
  // The frame has put its last child in front; the tab the notebook shows now is the one.
  const int sel = m_pNotebook->GetSelection();
  if (sel != wxNOT_FOUND && m_pFrame && !IsClosing())
    if (CMDIChildWnd* child = ChildOf(m_pNotebook->GetPage(static_cast<size_t>(sel)))) m_pFrame->MDIActivate(child);
}

void CMainFrameWnd::ActivateChildPage(wxWindow* pPage) {
  const int idx = m_pNotebook->GetPageIndex(pPage);
  if (idx != wxNOT_FOUND && m_pNotebook->GetSelection() != idx) m_pNotebook->SetSelection(static_cast<size_t>(idx));
}

void CMainFrameWnd::SetChildPageCaption(wxWindow* pPage, const std::string& caption) {
  const int idx = m_pNotebook->GetPageIndex(pPage);
  if (idx != wxNOT_FOUND) m_pNotebook->SetPageText(static_cast<size_t>(idx), ToWx(caption));
}

void CMainFrameWnd::OnPageChanged(wxAuiNotebookEvent& evt) {
  const int sel = evt.GetSelection();
  if (sel != wxNOT_FOUND && m_pFrame)
    if (CMDIChildWnd* child = ChildOf(m_pNotebook->GetPage(static_cast<size_t>(sel)))) m_pFrame->MDIActivate(child);
  evt.Skip();
}

void CMainFrameWnd::OnPageClose(wxAuiNotebookEvent& evt) {
  // The child frame decides; it removes its page itself when it closes.
  evt.Veto();
  const int sel = evt.GetSelection();
  if (sel == wxNOT_FOUND) return;
  if (CMDIChildWnd* child = ChildOf(m_pNotebook->GetPage(static_cast<size_t>(sel))))
    wxTheApp->CallAfter([child] { child->SendMessage(WM_CLOSE); });
}

void InstallMainWindowFactory() {
  CMainFrameBase::SetWindowFactory([](CMainFrameBase* pFrame) -> IFrameWindow* { return new CMainFrameWnd(pFrame); });
}
