// The libraries' docking bars the program completes: the dialog docking bar, in which the
// per-command dialog panes show, and the docked modelling table. Each leaves one operation to
// the program: where to dock the bar the first time it is shown.
#pragma once

#include "platform/base/dockbar.h"
#include "platform/base/dockviewbase.h"

class CDockDlgBar : public MDockingControlBar {
  DECLARE_DYNAMIC(CDockDlgBar)

 public:
  // Docks the bar where it belongs (the first time) and shows it; 1 when shown.
  virtual int DockAndShowImpl() = 0;
};

// A docked table: one of the docked table views that close all at once.
class CDockView_PreTable : public CDockViewBase {
  DECLARE_DYNAMIC(CDockView_PreTable)

 public:
  // Lays the table out in the bar.
  virtual void LayOutView() {}
  // The command that shows the table and the kind of table it shows.
  void SetInitData(UINT nCmdID, int nTableKind) {
    m_nCmdID = nCmdID;
    m_nTableKind = nTableKind;
  }
  UINT GetCmdID() const { return m_nCmdID; }
  int GetTableKind() const { return m_nTableKind; }

 private:
  UINT m_nCmdID = 0;
  int m_nTableKind = 0;

 public:
  // Docks the bar where it belongs (the first time) and shows it; 1 when shown.
  virtual int DockAndShowImpl() = 0;
};
