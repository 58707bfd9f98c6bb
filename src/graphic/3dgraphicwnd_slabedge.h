// The picture of the slab-edge dialog: the outline of one slab, segment by segment and shrunk a
// little so that neighbouring segments stay apart, each edge drawn by its condition (solid fixed,
// dotted pin or free) with a marker at its middle. The user turns the picture (Ctrl + middle
// drag), zooms it (wheel) and clicks a marker to pick that edge.
//
// The picture's logic without a toolkit; the window (ui/3dgraphicwnd_slabedgewnd) hands its
// events to it.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"
#include "platform/db/classsegm.h"
#include "src/graphic/3dgraphicwnd.h"
#include "src/graphic/viewparam.h"

class DB_CDataBase;

class C3DGraphicWnd_SlabEdge : public I3DPreviewPicture {
 public:
  static constexpr double kShrink = 0.9;
  static constexpr double kHotDist = 10.0;

  // The database the slab is read from; null: the open document's.
  void SetDataBase(const DB_CDataBase* pDB) { m_pDB = pDB; }
  // Called with the picked edge's index over all segments of the slab.
  void SetPickHandler(std::function<void(int)> fn) { m_fnPicked = std::move(fn); }

  void SetSlab(UINT nKey);
  UINT GetSlab() const { return m_nSlab; }
  int GetSlabType() const { return m_nSlabType; }
  // Takes the window: its size, the camera of the current model view (else looking down), the
  // slab, then a fit.
  BOOL AttachSlab(I3DGraphicWndHost* pHost, int nWidth, int nHeight, UINT nKey);
  void SetClientSize(int nWidth, int nHeight) override {
    m_view.width = nWidth;
    m_view.height = nHeight;
  }
  void ClearHotEdge();

  void OnMouseMove(int x, int y, const T3DG_MOUSE& m) override;
  void OnMiddleDown(int x, int y) override;
  void OnLeftDown(int x, int y) override;
  void OnMouseWheel(int nDelta) override;
  void Paint(ICanvas& dc);
  void PaintAll(ICanvas& dc) override {
    C3DGraphicWnd::EraseBackground(dc);
    Paint(dc);
  }

  // The segments drawn: the slab's own, or the one its outline makes while it has none.
  // FALSE when the slab cannot be read.
  BOOL GetSegments(std::vector<T_SEGM_D>& segs) const;
  // The shrunken outline of a segment; FALSE when a vertex is missing or the segment is of
  // another type than 301 or 315.
  BOOL GetSegmentOutline(const T_SEGM_D& seg, std::vector<C3DPoint>& pts) const;
  void FitToRect(int nWidth, int nHeight);
  void RotateStep(int nStep);

  const T3DG_VIEW_PARAM& GetCamera() const { return m_view; }
  T3DG_VIEW_PARAM& GetCamera() { return m_view; }
  int GetHotEdge() const { return m_nHotEdge; }
  const std::vector<T_PIXEL>& GetEdgeMarkers() const { return m_markers; }

 private:
  const DB_CDataBase* DB() const;
  static bool IsEdgeSlabType(int t) { return t == 301 || t == 315; }
  void BuildMatrices();
  T_PIXEL Project(const C3DPoint& p) const;
  bool ComputeViewBox(C3DPoint& worldMin, C3DPoint& worldMax, C3DPoint& viewMin, C3DPoint& viewMax);
  // The markers of the current camera, without drawing.
  void BuildMarkers();
  int FindHotEdge(int x, int y) const;
  void Repaint();

  I3DGraphicWndHost* m_pHost = nullptr;
  const DB_CDataBase* m_pDB = nullptr;
  std::function<void(int)> m_fnPicked;
  T3DG_VIEW_PARAM m_view;
  double m_viewMat[16] = {};
  double m_screenMat[9] = {};
  UINT m_nSlab = 0;
  int m_nSlabType = 301;
  int m_nLastX = 0, m_nLastY = 0;
  std::vector<T_PIXEL> m_markers;
  int m_nHotEdge = -1;
};
