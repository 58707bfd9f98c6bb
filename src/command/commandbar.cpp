#include "commandbar.h"

void CCommandBar::OutputMessage(int /*nReserved*/, int nMode, const std::string& text) {
  if (nMode == 0)
    m_wndCommand.AppendHistory(text);
  else if (nMode == 1)
    m_wndCommand.ReplaceHistoryLastLine(text);
}

void CCommandBar::ClearHistory() { m_wndCommand.ClearHistory(); }

void CCommandBar::SetFocusToPrompt() {
  m_wndCommand.SetPromptFocus(TRUE);
  if (IPaneWindow* w = GetPaneWindow()) w->SetFocusToPane();
}
