// The picking states of the program's temporary 3-D views: a state takes the mouse, wheel and
// key messages of a view, draws its feedback into the view's overlay and reports each finished
// gesture to its client's callback. This file holds what every state shares: the view as the
// states see it, the feedback colours and the base with the cross-hair and the figure drawing.
//
// A figure is drawn by toggling it in the view's overlay: drawing it a second time with the same
// arguments removes it. Each state keeps a drawn flag per figure and erases only what it drew;
// an erased background means the figures are gone, so the states then clear their flags.
#pragma once

#include "platform/base/canvas.h"
#include "platform/base/cmdtarget.h"
#include "platform/base/updatebus.h"
#include "src/graphic/geometry.h"
#include "src/graphic/viewmsgs.h"
#include "src/graphic/viewoverlay.h"
#include "src/graphic/viewparam.h"

// What a picking state asks of the view it serves (the temporary 3-D view implements it).
class IViewStatusView {
 public:
  virtual ~IViewStatusView() = default;
  // The model point of a client pixel: the nearest snap candidate, else the shown story's plane.
  virtual void GetPickPoint(const T_PIXEL& p, C3DPoint& out, BOOL bRefuseSnap) = 0;
  // The client pixel of a model point under the last drawing.
  virtual T_PIXEL WorldToScreen(const C3DPoint& pt) const = 0;
  // Sets a.z and b.z to the shown story's plane; A = (a.x, b.y), B = (b.x, a.y) on it. 1.
  virtual int GetRectCornersOnStory(C3DPoint& a, C3DPoint& b, C3DPoint& A, C3DPoint& B) const = 0;
  // Where the feedback figures go; null when the view has none.
  virtual IViewOverlay* GetOverlay() = 0;
};

// The feedback colours: the cross-hair and the rubber figures, from colour entries 2 and 6 of
// the display options (white and cyan without a document), read again on display-option changes.
class CViewDrawingData : public CDBUpdateConnector {
 public:
  CViewDrawingData() { LoadColors(); }
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  void LoadColors();

  CCanvasColor m_crossHair;
  CCanvasColor m_rubber;
};

class CViewStatusBase {
 public:
  virtual ~CViewStatusBase() = default;
  // Every state answers TRUE, whether it used the message or not.
  virtual BOOL OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int nReserved) = 0;

  // The view is going: the state forgets it and what it drew there.
  virtual void ForgetView(CWnd* pView) {
    if (m_pLastView != pView) return;
    m_pLastView = nullptr;
    m_nLastMessage = 0;
    m_bCrossHair = FALSE;
  }

  // The state below on the stack of the document's manager.
  CViewStatusBase* m_pNext = nullptr;

  // Figures in the view's overlay: nothing (0) without a view that has one.
  static int XorLine(CWnd* pView, int x1, int y1, int x2, int y2, int nStyle, const CCanvasColor& colour,
                     int nWidth);
  static int XorRect(CWnd* pView, int left, int top, int right, int bottom, int nStyle, const CCanvasColor& colour);
  static IViewStatusView* ViewOf(CWnd* pView) { return dynamic_cast<IViewStatusView*>(pView); }

  void DrawCrossHair(CWnd* pView, const T_PIXEL& p);
  // Callers hide the cross-hair first.
  void ShowCrossHair(CWnd* pView, const C3DPoint& pt);
  void HideCrossHair(CWnd* pView);
  BOOL IsCrossHairShown() const { return m_bCrossHair; }
  CWnd* GetLastView() const { return m_pLastView; }
  const CViewDrawingData& GetDrawingData() const { return m_drawingData; }

 protected:
  void Record(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam) {
    m_pLastView = pView;
    m_nLastMessage = message;
    m_lastWParam = wParam;
    m_lastLParam = lParam;
  }
  // A mouse move of the same view and parameters as the one recorded.
  bool IsSameMove(CWnd* pView, WPARAM wParam, LPARAM lParam) const {
    return m_nLastMessage == WM_MOUSEMOVE && pView == m_pLastView && wParam == m_lastWParam && lParam == m_lastLParam;
  }

  CWnd* m_pLastView = nullptr;
  UINT m_nLastMessage = 0;
  WPARAM m_lastWParam = 0;
  LPARAM m_lastLParam = 0;
  BOOL m_bCrossHair = FALSE;
  T_PIXEL m_crossHairPos;
  CViewDrawingData m_drawingData;
};
