/*
 * Turns mouse, wheel and key messages into picks, range selections and single events for one
 * callback. m_nStep is 0 when idle, 1 after a press and 2 once a drag box is drawn; releasing the
 * button returns it to 0. The callback gets only the state object, the view and the user data, so
 * the flags, points and key code are stored before each call and read back through the object.
 */
#include "viewstatusdefault.h"

#include <chrono>
#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "src/graphic/viewtext.h"

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One clock serves all the states; an empty function given to SetClock brings back the steady
// clock.
std::function<double()>& Clock() {
  static std::function<double()> fn = &SteadySeconds;
  return fn;
}

constexpr CCanvasColor kDragRight{255, 255, 255, 255};
constexpr CCanvasColor kDragLeft{0, 0, 0, 255};

T_PIXEL Unpack(LPARAM l) { return T_PIXEL{PointParamX(l), PointParamY(l)}; }

}  // namespace

void CViewStatusDefault::SetClock(std::function<double()> fn) { Clock() = fn ? std::move(fn) : &SteadySeconds; }

CViewStatusDefault::CViewStatusDefault(void* pUserData, Callback fn) : m_pUserData(pUserData), m_fn(fn) {}

void CViewStatusDefault::GetPickPoint(T_PIXEL& p) const { p = Unpack(m_press); }

void CViewStatusDefault::GetDragRect(T_PIXEL& start, T_PIXEL& end) const {
  start = Unpack(m_press);
  end = Unpack(m_release);
}

void CViewStatusDefault::GetCtrlClickPoint(T_PIXEL& p) const { p = Unpack(m_ctrlClick); }

void CViewStatusDefault::Call(CWnd* pView) {
  if (m_fn) m_fn(this, pView, m_pUserData);
}

// The box depends only on m_press and the end point, so a second call with the same end removes
// it. From x = 100, an end at 150 gives a solid white box, while 100 or less gives a dotted black
// one.
void CViewStatusDefault::DrawDragBox(CWnd* pView, LPARAM end) {
  const int px = PointParamX(m_press), py = PointParamY(m_press);
  const int ex = PointParamX(end), ey = PointParamY(end);
  if (px < ex)
    XorRect(pView, px, py, ex, ey, PS_SOLID, kDragRight);
  else
    XorRect(pView, px, py, ex, ey, PS_DOT, kDragLeft);
}

// m_release is not written here, so the drag rectangle belongs to range events only.
void CViewStatusDefault::FirePick(CWnd* pView, WPARAM wParam, LPARAM lParam) {
  m_nFlags = static_cast<UINT>(wParam);
  m_bRange = FALSE;
  if (m_fn)
    Call(pView);
  else
    GMsgOutNF(FormatTextArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_OnSelectSingle_DD"),
                                  {std::to_string(PointParamX(lParam)), std::to_string(PointParamY(lParam))}));
}

void CViewStatusDefault::FireRange(CWnd* pView, WPARAM wParam, LPARAM lParam) {
  m_nFlags = static_cast<UINT>(wParam);
  m_bRange = TRUE;
  m_release = lParam;
  if (m_fn)
    Call(pView);
  else
    GMsgOutNF(FormatTextArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_OnSelectRange"),
                             {std::to_string(PointParamX(m_press)), std::to_string(PointParamY(m_press)),
                              std::to_string(PointParamX(lParam)), std::to_string(PointParamY(lParam))}));
}

BOOL CViewStatusDefault::OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int) {
  switch (m_nStep) {
    case 0:
      if (message == WM_KEYDOWN) {
        m_nKeyCode = static_cast<UINT>(wParam);
        m_nFlags = static_cast<UINT>(lParam);
        m_bKeyEvent = TRUE;
        Call(pView);
        // The event flag is up only during the call, so a later pick is not taken for a key event.
        m_bKeyEvent = FALSE;
      } else if (message == WM_LBUTTONDOWN && (wParam & MK_CONTROL)) {
        // A press with Ctrl reports at once and leaves the step at 0, so no drag starts from it.
        m_ctrlClick = lParam;
        m_bCtrlClickEvent = TRUE;
        Call(pView);
        m_bCtrlClickEvent = FALSE;
      } else if (message == WM_LBUTTONDOWN) {
        // Recording the press makes the last message something other than a move, so the first
        // move counts even at the pressed point.
        Record(pView, message, wParam, lParam);
        m_press = lParam;
        m_dPressTime = Clock()();
        m_nStep = 1;
      } else if (message == WM_LBUTTONDBLCLK) {
        // Posted, not sent, so the command runs after this message has been handled.
        if (pView) pView->PostMessage(WM_COMMAND, kOptionCommand, 0);
      } else if (message == WM_MOUSEWHEEL) {
        m_bWheelEvent = TRUE;
        m_nWheelDelta = WheelDeltaParam(wParam);
        if (m_fn)
          Call(pView);
        else
          GMsgOutNF("Mouse Wheel Event");
        m_bWheelEvent = FALSE;
      }
      break;
    case 1:
    case 2: {
      // The default state compares only the view and the point of a move.
      const bool bSame = m_nLastMessage == WM_MOUSEMOVE && pView == m_pLastView && lParam == m_lastLParam;
      if (message == WM_MOUSEMOVE) {
        if (bSame) break;
        // The old box is erased with the recorded view and point, which Record overwrites below;
        // in step 1 there is none yet.
        if (m_nStep == 2) DrawDragBox(m_pLastView, m_lastLParam);
        DrawDragBox(pView, lParam);
        Record(pView, message, wParam, lParam);
        m_nStep = 2;
      } else if (message == WM_LBUTTONUP) {
        const bool bDragged = m_nStep == 2;
        // The step is reset before the callback runs, so messages arriving during it find the idle
        // state.
        m_nStep = 0;
        if (!bDragged) {
          FirePick(pView, wParam, lParam);
          break;
        }
        DrawDragBox(m_pLastView, m_lastLParam);
        // Whole milliseconds, so that 0.1 s held is 100 ms whatever the clock's rounding.
        const long long nElapsedMs = std::llround((Clock()() - m_dPressTime) * 1000.0);
        // A drag shorter than kRangeSeconds counts as a pick; one held for exactly that time is
        // already a range.
        if (nElapsedMs < std::llround(kRangeSeconds * 1000.0))
          FirePick(pView, wParam, lParam);
        else
          FireRange(pView, wParam, lParam);
      }
      break;
    }
    default:
      break;
  }
  return TRUE;
}
