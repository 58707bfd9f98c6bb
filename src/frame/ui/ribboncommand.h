// What the ribbon's controls ask of the main frame for a command: its state from the update
// handlers and the sending of the command, both through the frame's normal command route.
#pragma once

#include "platform/base/types.h"

class CMainFrameBase;

struct T_RIBBON_CMD_STATE {
  bool bEnabled = false;
  int nCheck = 0;  // 0 none, 1 checked, 2 indeterminate

  bool operator==(const T_RIBBON_CMD_STATE&) const = default;
};

// The state the update handlers give the command now (active view, document, frame,
// application). A command that nobody handles is disabled.
T_RIBBON_CMD_STATE QueryRibbonCommand(CMainFrameBase* pFrame, UINT nID);

// Posts WM_COMMAND with the id to the frame, so that it is routed as every command is.
void SendRibbonCommand(CMainFrameBase* pFrame, UINT nID);
