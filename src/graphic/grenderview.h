// The state of a render view: projection, display modes, grids, snaps and the selection and
// unselection modes that the view commands read and set. Everything the commands and the frame
// ask of a render view lives here, the model-view state the command line answers included (its
// base CModelViewState, shown from the document's modelling database).
//
// The view owns the scene it draws (CModelScene): a plan view looks down (eye (0, 0, 1)) on the
// current story, a story view shows every story from the iso direction. Its window hands it the
// client size, a canvas to draw the picture into, a canvas for the cursor feedback over the cached
// picture, and the mouse and keys; the view answers through the redraw handler when the picture
// must be drawn again (the model, the selection, the camera or the size changed).
//
// A left press goes first to the command line (IViewCommandLine). While the command line's
// point tool is active with a parameter type other than 0 and not paused, the press picks a
// point: the nearest snap candidate within 10 pixels among those the view's snaps allow (nodes,
// member points, grid points, tracing-line points), else the plane under the cursor. In a plan
// view a snap fixes x and y and the point lies on the work plane; in a story view a snapped
// point is taken whole. The point is written in working coordinates as "x,y,z" (the offset from
// the tool's relative base point for relative input) and handed to the command line. Otherwise
// press and release select: within 3 pixels a single pick, else a window (dragged rightward)
// or a crossing (leftward); Alt or the view's remove mode takes the objects out.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/docview.h"
#include "platform/db/modelviewstate.h"
#include "src/graphic/modelscene.h"
#include "src/graphic/viewcmdtarget.h"

class GRenderView : public CView, public CModelViewState, public IRenderViewOps {
  DECLARE_DYNAMIC(GRenderView)

 public:
  // A view made while the 3-D model mode is on is a 3-D model view. It snaps to everything.
  GRenderView();
  ~GRenderView() override;

  // The 3-D model mode of the views made from now on (the story views are made in it).
  static void Set3DModelModeST(BOOL bOn) { s_b3DModelMode = bOn != FALSE; }
  static BOOL Is3DModelModeST() { return s_b3DModelMode ? TRUE : FALSE; }

  // Kind of view: a 3-D model view shows the model by stories, else the plan of the current
  // story.
  BOOL Is3DModelView() const { return B(!IsKVWPlaneViewMode()); }
  void Set3DModelView(BOOL b) { SetViewMode(b ? VIEW_STORY : VIEW_PLANE); }
  bool IsKVWPlaneViewMode() const override { return CModelViewState::IsKVWPlaneViewMode(); }
  BOOL IsWQMViewMode() const override { return B(m_bWQMViewMode); }  // post-processing view mode
  void SetWQMViewMode(BOOL b) { m_bWQMViewMode = b != FALSE; }
  BOOL IsWQMFreeMode() const override { return B(m_bWQMFreeMode); }  // free post-processing mode
  void SetWQMFreeMode(BOOL b) { m_bWQMFreeMode = b != FALSE; }
  // Names the view after its kind: model, result or story view; a plan view adds the name of
  // the story it shows ("층 뷰 (2F)"). The frame's tab follows. The view keeps its own name up to
  // date (current story, story names) until it is given another one.
  void SetWindowTitleNameMySelf();
  void SetWindowTitleName(const std::string& title) override;
  // The name SetWindowTitleNameMySelf gives the view now.
  std::string ComposeOwnTitle() const;

  // The view's frame became the active child frame: this view's state is the current
  // model-view state, the one the command line answers. It stays current while a frame without
  // a model view (a table, a figure, the start page) is in front, until another model view is
  // activated or this one closes.
  void OnActivateView();
  // The view's frame is closing: its state stops being the current one.
  void OnCloseView();
  // A new view shows the tracing drawing of the current story and fits the model at its first
  // drawing.
  void OnInitialUpdate() override;
  // Model changes (3; with auto fit on the next drawing fits), selection (6), modes (7, 8),
  // display options (11), current story (26).
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // The drawn picture. The scene follows the view's kind, story, display and snap switches at
  // each drawing.
  CModelScene& GetScene() { return m_scene; }
  const CModelScene& GetScene() const { return m_scene; }
  void SetClientSize(int nWidth, int nHeight);
  // The whole picture (background, model, grid); fits first when a fit is pending. A fit that
  // finds nothing with an extent (an empty model or story) stays pending for the next drawing.
  void DrawScene(ICanvas& dc);
  // Sends the view's drawing to another canvas (an image being saved): the picture is drawn
  // into it at once and at every DrawScene until the canvas is taken back with null.
  void SetSaveImageModeDC(ICanvas* pDC) override;
  // Draws the picture into another canvas at its size: the view's camera, or the fitted iso
  // view (bIso); the camera afterwards is the one before and the window's picture is untouched.
  void RenderPicture(ICanvas& dc, bool bIso);
  // The picture as it is printed: the view's direction and projection with the model fitted into
  // the canvas, in the print colours of the display options (white paper, dark lines). The
  // window's camera and picture are untouched.
  void RenderPrintPicture(ICanvas& dc);
  ICanvas* GetSaveImageModeDC() const { return m_pSaveImageDC; }
  // The cursor feedback of the last mouse move over the picture. The point feedback (cross-hair,
  // snap marker, rubber line) shows only while a point is asked: when the command line's point
  // tool goes (a command ended or asks for text) every view drops it and asks its window to draw
  // the feedback again (the overlay handler), without drawing the picture anew.
  void DrawOverlay(ICanvas& dc) const;
  const T_SCENE_CURSOR& GetCursorState() const { return m_cursor; }
  void SetOverlayHandler(std::function<void()> fn) { m_fnOverlay = std::move(fn); }
  // Camera operations; each asks for a redraw. Those that the view commands call keep the
  // camera before them for ViewPrevious; the mouse wheel and the middle drag do not.
  void ZoomFit();
  void ZoomAt(double dFactor, int x, int y);
  void PanByPixels(int dx, int dy);
  // Standard directions: the plan view looks down, the story view from the iso direction.
  void SetStandardCamera();

  // Mouse and keys, in client pixels.
  void OnLButtonDown(int x, int y, bool bAlt);
  void OnLButtonUp(int x, int y, bool bAlt);
  // Ends a polygon (three vertices or more) or an intersect line (two or more) being drawn;
  // fewer vertices are dropped.
  void OnRButtonDown(int x, int y);
  void OnMouseMove(int x, int y, bool bLeftDown);
  void OnMouseLeave();
  // One step per wheel notch: up (positive) zooms in by 1.2 about the pixel. In walkthrough
  // it moves the eye forward (up) or back by kWalkStep pixels' worth of model per notch.
  void OnMouseWheel(int x, int y, int nSteps);
  // A middle drag: pans the picture; in walkthrough it turns the view direction about the eye.
  void OnMiddleDrag(int dx, int dy);
  void OnKeyDown(UINT nChar, bool bAlt, bool bCtrl, const std::string& typed);
  // TRUE while the command line asks for a point that a click would give.
  BOOL IsPointAsked() const;
  // The global point a pick at the pixel gives (the same rules as a click); pbSnapped tells
  // whether a candidate was taken. With ortho on and a base point a free pick is held on the
  // horizontal or vertical through the base, whichever lies nearer.
  T_POINT3D GetClickPoint(int x, int y, BOOL* pbSnapped = nullptr);
  // "x,y,z" in the C locale, each the shortest text that reads back to the same number.
  static std::string FormatPointText(const T_POINT3D& pt);

  // The modelling database of the view's document.
  DB_CDataBase* GetDatabase() const override;
  // Tracing drawings and active objects: the picture follows.
  void ShowTracingLine(UINT nKey, BOOL bExclusive) override;
  void HideTracingLine(UINT nKey) override;
  void HideAllTracingLines(int nReserved = 0) override;
  BOOL SetTracingLineLayer(UINT nKey, int nLayer, BOOL bOn) override;
  // Each change of the active objects is kept for ActivePrevious.
  void ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                       const std::vector<UINT>* pResultNodes = nullptr,
                       const std::vector<UINT>* pResultMembs = nullptr) override;
  void InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                         const std::vector<UINT>* pResultNodes = nullptr,
                         const std::vector<UINT>* pResultMembs = nullptr) override;
  void MakeAllActive() override;
  // While a caller's canvas takes the drawing, the picture is drawn into it at once.
  void DoRedraw(int nFlag1 = 0, int nFlag2 = 0) override {
    if (m_pSaveImageDC) DrawScene(*m_pSaveImageDC);
    CModelViewState::DoRedraw(nFlag1, nFlag2);
  }
  // Picks remove from the selection by rectangle (nOn 1, the keyword's form); nOn 0 (the menu's
  // form) switches the window unselection on, or off again when it is on.
  void UnselectModeRect(int nOn) override;
  // Back to adding picks: no unselection shape.
  void SelectModeReset() override;
  // 33888 single selection, 34834 member-edge snap and 33723 the slab filter are the view's own
  // modes; other toggles are kept by the state.
  BOOL IsViewToggleOn(UINT nID) const override;
  void SetViewToggle(UINT nID, BOOL bOn) override;

  // --- Camera commands (view points turn to the direction and fit; turns keep the target).
  static constexpr double kZoomStep = 1.2;
  static constexpr int kPanStep = 20;          // pixels
  static constexpr double kTurnStep = 10.0;    // degrees
  static constexpr size_t kMaxPreviousViews = 32;
  void OnZoomIn() override;
  void OnZoomOut() override;
  // The picture moves the other way: PanLeft shows what lies left of the window.
  void PanLeft() override;
  void PanRight() override;
  void PanUp() override;
  void PanDown() override;
  // Left and right turn the eye about the vertical axis, up and down raise and lower it.
  void SetViewPointRotLeft() override;
  void SetViewPointRotRight() override;
  void SetViewPointRotUp() override;
  void SetViewPointRotDown() override;
  void SetViewPointISO() override;
  void SetViewPointMz() override;
  void SetViewPointPz() override;
  void SetViewPointMx() override;
  void SetViewPointPx() override;
  void SetViewPointMy() override;
  void SetViewPointPy() override;
  void ZoomAll() override;
  // The camera before the last camera command; nothing when there is none.
  void ViewPrevious() override;
  size_t GetPreviousViewCount() const { return m_prevCameras.size(); }
  // The standard direction of the view's kind, fitted; the display modes back to their start.
  void DoInitialView() override;
  void DoInitialViewWQM() override;

  // --- Pictures and dialogs
  // Asks for a PNG file and writes the picture at the window's size; a failed write is reported.
  void ExportGraphic() override;
  // The work-plane dialog ("CWorkPlaneDlg") through the dialog registry; a notice without one.
  void ShowUcsDlg(int nMode) override;
  // Point-grid spacing: dialog "CGridEqualDlg" with values "x" and "y"; OK with two numbers
  // above zero sets them.
  void DefineGridEqual() override;
  // The tracing drawing of the line grid: dialog "CTrlnSetDlg" listing the drawings ("count",
  // "key<i>", "name<i>", "cur"); OK with a listed "key" makes it the line grid and shows it.
  void DefineGridTrln() override;
  UINT GetLineGridSet() const { return m_nLineGridSet; }

  // --- Projection and display
  BOOL IsPerspectiveMode() const override { return B(m_bPerspective); }
  void SetPerspectiveMode() override;
  void SetOrthogonalMode() override;
  BOOL IsShrinkMode() const override { return B(m_bShrink); }
  void SetShrinkMode(BOOL b);
  void ToggleShrink() override { SetShrinkMode(!m_bShrink); }
  // Hidden lines: shapes drawn far to near with their faces filled in the background colour.
  BOOL IsHiddenMode() const override { return B(m_bHidden); }
  void SetHiddenMode(BOOL b);
  void ToggleHidden() override { SetHiddenMode(!m_bHidden); }
  // Walkthrough: a perspective view whose middle drag turns the view direction about the eye
  // and whose wheel moves the eye. Leaving it restores the projection it found.
  BOOL IsModeWalkthrough() const override { return B(m_bWalkthrough); }
  BOOL IsModeModelView() const override { return B(!m_bWalkthrough); }
  void SetModeWalkthrough() override;
  void SetModeModelView() override;
  BOOL IsOrthoMode() const override { return B(m_bOrtho); }
  void SetOrthoMode(BOOL b) { m_bOrtho = b != FALSE; }
  void ToggleOrthoMode() override { m_bOrtho = !m_bOrtho; }

  // --- Dynamic view: while one is on, a left drag zooms (up enlarges), pans or turns the view
  // instead of selecting. Zoom window: the next left drag gives the window to fill.
  enum { MOUSE_NONE, MOUSE_DYNAMIC_ZOOM, MOUSE_DYNAMIC_PAN, MOUSE_DYNAMIC_VIEW, MOUSE_ZOOMING };
  BOOL IsDynamicZoomMode() const override { return B(m_nMouseMode == MOUSE_DYNAMIC_ZOOM); }
  BOOL IsDynamicPanMode() const override { return B(m_nMouseMode == MOUSE_DYNAMIC_PAN); }
  BOOL IsDynamicViewMode() const override { return B(m_nMouseMode == MOUSE_DYNAMIC_VIEW); }
  BOOL IsZoomingMode() const override { return B(m_nMouseMode == MOUSE_ZOOMING); }
  void ToggleDynamicZoomMode() override { ToggleMouseMode(MOUSE_DYNAMIC_ZOOM); }
  void ToggleDynamicPanMode() override { ToggleMouseMode(MOUSE_DYNAMIC_PAN); }
  void ToggleDynamicViewMode() override { ToggleMouseMode(MOUSE_DYNAMIC_VIEW); }
  void SetZoomWindowMode(BOOL bOn) override { m_nMouseMode = bOn ? MOUSE_ZOOMING : MOUSE_NONE; }
  void SetMouseMode(int nMode) { m_nMouseMode = nMode; }
  BOOL IsAutoFitMode() const override { return B(m_bAutoFit); }
  void SetAutoFitMode(BOOL b) { m_bAutoFit = b != FALSE; }
  void ToggleAutoFit() override { m_bAutoFit = !m_bAutoFit; }
  // Dynamic zoom: the factor per pixel dragged upward; dynamic turn: degrees per pixel.
  static constexpr double kDynamicZoomPerPixel = 1.01;
  static constexpr double kDynamicTurnPerPixel = 0.5;
  // Walkthrough: pixels' worth of model per wheel notch; the eye's distance from the target.
  static constexpr int kWalkStep = 50;
  static constexpr double kWalkEyeDistance = 400.0;

  // --- Grids: 1 shown, 0 hidden. The line grid is the tracing drawing the view shows.
  int IsShowGrid() const override { return m_nShowGrid; }
  void SetShowGrid(int n);
  void PointGridOn() override { SetShowGrid(1); }
  void PointGridOff() override { SetShowGrid(0); }
  int IsShowLineGrid() const override;
  void SetShowLineGrid(int n);
  void ToggleLineGrid() override { SetShowLineGrid(IsShowLineGrid() ? 0 : 1); }

  // --- Snaps. Free snap: the cursor goes where the mouse is; all: every snap on.
  BOOL IsPointGridSnap() const override { return B(m_bPointGridSnap); }
  void SetPointGridSnap(BOOL b) { SetSnap(m_bPointGridSnap, b); }
  void TogglePointGridSnap() override { SetPointGridSnap(!m_bPointGridSnap); }
  BOOL IsLineGridSnap() const override { return B(m_bLineGridSnap); }
  void SetLineGridSnap(BOOL b) { SetSnap(m_bLineGridSnap, b); }
  void ToggleLineGridSnap() override { SetLineGridSnap(!m_bLineGridSnap); }
  BOOL IsSnapAll() const override { return B(m_bSnapAll); }
  void SetSnapAll(BOOL b) {
    if (b) SnapAll();
    else m_bSnapAll = false;
  }
  void SnapAll() override;
  BOOL IsSnapFree() const override { return B(m_bSnapFree); }
  void SnapFree() override {
    m_bSnapFree = true;
    m_bSnapAll = false;
  }
  BOOL IsMemberSnap() const override { return B(m_bMemberSnap); }
  void SetMemberSnap(BOOL b) override { SetSnap(m_bMemberSnap, b); }
  BOOL IsQPWPointSnap() const override { return B(m_bPointSnap); }
  void SetPointSnap(BOOL b) override { SetSnap(m_bPointSnap, b); }
  void TogglePointObjectSnap() override { SetPointSnap(!m_bPointSnap); }
  BOOL IsNodeSnap() const override { return B(m_bNodeSnap); }
  void SetNodeSnap(BOOL b) override { SetSnap(m_bNodeSnap, b); }
  void ToggleNodeSnap() override { SetNodeSnap(!m_bNodeSnap); }
  // In a plan view the nodes and members of the other stories are snap candidates too.
  BOOL Is3DSnap() const override { return B(m_b3DSnap); }
  void Set3DSnap(BOOL b) { SetSnap(m_b3DSnap, b); }
  void Toggle3DSnap() override { Set3DSnap(!m_b3DSnap); }
  BOOL IsMemberEdgeSnap() const { return B(m_bMemberEdgeSnap); }
  void SetMemberEdgeSnap(BOOL b) { m_bMemberEdgeSnap = b != FALSE; }

  // Snaps to the tracing lines of a drawing: any of them on makes the drawing's line ends and
  // crossings snap candidates (with the line-grid snap on).
  BOOL IsTraceLineSnapOther() const override { return B(m_bTraceOther); }
  void SetTraceLineOtherSnap(BOOL b) { SetSnap(m_bTraceOther, b); }
  void ToggleTraceLineSnapOther() override { SetTraceLineOtherSnap(!m_bTraceOther); }
  BOOL IsTraceLineCenterSnap() const override { return B(m_bTraceCenter); }
  void SetTraceLineCenterSnap(BOOL b) { SetSnap(m_bTraceCenter, b); }
  void ToggleTraceLineCenterSnap() override { SetTraceLineCenterSnap(!m_bTraceCenter); }
  BOOL IsTraceLineWallSnap() const override { return B(m_bTraceWall); }
  void SetTraceLineWallSnap(BOOL b) { SetSnap(m_bTraceWall, b); }
  void ToggleTraceLineWallSnap() override { SetTraceLineWallSnap(!m_bTraceWall); }
  BOOL IsTraceLineColumnSnap() const override { return B(m_bTraceColumn); }
  void SetTraceLineColumnSnap(BOOL b) { SetSnap(m_bTraceColumn, b); }
  void ToggleTraceLineColumnSnap() override { SetTraceLineColumnSnap(!m_bTraceColumn); }
  BOOL IsTraceLineBubbleSnap() const override { return B(m_bTraceBubble); }
  void SetTraceLineBubbleSnap(BOOL b) { SetSnap(m_bTraceBubble, b); }
  void ToggleTraceLineBubbleSnap() override { SetTraceLineBubbleSnap(!m_bTraceBubble); }
  BOOL IsTraceLineAllSnap() const override { return B(m_bTraceAll); }
  void SetTraceLineAllSnap(BOOL b) { SetSnap(m_bTraceAll, b); }
  void ToggleTraceLineAllSnap() override { SetTraceLineAllSnap(!m_bTraceAll); }
  // The tracing-line snap chosen in the middle of a command: 1 centre, 2 wall, 3 column,
  // 4 bubble, 5 other lines, 6 all alone on (the others off) until 0 gives the view's own
  // tracing-line snaps back.
  void SetTraceLineSnap_Temp(int nSnap) override;

  // --- Selection: the shape that picks (one of four) and the shape that unpicks (none or one
  // of three). A polygon is closed by a click on its first vertex (within kCloseSlop pixels)
  // or a right click with three vertices; an intersect line takes the members it crosses and
  // ends with a right click.
  enum ESelShape { SEL_SINGLE, SEL_RECT, SEL_POLYGON, SEL_POLYLINE };
  enum EUnselShape { UNSEL_NONE, UNSEL_RECT, UNSEL_POLYGON, UNSEL_POLYLINE };
  static constexpr int kCloseSlop = 5;
  // Press and release closer than this (pixels) make a single pick.
  static constexpr int kClickSlop = 3;
  // FALSE while the view is busy with something that fixes the selection mode.
  BOOL CanISetSelUnselMode() const override { return B(m_bCanSetSelMode); }
  void SetCanISetSelUnselMode(BOOL b) { m_bCanSetSelMode = b != FALSE; }
  // The vertices of the polygon or line being drawn.
  const std::vector<T_PIXEL>& GetShapeVertices() const { return m_shapePts; }

  BOOL SelectModeIsSingle() const override { return B(m_selShape == SEL_SINGLE); }
  BOOL SelectModeIsRect() const override { return B(m_selShape == SEL_RECT); }
  BOOL SelectModeIsPolygon() const override { return B(m_selShape == SEL_POLYGON); }
  BOOL SelectModeIsPolyLine() const override { return B(m_selShape == SEL_POLYLINE); }
  // A selection shape ends the unselection shape.
  void SelectModeSingle() override { SetSelectShape(SEL_SINGLE); }
  // Single picking off: back to picking by rectangle.
  void UnselectModeSingle() {
    if (m_selShape == SEL_SINGLE) SetSelectShape(SEL_RECT);
  }
  void SelectModeRect() override { SetSelectShape(SEL_RECT); }
  void SelectModePolygon() override { SetSelectShape(SEL_POLYGON); }
  void SelectModePolyLine() override { SetSelectShape(SEL_POLYLINE); }

  BOOL UnselectModeIsRect() const override { return B(m_unselShape == UNSEL_RECT); }
  BOOL UnselectModeIsPolygon() const override { return B(m_unselShape == UNSEL_POLYGON); }
  BOOL UnselectModeIsPolyLine() const override { return B(m_unselShape == UNSEL_POLYLINE); }
  void UnselectModePolygon() override { SetUnselectShape(UNSEL_POLYGON); }
  void UnselectModePolyLine() override { SetUnselectShape(UNSEL_POLYLINE); }
  void SetUnselectShape(EUnselShape s);

  void SelectAll() override { CModelViewState::SelectAll(); }
  void UnSelectAll() override;
  // The selection before the last change, of the objects that still exist and are active.
  void SelectPrevious() override;
  void SelectRecently() override { CModelViewState::SelectRecently(); }
  void SelectUsefulPrevious() override { CModelViewState::SelectUsefulPrevious(); }

  // Member-type filters of the selection: with any on, only members of the types that are on
  // are picked, and nodes only with the point filter on. The table's operations switch a
  // filter; SelectModeX / UnselectModeX below set it.
  enum EMembFilter {
    FILTER_COLUMN = 1,
    FILTER_BEAM = 2,
    FILTER_WALL = 4,
    FILTER_SLAB = 8,
    FILTER_SBEAM = 16,
    FILTER_SLOPE = 32,
    FILTER_BRACE = 64,
    FILTER_FOUNDATION = 128,
    FILTER_MASONRY = 256,
    FILTER_POINT = 512,
    FILTER_LINE = 1024,
    FILTER_FINISH = 2048
  };
  BOOL SelectModeIsColumn() const override { return IsFilter(FILTER_COLUMN); }
  BOOL SelectModeIsBeam() const override { return IsFilter(FILTER_BEAM); }
  BOOL SelectModeIsWall() const override { return IsFilter(FILTER_WALL); }
  BOOL SelectModeIsSlab() const override { return IsFilter(FILTER_SLAB); }
  BOOL SelectModeIsSBeam() const override { return IsFilter(FILTER_SBEAM); }
  BOOL SelectModeIsSlope() const override { return IsFilter(FILTER_SLOPE); }
  BOOL SelectModeIsBrace() const override { return IsFilter(FILTER_BRACE); }
  BOOL SelectModeIsFoundation() const override { return IsFilter(FILTER_FOUNDATION); }
  BOOL SelectModeIsMasonry() const override { return IsFilter(FILTER_MASONRY); }
  BOOL SelectModeIsPoint() const override { return IsFilter(FILTER_POINT); }
  BOOL SelectModeIsLine() const override { return IsFilter(FILTER_LINE); }
  BOOL SelectModeIsFinish() const override { return IsFilter(FILTER_FINISH); }
  void SelectModeColumn() override { m_nFilters ^= FILTER_COLUMN; }
  void SelectModeBeam() override { m_nFilters ^= FILTER_BEAM; }
  void SelectModeWall() override { m_nFilters ^= FILTER_WALL; }
  void SelectModeSlab() override { m_nFilters ^= FILTER_SLAB; }
  void SelectModeSBeam() override { m_nFilters ^= FILTER_SBEAM; }
  void SelectModeSlope() override { m_nFilters ^= FILTER_SLOPE; }
  void SelectModeBrace() override { m_nFilters ^= FILTER_BRACE; }
  void SelectModeFoundation() override { m_nFilters ^= FILTER_FOUNDATION; }
  void SelectModeMasonry() override { m_nFilters ^= FILTER_MASONRY; }
  void SelectModePoint() override { m_nFilters ^= FILTER_POINT; }
  void SelectModeLine() override { m_nFilters ^= FILTER_LINE; }
  void SelectModeFinish() override { m_nFilters ^= FILTER_FINISH; }
  void UnselectModeColumn() { m_nFilters &= ~FILTER_COLUMN; }
  void UnselectModeBeam() { m_nFilters &= ~FILTER_BEAM; }
  void UnselectModeWall() { m_nFilters &= ~FILTER_WALL; }
  void UnselectModeSlab() { m_nFilters &= ~FILTER_SLAB; }
  void UnselectModeSBeam() { m_nFilters &= ~FILTER_SBEAM; }
  void UnselectModeSlope() { m_nFilters &= ~FILTER_SLOPE; }
  int GetMembFilters() const { return m_nFilters; }
  // TRUE when a member of the stored type passes the filters on (every type without a filter).
  bool PassesMembFilter(int nMembType) const;

  // --- Active and inactive objects (of the modelling database; result objects in result mode).
  // Active: only the selected objects stay active. Inactive: the selected objects become
  // inactive and leave the selection. Inverse: active and inactive change places.
  void SetCurTempToActiveLayer() override;
  void SetCurTempToDeActiveLayer() override;
  void InverseCurActive() override;
  void ActiveAll() override { MakeAllActive(); }
  // The active objects before the last change; nothing when there is none.
  void ActivePrevious() override;

 private:
  static BOOL B(bool b) { return b ? TRUE : FALSE; }
  BOOL IsFilter(int f) const { return B((m_nFilters & f) != 0); }
  // The scene takes the view's state (kind, story, databases, switches) before it draws or
  // picks.
  void SyncScene();
  void RequestRedraw() { DoRedraw(); }
  void PickPoint(int x, int y);
  void SelectByMouse(int x, int y, bool bAlt);
  T_SCENE_PICK MakePick(bool bAlt) const;
  // The selection shape in force (the unselection's when one is on) and whether it removes.
  int CurrentPickShape() const;
  void FinishShape();
  void SetSelectShape(ESelShape s);
  void ToggleMouseMode(int nMode) { m_nMouseMode = m_nMouseMode == nMode ? MOUSE_NONE : nMode; }
  void SetSnap(bool& bFlag, BOOL b);
  // The picture into another canvas with the camera restored afterwards; bFit fits the model
  // into it first.
  void RenderOffWindow(ICanvas& dc, bool bIso, bool bFit);
  // Camera history and turns.
  void PushCamera();
  void LookFrom(const C3DPoint& dir);
  void TurnAboutVertical(double dDegrees);
  void TurnUpDown(double dDegrees);
  void ZoomToWindow(const T_PIXEL& a, const T_PIXEL& b);
  void DragCamera(int dx, int dy);
  // A new target shown at the pixel of the old one (the picture turns about it).
  void MoveTarget(const C3DPoint& target);
  // Active sets: a copy before each change.
  void PushActiveSets();
  void SelectionKeys(std::vector<UINT>& ponts, std::vector<UINT>& membs) const;

  // The view named itself (SetWindowTitleNameMySelf) and keeps the name up to date.
  void RefreshOwnTitle();
  // The point tool changed: the views drop the point feedback it no longer asks for.
  static void OnPointToolChanged();
  void DropPointFeedback();

  CModelScene m_scene;
  T_SCENE_CURSOR m_cursor;
  std::function<void()> m_fnOverlay;
  bool m_bOwnTitle = false;
  ICanvas* m_pSaveImageDC = nullptr;
  bool m_bFitPending = true;
  bool m_bPressed = false;  // a selecting press waits for its release
  T_PIXEL m_press;
  bool m_bDragging = false;  // a dynamic-view or zoom-window drag
  T_PIXEL m_dragLast;
  std::vector<T_PIXEL> m_shapePts;
  std::vector<UINT> m_shownSets;  // the tracing drawings and their layer switches drawn
  std::vector<int> m_shownLayers;
  std::vector<T3DG_VIEW_PARAM> m_prevCameras;
  std::vector<std::array<std::set<UINT>, 4>> m_prevActive;
  UINT m_nLineGridSet = 0;
  int m_nTempTraceSnap = 0;
  std::array<bool, 6> m_savedTraceSnaps{};
  bool m_bPerspectiveBeforeWalk = false;

  static inline bool s_b3DModelMode = false;

  bool m_bWQMViewMode = false;
  bool m_bWQMFreeMode = false;
  bool m_bPerspective = false;
  bool m_bShrink = false;
  bool m_bHidden = false;
  bool m_bWalkthrough = false;
  bool m_bOrtho = false;
  int m_nMouseMode = MOUSE_NONE;
  bool m_bAutoFit = false;
  int m_nShowGrid = 0;
  bool m_bPointGridSnap = false;
  bool m_bLineGridSnap = false;
  bool m_bSnapAll = false;
  bool m_bSnapFree = false;
  bool m_bMemberSnap = false;
  bool m_bPointSnap = false;
  bool m_bNodeSnap = false;
  bool m_b3DSnap = false;
  bool m_bMemberEdgeSnap = false;
  bool m_bTraceOther = false;
  bool m_bTraceCenter = false;
  bool m_bTraceWall = false;
  bool m_bTraceColumn = false;
  bool m_bTraceBubble = false;
  bool m_bTraceAll = false;
  bool m_bCanSetSelMode = true;
  ESelShape m_selShape = SEL_RECT;
  EUnselShape m_unselShape = UNSEL_NONE;
  int m_nFilters = 0;
};
