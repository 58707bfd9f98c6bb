// The result panels of the main frame: figure, basic figure, design, nonlinear, checker and
// group bars. Their trees come with their own subsystems; the bars keep the shared behaviour.
#pragma once

#include "groupwndbar.h"
#include "platform/base/dockbar.h"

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

// A bar that can show a detail tab (the result-figure and basic-figure bars).
class CFigureWndBar : public MDockingControlBar {
 public:
  // Shows the detail tab, making it first when there is none.
  virtual void OpenDetailTab();
  // FALSE without a detail tab; otherwise closes it (destroying its window when asked and alive).
  virtual BOOL CloseDetailTab(BOOL bDestroyWindow);
  bool HasDetailTab() const { return m_bDetailTab; }

 private:
  bool m_bDetailTab = false;
};

class CFigureBasicWndBar : public CFigureWndBar {};

class CDesignWndBar : public MDockingControlBar {
 public:
  virtual void OpenDetailDlg();
  // 0 without a detail dialog; otherwise closes it.
  virtual int CloseDetailDlg();
  bool HasDetailDlg() const { return m_bDetailDlg; }

 private:
  bool m_bDetailDlg = false;
};

class CCheckerWndBar : public MDockingControlBar {};
// The grouping pane: groupwndbar.h.
