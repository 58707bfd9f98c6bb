// The dialog docking bar of the program: one for the process. The first time it is shown it
// joins the works-tree bar as a tab (or docks in the frame when there is none); afterwards it
// is only shown, so a bar the user moved stays where it is.
#pragma once

#include "src/frame/dockbars.h"

class CDockDlgBarImpl : public CDockDlgBar {
  DECLARE_DYNAMIC(CDockDlgBarImpl)

 public:
  // The program's one dialog docking bar.
  static CDockDlgBarImpl& GetInstance();

  // 0 without a live main frame or without the bar's window; otherwise docks the first time,
  // shows the bar, lays the frame out and answers 1.
  int DockAndShowImpl() override;

  BOOL m_bDocked = FALSE;
};

// How the bar joins the works-tree bar's tab group.
inline constexpr int DOCKDLGBAR_DOCK_METHOD = 5;
