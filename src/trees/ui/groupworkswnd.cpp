#include "groupworkswnd.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/base/dockbar.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/panewnd.h"
#include "src/trees/groupdesignlook.h"
#include "src/trees/groupwndbar.h"
#include "src/trees/groupworksctrl.h"
#include "src/worktree/ui/treeworkswnd.h"

namespace {

wxColour LookColour(COLORREF clr) {
  return wxColour(static_cast<unsigned char>(clr & 0xFF), static_cast<unsigned char>((clr >> 8) & 0xFF),
                  static_cast<unsigned char>((clr >> 16) & 0xFF));
}

// The band between the tree and the panel, drawn in the look's separator colours.
class CWxGroupSeparator : public wxWindow {
 public:
  explicit CWxGroupSeparator(wxWindow* pParent) : wxWindow(pParent, wxID_ANY) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      const T_GROUP_DESIGN_LOOK look = CGroupDesignLook::Get();
      dc.GradientFillLinear(GetClientRect(), LookColour(look.clrSepTop), LookColour(look.clrSepBottom), wxSOUTH);
    });
  }
  // Takes the look's height (none: hidden).
  void FollowLook() {
    const int nHeight = CGroupDesignLook::Get().nSeparatorHeight;
    SetMinSize(wxSize(-1, nHeight));
    Show(nHeight > 0);
    Refresh();
  }
};

// The design panel's window: its two boxes and four buttons, Enter and Escape kept to itself;
// in the standard look its background is drawn from the look.
class CWxGroupDesignPanel : public wxPanel {
 public:
  CWxGroupDesignPanel(wxWindow* pParent, CGroupDesignDlg& dlg) : wxPanel(pParent, wxID_ANY) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto addBox = [&](const char* szTitle, std::initializer_list<std::pair<UINT, const char*>> buttons) {
      auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(szTitle));
      if (!m_pFirstBox) m_pFirstBox = box->GetStaticBox();
      for (const auto& [nID, szText] : buttons) {
        auto* button = new wxButton(box->GetStaticBox(), static_cast<int>(nID), wxString::FromUTF8(szText));
        button->Bind(wxEVT_BUTTON, [&dlg, nID](wxCommandEvent&) { dlg.OnButton(nID); });
        if (nID == CGroupDesignDlg::IDC_REDESIGN_SELECTED) m_pRedesign = button;
        box->Add(button, 0, wxEXPAND | wxALL, 2);
      }
      sizer->Add(box, 0, wxEXPAND | wxALL, 4);
    };
    addBox("고정 / 해제", {{CGroupDesignDlg::IDC_FIX_ALL_GROUPS, "모든 부재 그룹 고정"},
                           {CGroupDesignDlg::IDC_FIX_ALL_RESULTS, "모두 고정"},
                           {CGroupDesignDlg::IDC_RELEASE_ALL, "모두 해제"}});
    addBox("설계 결과", {{CGroupDesignDlg::IDC_REDESIGN_SELECTED, "선택된 그룹 재설계"}});
    SetSizer(sizer);
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& evt) {
      if (!CGroupDesignDlg::IsSwallowedKey(evt.GetKeyCode())) evt.Skip();
    });
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      PaintLook(dc);
    });
  }

  // The rectangle behind the boxes and buttons: the first box and the redesign button, 10
  // pixels around.
  wxRect GetInnerRect() const {
    if (!m_pFirstBox || !m_pRedesign) return {};
    wxRect rc = m_pFirstBox->GetRect();
    rc.Union(wxRect(ScreenToClient(m_pRedesign->GetScreenPosition()), m_pRedesign->GetSize()));
    return rc.Inflate(10);
  }

 private:
  void PaintLook(wxDC& dc) {
    const T_GROUP_DESIGN_LOOK look = CGroupDesignLook::Get();
    if (!look.bStyled) return;  // the toolkit's own background
    dc.GradientFillLinear(GetClientRect(), LookColour(look.clrOuterTop), LookColour(look.clrOuterBottom), wxSOUTH);
    const wxRect inner = GetInnerRect();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(LookColour(look.clrDlgBack)));
    dc.DrawRectangle(inner);
    dc.SetBrush(wxBrush(LookColour(look.clrDlgTop)));
    dc.DrawRectangle(wxRect(inner.x, inner.y - 1, inner.width, 1));
  }

  wxWindow* m_pFirstBox = nullptr;
  wxWindow* m_pRedesign = nullptr;
};

// The bar's hold on the panel's window and its separator band, which their parent owns.
class CWxPanelHandle : public IGroupDesignPanelWnd {
 public:
  CWxPanelHandle(CWxGroupSeparator* pSeparator, CWxGroupDesignPanel* pPanel)
      : m_pSeparator(pSeparator), m_pPanel(pPanel) {}
  ~CWxPanelHandle() override { DestroyPanel(); }
  bool IsWindowValid() const override { return m_pPanel && !m_pPanel->IsBeingDeleted(); }
  int GetPanelHeight() const override { return m_pPanel ? m_pPanel->GetBestSize().GetHeight() : 0; }
  void ShowPanel() override {
    if (m_pSeparator) m_pSeparator->FollowLook();
    if (m_pPanel) m_pPanel->Show();
  }
  void DestroyPanel() override {
    if (m_pSeparator) m_pSeparator->Destroy();
    m_pSeparator = nullptr;
    if (!m_pPanel) return;
    wxWindow* pParent = m_pPanel->GetParent();
    m_pPanel->Destroy();
    m_pPanel = nullptr;
    if (pParent && !pParent->IsBeingDeleted()) pParent->Layout();
  }

 private:
  wxWeakRef<CWxGroupSeparator> m_pSeparator;
  wxWeakRef<CWxGroupDesignPanel> m_pPanel;
};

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
    if (auto* pGroupBar = dynamic_cast<CGroupWndBar*>(m_pBar)) {
      pGroupBar->SetGroupTree(&m_ctrl);
      wxWindow* host = GetParent();
      // Under the tree: the separator band, then the panel.
      pGroupBar->SetPanelWindowMaker([host](CGroupDesignDlg& dlg) -> std::unique_ptr<IGroupDesignPanelWnd> {
        auto* separator = new CWxGroupSeparator(host);
        host->GetSizer()->Add(separator, 0, wxEXPAND);
        auto* panel = new CWxGroupDesignPanel(host, dlg);
        host->GetSizer()->Add(panel, 0, wxEXPAND);
        return std::make_unique<CWxPanelHandle>(separator, panel);
      });
      pGroupBar->SetSeparatorHeightFn([] { return CGroupDesignLook::Get().nSeparatorHeight; });
      pGroupBar->SetRelayoutHandler([host, pGroupBar] {
        host->Layout();
        const wxSize size = host->GetClientSize();
        pGroupBar->Layout(size.GetWidth(), size.GetHeight());
      });
      m_ctrl.SetDesignPanelHandler([pGroupBar](BOOL bOpen) {
        if (bOpen)
          pGroupBar->OpenDesignPanel();
        else
          pGroupBar->CloseDesignPanel(1);
      });
    }
    m_ctrl.SetPopupHandler([this](int, const std::vector<T_GROUP_MENU_ENTRY>& entries, int nX, int nY) -> UINT {
      wxMenu menu;
      for (const T_GROUP_MENU_ENTRY& e : entries) {
        menu.Append(static_cast<int>(e.nID), wxString::FromUTF8(e.szText));
        if (e.bGrayed) menu.Enable(static_cast<int>(e.nID), false);
      }
      const int nChosen = GetPopupMenuSelectionFromUser(menu, ScreenToClient(wxPoint(nX, nY)));
      return nChosen == wxID_NONE ? 0 : static_cast<UINT>(nChosen);
    });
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
      if (nKey == WXK_RETURN || nKey == WXK_NUMPAD_ENTER) {
        m_ctrl.OnReturn();
        return;
      }
      if (nKey == WXK_DELETE) m_ctrl.OnKeyDown(46);
      evt.Skip();
    });
    // Dragging: the control keeps the drag's state and takes the mouse while it lasts.
    Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent&) { m_ctrl.OnBeginDrag(); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& evt) {
      if (m_ctrl.OnMouseMove(evt.GetX(), evt.GetY())) evt.Skip();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& evt) {
      m_ctrl.OnLButtonUp(evt.GetX(), evt.GetY());
      evt.Skip();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_ctrl.OnCaptureChanged(true); });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& evt) {
      wxPoint pt = evt.GetPosition();
      if (pt == wxDefaultPosition) pt = ClientToScreen(wxPoint(0, 0));
      m_ctrl.OnContextMenu(pt.x, pt.y);
    });
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& evt) {
      wxBusyCursor wait;
      if (!m_ctrl.OnDblclk()) evt.Skip();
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
    if (auto* pGroupBar = dynamic_cast<CGroupWndBar*>(m_pBar)) {
      pGroupBar->CloseDesignPanel(0);
      pGroupBar->SetGroupTree(nullptr);
      pGroupBar->SetPanelWindowMaker(nullptr);
      pGroupBar->SetSeparatorHeightFn(nullptr);
      pGroupBar->SetRelayoutHandler(nullptr);
    }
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
