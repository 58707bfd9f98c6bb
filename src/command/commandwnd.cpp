#include "commandwnd.h"

#include "src/app/regmsgs.h"
#include "src/command/commandhelper.h"

CCommandWnd::CCommandWnd() {
  m_wndLine.SetParentWnd(this);
  AddMessageMap({{WM_COMMANDINPUT_END_INPUT, [this](WPARAM w, LPARAM l) { return OnCommandInputEndInput(w, l); }}});
}

void CCommandWnd::AppendHistory(const std::string& text) { m_history.push_back(text); }

void CCommandWnd::ReplaceHistoryLastLine(const std::string& text) {
  if (m_history.empty())
    m_history.push_back(text);
  else
    m_history.back() = text;
}

void CCommandWnd::ClearHistory() { m_history.clear(); }

void CCommandWnd::SetPromptFocus(BOOL /*bFocus*/) {}

LRESULT CCommandWnd::OnCommandInputEndInput(WPARAM, LPARAM) {
  const std::string text = m_wndLine.GetInputText();
  CCommandHelper::GetInstance()->OnCommandLineInput(text, TRUE);
  m_wndLine.SetInputText("");
  return 0;
}
