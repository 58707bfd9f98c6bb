// The grouping pane: the member-group tree and, in result mode, the group design panel under
// it with its four buttons. The layout, the panel's life and the buttons are here, without a
// toolkit; the pane's window gives the panel its window and places the two.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/dockbar.h"

class CGroupWorksCtrl;
class CGroupWndBar;

// The rectangles of the pane's client area: the tree, the panel and the separator between them
// (empty without a panel).
struct T_GROUP_BAR_LAYOUT {
  int nTreeWidth = 0, nTreeHeight = 0;
  bool bPanel = false;
  int nPanelTop = 0, nPanelWidth = 0, nPanelHeight = 0;
  int nSepLeft = 0, nSepTop = 0, nSepRight = 0, nSepBottom = 0;
  bool operator==(const T_GROUP_BAR_LAYOUT&) const = default;
};

// The window of a design panel, as the bar sees it.
class IGroupDesignPanelWnd {
 public:
  virtual ~IGroupDesignPanelWnd() = default;
  // False once the window has gone.
  virtual bool IsWindowValid() const = 0;
  virtual int GetPanelHeight() const = 0;
  virtual void ShowPanel() = 0;
  virtual void DestroyPanel() = 0;
};

// The design panel (dialog 7378): "고정 / 해제" and "설계 결과" with four buttons.
class CGroupDesignDlg {
 public:
  static constexpr UINT IDD = 7378;
  static constexpr UINT IDC_REDESIGN_SELECTED = 1867;  // "선택된 그룹 재설계"
  static constexpr UINT IDC_FIX_ALL_GROUPS = 1868;     // "모든 부재 그룹 고정"
  static constexpr UINT IDC_FIX_ALL_RESULTS = 1869;    // "모두 고정"
  static constexpr UINT IDC_RELEASE_ALL = 1870;        // "모두 해제"

  explicit CGroupDesignDlg(CGroupWndBar* pBar) : m_pBar(pBar) {}
  CGroupWndBar* GetBar() const { return m_pBar; }

  // A button: what the bar does for it; nothing without a bar. FALSE for another id.
  BOOL OnButton(UINT nID);
  void OnFixAllGroups() { OnButton(IDC_FIX_ALL_GROUPS); }
  void OnFixAllResults() { OnButton(IDC_FIX_ALL_RESULTS); }
  void OnReleaseAllResults() { OnButton(IDC_RELEASE_ALL); }
  void OnRedesignSelected() { OnButton(IDC_REDESIGN_SELECTED); }
  // Enter (13) and Escape (27) are taken by the panel: they neither close it nor press a button.
  static bool IsSwallowedKey(int nKey) { return nKey == 13 || nKey == 27; }
  // Where the panel's window first goes (its size kept): its right edge 25 pixels left of the
  // main window's right edge and its bottom 44 pixels above its bottom.
  static void InitialPlacement(int nMainRight, int nMainBottom, int nWidth, int nHeight, int& nLeft, int& nTop);

  IGroupDesignPanelWnd* GetWindow() const { return m_pWnd.get(); }
  void SetWindow(std::unique_ptr<IGroupDesignPanelWnd> pWnd) { m_pWnd = std::move(pWnd); }

 private:
  CGroupWndBar* m_pBar;
  std::unique_ptr<IGroupDesignPanelWnd> m_pWnd;
};

class CGroupWndBar : public MDockingControlBar {
 public:
  CGroupWndBar() = default;
  ~CGroupWndBar() override;

  // The tree the bar hosts (its window's content sets it).
  void SetGroupTree(CGroupWorksCtrl* pTree) { m_pTree = pTree; }
  CGroupWorksCtrl* GetGroupTree() const { return m_pTree; }

  // What makes a panel's window (the pane's window sets it; without it panels have none), the
  // height of the separator band (0 unless the look draws one) and what lays the pane out
  // again at its size.
  using PanelWindowMaker = std::function<std::unique_ptr<IGroupDesignPanelWnd>(CGroupDesignDlg& dlg)>;
  void SetPanelWindowMaker(PanelWindowMaker fn) { m_fnMakePanel = std::move(fn); }
  void SetSeparatorHeightFn(std::function<int()> fn) { m_fnSeparator = std::move(fn); }
  void SetRelayoutHandler(std::function<void()> fn) { m_fnRelayout = std::move(fn); }

  // Shows the panel, making it (and laying the pane out again) when there is none.
  void OpenDesignPanel();
  // Lets the panel go (destroying its window when asked and it is still there); nothing
  // without a panel. The tree then fills the pane.
  void CloseDesignPanel(int nDestroy);
  CGroupDesignDlg* GetDesignPanel() const { return m_pPanel.get(); }

  // The tree, panel and separator for a client area of that size; a panel whose window has
  // gone is forgotten here.
  T_GROUP_BAR_LAYOUT Layout(int nWidth, int nHeight);
  const T_GROUP_BAR_LAYOUT& GetLastLayout() const { return m_layout; }

  // The branch of a member type in the tree (CGroupWorksCtrl::ExpandBranchOfMembType).
  BOOL ExpandMembTypeBranch(int nMembType);
  // The panel's operations, forwarded to the tree; FALSE without one.
  BOOL FixAllGroups();
  BOOL FixAllDesignResults();
  BOOL RedesignSelectedGroups();
  BOOL ReleaseAllDesignResults();

 private:
  CGroupWorksCtrl* m_pTree = nullptr;
  std::unique_ptr<CGroupDesignDlg> m_pPanel;
  PanelWindowMaker m_fnMakePanel;
  std::function<int()> m_fnSeparator;
  std::function<void()> m_fnRelayout;
  T_GROUP_BAR_LAYOUT m_layout;
};
