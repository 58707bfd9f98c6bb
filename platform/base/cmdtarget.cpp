/*
 * Routes commands, update requests and window messages to handlers kept in per-object lists.
 * WindowProc sends WM_COMMAND through OnCommand to the virtual OnCmdMsg and looks other messages
 * up in the message map. The first matching entry wins, so the order in which maps were added
 * decides which handler runs.
 */
#include "cmdtarget.h"

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  if (!pTarget) return FALSE;
  m_bEnableChanged = false;
  const BOOL bTaken = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
  // Asks the virtual OnCmdMsg rather than HasCommandHandler, so an override that routes further
  // can still report a handler held by another target.
  if (bDisableIfNoHandler && !m_bEnableChanged && !pTarget->OnCmdMsg(m_nID, CN_QUERY_HANDLER, nullptr))
    Enable(FALSE);
  return bTaken;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
  if (nCode == CN_QUERY_HANDLER) return HasCommandHandler(nID) ? TRUE : FALSE;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    if (!pCmdUI) return FALSE;
    for (const auto& e : m_updates)
      if (nID >= e.first && nID <= e.last) {
        e.fn(pCmdUI);
        return TRUE;
      }
    // A command with a handler and no update handler stays enabled.
    if (HasCommandHandler(nID)) {
      pCmdUI->Enable(TRUE);
      return TRUE;
    }
    return FALSE;
  }
  for (const auto& e : m_commands)
    if (nID >= e.first && nID <= e.last) {
      e.fn(nID);
      return TRUE;
    }
  return FALSE;
}

bool CCmdTarget::HasCommandHandler(UINT nID) const {
  for (const auto& e : m_commands)
    if (nID >= e.first && nID <= e.last) return true;
  return false;
}

void CCmdTarget::AddCommandMap(std::vector<CommandEntry> entries) {
  entries.insert(entries.end(), m_commands.begin(), m_commands.end());
  m_commands = std::move(entries);
}

void CCmdTarget::AddUpdateMap(std::vector<UpdateEntry> entries) {
  entries.insert(entries.end(), m_updates.begin(), m_updates.end());
  m_updates = std::move(entries);
}

// Replaces the list that FindMessageHandler points into: adding a map while a message handler runs
// would destroy the function being executed.
void CCmdTarget::AddMessageMap(std::vector<MessageEntry> entries) {
  entries.insert(entries.end(), m_messages.begin(), m_messages.end());
  m_messages = std::move(entries);
}

const CCmdTarget::MessageFn* CCmdTarget::FindMessageHandler(UINT message) const {
  for (const auto& e : m_messages)
    if (e.message == message && message != 0) return &e.fn;
  return nullptr;
}

namespace {
CMsgQueue::Msg g_current{0, 0, 0, 0};
}

const CMsgQueue::Msg& CWnd::GetCurrentMessage() { return g_current; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may send another message and re-enter WindowProc. The saved copy is put back on
  // every way out, exceptions included, so the outer handler sees its own message again.
  const CMsgQueue::Msg saved = g_current;
  g_current = {GetSafeHwnd(), message, wParam, lParam};
  struct Restore {
    CMsgQueue::Msg m;
    ~Restore() { g_current = m; }
  } restore{saved};
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (const MessageFn* fn = FindMessageHandler(message)) return (*fn)(wParam, lParam);
  return 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
  // The id is the low 16 bits: wParam 0x00010064 runs command 0x64.
  return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr);
}
