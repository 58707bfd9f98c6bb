/*
 * Builds a wx tree inside a docking pane and passes its mouse, key, drag, selection and show
 * events to an embedded CNonlinearWorksCtrl. The registered maker creates the tree when it is
 * given a bar and a pane; the constructor joins tree, control and bar before OnCreate runs, and
 * the destructor parts them again. Each handler settles, by calling Skip or Veto or neither,
 * whether wx's own processing of the event still follows.
 */
#include "nonlinearworkswnd.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "platform/base/dockbar.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/panewnd.h"
#include "src/trees/nonlinearworksctrl.h"
#include "src/worktree/ui/treeworkswnd.h"

namespace {

// The wx tree of the pane and the control that fills it; the control lives as long as the tree.
class CWxNonlinearTree : public CWxTreeKit {
 public:
  CWxNonlinearTree(wxWindow* pParent, MDockingControlBar* pBar) : CWxTreeKit(pParent), m_pBar(pBar) {
    m_ctrl.SetTreeKit(this);
    m_ctrl.InitColorsAndImages();
    if (m_pBar) {
      m_pBar->SetHostedCtrl(&m_ctrl);
      MDockingControlBar* bar = m_pBar;
      // The handler captures the bar pointer, not this. A bar without a window, or one already in
      // the wanted state, is left alone.
      m_ctrl.SetShowBarHandler([bar](BOOL bShow) {
        const bool bOn = bShow != FALSE;
        if (!bar->HasWindow() || bar->IsVisible() == bOn) return;
        bar->ShowControlBar(bOn, false, false);
      });
    }
    m_ctrl.SetPopupHandler([this](const std::vector<T_NONLINEAR_MENU_ENTRY>& entries, int nX, int nY) -> UINT {
      wxMenu menu;
      for (const T_NONLINEAR_MENU_ENTRY& e : entries) menu.Append(static_cast<int>(e.nID), wxString::FromUTF8(e.strText));
      // The position comes in screen coordinates while wx wants client ones. A dismissed menu
      // gives wxID_NONE, which becomes 0 for the control.
      const int nChosen = GetPopupMenuSelectionFromUser(menu, ScreenToClient(wxPoint(nX, nY)));
      return nChosen == wxID_NONE ? 0 : static_cast<UINT>(nChosen);
    });
    // The document may have come before the pane's window.
    if (CDBDoc::m_pDBDoc) m_ctrl.AttachDocument(1);
    // Runs after the tree kit, the handlers and any open document are in place.
    m_ctrl.OnCreate();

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
    // Typed characters do nothing.
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
    // Both Enter keys go to the control as 13, and OnReturn follows only when OnKeyDown returns
    // nonzero; the event is then not skipped. Delete is sent as 46, its Windows virtual-key code,
    // because wx numbers that key differently.
    Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& evt) {
      int nKey = evt.GetKeyCode();
      if (nKey == WXK_RETURN || nKey == WXK_NUMPAD_ENTER) {
        if (m_ctrl.OnKeyDown(13)) m_ctrl.OnReturn();
        return;
      }
      if (nKey == WXK_DELETE) nKey = 46;
      if (nKey == WXK_SPACE) nKey = 32;
      if (m_ctrl.OnKeyDown(static_cast<UINT>(nKey))) evt.Skip();
    });
    // The event is not allowed, so wx starts no drag of its own; the control follows the drag
    // through the motion, button-up and capture-lost handlers below.
    Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent&) { m_ctrl.OnBeginDrag(); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& evt) {
      m_ctrl.OnDragMouseMove();
      evt.Skip();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& evt) {
      m_ctrl.OnDragButtonUp();
      evt.Skip();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_ctrl.OnCaptureLost(); });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& evt) {
      wxPoint pt = evt.GetPosition();
      // A menu asked for from the keyboard has no position, so the tree's top left corner is used.
      if (pt == wxDefaultPosition) pt = ClientToScreen(wxPoint(0, 0));
      m_ctrl.OnContextMenu(pt.x, pt.y);
    });
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& evt) {
      wxBusyCursor wait;
      if (!m_ctrl.OnDblclk()) evt.Skip();
    });
    Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& evt) {
      const bool bHeld = wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT);
      // A nonzero answer vetoes the change and the old selection stays.
      if (m_ctrl.OnSelChanging(reinterpret_cast<HTREEITEM>(evt.GetItem().GetID()), bHeld))
        evt.Veto();
      else
        evt.Skip();
    });
  }
  // The bar's pointer is cleared only if it still names this control, so another control hosted
  // since then keeps its place. The control lets go of the tree while both still exist.
  ~CWxNonlinearTree() override {
    if (m_pBar && m_pBar->GetHostedCtrl() == &m_ctrl) m_pBar->SetHostedCtrl(nullptr);
    m_ctrl.SetTreeKit(nullptr);
  }

 private:
  CNonlinearWorksCtrl m_ctrl;
  MDockingControlBar* m_pBar;
};

}  // namespace

void RegisterNonlinearTreePaneContent(UINT nPaneID) {
  RegisterPaneContentMaker(nPaneID, [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
    if (!pBar || !pPane) return;
    wxPanel* host = pPane->GetPanel();
    // The panel is the wx parent and deletes the tree with itself, so no owner is kept here.
    auto* tree = new CWxNonlinearTree(host, pBar);
    // One pixel inside the pane on every side.
    host->GetSizer()->Add(tree, 1, wxEXPAND | wxALL, 1);
  });
}
