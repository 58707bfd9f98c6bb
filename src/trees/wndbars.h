// The result panels of the main frame: figure, basic figure, design, nonlinear, checker and
// group bars. Their trees come with their own subsystems; the bars keep the shared behaviour.
// The figure bars and the design bar lay out their tree and an optional panel under it (the
// figure detail tab, the story selection) without a toolkit; the pane's window makes the panel's
// window and places both where the layout says.
#pragma once

#include <functional>
#include <memory>

#include "groupwndbar.h"
#include "platform/base/dockbar.h"
#include "src/graphic/figuredetailtab.h"

class CDesignDetailDlg;

class CNonlinearWndBar : public MDockingControlBar {
 public:
  // Closes a bar as its close button does; nothing when the bar has no window. One body for
  // the nonlinear, design, figure, basic-figure, group and member-attribute bars.
  static void CloseBar(MDockingControlBar* pBar);
  void CloseBar() { CloseBar(this); }
  // The close command of a bar's system menu (SC_CLOSE) does what its close button does; TRUE
  // when the command was taken, FALSE for any other command (default processing).
  static BOOL OnSysCommand(MDockingControlBar* pBar, UINT nID);
};

inline constexpr UINT SC_CLOSE = 0xF060;

// A rectangle of a bar's client area.
struct T_BAR_RECT {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool operator==(const T_BAR_RECT&) const = default;
};

// Where a bar puts its tree and the panel under it (and the gap between them, basic figures only).
struct T_DETAIL_BAR_LAYOUT {
  T_BAR_RECT tree;
  bool bPanel = false;
  T_BAR_RECT panel;
  T_BAR_RECT gap;
  bool operator==(const T_DETAIL_BAR_LAYOUT&) const = default;
};

// A bar with a tree and an optional panel under it: the shared layout and the hooks its window
// sets.
class CDetailPanelBar : public MDockingControlBar {
 public:
  // Places the tree and the panel in the pane's window.
  using Placer = std::function<void(const T_DETAIL_BAR_LAYOUT& layout)>;
  void SetPlacer(Placer fn) { m_fnPlace = std::move(fn); }
  // Lays the pane out again at its size (the window calls Layout with it).
  void SetRelayoutHandler(std::function<void()> fn) { m_fnRelayout = std::move(fn); }
  // The layout for a client area; a panel whose window has gone is forgotten here.
  T_DETAIL_BAR_LAYOUT Layout(int cx, int cy);
  const T_DETAIL_BAR_LAYOUT& GetLastLayout() const { return m_layout; }
  // The tree alone in the whole bar; TRUE.
  BOOL PlaceTreeAlone();

 protected:
  // The tree's inset (1: one pixel all round, 0: none) and the gap above the panel.
  virtual int GetTreeInset() const { return 1; }
  virtual int GetGapHeight() const { return 0; }
  // The panel's window, null without a panel; forgetting it (not destroying it).
  virtual IDetailPaneWnd* GetPanelWindow() const = 0;
  virtual void ForgetDeadPanel() = 0;
  void Relayout() {
    if (m_fnRelayout) m_fnRelayout();
  }

 private:
  Placer m_fnPlace;
  std::function<void()> m_fnRelayout;
  T_DETAIL_BAR_LAYOUT m_layout;
  int m_cx = 0, m_cy = 0;
};

// The result-figure bar (tab kind 0); the basic-figure bar is the same with tab kind 1, the tree
// from (0, 0) and the visual manager's gap.
class CFigureWndBar : public CDetailPanelBar {
 public:
  ~CFigureWndBar() override;
  // What makes a tab's window (the pane's window sets it; without it tabs have none).
  using TabWindowMaker = std::function<std::unique_ptr<IDetailPaneWnd>(CFigureDetailTab& tab)>;
  void SetTabWindowMaker(TabWindowMaker fn) { m_fnMakeTab = std::move(fn); }

  // Shows the detail tab, making it (and laying the bar out) first when there is none.
  virtual void OpenDetailTab();
  // FALSE without a detail tab; otherwise destroys its window when asked and it is still alive,
  // deletes the tab and gives the bar back to the tree.
  virtual BOOL CloseDetailTab(BOOL bDestroyWindow);
  bool HasDetailTab() const { return m_pTab != nullptr; }
  CFigureDetailTab* GetDetailTab() const { return m_pTab.get(); }
  // Tabs made so far (for those who count).
  int GetTabsMade() const { return m_nTabsMade; }

 protected:
  virtual int GetTabKind() const { return 0; }
  IDetailPaneWnd* GetPanelWindow() const override { return m_pTab ? m_pTab->GetWindow() : nullptr; }
  void ForgetDeadPanel() override;

 private:
  std::unique_ptr<CFigureDetailTab> m_pTab;
  TabWindowMaker m_fnMakeTab;
  int m_nTabsMade = 0;
};

class CFigureBasicWndBar : public CFigureWndBar {
 public:
  // The look's gap between tree and tab (0 unless the look draws a separator).
  void SetGapHeightFn(std::function<int()> fn) { m_fnGap = std::move(fn); }

 protected:
  int GetTabKind() const override { return 1; }
  int GetTreeInset() const override { return 0; }
  int GetGapHeight() const override { return m_fnGap ? m_fnGap() : 0; }

 private:
  std::function<int()> m_fnGap;
};

class CDesignWndBar : public CDetailPanelBar {
 public:
  CDesignWndBar();
  ~CDesignWndBar() override;
  using DlgWindowMaker = std::function<std::unique_ptr<IDetailPaneWnd>(CDesignDetailDlg& dlg)>;
  void SetDlgWindowMaker(DlgWindowMaker fn) { m_fnMakeDlg = std::move(fn); }

  // Shows the story dialog, making it (and laying the bar out) first when there is none.
  virtual void OpenDetailDlg();
  // 0 without a story dialog; otherwise hides and destroys its window while it is there,
  // forgets the dialog and gives the bar back to the tree.
  virtual int CloseDetailDlg();
  bool HasDetailDlg() const { return m_pDlg != nullptr; }
  CDesignDetailDlg* GetDetailDlg() const { return m_pDlg.get(); }

 protected:
  IDetailPaneWnd* GetPanelWindow() const override { return m_pDlgWnd.get(); }
  void ForgetDeadPanel() override {}

 private:
  std::unique_ptr<CDesignDetailDlg> m_pDlg;
  std::unique_ptr<IDetailPaneWnd> m_pDlgWnd;
  DlgWindowMaker m_fnMakeDlg;
};

class CCheckerWndBar : public MDockingControlBar {};
// The grouping pane: groupwndbar.h.
