/*
 * Puts three result trees and the figure title editor on screen by joining wx windows to
 * toolkit-free controls and dialogs. Each pane gets a tree window that owns its control and passes
 * mouse, key and selection events to it, and the control's answer decides whether wx goes on with
 * its own handling. The bar computes the layout and calls back through handlers the tree installs
 * in its constructor and takes away in its destructor, because the bar holds them beyond the
 * tree's life. The title editor works the same way: the wx grid only shows and edits, while the
 * model grid inside the dialog object keeps texts, current cell and key rules.
 */
#include "figuretreeswnd.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/base/dockbar.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/panewnd.h"
#include "src/trees/designdetaildlg.h"
#include "src/trees/designworksctrl.h"
#include "src/trees/figurebasicworksctrl.h"
#include "src/trees/figurereftitledlg.h"
#include "src/trees/figureworksctrl.h"
#include "src/trees/wndbars.h"
#include "src/worktree/ui/treeworkswnd.h"

namespace {

// Negative extents become 0, so a layout of cx = -5 in a very small pane gives width 0; -1 would
// mean "default size" to wx.
wxRect ToWxRect(const T_BAR_RECT& r) { return wxRect(r.x, r.y, std::max(0, r.cx), std::max(0, r.cy)); }

// A panel under a tree, as the bar holds it.
class CWxPaneHandle : public IDetailPaneWnd {
 public:
  explicit CWxPaneHandle(wxWindow* pWnd) : m_pWnd(pWnd) {}
  // A parent that is being deleted destroys its children itself, so a second Destroy from here
  // must not happen then.
  ~CWxPaneHandle() override {
    // The bar lets the panel go: its window goes with it unless its parent is already going.
    if (m_pWnd && !m_pWnd->IsBeingDeleted() && m_pWnd->GetParent() && !m_pWnd->GetParent()->IsBeingDeleted())
      m_pWnd->Destroy();
  }
  bool IsWindowValid() const override { return m_pWnd && !m_pWnd->IsBeingDeleted(); }
  int GetPaneHeight() const override { return m_pWnd ? m_pWnd->GetBestSize().GetHeight() : 0; }
  void ShowPane() override {
    if (m_pWnd) m_pWnd->Show();
  }
  void DestroyPane() override {
    if (m_pWnd) m_pWnd->Destroy();
    // With the pointer cleared, the destructor and the other methods find no window and do
    // nothing.
    m_pWnd = nullptr;
  }

 private:
  // The host window owns the panel and may delete it first; the weak reference then turns null
  // instead of dangling.
  wxWeakRef<wxWindow> m_pWnd;
};

// The story selection: "층선택" with its combo of stories.
class CWxDesignDetailPanel : public wxPanel {
 public:
  // The choice handler keeps a reference to dlg, so dlg must outlive this panel.
  CWxDesignDetailPanel(wxWindow* pParent, CDesignDetailDlg& dlg) : wxPanel(pParent, CDesignDetailDlg::IDD) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(CDesignDetailDlg::kGroupText));
    box->GetStaticBox()->SetId(CDesignDetailDlg::IDC_STORY_GROUP);
    auto* combo = new wxChoice(box->GetStaticBox(), CDesignDetailDlg::IDC_STORY_COMBO);
    for (const auto& [k, name] : dlg.GetStories()) combo->Append(wxString::FromUTF8(name));
    // Entries are appended in the order of GetStories(), so index i here and the index passed to
    // OnSelChangeStory both count in that list. If no story matches the chosen one, the combo
    // stays without a selection.
    for (size_t i = 0; i < dlg.GetStories().size(); ++i)
      if (dlg.GetStories()[i].first == dlg.GetChosenStory()) combo->SetSelection(static_cast<int>(i));
    combo->Bind(wxEVT_CHOICE, [&dlg, combo](wxCommandEvent&) { dlg.OnSelChangeStory(combo->GetSelection()); });
    box->Add(combo, 0, wxEXPAND | wxALL, 4);
    sizer->Add(box, 0, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
  }
};

// The pane of a tree with a panel under it: the tree and the panel are placed where the bar's
// layout says, at every size of the pane.
template <class Ctrl>
class CWxResultTree : public CWxTreeKit {
 public:
  // The control gets its tree kit and images first, then the handlers, and only then the document
  // and OnCreate, so whatever those two trigger finds the handlers in place.
  CWxResultTree(wxWindow* pParent, MDockingControlBar* pBar) : CWxTreeKit(pParent), m_pBar(pBar) {
    m_ctrl.SetTreeKit(this);
    m_ctrl.InitColorsAndImages();
    if (m_pBar) {
      m_pBar->SetHostedCtrl(&m_ctrl);
      MDockingControlBar* bar = m_pBar;
      // A request for the state the bar already has is dropped, as is one made before the bar has
      // a window. The handler captures the bar alone and does not depend on this tree.
      m_ctrl.SetShowBarHandler([bar](BOOL bShow) {
        const bool bOn = bShow != FALSE;
        if (!bar->HasWindow() || bar->IsVisible() == bOn) return;
        bar->ShowControlBar(bOn, false, false);
      });
    }
    if (auto* pPanelBar = dynamic_cast<CDetailPanelBar*>(m_pBar)) {
      wxWindow* host = GetParent();
      // The tree takes its own rectangle; each other visible child of the host takes the panel
      // rectangle, which suits a single visible panel. Without a panel in the layout, the other
      // children keep their size.
      pPanelBar->SetPlacer([this, host](const T_DETAIL_BAR_LAYOUT& layout) {
        SetSize(ToWxRect(layout.tree));
        for (wxWindow* child : host->GetChildren())
          if (child != this && child->IsShown() && layout.bPanel) child->SetSize(ToWxRect(layout.panel));
      });
      // Lets the bar ask for a new layout when the pane's size has not changed, for instance after
      // a panel opens or closes.
      pPanelBar->SetRelayoutHandler([host, pPanelBar] {
        const wxSize size = host->GetClientSize();
        pPanelBar->Layout(size.GetWidth(), size.GetHeight());
      });
      host->Bind(wxEVT_SIZE, [host, pPanelBar](wxSizeEvent& evt) {
        const wxSize size = host->GetClientSize();
        pPanelBar->Layout(size.GetWidth(), size.GetHeight());
        evt.Skip();
      });
    }
    if (auto* pFigureBar = dynamic_cast<CFigureWndBar*>(m_pBar)) {
      wxWindow* host = GetParent();
      pFigureBar->SetTabWindowMaker([host](CFigureDetailTab&) -> std::unique_ptr<IDetailPaneWnd> {
        auto* panel = new wxPanel(host, wxID_ANY);
        // The panel is empty, so the minimum gives it a height of 120 to be laid out with; -1
        // leaves the width open.
        panel->SetMinSize(wxSize(-1, 120));
        return std::make_unique<CWxPaneHandle>(panel);
      });
    }
    if (auto* pDesignBar = dynamic_cast<CDesignWndBar*>(m_pBar)) {
      wxWindow* host = GetParent();
      pDesignBar->SetDlgWindowMaker([host](CDesignDetailDlg& dlg) -> std::unique_ptr<IDetailPaneWnd> {
        return std::make_unique<CWxPaneHandle>(new CWxDesignDetailPanel(host, dlg));
      });
    }
    // The design control is compiled without this popup handler, and without the F1 branch below.
    if constexpr (!std::is_same_v<Ctrl, CDesignWorksCtrl>) {
      m_ctrl.SetPopupHandler([this](const std::vector<T_FIGURE_MENU_ENTRY>& entries, int nX, int nY) -> UINT {
        wxMenu menu;
        for (const T_FIGURE_MENU_ENTRY& e : entries)
          menu.Append(static_cast<int>(e.nID), wxString::FromUTF8(e.strText));
        // The control gives screen coordinates, while wx wants them relative to the tree. A menu
        // closed without a choice returns 0 to the control.
        const int nChosen = GetPopupMenuSelectionFromUser(menu, ScreenToClient(wxPoint(nX, nY)));
        return nChosen == wxID_NONE ? 0 : static_cast<UINT>(nChosen);
      });
    }
    // The document may already be open when the pane gets its window, so it is attached here.
    if (CDBDoc::m_pDBDoc) m_ctrl.AttachDocument(1);
    m_ctrl.OnCreate();

    // Swallows typed characters, so the tree does not search its items by typing.
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& evt) {
      m_ctrl.OnRButtonDown();
      evt.Skip();
    });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& evt) {
      m_ctrl.OnRButtonUp();
      evt.Skip();
    });
    Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& evt) {
      int nKey = evt.GetKeyCode();
      if constexpr (!std::is_same_v<Ctrl, CDesignWorksCtrl>) {
        if (nKey == WXK_F1) {
          m_ctrl.OnCommandHelp();
          return;
        }
      }
      // Turns wx key codes into the numbers the control's OnKeyDown expects: both Enter keys
      // become 13, Delete 46. Keys not listed pass with their wx code. A true result lets the tree
      // do its own handling, such as moving the selection.
      if (nKey == WXK_RETURN || nKey == WXK_NUMPAD_ENTER) nKey = 13;
      if (nKey == WXK_DELETE) nKey = 46;
      if (nKey == WXK_UP) nKey = 38;
      if (nKey == WXK_DOWN) nKey = 40;
      if (nKey == WXK_LEFT) nKey = 37;
      if (nKey == WXK_RIGHT) nKey = 39;
      if (m_ctrl.OnKeyDown(static_cast<UINT>(nKey))) evt.Skip();
    });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& evt) {
      wxPoint pt = evt.GetPosition();
      // A menu asked for from the keyboard has no mouse position, so the tree's top left corner is
      // used.
      if (pt == wxDefaultPosition) pt = ClientToScreen(wxPoint(0, 0));
      m_ctrl.OnContextMenu(pt.x, pt.y);
    });
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& evt) {
      wxBusyCursor wait;
      // Only when the control did not handle the double click does wx go on to open or close the
      // branch.
      if (!m_ctrl.OnDblclk()) evt.Skip();
    });
    Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& evt) {
      // Tells the control whether Ctrl or Shift is down, since the tree event does not carry that;
      // a true answer blocks the selection change.
      const bool bHeld = wxGetKeyState(WXK_CONTROL) || wxGetKeyState(WXK_SHIFT);
      if (m_ctrl.OnSelChanging(reinterpret_cast<HTREEITEM>(evt.GetItem().GetID()), bHeld))
        evt.Veto();
      else
        evt.Skip();
    });
  }
  // Takes back what the constructor gave the bar. The panels are closed while the control still
  // exists, and the handlers that capture this tree are cleared so the bar cannot call into a
  // deleted window.
  ~CWxResultTree() override {
    if (auto* pPanelBar = dynamic_cast<CDetailPanelBar*>(m_pBar)) {
      pPanelBar->SetPlacer(nullptr);
      pPanelBar->SetRelayoutHandler(nullptr);
    }
    if (auto* pFigureBar = dynamic_cast<CFigureWndBar*>(m_pBar)) {
      pFigureBar->CloseDetailTab(FALSE);
      pFigureBar->SetTabWindowMaker(nullptr);
    }
    if (auto* pDesignBar = dynamic_cast<CDesignWndBar*>(m_pBar)) {
      pDesignBar->CloseDetailDlg();
      pDesignBar->SetDlgWindowMaker(nullptr);
    }
    // The bar may host another control by now, so only our own is removed.
    if (m_pBar && m_pBar->GetHostedCtrl() == &m_ctrl) m_pBar->SetHostedCtrl(nullptr);
    m_ctrl.SetTreeKit(nullptr);
  }

 private:
  // As a member, the control is destroyed after the destructor body but before the wx tree base,
  // hence the tree kit is detached at the end of that body.
  Ctrl m_ctrl;
  MDockingControlBar* m_pBar;
};

template <class Ctrl>
void RegisterResultTree(UINT nPaneID) {
  RegisterPaneContentMaker(nPaneID, [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
    if (!pBar || !pPane) return;
    wxPanel* host = pPane->GetPanel();
    auto* tree = new CWxResultTree<Ctrl>(host, pBar);
    // A detail panel bar places the tree by explicit rectangles; a sizer would compete with it, so
    // only trees in other bars are added to one.
    if (!dynamic_cast<CDetailPanelBar*>(pBar)) host->GetSizer()->Add(tree, 1, wxEXPAND);
  });
}

// The title editor: the grid of the 45 rows (only rows 2 to 7 shown), the title column edited.
class CWxFigureRefTitleDlg : public wxDialog {
 public:
  explicit CWxFigureRefTitleDlg(wxWindow* pParent)
      : wxDialog(pParent, CFigureRefTitleDlg::IDD, wxString::FromUTF8(CFigureRefTitleDlg::kCaption)) {
    // Prepares the model grid before Fill() reads its texts.
    m_dlg.OnInitDialog();
    // Refers to the grid inside the member m_dlg, so the key handler can still use it after the
    // constructor returns.
    CFigureRefTitleGrid& g = m_dlg.GetGrid();
    m_pGrid = new wxGrid(this, CFigureRefTitleDlg::IDC_GRID);
    m_pGrid->CreateGrid(CFigureRefTitleGrid::kRowCount, 4);
    m_pGrid->SetDefaultCellFont(wxFont(wxFontInfo(9)));
    m_pGrid->SetColLabelSize(CFigureRefTitleGrid::kHeaderHeight);
    m_pGrid->HideRowLabels();
    for (int c = 0; c < 4; ++c) {
      m_pGrid->SetColLabelValue(c, wxString::FromUTF8(CMsgDll::pfuncLoadStr(CFigureRefTitleGrid::kColHeaderKeys[c])));
      m_pGrid->SetColSize(c, CFigureRefTitleGrid::kColWidths[c]);
    }
    m_pGrid->HideCol(0);
    m_pGrid->DisableDragRowSize();
    m_pGrid->DisableDragColMove();
    Fill();
    // wx counts cells from 0 and the model from 1: index 1 is row 2, the first row shown.
    m_pGrid->SetGridCursor(1, CFigureRefTitleGrid::COL_TITLE - 1);
    m_pGrid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& evt) {
      // Writes the edit back to the model, shifting both indexes by one: wx row 1 is model row 2.
      m_dlg.GetGrid().OnModifyCell(evt.GetRow() + 1, evt.GetCol() + 1,
                                   m_pGrid->GetCellValue(evt.GetRow(), evt.GetCol()).utf8_string());
      evt.Skip();
    });
    m_pGrid->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& evt) {
      m_dlg.GetGrid().SetCurrentCell(evt.GetRow() + 1, evt.GetCol() + 1);
      evt.Skip();
    });
    m_pGrid->Bind(wxEVT_KEY_DOWN, [this, &g](wxKeyEvent& evt) {
      UINT nKey = 0;
      switch (evt.GetKeyCode()) {
        case WXK_LEFT: nKey = CFigureRefTitleGrid::VK_LEFT; break;
        case WXK_RIGHT: nKey = CFigureRefTitleGrid::VK_RIGHT; break;
        case WXK_UP: nKey = CFigureRefTitleGrid::VK_UP; break;
        case WXK_DOWN: nKey = CFigureRefTitleGrid::VK_DOWN; break;
        case WXK_TAB: nKey = CFigureRefTitleGrid::VK_TAB; break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER: nKey = CFigureRefTitleGrid::VK_RETURN; break;
        case WXK_ESCAPE: nKey = CFigureRefTitleGrid::VK_ESCAPE; break;
        default: break;
      }
      // Keys outside the switch, and those the model declines, go on to wx. For an accepted key
      // the model has already moved its current cell.
      if (!nKey || !g.OnKeyDown(nKey, m_pGrid->IsCellEditControlShown())) {
        evt.Skip();
        return;
      }
      // Stores the text being typed before the cursor leaves the cell, then moves the wx cursor to
      // the model's cell.
      if (m_pGrid->IsCellEditControlShown()) m_pGrid->SaveEditControlValue();
      m_pGrid->SetGridCursor(g.GetCurrentRow() - 1, g.GetCurrentCol() - 1);
      if (!g.HasSelection()) m_pGrid->ClearSelection();
    });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, CFigureRefTitleDlg::IDC_OK, "OK");
    auto* cancel = new wxButton(this, CFigureRefTitleDlg::IDC_CANCEL, "Cancel");
    auto* setDefault = new wxButton(this, CFigureRefTitleDlg::IDC_SET_DEFAULT, "Set Default");
    buttons->Add(setDefault, 0, wxALL, 4);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(cancel, 0, wxALL, 4);
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The open cell first: a title still being typed is part of what OK keeps.
      if (m_pGrid->IsCellEditControlShown()) m_pGrid->SaveEditControlValue();
      m_pGrid->HideCellEditControl();
      EndModal(m_dlg.OnOK());
    });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(m_dlg.OnCancel()); });
    setDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_dlg.OnSetDefault();
      Fill();
    });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pGrid, 1, wxEXPAND | wxALL, 4);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(sizer);
  }

  wxGrid* GetGrid() const { return m_pGrid; }

 private:
  // Copies the model into the wx grid, at the start and again after Set Default. SetCellValue
  // raises no change event, so nothing is written back to the model. Only the title column stays
  // editable.
  void Fill() {
    const CFigureRefTitleGrid& g = m_dlg.GetGrid();
    for (int r = 1; r <= CFigureRefTitleGrid::kRowCount; ++r) {
      for (int c = CFigureRefTitleGrid::COL_FIRST; c <= CFigureRefTitleGrid::COL_TITLE; ++c) {
        m_pGrid->SetCellValue(r - 1, c - 1, wxString::FromUTF8(g.GetCellText(r, c)));
        m_pGrid->SetReadOnly(r - 1, c - 1, c != CFigureRefTitleGrid::COL_TITLE);
      }
      m_pGrid->SetRowSize(r - 1, CFigureRefTitleGrid::kRowHeight);
      // Hidden rows are still created and filled, so row numbers keep matching the model.
      if (!CFigureRefTitleGrid::IsRowVisible(r)) m_pGrid->HideRow(r - 1);
    }
    // A span of rows 2 to 4 starts at wx row 1 and covers 4 - 2 + 1 = 3 rows, one column wide.
    for (const T_GRID_SPAN& span : CFigureRefTitleGrid::GetMergedCells())
      m_pGrid->SetCellSize(span.nFirstRow - 1, span.nCol - 1, span.nLastRow - span.nFirstRow + 1, 1);
  }

  CFigureRefTitleDlg m_dlg;
  wxGrid* m_pGrid;
};

}  // namespace

void RegisterFigureTreePaneContents(UINT nBasicPaneID, UINT nResultPaneID, UINT nDesignPaneID) {
  RegisterResultTree<CFigureBasicWorksCtrl>(nBasicPaneID);
  RegisterResultTree<CFigureWorksCtrl>(nResultPaneID);
  RegisterResultTree<CDesignWorksCtrl>(nDesignPaneID);
  RegisterModalDialog("CFigureRefTitleDlg", [](const ModalRequest&) {
    CWxFigureRefTitleDlg dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    ModalResult result;
    // Every result other than IDOK, such as closing the window, is reported as IDCANCEL.
    result.code = dlg.ShowModal() == IDOK ? IDOK : IDCANCEL;
    return result;
  });
}
