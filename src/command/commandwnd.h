// The body of the command pane: the history above the prompt line, with a one-pixel black row
// between them. It hands every finished input line to the interpreter.
#pragma once

#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "src/command/commandlineedit.h"
#include "src/command/commandmsgedit.h"

// What the body asks of its window.
class ICommandWndView {
 public:
  virtual ~ICommandWndView() = default;
  // Places the history and the prompt line again (the prompt line's height changed).
  virtual void LayoutChildren() = 0;
  // The body is going away: the window lets go of it and of its children.
  virtual void DetachLogic() {}
};

class CCommandWnd : public CWnd, public CDBUpdateConnector {
 public:
  CCommandWnd();
  ~CCommandWnd() override;
  CCommandLineEdit* GetCommandLineEdit() { return &m_wndLine; }
  CCommandMsgEdit* GetMsgEdit() { return &m_wndHistory; }
  void SetView(ICommandWndView* pView) { m_pView = pView; }
  ICommandWndView* GetView() const { return m_pView; }

  // The history pane; writing a line shows the pane (without the focus).
  virtual void AppendHistory(const std::string& text);
  virtual void ReplaceHistoryLastLine(const std::string& text);
  virtual void ClearHistory();
  const std::vector<std::string>& GetHistory() const { return m_wndHistory.GetLines(); }
  virtual void ClearInputText() { m_wndLine.SetInputText(""); }
  virtual void SetPromptText(const std::string& prompt) { m_wndLine.SetPrompt(prompt); }
  // Switches point input: type 0 is plain text.
  virtual BOOL SetParamType(int nType, int a, int b);
  virtual void SetPromptFocus(BOOL bFocus);
  virtual void ResetCurParamTool() { CParamTool::ResetCurParamTool(); }

  // Where the children go in a client area of cx x cy: the history on top, the prompt line
  // at the bottom, one pixel between them.
  void GetChildRects(int cx, int cy, CRect& history, CRect& prompt) const;
  void LayoutChildren();

  // A key reaching the body (for instance while the history has the focus): ESC cancels,
  // Enter and Space finish the input; true when the key was taken.
  bool PreTranslateKeyDown(UINT nChar);

  // "WM_COMMANDINPUT_END_INPUT": the prompt line's input goes to the interpreter as typed text.
  LRESULT OnCommandInputEndInput(WPARAM wParam, LPARAM lParam);
  // "WM_COMMANDINPUT_RESET_COMMAND": cancels the active command and clears the selection.
  LRESULT OnCommandInputResetCommand(WPARAM wParam, LPARAM lParam);

  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

 protected:
  CCommandMsgEdit m_wndHistory;
  CCommandLineEdit m_wndLine;
  ICommandWndView* m_pView = nullptr;
};
