// What the render view's command table asks of a render view: one operation per action of the
// table and one query per check mark and rule, without any toolkit. The real render view
// (GRenderView) implements it; the tests of the table use a recording fake.
//
// Names follow the table's actions. Queries answer TRUE or FALSE (the grid display states answer
// 1 shown, 0 hidden). Operations ask the view to redraw as they need; the table never draws.
#pragma once

#include <vector>

#include "platform/base/types.h"

class ICanvas;

class IRenderViewOps {
 public:
  virtual ~IRenderViewOps() = default;

  // --- Zoom, pan, view points, previous view
  virtual void OnZoomIn() = 0;   // by 1.2
  virtual void OnZoomOut() = 0;  // by 1 / 1.2
  virtual void PanLeft() = 0;    // 20 pixels each
  virtual void PanRight() = 0;
  virtual void PanUp() = 0;
  virtual void PanDown() = 0;
  virtual void SetViewPointRotLeft() = 0;  // 10 degrees each
  virtual void SetViewPointRotRight() = 0;
  virtual void SetViewPointRotUp() = 0;
  virtual void SetViewPointRotDown() = 0;
  virtual void SetViewPointISO() = 0;
  virtual void SetViewPointMz() = 0;  // top, looking down (+Z eye)
  virtual void SetViewPointPz() = 0;  // bottom
  virtual void SetViewPointMx() = 0;  // left
  virtual void SetViewPointPx() = 0;  // right
  virtual void SetViewPointMy() = 0;  // front
  virtual void SetViewPointPy() = 0;  // rear
  virtual void ZoomAll() = 0;
  virtual void ViewPrevious() = 0;  // the camera before the last camera change
  virtual void DoInitialView() = 0;
  // The post-processing view's initial view (used in the post-processing view mode).
  virtual void DoInitialViewWQM() = 0;
  virtual void DoRedraw(int nFlag1 = 0, int nFlag2 = 0) = 0;

  // --- Pictures and dialogs of the view
  virtual void ExportGraphic() = 0;  // the picture as PNG through a file dialog
  virtual void ShowUcsDlg(int nMode) = 0;
  virtual void DefineGridEqual() = 0;  // the point-grid spacing dialog
  virtual void DefineGridTrln() = 0;   // the tracing-line set of the line grid
  // Sends the drawing to another canvas (null: back to the window).
  virtual void SetSaveImageModeDC(ICanvas* pDC) = 0;

  // --- Modes of the view
  virtual BOOL IsWQMViewMode() const = 0;  // post-processing view mode
  virtual BOOL IsWQMFreeMode() const = 0;  // free post-processing mode
  virtual bool IsKVWPlaneViewMode() const = 0;
  virtual BOOL IsShrinkMode() const = 0;
  virtual void ToggleShrink() = 0;
  virtual BOOL IsPerspectiveMode() const = 0;
  virtual void SetPerspectiveMode() = 0;
  virtual void SetOrthogonalMode() = 0;
  virtual BOOL IsHiddenMode() const = 0;
  virtual void ToggleHidden() = 0;
  virtual BOOL IsModeModelView() const = 0;
  virtual BOOL IsModeWalkthrough() const = 0;
  virtual void SetModeModelView() = 0;
  virtual void SetModeWalkthrough() = 0;
  virtual BOOL IsDynamicZoomMode() const = 0;
  virtual BOOL IsDynamicPanMode() const = 0;
  virtual BOOL IsDynamicViewMode() const = 0;
  virtual void ToggleDynamicZoomMode() = 0;
  virtual void ToggleDynamicPanMode() = 0;
  virtual void ToggleDynamicViewMode() = 0;
  virtual BOOL IsZoomingMode() const = 0;  // zoom window: the next drag gives the window
  virtual void SetZoomWindowMode(BOOL bOn) = 0;
  virtual BOOL IsAutoFitMode() const = 0;
  virtual void ToggleAutoFit() = 0;

  // --- Selection shapes and filters
  virtual BOOL CanISetSelUnselMode() const = 0;
  virtual BOOL SelectModeIsSingle() const = 0;
  virtual BOOL SelectModeIsRect() const = 0;
  virtual BOOL SelectModeIsPolygon() const = 0;
  virtual BOOL SelectModeIsPolyLine() const = 0;
  virtual void SelectModeSingle() = 0;
  virtual void SelectModeRect() = 0;
  virtual void SelectModePolygon() = 0;
  virtual void SelectModePolyLine() = 0;
  virtual BOOL UnselectModeIsRect() const = 0;
  virtual BOOL UnselectModeIsPolygon() const = 0;
  virtual BOOL UnselectModeIsPolyLine() const = 0;
  virtual void UnselectModeRect(int nOn) = 0;
  virtual void UnselectModePolygon() = 0;
  virtual void UnselectModePolyLine() = 0;
  virtual void SelectAll() = 0;
  virtual void UnSelectAll() = 0;
  virtual void SelectPrevious() = 0;
  virtual void SelectRecently() = 0;
  virtual void SelectUsefulPrevious() = 0;
  virtual void SelectModeReset() = 0;
  // Member-type filters: each operation switches its filter; the query tells whether it is on.
  virtual void SelectModeColumn() = 0;
  virtual void SelectModeBeam() = 0;
  virtual void SelectModeSBeam() = 0;
  virtual void SelectModeWall() = 0;
  virtual void SelectModeBrace() = 0;
  virtual void SelectModeSlab() = 0;
  virtual void SelectModeFoundation() = 0;
  virtual void SelectModeMasonry() = 0;  // non-structural members
  virtual void SelectModePoint() = 0;
  virtual void SelectModeLine() = 0;
  virtual void SelectModeFinish() = 0;
  virtual void SelectModeSlope() = 0;
  virtual BOOL SelectModeIsColumn() const = 0;
  virtual BOOL SelectModeIsBeam() const = 0;
  virtual BOOL SelectModeIsSBeam() const = 0;
  virtual BOOL SelectModeIsWall() const = 0;
  virtual BOOL SelectModeIsBrace() const = 0;
  virtual BOOL SelectModeIsSlab() const = 0;
  virtual BOOL SelectModeIsFoundation() const = 0;
  virtual BOOL SelectModeIsMasonry() const = 0;
  virtual BOOL SelectModeIsPoint() const = 0;
  virtual BOOL SelectModeIsLine() const = 0;
  virtual BOOL SelectModeIsFinish() const = 0;
  virtual BOOL SelectModeIsSlope() const = 0;

  // --- Active and inactive objects
  virtual void SetCurTempToActiveLayer() = 0;    // the selection becomes active
  virtual void SetCurTempToDeActiveLayer() = 0;  // the selection becomes inactive
  virtual void InverseCurActive() = 0;
  virtual void ActiveAll() = 0;
  virtual void ActivePrevious() = 0;
  // Story activation: the objects of a story, by point and member keys.
  virtual void ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                               const std::vector<UINT>* pResultNodes = nullptr,
                               const std::vector<UINT>* pResultMembs = nullptr) = 0;
  virtual void InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                 const std::vector<UINT>* pResultNodes = nullptr,
                                 const std::vector<UINT>* pResultMembs = nullptr) = 0;

  // --- Grids
  virtual int IsShowGrid() const = 0;  // point grid: 1 shown
  virtual void PointGridOn() = 0;
  virtual void PointGridOff() = 0;
  virtual int IsShowLineGrid() const = 0;  // line grid: 1 shown
  virtual void ToggleLineGrid() = 0;

  // --- Snaps
  virtual BOOL IsPointGridSnap() const = 0;
  virtual void TogglePointGridSnap() = 0;
  virtual BOOL IsLineGridSnap() const = 0;
  virtual void ToggleLineGridSnap() = 0;
  virtual BOOL IsSnapAll() const = 0;
  virtual void SnapAll() = 0;
  virtual BOOL IsSnapFree() const = 0;
  virtual void SnapFree() = 0;
  virtual BOOL IsMemberSnap() const = 0;
  virtual void SetMemberSnap(BOOL b) = 0;
  virtual void SetNodeSnap(BOOL b) = 0;
  virtual void SetPointSnap(BOOL b) = 0;
  virtual BOOL IsNodeSnap() const = 0;
  virtual void ToggleNodeSnap() = 0;
  virtual BOOL IsQPWPointSnap() const = 0;
  virtual void TogglePointObjectSnap() = 0;
  virtual BOOL Is3DSnap() const = 0;
  virtual void Toggle3DSnap() = 0;
  virtual BOOL IsOrthoMode() const = 0;
  virtual void ToggleOrthoMode() = 0;
  virtual BOOL IsTraceLineSnapOther() const = 0;
  virtual void ToggleTraceLineSnapOther() = 0;
  virtual BOOL IsTraceLineCenterSnap() const = 0;
  virtual void ToggleTraceLineCenterSnap() = 0;
  virtual BOOL IsTraceLineWallSnap() const = 0;
  virtual void ToggleTraceLineWallSnap() = 0;
  virtual BOOL IsTraceLineColumnSnap() const = 0;
  virtual void ToggleTraceLineColumnSnap() = 0;
  virtual BOOL IsTraceLineBubbleSnap() const = 0;
  virtual void ToggleTraceLineBubbleSnap() = 0;
  virtual BOOL IsTraceLineAllSnap() const = 0;
  virtual void ToggleTraceLineAllSnap() = 0;
  // The snap option chosen in the middle of a command (the high word of the command's wParam).
  virtual void SetTraceLineSnap_Temp(int nSnap) = 0;
};
