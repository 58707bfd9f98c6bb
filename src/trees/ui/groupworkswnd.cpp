#include "groupworkswnd.h"

#include <wx/sizer.h>

#include <memory>

#include "platform/base/dockbar.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/panewnd.h"
#include "src/trees/groupworksctrl.h"
#include "src/worktree/ui/treeworkswnd.h"

namespace {

// The wx tree of the pane and the control that fills it; the control lives as long as the tree.
class CWxGroupTree : public CWxTreeKit {
 public:
  CWxGroupTree(wxWindow* pParent, MDockingControlBar* pBar) : CWxTreeKit(pParent), m_pBar(pBar) {
    m_ctrl.SetTreeKit(this);
    m_ctrl.InitColorsAndImages();
    if (m_pBar) {
      m_pBar->SetHostedCtrl(&m_ctrl);
      MDockingControlBar* bar = m_pBar;
      // As the main frame shows its group bar: nothing when it already is in that state (a
      // command's request counts a tab behind another as hidden and brings it forward); a
      // tabbed bar is hidden without activating it.
      m_ctrl.SetShowBarHandler([this, bar](BOOL bShow, bool bBringForward) {
        const bool bOn = bShow != FALSE;
        const bool bVisible = bBringForward ? IsShownOnScreen() : bar->IsVisible();
        if (!bar->HasWindow() || bVisible == bOn) return;
        bar->ShowControlBar(bOn, false, bOn || bar->IsAutoHideMode() || !bar->IsTabbed());
      });
    }
    // The document may have come before the pane's window.
    if (CDBDoc::m_pDBDoc) m_ctrl.AttachDocument(1);
    m_ctrl.OnCreate();
    IGroupBar::Set(&m_ctrl);

    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& evt) {
      m_ctrl.OnRButtonDown();
      evt.Skip();
    });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& evt) {
      m_ctrl.OnRButtonUp();
      evt.Skip();
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& evt) {
      m_ctrl.OnShowWindow(evt.IsShown() ? TRUE : FALSE);
      evt.Skip();
    });
    // Typed characters do nothing (no search by typing); Enter goes to the control.
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
    Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& evt) {
      const int nKey = evt.GetKeyCode();
      if (nKey == WXK_RETURN || nKey == WXK_NUMPAD_ENTER)
        m_ctrl.OnReturn();
      else
        evt.Skip();
    });
    Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& evt) {
      const bool bHeld = wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT);
      if (m_ctrl.OnSelChanging(reinterpret_cast<HTREEITEM>(evt.GetItem().GetID()), bHeld))
        evt.Veto();
      else
        evt.Skip();
    });
    // The items are drawn with their looks after every rebuild.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& evt) {
      if (m_ctrl.IsDrawingPending()) m_ctrl.DrawItems();
      evt.Skip();
    });
  }
  ~CWxGroupTree() override {
    if (IGroupBar::Get() == &m_ctrl) IGroupBar::Set(nullptr);
    if (m_pBar && m_pBar->GetHostedCtrl() == &m_ctrl) m_pBar->SetHostedCtrl(nullptr);
    m_ctrl.SetTreeKit(nullptr);
  }

 private:
  CGroupWorksCtrl m_ctrl;
  MDockingControlBar* m_pBar;
};

}  // namespace

void RegisterGroupTreePaneContent(UINT nPaneID) {
  RegisterPaneContentMaker(nPaneID, [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
    if (!pBar || !pPane) return;
    wxPanel* host = pPane->GetPanel();
    auto* tree = new CWxGroupTree(host, pBar);
    host->GetSizer()->Add(tree, 1, wxEXPAND);
  });
}
