// The stack of picking states of a model document, kept in the document's module registry under
// "CViewStatusMgr": every temporary 3-D view of the document hands its mouse, wheel, key and
// erase-background messages to the state on top. The manager owns the states: popping deletes
// the top one (which erases what it drew), and the manager deletes the rest when it goes.
//
// Only key-down reaches the states: a key press is one key event, not two.
#pragma once

#include "platform/base/appbase.h"
#include "src/graphic/viewstatus.h"

class CDBDoc;

class CViewStatusMgr : public CDynModule {
 public:
  static constexpr const char* kModuleName = "CViewStatusMgr";

  ~CViewStatusMgr() override;
  // The manager of the current model document, made on first use; null without a document.
  static CViewStatusMgr* GetInstance();
  static CViewStatusMgr* GetInstance(CDBDoc* pDoc);

  // Puts the state on top; the manager owns it from now on. TRUE.
  BOOL PushStatus(CViewStatusBase* pState);
  // Deletes the top state; FALSE when the stack is empty.
  BOOL PopStatus();
  CViewStatusBase* GetTop() const { return m_pTop; }
  // The view is going: no state keeps it.
  void ForgetView(CWnd* pView);

  // The relays of the view's messages to the top state; nothing without a document or a state.
  static void RelayEraseBkgnd(CWnd* pView);
  static void RelayKeyDown(CWnd* pView, UINT nChar, UINT nRepCnt, UINT nFlags);
  static void RelayMouseMove(CWnd* pView, UINT nFlags, int x, int y);
  static void RelayLButtonDown(CWnd* pView, UINT nFlags, int x, int y);
  static void RelayLButtonUp(CWnd* pView, UINT nFlags, int x, int y);
  static void RelayLButtonDblClk(CWnd* pView, UINT nFlags, int x, int y);
  static void RelayRButtonDown(CWnd* pView, UINT nFlags, int x, int y);
  static void RelayRButtonUp(CWnd* pView, UINT nFlags, int x, int y);
  static void RelayRButtonDblClk(CWnd* pView, UINT nFlags, int x, int y);
  // The state's answer; TRUE without a state.
  static BOOL RelayMouseWheel(CWnd* pView, UINT nFlags, int nDelta, int x, int y);

 private:
  static BOOL Relay(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam);

  CViewStatusBase* m_pTop = nullptr;
};
