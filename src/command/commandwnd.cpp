/*
 * Joins the history, the prompt line and the window that shows them, and passes input on to the
 * interpreter. Enter and Space and the end-input message share one handler, while layout requests
 * from the prompt line go through the view, if there is one.
 */
#include "commandwnd.h"

#include "src/common/regmsgs.h"

CCommandWnd::CCommandWnd() {
  m_wndLine.SetParentWnd(this);
  m_wndLine.SetLayoutOwner([this] { LayoutChildren(); });
  m_wndLine.SetParamType(0, 0, 0);
  AddMessageMap({
      {WM_COMMANDINPUT_END_INPUT, [this](WPARAM w, LPARAM l) { return OnCommandInputEndInput(w, l); }},
      {WM_COMMANDINPUT_RESET_COMMAND, [this](WPARAM w, LPARAM l) { return OnCommandInputResetCommand(w, l); }},
  });
}

CCommandWnd::~CCommandWnd() {
  // The view lets go here, while the history and the prompt line still exist for it to detach
  // from.
  if (m_pView) m_pView->DetachLogic();
}

void CCommandWnd::AppendHistory(const std::string& text) {
  m_wndHistory.AppendLine(text);
  ::SendMessage(AfxGetMainWndHandle(), WM_COMMAND, kCmdShowCommandPane, 0);
}

void CCommandWnd::ReplaceHistoryLastLine(const std::string& text) {
  m_wndHistory.ReplaceLastLine(text);
  ::SendMessage(AfxGetMainWndHandle(), WM_COMMAND, kCmdShowCommandPane, 0);
}

void CCommandWnd::ClearHistory() { m_wndHistory.Clear(); }

BOOL CCommandWnd::SetParamType(int nType, int a, int b) {
  m_wndLine.ActivateParamTool(nType != 0);
  m_wndLine.SetParamType(nType, a, b);
  return TRUE;
}

void CCommandWnd::SetPromptFocus(BOOL bFocus) {
  if (bFocus) m_wndLine.SetFocus();
}

void CCommandWnd::GetChildRects(int cx, int cy, CRect& history, CRect& prompt) const {
  const int h = m_wndLine.GetHeight();
  // With cy = 100 and h = 20 the history takes rows 0 to 78, row 79 stays free and the prompt
  // starts at 80.
  history = CRect{0, 0, cx, std::max(cy - h - 1, 0)};
  prompt = CRect{0, cy - h, cx, cy};
}

void CCommandWnd::LayoutChildren() {
  if (m_pView) m_pView->LayoutChildren();
}

bool CCommandWnd::PreTranslateKeyDown(UINT nChar) {
  if (nChar == VK_ESCAPE) {
    m_wndLine.CancelInput(TRUE);
    return true;
  }
  if (nChar == VK_RETURN || nChar == VK_SPACE) {
    m_wndLine.SetTypedInput(TRUE);
    OnCommandInputEndInput(0, 0);
    return true;
  }
  return false;
}

LRESULT CCommandWnd::OnCommandInputEndInput(WPARAM, LPARAM) {
  const std::string text = m_wndLine.GetInputText();
  CCommandInterpreterPort::Get()->OnCommandLineInput(text, TRUE);
  // The line is emptied after the interpreter returns, so text put there during the call goes too.
  m_wndLine.SetInputText("");
  return 0;
}

LRESULT CCommandWnd::OnCommandInputResetCommand(WPARAM, LPARAM) {
  CCommandInterpreterPort::Get()->EndCommand(TRUE, TRUE);
  return 0;
}

void CCommandWnd::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  // A panel made later applies the display font itself.
  if (!m_pView) return;
  if (lHint == UPDATE_FULL_RELOAD || lHint == UPDATE_DISPLAY_OPTIONS) m_wndLine.ApplyDisplayFont();
}
