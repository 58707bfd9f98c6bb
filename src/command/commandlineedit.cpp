#include "commandlineedit.h"

#include "src/app/regmsgs.h"
#include "src/command/commandhelper.h"

void CCommandLineEdit::SubmitText(const std::string& text) {
  m_strInput = text;
  SendToParent(WM_COMMANDINPUT_END_INPUT, 0, 0);
}

void CCommandLineEdit::CancelInput(BOOL bCancel) {
  m_strInput.clear();
  m_bSectionName = FALSE;
  CCommandHelper::GetInstance()->EndCommand(bCancel, TRUE);
}

LRESULT CCommandLineEdit::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pParent) return 0;
  m_bSectionName = FALSE;
  return m_pParent->SendMessage(message, wParam, lParam);
}
