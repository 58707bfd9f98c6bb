// The docking bar of the model works tree, and the behaviour every panel bar shares with it.
#pragma once

#include "platform/base/dockbar.h"

class CWorkspaceBar : public MDockingControlBar {
  DECLARE_DYNAMIC(CWorkspaceBar)

 public:
  // Shows a panel bar in the main frame: FALSE and nothing without a model document, without
  // the bar's window or without a live main frame.
  static BOOL ShowBar(MDockingControlBar* pBar, int nIgnored = 0);
};

// The control style of a bar's content: child, visible, buttons, lines, lines at the root.
inline constexpr DWORD WORKSPACE_CONTENT_STYLE = 0x50000007;
// The content control of every bar has this id.
inline constexpr UINT WORKSPACE_CONTENT_ID = 1;
