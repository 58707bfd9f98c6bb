// The docked modelling tables of the main frame (member detail, point detail, check mode).
// The first table shown docks in the frame; each later one joins the last docked table as a
// tab. Afterwards a table is only shown, so one the user moved stays where it is.
#pragma once

#include "src/frame/dockbars.h"

class CDockView_PreTableImpl : public CDockView_PreTable {
  DECLARE_DYNAMIC(CDockView_PreTableImpl)

 public:
  // 0 without a live main frame or without the bar's window; otherwise lays the table out,
  // docks the first time, shows the bar, lays the frame out and answers 1.
  int DockAndShowImpl() override;

  BOOL m_bDocked = FALSE;
};

// How a table joins another table's tab group.
inline constexpr int DOCKTABLE_DOCK_METHOD = 3;
