#include "commandbar.h"

void CCommandBar::OutputMessage(int /*nReserved*/, int nMode, const std::string& text) {
  if (nMode == 0)
    m_wndCommand.AppendHistory(text);
  else if (nMode == 1)
    m_wndCommand.ReplaceHistoryLastLine(text);
}

void CCommandBar::ClearHistory() { m_wndCommand.ClearHistory(); }

void CCommandBar::SetFocusToPrompt() {
  // The pane first, then the prompt line inside it, so that the prompt keeps the keys.
  if (IPaneWindow* w = GetPaneWindow()) w->SetFocusToPane();
  m_wndCommand.SetPromptFocus(TRUE);
}
