#include "commandbar.h"

void CCommandBar::OutputMessage(int /*nReserved*/, int nMode, const std::string& text) {
  if (nMode == 0) {
    m_history.push_back(text);
  } else if (nMode == 1) {
    if (m_history.empty())
      m_history.push_back(text);
    else
      m_history.back() = text;
  }
}

void CCommandBar::ClearHistory() { m_history.clear(); }

void CCommandBar::SetFocusToPrompt() {
  if (IPaneWindow* w = GetPaneWindow()) w->SetFocusToPane();
}
