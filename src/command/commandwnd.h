// The body of the command pane: the history above the prompt line. It hands every finished
// input line to the interpreter.
#pragma once

#include <string>
#include <vector>

#include "src/command/commandlineedit.h"

class CCommandWnd : public CWnd {
 public:
  CCommandWnd();
  CCommandLineEdit* GetCommandLineEdit() { return &m_wndLine; }

  // The history pane.
  virtual void AppendHistory(const std::string& text);
  virtual void ReplaceHistoryLastLine(const std::string& text);
  virtual void ClearHistory();
  const std::vector<std::string>& GetHistory() const { return m_history; }
  virtual void SetPromptFocus(BOOL bFocus);

  // "WM_COMMANDINPUT_END_INPUT": the prompt line's input goes to the interpreter as typed text.
  LRESULT OnCommandInputEndInput(WPARAM wParam, LPARAM lParam);

 protected:
  CCommandLineEdit m_wndLine;
  std::vector<std::string> m_history;
};
