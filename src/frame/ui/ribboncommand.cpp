/*
 * Asks the frame's update handlers for a command's state and posts commands to it; without a frame
 * or with id 0, the state is disabled and nothing is sent.
 */
#include "ribboncommand.h"

#include "platform/base/mainframebase.h"

T_RIBBON_CMD_STATE QueryRibbonCommand(CMainFrameBase* pFrame, UINT nID) {
  T_RIBBON_CMD_STATE state;
  if (!pFrame || nID == 0) return state;
  CCmdUI ui(nID);
  if (!ui.DoUpdate(pFrame, TRUE)) return state;
  state.bEnabled = ui.m_bEnabled;
  state.nCheck = ui.m_nCheck;
  return state;
}

void SendRibbonCommand(CMainFrameBase* pFrame, UINT nID) {
  if (pFrame && nID != 0) pFrame->PostMessage(WM_COMMAND, nID, 0);
}
