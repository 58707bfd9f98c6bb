// Windows as message targets, the one message queue of the UI thread, and registered
// messages by name.
//
// A target gets a handle when it is made and loses it when it dies; a message posted to a
// handle whose target has died is dropped. "Send" calls the target at once; "post" queues
// the message until the UI loop (or a test) pumps the queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "types.h"

class CWndTarget {
 public:
  CWndTarget();
  virtual ~CWndTarget();
  CWndTarget(const CWndTarget&) = delete;
  CWndTarget& operator=(const CWndTarget&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // False while the target refuses posted messages (a window that is closing): posts to it
  // fail and messages already queued for it are dropped when the queue reaches them.
  virtual bool TakesPostedMessages() const { return true; }

 private:
  HWND m_hWnd;
};

CWndTarget* FromHandle(HWND hWnd);

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The main window of the program (0 without one).
HWND AfxGetMainWndHandle();
void AfxSetMainWndHandle(HWND hWnd);

// Registers a message name once per process: the same name always gives the same id,
// in the range 0xC000 to 0xFFFF. Names are compared exactly.
UINT RegisterWindowMessage(const std::string& name);
// The name of a registered id, empty when the id was not registered.
std::string GetRegisteredMessageName(UINT id);
size_t GetRegisteredMessageCount();

class CMsgQueue {
 public:
  struct Msg {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Delivers every message queued so far, and those they post in turn, in order.
  // Returns the number delivered. Nested calls deliver from the same queue.
  static size_t Pump();
  static size_t GetPendingCount();
  static std::vector<Msg> GetPending();
  // Drops everything queued (tests start clean with it).
  static void Clear();
  // Called once for each post while the queue was empty, so that a UI loop can schedule a pump.
  static void SetWakeHandler(std::function<void()> fn);
};
