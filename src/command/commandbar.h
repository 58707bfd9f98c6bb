// The command pane: the history of messages above the prompt line. The frame writes the
// program's messages here.
#pragma once

#include <string>
#include <vector>

#include "platform/base/dockbar.h"
#include "src/command/commandwnd.h"

// The command pane's id, also the View menu's command that shows and hides it.
inline constexpr UINT ID_VIEW_OUTPUT = 32815;

class CCommandBar : public MDockingControlBar {
 public:
  CCommandBar() { SetHostedCtrl(&m_wndCommand); }

  // mode 0 appends a line, mode 1 overwrites the last line written in place (a new line after
  // the appended ones); any other mode does nothing. The first argument is not used.
  virtual void OutputMessage(int nReserved, int nMode, const std::string& text);
  virtual void ClearHistory();
  // Gives the keyboard focus to the prompt line.
  virtual void SetFocusToPrompt();

  CCommandWnd* GetCommandWnd() { return &m_wndCommand; }
  const std::vector<std::string>& GetHistory() const { return m_wndCommand.GetHistory(); }

 private:
  CCommandWnd m_wndCommand;
};
