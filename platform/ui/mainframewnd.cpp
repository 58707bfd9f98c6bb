#include "mainframewnd.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dnd.h>
#include <wx/menu.h>

#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/ui/panewnd.h"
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

struct MenuItem {
  UINT id;
  const char* key;
};
}  // namespace

CMainFrameWnd* CMainFrameWnd::Get() { return g_pMainWnd; }

CMainFrameWnd::CMainFrameWnd(CMainFrameBase* pFrame)
    : wxFrame(nullptr, wxID_ANY, "Calyra", wxDefaultPosition, wxSize(1280, 800)), m_pFrame(pFrame) {
  g_pMainWnd = this;
  SetFont(calyra::ui::GetProgramFont());
  m_aui.SetManagedWindow(this);
  m_pNotebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_CLOSE_ON_ALL_TABS);
  m_aui.AddPane(m_pNotebook, wxAuiPaneInfo().Name("mdi").CenterPane().PaneBorder(false));
  m_aui.Update();
  BuildMenuBar();

  Bind(wxEVT_MENU, &CMainFrameWnd::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrameWnd::OnUpdateMenu, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrameWnd::OnCloseWindow, this);
  Bind(wxEVT_IDLE, &CMainFrameWnd::OnIdle, this);
  m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrameWnd::OnPageChanged, this);
  m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMainFrameWnd::OnPageClose, this);
}

CMainFrameWnd::~CMainFrameWnd() {
  ForgetPaneGroups();
  m_aui.UnInit();
  if (g_pMainWnd == this) g_pMainWnd = nullptr;
  if (!m_bDestroying && m_pFrame) m_pFrame->OnWindowGone();
}

void CMainFrameWnd::BuildMenuBar() {
  // The application's commands until the ribbon carries them.
  static const MenuItem kFile[] = {{ID_FILE_NEW, "IDS_MAIN_MENU_FILE_NEW"},
                                   {ID_FILE_OPEN, "IDS_MAIN_MENU_FILE_OPEN"},
                                   {ID_FILE_SAVE, "IDS_MAIN_MENU_FILE_SAVE"},
                                   {ID_FILE_SAVE_AS, "IDS_MAIN_MENU_FILE_SAVE_AS"},
                                   {ID_FILE_CLOSE, "IDS_MAIN_MENU_FILE_CLOSE"},
                                   {0, nullptr},
                                   {ID_APP_EXIT, "IDS_MAIN_MENU_APP_EXIT"}};
  static const MenuItem kHelp[] = {{ID_HELP, "IDS_MAIN_MENU_HELP"}, {ID_APP_ABOUT, "IDS_MAIN_MENU_APP_ABOUT"}};
  auto fill = [](wxMenu* m, const MenuItem* items, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (!items[i].key)
        m->AppendSeparator();
      else
        m->Append(calyra::ui::WxIdFor(items[i].id), ToWx(CMsgDll::pfuncLoadStr(items[i].key)));
    }
  };
  auto* bar = new wxMenuBar;
  auto* file = new wxMenu;
  fill(file, kFile, std::size(kFile));
  auto* help = new wxMenu;
  fill(help, kHelp, std::size(kHelp));
  bar->Append(file, ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_MENU_FILE")));
  bar->Append(help, ToWx(CMsgDll::pfuncLoadStr("IDS_MAIN_MENU_HELPMENU")));
  SetMenuBar(bar);
}

void CMainFrameWnd::OnMenu(wxCommandEvent& evt) {
  // The window never acts itself: the id goes to the frame as a posted command.
  const UINT id = calyra::ui::CmdIdFromWx(evt.GetId());
  if (id == 0) {
    evt.Skip();
    return;
  }
  if (id == ID_HELP) {
    // The menu's Help is F1's command.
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
  // frame is asked along its command route.
  wxMenuBar* bar = GetMenuBar();
  wxMenuItem* item = bar ? bar->FindItem(evt.GetId()) : nullptr;
  CCmdUI ui(id);
  if (!m_pFrame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui)) {
    // A command of the frame's own menus that nobody handles is grey; other menus keep their
    // items as their windows left them.
    if (item)
      evt.Enable(id == ID_HELP);
    else
      evt.Skip();
    return;
  }
  evt.Enable(ui.m_bEnabled);
  // A check item follows the handler both ways; elsewhere only a mark that was set counts.
  if (item ? item->IsCheckable() : ui.m_nCheck != 0) evt.Check(ui.m_nCheck == 1);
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
  m_pFrame->OnClose();
}

void CMainFrameWnd::ShowFrame(int nCmdShow) {
  if (nCmdShow == SW_HIDE) {
    wxFrame::Show(false);
    return;
  }
  if (nCmdShow == SW_SHOWMAXIMIZED) Maximize(true);
  wxFrame::Show(true);
}

void CMainFrameWnd::UpdateFrame() { wxFrame::Update(); }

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
  CRegistry::WriteProfileStringW(kLayoutKey, "Perspective", FromWx(m_aui.SavePerspective()));
}

void CMainFrameWnd::LoadLayout() {
  const std::string saved = CRegistry::GetProfileStringW(kLayoutKey, "Perspective", "");
  if (!saved.empty()) m_aui.LoadPerspective(ToWx(saved), false);
  m_aui.Update();
}

void CMainFrameWnd::StartTimer(int nPeriodMs, std::function<void()> fn) {
  auto* timer = new wxTimer;
  timer->Bind(wxEVT_TIMER, [fn](wxTimerEvent&) { fn(); });
  timer->Start(nPeriodMs);
  m_timers.emplace_back(timer);
}

void CMainFrameWnd::PumpPaints() { wxFrame::Update(); }

void CMainFrameWnd::Activate() { Raise(); }

bool CMainFrameWnd::GetMenuItemText(UINT nID, std::string& text) const {
  wxMenuBar* bar = GetMenuBar();
  wxMenuItem* item = bar ? bar->FindItem(calyra::ui::WxIdFor(nID)) : nullptr;
  if (!item) return false;
  text = FromWx(item->GetItemLabel());
  return true;
}

bool CMainFrameWnd::SetMenuItemText(UINT nID, const std::string& text) {
  wxMenuBar* bar = GetMenuBar();
  wxMenuItem* item = bar ? bar->FindItem(calyra::ui::WxIdFor(nID)) : nullptr;
  if (!item) return false;
  item->SetItemLabel(ToWx(text));
  return true;
}

bool CMainFrameWnd::InsertMenu(size_t nPos, const std::string& title, const std::vector<T_FRAME_MENU_ITEM>& items) {
  wxMenuBar* bar = GetMenuBar();
  if (!bar) return false;
  auto* menu = new wxMenu;
  for (const T_FRAME_MENU_ITEM& it : items) {
    if (it.nID == 0)
      menu->AppendSeparator();
    else
      menu->Append(calyra::ui::WxIdFor(it.nID), ToWx(it.text), wxEmptyString, it.bCheck ? wxITEM_CHECK : wxITEM_NORMAL);
  }
  if (nPos >= bar->GetMenuCount()) return bar->Append(menu, ToWx(title));
  return bar->Insert(nPos, menu, ToWx(title));
}

void CMainFrameWnd::AddChildPage(wxWindow* pPage, const std::string& caption, CMDIChildWnd* pChild) {
  pPage->SetClientObject(new ChildPageData(pChild));
  m_pNotebook->AddPage(pPage, ToWx(caption), true);
}

void CMainFrameWnd::RemoveChildPage(wxWindow* pPage) {
  const int idx = m_pNotebook->GetPageIndex(pPage);
  if (idx != wxNOT_FOUND) m_pNotebook->RemovePage(static_cast<size_t>(idx));
  pPage->Hide();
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
