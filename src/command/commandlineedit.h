// The prompt line of the command window: shows the current prompt with its clickable options
// and the text being typed, and is the one access point of the commands to the prompt, the
// input text, the typed-input flag, the parameter type and the relative base point.
#pragma once

#include <string>

#include "platform/base/cmdtarget.h"

class CCommandLineEdit : public CWnd {
 public:
  virtual ~CCommandLineEdit() = default;

  // Prompt and input text.
  virtual void SetPrompt(const std::string& prompt) { m_strPrompt = prompt; }
  const std::string& GetPrompt() const { return m_strPrompt; }
  virtual std::string GetInputText() const { return m_strInput; }
  virtual void SetInputText(const std::string& text) { m_strInput = text; }
  // Puts the text into the input and submits it as if typed.
  virtual void SubmitText(const std::string& text);
  // Empties the input and ends (bCancel TRUE: cancels) the active command.
  virtual void CancelInput(BOOL bCancel);
  // Sends a message to the parent (the command window) at once.
  virtual LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void SetParentWnd(CWnd* pParent) { m_pParent = pParent; }

  // The typed-input flag: TRUE while the input came from the keyboard, FALSE after a pick.
  virtual void SetTypedInput(BOOL bTyped) { m_bTypedInput = bTyped; }
  virtual BOOL IsTypedInput() const { return m_bTypedInput; }

  // The next answer is a section or thickness name.
  void SetSectionNameExpected(BOOL b) { m_bSectionName = b; }
  BOOL IsSectionNameExpected() const { return m_bSectionName; }

  // Point input of the model views.
  virtual void SetParamType(int nType, int a, int b) {
    m_nParamType = nType;
    m_nParamA = a;
    m_nParamB = b;
  }
  int GetParamType() const { return m_nParamType; }
  virtual void ActivateParamTool(BOOL bOn) { m_bParamToolActive = bOn; }
  BOOL IsParamToolActive() const { return m_bParamToolActive; }
  virtual void SetRelativeBasePoint(double x, double y, double z) {
    m_bBase = TRUE;
    m_base[0] = x;
    m_base[1] = y;
    m_base[2] = z;
  }
  virtual void ResetRelativeBasePoint() { m_bBase = FALSE; }
  BOOL HasRelativeBasePoint() const { return m_bBase; }
  const double* GetRelativeBasePoint() const { return m_base; }

 protected:
  std::string m_strPrompt;
  std::string m_strInput;
  CWnd* m_pParent = nullptr;
  BOOL m_bTypedInput = TRUE;
  BOOL m_bSectionName = FALSE;
  int m_nParamType = 0, m_nParamA = 0, m_nParamB = 0;
  BOOL m_bParamToolActive = FALSE;
  BOOL m_bBase = FALSE;
  double m_base[3] = {0, 0, 0};
};
