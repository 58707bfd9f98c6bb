// The tools of the markup view: drawing a rectangle or cloud, and selecting, moving, resizing,
// relabelling and deleting figures. They get the view's window coordinates of the mouse and talk
// back through small interfaces, so tests drive them with made-up events.
#pragma once

#include <memory>
#include <vector>

#include "src/print/2dfigure.h"

// The view's window as the tools need it.
class I2dViewWindow {
 public:
  enum ECursor { CURSOR_ARROW, CURSOR_CROSS, CURSOR_SIZENS, CURSOR_SIZENESW, CURSOR_SIZEWE, CURSOR_SIZENWSE };
  virtual ~I2dViewWindow() = default;
  // Window coordinates.
  virtual void Invalidate(const T_2D_RECT& r) = 0;
  virtual void InvalidateAll() = 0;
  virtual void UpdateWindow() = 0;
  virtual void SetCursorKind(ECursor eCursor) = 0;
  virtual void CaptureMouse(bool bCapture) = 0;
  // How far the picture is scrolled: picture = window + scroll position.
  virtual T_2D_POINT GetScrollPosition() const = 0;
};

class C2dEventReceiver {
 public:
  virtual ~C2dEventReceiver() = default;
  virtual void OnFigureFinished(BOOL bCancelled, int nUnused) = 0;
};

class C2dDrawingDeviceInfo {
 public:
  virtual ~C2dDrawingDeviceInfo() = default;
  // A canvas on the view's window (window coordinates), with the tool's red pen and a hollow
  // brush; null when there is none.
  virtual I2dCanvas* GetDeviceContext() = 0;
  virtual void FreeDeviceContext(I2dCanvas* pDC) = 0;
};

// What the select tool reaches of the view: its figures (label number = position + 1) and its
// selection.
class I2dFigureList {
 public:
  virtual ~I2dFigureList() = default;
  virtual std::vector<std::unique_ptr<C2dFigure>>& GetFigures() = 0;
  // 1-based, 0 for none.
  virtual void SelectFigure(int nIndex, bool bUpdate) = 0;
};

inline constexpr UINT VK_ESCAPE_KEY = 0x1B;
inline constexpr UINT VK_DELETE_KEY = 0x2E;

class C2dManipulator {
 public:
  C2dManipulator(C2dEventReceiver* pReceiver, C2dDrawingDeviceInfo* pInfo, I2dViewWindow* pWnd)
      : m_pReceiver(pReceiver), m_pInfo(pInfo), m_pWnd(pWnd) {}
  virtual ~C2dManipulator() = default;
  virtual void OnLButtonDown(int x, int y) = 0;
  virtual void OnMouseMove(int x, int y) = 0;
  virtual void OnLButtonUp(int x, int y) = 0;
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
  virtual void Cancel() = 0;

 protected:
  C2dEventReceiver* m_pReceiver;
  C2dDrawingDeviceInfo* m_pInfo;
  I2dViewWindow* m_pWnd;
};

class C2dManipulatorRect : public C2dManipulator {
 public:
  enum EState { STATE_IDLE = 0, STATE_DRAWING = 1, STATE_DONE = 2 };

  C2dManipulatorRect(C2dFigure* pFigure, C2dEventReceiver* pReceiver, C2dDrawingDeviceInfo* pInfo,
                     I2dViewWindow* pWnd)
      : C2dManipulator(pReceiver, pInfo, pWnd), m_pFigure(pFigure) {}
  void OnLButtonDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void Cancel() override;
  EState GetState() const { return m_eState; }

 private:
  void InvalidateFigure();
  void DrawFigure();

  C2dFigure* m_pFigure;
  EState m_eState = STATE_IDLE;
};

class C2dManipulatorSelect : public C2dManipulator {
 public:
  enum EMode { MODE_IDLE = 0, MODE_LABEL = 1, MODE_MOVE = 2, MODE_RESIZE = 3 };

  C2dManipulatorSelect(I2dFigureList* pList, C2dEventReceiver* pReceiver, C2dDrawingDeviceInfo* pInfo,
                       I2dViewWindow* pWnd);
  void OnLButtonDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void Cancel() override {}

  // Rebuilds the hit geometry from the figures (picture coordinates).
  void BuildHitGeometry();
  EMode GetMode() const { return m_eMode; }
  int GetPressed() const { return m_nPressed; }

 private:
  struct Segment {
    T_2D_POINT a, b;
    int nFigure;
  };
  struct Polygon {
    std::vector<T_2D_POINT> points;
    int nFigure;
  };
  C2dFigure* Pressed();
  T_2D_POINT ToPicture(int x, int y) const;
  void MoveLabel(const T_2D_POINT& p);
  void InvalidateInWindow(const std::vector<T_2D_RECT>& rects);
  void TestHandles(int x, int y);
  int FindLabel(const T_2D_POINT& p) const;
  int FindOutline(const T_2D_POINT& p) const;

  I2dFigureList* m_pList;
  EMode m_eMode = MODE_IDLE;
  int m_nPressed = 0;
  T_2D_POINT m_last;
  int m_nHandle = -1;
  I2dViewWindow::ECursor m_eCursor = I2dViewWindow::CURSOR_ARROW;
  std::vector<Segment> m_segments;
  std::vector<Polygon> m_outlines;
  std::vector<Polygon> m_labels;
};
