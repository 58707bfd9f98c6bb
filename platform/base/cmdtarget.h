// Command targets: maps of command ids, update handlers and window messages, and the
// window base that dispatches WM_COMMAND and registered messages through them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "object.h"
#include "wndmsg.h"

// Codes of OnCmdMsg: run the command, or ask its update handler.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;
// Asks whether a command handler for the id lies on the route, without running it.
inline constexpr int CN_QUERY_HANDLER = -2;

class CCmdTarget;

// What an update handler sets for one command id: enabled, check mark, text.
class CCmdUI {
 public:
  explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE) {
    m_bEnabled = bOn != FALSE;
    m_bEnableChanged = true;
  }
  virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
  virtual void SetText(const std::string& text) {
    m_strText = text;
    m_bTextSet = true;
  }

  // Asks the target's update route for the id. When no update handler set the enabled state
  // and bDisableIfNoHandler is TRUE, the item is enabled exactly when a command handler for the
  // id lies on the target's command route. TRUE when an update handler took the id.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  UINT m_nID;
  // Set while a menu item is being updated (the item's text may change then).
  bool m_bMenuItem = false;
  bool m_bEnabled = true;
  bool m_bEnableChanged = false;
  int m_nCheck = 0;
  bool m_bTextSet = false;
  std::string m_strText;
};

class CCmdTarget : public CObject {
 public:
  // Runs the command (CN_COMMAND) or its update handler (CN_UPDATE_COMMAND_UI) from this
  // target's own map; TRUE when an entry took it. Derived targets route further.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);

  // TRUE when this target's own map has a command entry for the id.
  bool HasCommandHandler(UINT nID) const;

 protected:
  using CommandFn = std::function<void(UINT nID)>;
  using UpdateFn = std::function<void(CCmdUI*)>;
  using MessageFn = std::function<LRESULT(WPARAM, LPARAM)>;

  struct CommandEntry {
    UINT first, last;
    CommandFn fn;
  };
  struct UpdateEntry {
    UINT first, last;
    UpdateFn fn;
  };
  struct MessageEntry {
    UINT message;
    MessageFn fn;
  };

  // A derived class adds its map in its constructor; maps added later are searched first
  // (a derived class before its base), entries of one map in their order.
  void AddCommandMap(std::vector<CommandEntry> entries);
  void AddUpdateMap(std::vector<UpdateEntry> entries);
  void AddMessageMap(std::vector<MessageEntry> entries);

  // The handler of a window message from the map, or null.
  const MessageFn* FindMessageHandler(UINT message) const;

 private:
  std::vector<CommandEntry> m_commands;
  std::vector<UpdateEntry> m_updates;
  std::vector<MessageEntry> m_messages;
};

// A window: a command target that has a handle and takes messages.
class CWnd : public CCmdTarget, public CWndTarget {
 public:
  // WM_COMMAND goes to OnCommand; any other message to the message map; 0 when nothing took it.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

  // The message being handled right now (its notify code for WM_COMMAND is HIWORD(wParam)).
  static const CMsgQueue::Msg& GetCurrentMessage();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessage(GetSafeHwnd(), message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::PostMessage(GetSafeHwnd(), message, wParam, lParam);
  }
};
