// What the command line needs of the program's main frame: its command pane, its message pane and
// the state of the undo list. The main frame implements it; the command line never sees the frame
// itself.
#pragma once

#include <string>

#include "platform/base/types.h"

class CCommandBar;

class ICommandFrame {
 public:
  virtual ~ICommandFrame() = default;

  virtual CCommandBar* GetCommandBar() const = 0;
  // The message pane: mode 0 appends a line, mode 1 replaces the last line.
  virtual void PrintMessage(int nReserved, int nMode, const std::string& text) = 0;
  // The undo list drop-down is open; Undo then only closes it.
  virtual BOOL IsUndoListShown() const = 0;
  virtual void SetUndoListShown(BOOL bShown) = 0;

  // The main window when it is such a frame, or null.
  static ICommandFrame* Get();
};
