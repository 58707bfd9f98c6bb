// The undo toolbar's list buttons as the frame opens them.
#pragma once

#include "platform/base/types.h"

class CMainFrame;

// The drop-down of the Undo (57643) or Redo (57644) button: opens the list at the button's
// lower-left corner (screen pixels), unless the toolbars are being customised or the undo
// toolbar is hidden. Always FALSE (the button opens no menu of its own).
BOOL OpenUndoButtonList(CMainFrame& frame, UINT nID, int nLeft, int nBottom);
