// The small 3-D picture that dialogs place over a placeholder: a reference member of the model
// (its outline with the two side arrows of a beam or wall, or the eight pick points of a
// column), the elements of one analysis member, or a wire frame handed over as node and element
// maps. The user turns, zooms and pans it, snaps to nodes and picks a side, a point, a node or
// an element; picks and snaps go to the parent window as "WM_3DGRWND_ONLBUTTONDOWN" and
// "WM_3DGRWND_NODE_SNAPPED". The picture has no perspective.
//
// This is the window's logic without a toolkit: the window (ui/3dgraphicwndwnd) implements
// I3DGraphicWndHost, hands its mouse events and paints through ICanvas.
#pragma once

#include <map>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"
#include "src/graphic/viewparam.h"

class DB_CDataBase;

// A node of the wire frame: its model position.
struct TW_NODE_D {
  double x = 0.0, y = 0.0, z = 0.0;
};

// An element of the wire frame: its end nodes and its kind (0 blue, 1 red, 2 and 3 green).
struct TW_ELEM_D {
  UINT nStartNode = 0;
  UINT nEndNode = 0;
  int nKind = 0;
};

// A node's window pixel and depth (view-space z: larger is nearer).
struct T3DG_NODE_POS {
  int x = 0, y = 0;
  double depth = 0.0;
};

// An element polygon: its node keys in outline order.
struct T3DG_ELEM {
  int nCount = 0;
  UINT nodes[8] = {};
};

// A pixel box of the picture.
struct T3DG_PIXEL_BOX {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What the picture needs of its window.
class I3DGraphicWndHost {
 public:
  virtual ~I3DGraphicWndHost() = default;
  // Invalidates the whole window (with erasing) and repaints it at once.
  virtual void RepaintAll() = 0;
  // Invalidates a box of pixels (right and bottom excluded); UpdateNow paints what is invalid.
  virtual void InvalidateBox(const T3DG_PIXEL_BOX& box) = 0;
  virtual void UpdateNow() = 0;
  // Sets the cursor of an id (0: the arrow) and takes (or leaves) the mouse capture.
  virtual void SetCursorId(int nCursorId, bool bCapture) = 0;
  virtual bool HasCapture() const = 0;
  virtual void ReleaseCapture() = 0;
  // Sends a registered message to the parent window (lParam 0).
  virtual LRESULT SendToParent(UINT message, WPARAM wParam) = 0;
};

// The buttons and keys that go with a mouse event.
struct T3DG_MOUSE {
  bool bLeft = false;
  bool bMiddle = false;
  bool bCtrl = false;
};

// What the window of a preview picture hands over: its size, mouse events and paints (the
// background included).
class I3DPreviewPicture {
 public:
  virtual ~I3DPreviewPicture() = default;
  virtual void SetClientSize(int nWidth, int nHeight) = 0;
  virtual void OnMouseMove(int x, int y, const T3DG_MOUSE& m) = 0;
  virtual void OnMiddleDown(int x, int y) = 0;
  virtual void OnLeftDown(int x, int y) = 0;
  virtual void OnLeftUp() {}
  virtual void OnMouseWheel(int nDelta) = 0;
  virtual void PaintAll(ICanvas& dc) = 0;
};

class C3DGraphicWnd : public I3DPreviewPicture {
 public:
  // Interaction modes.
  static constexpr int MODE_NONE = 0;
  static constexpr int MODE_ROTATE = 1;
  static constexpr int MODE_ZOOM = 2;
  static constexpr int MODE_PAN = 3;
  static constexpr int MODE_NODE_SNAP = 4;
  static constexpr int MODE_ELEM_HOVER = 5;
  // Cursor ids of the modes.
  static constexpr int CURSOR_ZOOM = 8019;
  static constexpr int CURSOR_ROTATE = 8020;
  static constexpr int CURSOR_PAN_DOWN = 8021;
  static constexpr int CURSOR_PAN = 8022;
  static constexpr int CURSOR_SNAP = 8024;
  // The fit's margin on every side, the zoom factor and the rotation step (degrees).
  static constexpr int kFitMargin = 20;
  static constexpr double kZoomFactor = 1.2;
  static constexpr double kRotateStepDeg = 5.0;
  // A node snaps within this squared pixel distance; a pick point is hot within this distance.
  static constexpr int kSnapDist2 = 169;
  static constexpr double kHotDist = 10.0;

  C3DGraphicWnd();

  // The databases the contents are read from (the modelling and the analysis database); null
  // ones are taken from the open document when they are needed.
  void SetDataBases(const DB_CDataBase* pModel, const DB_CDataBase* pPost);

  void SetReferenceMember(UINT nKey);
  void SetAnalysisMember(UINT nKey);
  // Takes the window: its client size, the camera of the current model view (with a reference
  // or analysis member; else looking down), then a fit. FALSE without a host.
  BOOL AttachToControl(I3DGraphicWndHost* pHost, int nWidth, int nHeight);
  // The window's new client size (no refit).
  void SetClientSize(int nWidth, int nHeight) override;
  void SetWireFrame(const std::map<UINT, TW_NODE_D>& nodes, const std::map<UINT, TW_ELEM_D>& elems);
  BOOL SetMarkedNodes(UINT nFirst, UINT nSecond);
  void ShowNodeNumbers(BOOL bShow);
  void SetInteractionMode(int nMode);
  void SetStandardView(int nView);
  void ZoomStep(int nStep);
  void ZoomFit();

  // Mouse and painting, from the window.
  void OnMouseMove(int x, int y, const T3DG_MOUSE& m) override;
  void OnMiddleDown(int x, int y) override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp() override;
  void OnMouseWheel(int nDelta) override { ZoomStep(nDelta); }
  // The grey gradient of the background (the slab-edge picture shares it), and the picture.
  static void EraseBackground(ICanvas& dc);
  void Paint(ICanvas& dc);
  void PaintAll(ICanvas& dc) override {
    EraseBackground(dc);
    Paint(dc);
  }

  // State, for the window and the tests.
  int GetInteractionMode() const { return m_nMode; }
  const T3DG_VIEW_PARAM& GetCamera() const { return m_view; }
  T3DG_VIEW_PARAM& GetCamera() { return m_view; }
  UINT GetReferenceMember() const { return m_nRefMemb; }
  int GetReferenceType() const { return m_nRefMembType; }
  UINT GetAnalysisMember() const { return m_nAnalMemb; }
  UINT GetSnappedNode() const { return m_nSnappedNode; }
  UINT GetMarkedNode1() const { return m_nMarked1; }
  UINT GetMarkedNode2() const { return m_nMarked2; }
  UINT GetHoveredElement() const { return m_nHoverElem; }
  int GetHotPickPoint() const { return m_nHotPick; }
  const std::vector<T_PIXEL>& GetPickPoints() const { return m_pickPoints; }
  const std::map<UINT, T3DG_NODE_POS>& GetNodePositions() const { return m_nodePos; }
  const std::map<UINT, TW_NODE_D>& GetNodes() const { return m_nodes; }
  const std::map<UINT, T3DG_ELEM>& GetElementPolygons() const { return m_elemPolys; }
  // The side arrows of a beam or wall as the last paint drew them (two 7-point polygons).
  const std::vector<std::vector<CCanvasPoint>>& GetSideArrows() const { return m_arrows; }

  // The extents of the content with the current matrices: pixel box, world box, view-space
  // box. FALSE when no point was collected.
  struct T_EXTENTS {
    int pxMin = 0, pyMin = 0, pxMax = 0, pyMax = 0;
    C3DPoint worldMin, worldMax;
    C3DPoint viewMin, viewMax;
  };
  BOOL ComputeExtents(T_EXTENTS& ext);
  void RebuildProjection();
  void FitToRect(int nWidth, int nHeight);

 private:
  struct T_SHAPE {
    int nPolys = 0;
    std::vector<int> counts, indices, edges;
    std::vector<double> coords;
  };
  const DB_CDataBase* ModelDB() const;
  const DB_CDataBase* PostDB() const;
  bool MakeReferenceShape(bool bLine, T_SHAPE& s) const;
  void BuildMatrices();
  T_PIXEL Project(const C3DPoint& p, double* pDepth = nullptr) const;
  // The two points the side arrows stand on.
  bool GetArrowBase(C3DPoint& p0, C3DPoint& p1) const;
  void AddElementShape(UINT nElemK, const T_SHAPE& s);
  void Repaint();
  void ClearHotAndRepaint();
  void RotateByDrag(int x, int y);
  void RotateStep(int nStep);
  void Pan(int dx, int dy);
  void SnapNearestNode(int x, int y);
  void HoverPickPoint(int x, int y);
  void HoverElement(int x, int y);
  void InvalidateNode(UINT nNode);
  void InvalidateElement(UINT nElem);
  void SetModeCursor();
  void OnPickReference(int x, int y);

  void DrawReferenceOutline(ICanvas& dc);
  void DrawColumnPickPoints(ICanvas& dc);
  void DrawReferenceArrows(ICanvas& dc);
  void DrawElementLabels(ICanvas& dc);
  void DrawWireFrame(ICanvas& dc);
  void DrawAxisArrows(ICanvas& dc);

  I3DGraphicWndHost* m_pHost = nullptr;
  const DB_CDataBase* m_pModelDB = nullptr;
  const DB_CDataBase* m_pPostDB = nullptr;
  int m_nMode = MODE_NONE;
  T3DG_VIEW_PARAM m_view;
  double m_viewMat[16] = {};
  double m_screenMat[9] = {};
  UINT m_nRefMemb = 0;
  int m_nRefMembType = 101;
  int m_nLastX = 0, m_nLastY = 0;
  std::vector<T_PIXEL> m_pickPoints;
  int m_nHotPick = -1;
  std::map<UINT, T3DG_NODE_POS> m_nodePos;
  UINT m_nSnappedNode = 0;
  std::map<UINT, TW_NODE_D> m_nodes;
  std::map<UINT, TW_ELEM_D> m_elems;
  BOOL m_bShowNodeNumbers = FALSE;
  UINT m_nMarked1 = 0, m_nMarked2 = 0;
  UINT m_nAnalMemb = 0;
  std::vector<UINT> m_analElems;
  std::map<UINT, T3DG_ELEM> m_elemPolys;
  UINT m_nHoverElem = 0;
  // The element polygons in window pixels (the hit areas).
  std::map<UINT, std::vector<T_PIXEL>> m_elemAreas;
  std::vector<std::vector<CCanvasPoint>> m_arrows;
};
