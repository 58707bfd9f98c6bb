// The default picking state of the temporary 3-D views: click and drag selection, Ctrl+click,
// the wheel, keys and the double-click.
//
// A press, moves and a release are a range (drag) pick when the button was held 0.1 s or longer
// after the cursor moved, else a single pick at the press point; a press and release without a
// move is always single. The drag box is solid white while the cursor lies right of the press,
// dotted black otherwise. The drag time is read from a monotonic wall clock, which tests replace.
#pragma once

#include <functional>

#include "src/graphic/viewstatus.h"

class CViewStatusDefault : public CViewStatusBase {
 public:
  using Callback = int (*)(CViewStatusDefault* pState, CWnd* pView, void* pUserData);
  // The command that a double-click posts to the view (its display options).
  static constexpr UINT kOptionCommand = 32829;
  // Drags held shorter than this (seconds) are single picks.
  static constexpr double kRangeSeconds = 0.1;

  // Without a callback the state writes its events to the message window.
  CViewStatusDefault(void* pUserData, Callback fn);
  BOOL OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int nReserved) override;

  // The press point; the press and release points of a range pick; the Ctrl+click point.
  void GetPickPoint(T_PIXEL& p) const;
  void GetDragRect(T_PIXEL& start, T_PIXEL& end) const;
  void GetCtrlClickPoint(T_PIXEL& p) const;
  int GetStep() const { return m_nStep; }

  // Seconds of a monotonic clock; null puts the steady clock back.
  static void SetClock(std::function<double()> fn);

  // What the callback reads.
  BOOL m_bKeyEvent = FALSE;
  UINT m_nKeyCode = 0;
  BOOL m_bRange = FALSE;
  UINT m_nFlags = 0;
  BOOL m_bWheelEvent = FALSE;
  int m_nWheelDelta = 0;
  BOOL m_bCtrlClickEvent = FALSE;

 private:
  void DrawDragBox(CWnd* pView, LPARAM end);
  void FirePick(CWnd* pView, WPARAM wParam, LPARAM lParam);
  void FireRange(CWnd* pView, WPARAM wParam, LPARAM lParam);
  void Call(CWnd* pView);

  int m_nStep = 0;  // 0 idle, 1 pressed, 2 dragging
  LPARAM m_press = 0;
  LPARAM m_release = 0;
  double m_dPressTime = 0.0;
  void* m_pUserData;
  Callback m_fn;
  LPARAM m_ctrlClick = 0;
};
