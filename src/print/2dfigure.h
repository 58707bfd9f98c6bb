// The markups of a check note's picture: numbered rectangles and revision clouds. A figure draws
// itself on a small canvas interface and answers the geometry that the markup view and its tools
// use to repaint, hit-test, move and resize it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

struct T_2D_POINT {
  int x = 0, y = 0;
  bool operator==(const T_2D_POINT&) const = default;
};

struct T_2D_RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const T_2D_RECT&) const = default;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  void Normalize();
  void Offset(int dx, int dy);
  void Inflate(int d);
  bool Contains(const T_2D_POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// One arc of a cloud: bounding box, start and end (drawn counter-clockwise from start to end).
struct T_2D_ARC {
  int left = 0, top = 0, right = 0, bottom = 0;
  int xStart = 0, yStart = 0, xEnd = 0, yEnd = 0;
  bool operator==(const T_2D_ARC&) const = default;
};

// Where figures draw. The caller has chosen the pen and brush for outlines and arcs.
class I2dCanvas {
 public:
  virtual ~I2dCanvas() = default;
  virtual void DrawRectangle(const T_2D_RECT& r) = 0;
  virtual void DrawArc(const T_2D_ARC& arc) = 0;
  // The label's diamond, outlined and filled red.
  virtual void DrawLabelDiamond(const T_2D_POINT (&corners)[4]) = 0;
  // The label's number, centred in its box, in the canvas's text colour.
  virtual void DrawLabelText(const T_2D_RECT& box, const std::string& text) = 0;
  // The selection: a black dotted frame, and a handle as a white square with a black outline.
  virtual void DrawSelectionFrame(const T_2D_RECT& r) = 0;
  virtual void DrawHandle(const T_2D_RECT& r) = 0;
};

class C2dEventReceiver;
class C2dDrawingDeviceInfo;
class C2dManipulator;
class I2dViewWindow;

class C2dFigure {
 public:
  virtual ~C2dFigure() = default;
  virtual int GetKind() const = 0;
  virtual void Draw(I2dCanvas& dc, int nNumber) const = 0;
  virtual void DrawSelection(I2dCanvas& dc) const;
  virtual void GetHandleRects(const T_2D_RECT& frame, T_2D_RECT (&handles)[8]) const;
  virtual void Offset(int dx, int dy);
  virtual void ResizeByHandle(int nHandle, int dx, int dy);
  virtual void Normalize();
  virtual BOOL Finish();
  virtual void GetOutline(std::vector<T_2D_POINT>& points) const = 0;
  virtual void GetLabelOutline(T_2D_POINT (&corners)[4]) const;
  virtual void GetDirtyRects(std::vector<T_2D_RECT>& rects) const = 0;
  virtual void GetBoundRect(T_2D_RECT& r) const;
  virtual void GetLabelRect(T_2D_RECT& r) const;
  // Orders the rectangle it is given and answers the figure's reference point in it.
  virtual T_2D_POINT GetReferencePoint(T_2D_RECT& r) const = 0;
  virtual T_2D_POINT GetLabelPosition() const;
  virtual void SetLabelPosition(int x, int y);
  virtual void Export(int& nKind, T_2D_POINT& labelOffset, T_2D_RECT& rect) const;
  virtual C2dManipulator* CreateManipulator(C2dEventReceiver* pReceiver, C2dDrawingDeviceInfo* pInfo,
                                            I2dViewWindow* pWnd);

  // The stored values (picture pixels once finished, window pixels while drawn).
  T_2D_RECT m_rect;
  T_2D_POINT m_labelOffset;

  static void DrawLabel(I2dCanvas& dc, int x, int y, int nNumber);

 protected:
  // The smallest width and height a finished figure keeps (more than this).
  virtual int GetMinimumSize() const = 0;
};

class C2dFigureRect : public C2dFigure {
 public:
  int GetKind() const override { return 0; }
  void Draw(I2dCanvas& dc, int nNumber) const override;
  void GetOutline(std::vector<T_2D_POINT>& points) const override;
  void GetDirtyRects(std::vector<T_2D_RECT>& rects) const override;
  T_2D_POINT GetReferencePoint(T_2D_RECT& r) const override;

 protected:
  int GetMinimumSize() const override { return 0; }
};

class C2dFigureCloud : public C2dFigureRect {
 public:
  int GetKind() const override { return 1; }
  void Draw(I2dCanvas& dc, int nNumber) const override;
  void GetOutline(std::vector<T_2D_POINT>& points) const override;
  void GetDirtyRects(std::vector<T_2D_RECT>& rects) const override;
  T_2D_POINT GetReferencePoint(T_2D_RECT& r) const override;
  // The 11 arcs of the cloud in an ordered rectangle.
  static std::vector<T_2D_ARC> BuildArcs(const T_2D_RECT& r);

 protected:
  int GetMinimumSize() const override { return 5; }
};
