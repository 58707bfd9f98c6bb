// The main frame's toolbars, toolbox and status bar: their creation in the frame's order, the
// names, the re-imaging after a look change, the tooltips and the window-skin loader.
#include "mainframe.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "src/attr/undobutton.h"
#include "src/frame/statusbar70.h"
#include "src/frame/undotoolbar.h"

namespace {

constexpr DWORD kToolBoxStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT | CBRS_FLOAT_MULTI;
constexpr DWORD kToolBoxBarStyle = 1;
// The undo toolbar's resource.
constexpr UINT kUndoToolBarResource = 275;

}  // namespace

BOOL CMainFrame::CreateToolBars() {
  // The toolbars come first. Both lambdas below capture the frame and look the toolbar up at call
  // time, so nothing here holds a pointer to a toolbar that a later change could delete.
  if (!m_wndToolBars.Create(this, m_ImageIds)) return FALSE;
  // A built-in toolbar's entry of the toolbar list (its window id) shows or hides it.
  std::vector<CommandEntry> commands;
  std::vector<UpdateEntry> updates;
  for (const T_TOOLBAR_ROW& row : GetToolBarRows()) {
    // The drop-down toolbar is not in the toolbar list either, so its window id gets no command.
    if (row.nNumber == kRunDropDownToolBar) continue;
    commands.push_back({row.nWindowID, row.nWindowID, [this](UINT n) { m_wndToolBars.OnListCommand(n); }});
    updates.push_back({row.nWindowID, row.nWindowID, [this](CCmdUI* p) {
                         // The entries come from the table, not from the toolbars that exist. With
                         // "RunToolBar" off, row 19 still has its entry, the lookup gives null and
                         // the item is shown disabled and unchecked.
                         const COvraToolBar* bar = m_wndToolBars.FromListCommand(p->m_nID);
                         p->Enable(bar ? TRUE : FALSE);
                         p->SetCheck(bar && bar->IsVisible() ? 1 : 0);
                       }});
  }
  AddCommandMap(std::move(commands));
  AddUpdateMap(std::move(updates));
  return TRUE;
}

BOOL CMainFrame::CreateToolBox() {
  T_PANE_CREATE create;
  create.strCaption = kToolBoxCaption;
  create.nID = kToolBoxID;
  create.right = create.bottom = 100;
  create.dwStyle = kToolBoxStyle;
  create.dwTabbedStyle = 0;
  create.dwBarStyle = kToolBoxBarStyle;
  if (!m_wndToolBox.Create(create)) return FALSE;
  // The model joins the set only after the pane exists, so a failed pane leaves no toolbox among
  // the toolbars.
  m_wndToolBars.AddToolBox();
  return TRUE;
}

BOOL CMainFrame::CreateStatusBar() {
  // One of two status bars is created, depending on the visual style. ShowStatusBarWindow
  // therefore addresses both kinds.
  if (IsMakerVisualStyle()) return m_wndStatusBar.Create(this, kStatusBarWindowID);
  return MakeStatusBar70(*this).Create(this);
}

BOOL OpenUndoButtonList(CMainFrame& frame, UINT nID, int nLeft, int nBottom) {
  // A built-in toolbar's id in the set is its resource, so 275 finds toolbar 15.
  const COvraToolBar* pBar = frame.GetToolBars().Find(kUndoToolBarResource);
  CUndoButton::T_CONTEXT ctx;
  ctx.bCustomizeMode = frame.GetToolBars().IsCustomizeMode();
  ctx.bUndoToolBarVisible = pBar && pBar->IsVisible();
  ctx.pParent = &frame;
  ctx.nLeft = nLeft;
  ctx.nBottom = nBottom;
  return CUndoButton(nID).OpenPopupMenu(ctx);
}

void CMainFrame::HideToolBars() { m_wndToolBars.HideAll(); }

void CMainFrame::ShowStatusBarWindow(BOOL bShow) {
  m_wndStatusBar.Show(bShow != FALSE);
  if (CStatusBar70* pBar = FindStatusBar70(*this)) pBar->Show(bShow != FALSE);
}

void CMainFrame::SetToolBarNames() { m_wndToolBars.SetNames(); }

void CMainFrame::ReloadToolBarImages() { m_wndToolBars.ReloadImages(m_ImageIds); }

BOOL CMainFrame::OnMenuButtonToolHitTest(UINT nID, std::string& text) const {
  // FALSE does not mean an empty text: the kit's own tooltip may have been filled in instead.
  return GetToolBarButtonToolTip(m_wndRibbonBar.GetModel(), nID, text) ? TRUE : FALSE;
}

void CMainFrame::LoadSkinFile() {
  const std::filesystem::path folder = std::filesystem::path(CProduct::GetProgramPath()) / "skins";
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "1";
  req.params["folder"] = folder.string();
  req.params["defext"] = "uis";
  req.params["flags"] = "0";
  req.params["filter"] = "Skin Files (*.uis; *.sss)|*.uis; *.sss||";
  const ModalResult r = RunModal(req);
  // A cancelled dialog or an empty path ends without a message.
  if (r.code != IDOK || r.path.empty()) return;
  // No window-skin engine exists on this platform: the loader's failure text, nothing stored.
  AfxMessageBoxKey("IDS_MAIN_Failed_to_load_WindowBlinds_skinning_OCX", MB_OK);
}
