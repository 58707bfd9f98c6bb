// The picking states that deliver model points to a client: one point per click
// (CViewStatusGetPos3D), two points with a rubber line (CViewStatusGet2Pos3D), a rectangle on the
// shown story's plane (CViewStatusGetRectUcsPlane) and a polygon (CViewStatusGetMultiPos3D).
// Each shows a cross-hair where a click would land and answers the wheel and Ctrl+click through
// its callback before anything else; Esc withdraws what was picked so far and the state waits
// for a new first point. Popping a state erases what it drew.
#pragma once

#include <vector>

#include "src/graphic/viewstatus.h"

// Events common to the point states.
class CViewStatusPointBase : public CViewStatusBase {
 public:
  void GetCtrlClickPoint(T_PIXEL& p) const { p = T_PIXEL{PointParamX(m_ctrlClick), PointParamY(m_ctrlClick)}; }

  BOOL m_bWheelEvent = FALSE;
  int m_nWheelDelta = 0;
  BOOL m_bCtrlClickEvent = FALSE;

 protected:
  CViewStatusPointBase(void* pUserData) : m_pUserData(pUserData) {}
  // The wheel or a Ctrl+click: reported, TRUE; any other message FALSE.
  bool HandleCommonEvent(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam);
  virtual void Call(CWnd* pView) = 0;
  // The pixel's model point (snapping allowed).
  static void ScreenToModel(CWnd* pView, LPARAM lParam, C3DPoint& out);

  void* m_pUserData;
  LPARAM m_ctrlClick = 0;
};

class CViewStatusGetPos3D : public CViewStatusPointBase {
 public:
  using Callback = int (*)(CViewStatusGetPos3D* pState, CWnd* pView, void* pUserData);
  CViewStatusGetPos3D(void* pUserData, Callback fn) : CViewStatusPointBase(pUserData), m_fn(fn) {}
  ~CViewStatusGetPos3D() override;
  BOOL OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int nReserved) override;

  C3DPoint m_point;

 private:
  void Call(CWnd* pView) override {
    if (m_fn) m_fn(this, pView, m_pUserData);
  }
  Callback m_fn;
};

class CViewStatusGet2Pos3D : public CViewStatusPointBase {
 public:
  using Callback = int (*)(CViewStatusGet2Pos3D* pState, CWnd* pView, void* pUserData);
  CViewStatusGet2Pos3D(void* pUserData, Callback fn) : CViewStatusPointBase(pUserData), m_fn(fn) {}
  ~CViewStatusGet2Pos3D() override;
  BOOL OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int nReserved) override;

  // The four corners first, A, second, B on the view's story plane (A = (first x, second y)).
  void GetRectPoints(CWnd* pView, std::vector<C3DPoint>& out) const;
  int GetStep() const { return m_nStep; }
  BOOL IsRubberDrawn() const { return m_bRubber; }
  void ForgetView(CWnd* pView) override {
    if (pView == m_pLastView) m_bRubber = FALSE;
    CViewStatusBase::ForgetView(pView);
  }

  C3DPoint m_first;
  C3DPoint m_second;

 protected:
  virtual void DrawRubberBand(CWnd* pView, C3DPoint& from, C3DPoint& to);
  virtual void EraseRubberBand(CWnd* pView, C3DPoint& from, C3DPoint& to);

  int m_nStep = 0;  // 0 waiting for the first point, 2 first point fixed
  BOOL m_bRubber = FALSE;
  C3DPoint m_current;

 private:
  void Call(CWnd* pView) override {
    if (m_fn) m_fn(this, pView, m_pUserData);
  }
  Callback m_fn;
};

class CViewStatusGetRectUcsPlane : public CViewStatusGet2Pos3D {
 public:
  using CViewStatusGet2Pos3D::CViewStatusGet2Pos3D;
  ~CViewStatusGetRectUcsPlane() override;

 protected:
  void DrawRubberBand(CWnd* pView, C3DPoint& from, C3DPoint& to) override;
  void EraseRubberBand(CWnd* pView, C3DPoint& from, C3DPoint& to) override;

 private:
  T_PIXEL m_corners[4];
};

class CViewStatusGetMultiPos3D : public CViewStatusPointBase {
 public:
  using Callback = int (*)(CViewStatusGetMultiPos3D* pState, CWnd* pView, void* pUserData);
  // A click within this distance of the first vertex (each coordinate) closes the polygon.
  static constexpr double kCloseTolerance = 0.001;
  CViewStatusGetMultiPos3D(void* pUserData, Callback fn) : CViewStatusPointBase(pUserData), m_fn(fn) {}
  ~CViewStatusGetMultiPos3D() override;
  BOOL OnMessage(CWnd* pView, UINT message, WPARAM wParam, LPARAM lParam, int nReserved) override;
  int GetStep() const { return m_nStep; }
  void ForgetView(CWnd* pView) override {
    if (pView == m_pLastView) m_bPolyline = FALSE;
    CViewStatusBase::ForgetView(pView);
  }

  std::vector<C3DPoint> m_vertices;

 private:
  void Call(CWnd* pView) override {
    if (m_fn) m_fn(this, pView, m_pUserData);
  }
  void DrawRubberPolyline(CWnd* pView);
  void EraseRubberPolyline(CWnd* pView);
  bool IsOnFirstVertex() const;

  int m_nStep = 0;
  BOOL m_bPolyline = FALSE;
  C3DPoint m_current;
  Callback m_fn;
};
