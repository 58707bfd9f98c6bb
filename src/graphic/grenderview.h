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

#include <memory>
#include <string>

#include "platform/base/canvas.h"
#include "platform/base/docview.h"
#include "platform/db/modelviewstate.h"
#include "src/graphic/modelscene.h"

class GRenderView : public CView, public CModelViewState {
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
  BOOL IsWQMViewMode() const { return B(m_bWQMViewMode); }  // post-processing view mode
  void SetWQMViewMode(BOOL b) { m_bWQMViewMode = b != FALSE; }
  BOOL IsWQMFreeMode() const { return B(m_bWQMFreeMode); }  // free post-processing mode
  void SetWQMFreeMode(BOOL b) { m_bWQMFreeMode = b != FALSE; }
  // Names the view after its kind: model, result or story view.
  void SetWindowTitleNameMySelf();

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
  // Model changes (3), selection (6), modes (7, 8), display options (11), current story (26).
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  // The drawn picture. The scene follows the view's kind, story, display and snap switches at
  // each drawing.
  CModelScene& GetScene() { return m_scene; }
  const CModelScene& GetScene() const { return m_scene; }
  void SetClientSize(int nWidth, int nHeight);
  // The whole picture (background, model, grid); fits first when a fit is pending.
  void DrawScene(ICanvas& dc);
  // Sends the view's drawing to another canvas (an image being saved): the picture is drawn
  // into it at once and at every DrawScene until the canvas is taken back with null.
  void SetSaveImageModeDC(ICanvas* pDC);
  ICanvas* GetSaveImageModeDC() const { return m_pSaveImageDC; }
  // The cursor feedback of the last mouse move over the picture.
  void DrawOverlay(ICanvas& dc) const { m_scene.DrawOverlay(dc, m_cursor); }
  const T_SCENE_CURSOR& GetCursorState() const { return m_cursor; }
  // Camera operations; each asks for a redraw.
  void ZoomFit();
  void ZoomAt(double dFactor, int x, int y);
  void PanByPixels(int dx, int dy);
  // Standard directions: the plan view looks down, the story view from the iso direction.
  void SetStandardCamera();

  // Mouse and keys, in client pixels.
  void OnLButtonDown(int x, int y, bool bAlt);
  void OnLButtonUp(int x, int y, bool bAlt);
  void OnMouseMove(int x, int y, bool bLeftDown);
  void OnMouseLeave();
  // One step per wheel notch: up (positive) zooms in by 1.2 about the pixel.
  void OnMouseWheel(int x, int y, int nSteps);
  void OnKeyDown(UINT nChar, bool bAlt, bool bCtrl, const std::string& typed);
  // TRUE while the command line asks for a point that a click would give.
  BOOL IsPointAsked() const;
  // The global point a pick at the pixel gives (the same rules as a click); pbSnapped tells
  // whether a candidate was taken.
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
  void ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                       const std::vector<UINT>* pResultNodes = nullptr,
                       const std::vector<UINT>* pResultMembs = nullptr) override;
  void InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                         const std::vector<UINT>* pResultNodes = nullptr,
                         const std::vector<UINT>* pResultMembs = nullptr) override;
  void MakeAllActive() override;
  // Picks remove from the selection (by rectangle) or add again; the unselect shape follows.
  void UnselectModeRect(int nOn) override;
  void SelectModeReset() override;
  // 33888 single selection, 34834 member-edge snap and 33723 the slab filter are the view's own
  // modes; other toggles are kept by the state.
  BOOL IsViewToggleOn(UINT nID) const override;
  void SetViewToggle(UINT nID, BOOL bOn) override;

  // Projection and display.
  BOOL IsPerspectiveMode() const { return B(m_bPerspective); }
  void SetPerspectiveMode() { m_bPerspective = true; }
  void SetOrthogonalMode() { m_bPerspective = false; }
  BOOL IsShrinkMode() const { return B(m_bShrink); }
  void SetShrinkMode(BOOL b) { m_bShrink = b != FALSE; }
  BOOL IsHiddenMode() const { return B(m_bHidden); }
  void SetHiddenMode(BOOL b) { m_bHidden = b != FALSE; }
  BOOL IsModeWalkthrough() const { return B(m_bWalkthrough); }
  void SetModeWalkthrough(BOOL b) { m_bWalkthrough = b != FALSE; }
  BOOL IsOrthoMode() const { return B(m_bOrtho); }
  void SetOrthoMode(BOOL b) { m_bOrtho = b != FALSE; }

  // Zoom and pan modes.
  BOOL IsDynamicZoomMode() const { return B(m_nMouseMode == MOUSE_DYNAMIC_ZOOM); }
  BOOL IsDynamicPanMode() const { return B(m_nMouseMode == MOUSE_DYNAMIC_PAN); }
  BOOL IsDynamicViewMode() const { return B(m_nMouseMode == MOUSE_DYNAMIC_VIEW); }
  BOOL IsZoomingMode() const { return B(m_nMouseMode == MOUSE_ZOOMING); }
  BOOL IsAutoFitMode() const { return B(m_bAutoFit); }
  enum { MOUSE_NONE, MOUSE_DYNAMIC_ZOOM, MOUSE_DYNAMIC_PAN, MOUSE_DYNAMIC_VIEW, MOUSE_ZOOMING };
  void SetMouseMode(int nMode) { m_nMouseMode = nMode; }
  void SetAutoFitMode(BOOL b) { m_bAutoFit = b != FALSE; }

  // Grids: 1 shown, 0 hidden.
  int IsShowGrid() const { return m_nShowGrid; }
  void SetShowGrid(int n) { m_nShowGrid = n; }
  int IsShowLineGrid() const { return m_nShowLineGrid; }
  void SetShowLineGrid(int n) { m_nShowLineGrid = n; }

  // Snaps.
  BOOL IsPointGridSnap() const { return B(m_bPointGridSnap); }
  void SetPointGridSnap(BOOL b) { m_bPointGridSnap = b != FALSE; }
  BOOL IsLineGridSnap() const { return B(m_bLineGridSnap); }
  void SetLineGridSnap(BOOL b) { m_bLineGridSnap = b != FALSE; }
  BOOL IsSnapAll() const { return B(m_bSnapAll); }
  void SetSnapAll(BOOL b) { m_bSnapAll = b != FALSE; }
  BOOL IsSnapFree() const { return B(m_bSnapFree); }
  // Free snap: the cursor goes where the mouse is.
  void SnapFree() {
    m_bSnapFree = true;
    m_bSnapAll = false;
  }
  BOOL IsMemberSnap() const { return B(m_bMemberSnap); }
  void SetMemberSnap(BOOL b) { m_bMemberSnap = b != FALSE; }
  BOOL IsQPWPointSnap() const { return B(m_bPointSnap); }
  void SetPointSnap(BOOL b) { m_bPointSnap = b != FALSE; }
  BOOL IsNodeSnap() const { return B(m_bNodeSnap); }
  void SetNodeSnap(BOOL b) { m_bNodeSnap = b != FALSE; }
  BOOL Is3DSnap() const { return B(m_b3DSnap); }
  void Set3DSnap(BOOL b) { m_b3DSnap = b != FALSE; }
  BOOL IsMemberEdgeSnap() const { return B(m_bMemberEdgeSnap); }
  void SetMemberEdgeSnap(BOOL b) { m_bMemberEdgeSnap = b != FALSE; }

  // Snaps to the tracing lines of a drawing.
  BOOL IsTraceLineSnapOther() const { return B(m_bTraceOther); }
  void SetTraceLineOtherSnap(BOOL b) { m_bTraceOther = b != FALSE; }
  BOOL IsTraceLineCenterSnap() const { return B(m_bTraceCenter); }
  void SetTraceLineCenterSnap(BOOL b) { m_bTraceCenter = b != FALSE; }
  BOOL IsTraceLineWallSnap() const { return B(m_bTraceWall); }
  void SetTraceLineWallSnap(BOOL b) { m_bTraceWall = b != FALSE; }
  BOOL IsTraceLineColumnSnap() const { return B(m_bTraceColumn); }
  void SetTraceLineColumnSnap(BOOL b) { m_bTraceColumn = b != FALSE; }
  BOOL IsTraceLineBubbleSnap() const { return B(m_bTraceBubble); }
  void SetTraceLineBubbleSnap(BOOL b) { m_bTraceBubble = b != FALSE; }
  BOOL IsTraceLineAllSnap() const { return B(m_bTraceAll); }
  void SetTraceLineAllSnap(BOOL b) { m_bTraceAll = b != FALSE; }

  // Selection: the shape that picks (one of four) and the shape that unpicks (none or one of three).
  enum ESelShape { SEL_SINGLE, SEL_RECT, SEL_POLYGON, SEL_POLYLINE };
  enum EUnselShape { UNSEL_NONE, UNSEL_RECT, UNSEL_POLYGON, UNSEL_POLYLINE };
  // FALSE while the view is busy with something that fixes the selection mode.
  BOOL CanISetSelUnselMode() const { return B(m_bCanSetSelMode); }
  void SetCanISetSelUnselMode(BOOL b) { m_bCanSetSelMode = b != FALSE; }

  BOOL SelectModeIsSingle() const { return B(m_selShape == SEL_SINGLE); }
  BOOL SelectModeIsRect() const { return B(m_selShape == SEL_RECT); }
  BOOL SelectModeIsPolygon() const { return B(m_selShape == SEL_POLYGON); }
  BOOL SelectModeIsPolyLine() const { return B(m_selShape == SEL_POLYLINE); }
  void SelectModeSingle() { m_selShape = SEL_SINGLE; }
  // Single picking off: back to picking by rectangle.
  void UnselectModeSingle() {
    if (m_selShape == SEL_SINGLE) m_selShape = SEL_RECT;
  }
  void SelectModeRect() { m_selShape = SEL_RECT; }
  void SelectModePolygon() { m_selShape = SEL_POLYGON; }
  void SelectModePolyLine() { m_selShape = SEL_POLYLINE; }

  BOOL UnselectModeIsRect() const { return B(m_unselShape == UNSEL_RECT); }
  BOOL UnselectModeIsPolygon() const { return B(m_unselShape == UNSEL_POLYGON); }
  BOOL UnselectModeIsPolyLine() const { return B(m_unselShape == UNSEL_POLYLINE); }
  void SetUnselectShape(EUnselShape s) {
    m_unselShape = s;
    CModelViewState::UnselectModeRect(s != UNSEL_NONE ? 1 : 0);
  }

  // Member-type filters of the selection: only members of the types that are on are picked.
  enum EMembFilter {
    FILTER_COLUMN = 1,
    FILTER_BEAM = 2,
    FILTER_WALL = 4,
    FILTER_SLAB = 8,
    FILTER_SBEAM = 16,
    FILTER_SLOPE = 32
  };
  BOOL SelectModeIsColumn() const { return IsFilter(FILTER_COLUMN); }
  BOOL SelectModeIsBeam() const { return IsFilter(FILTER_BEAM); }
  BOOL SelectModeIsWall() const { return IsFilter(FILTER_WALL); }
  BOOL SelectModeIsSlab() const { return IsFilter(FILTER_SLAB); }
  BOOL SelectModeIsSBeam() const { return IsFilter(FILTER_SBEAM); }
  BOOL SelectModeIsSlope() const { return IsFilter(FILTER_SLOPE); }
  void SelectModeColumn() { m_nFilters |= FILTER_COLUMN; }
  void SelectModeBeam() { m_nFilters |= FILTER_BEAM; }
  void SelectModeWall() { m_nFilters |= FILTER_WALL; }
  void SelectModeSlab() { m_nFilters |= FILTER_SLAB; }
  void SelectModeSBeam() { m_nFilters |= FILTER_SBEAM; }
  void SelectModeSlope() { m_nFilters |= FILTER_SLOPE; }
  void UnselectModeColumn() { m_nFilters &= ~FILTER_COLUMN; }
  void UnselectModeBeam() { m_nFilters &= ~FILTER_BEAM; }
  void UnselectModeWall() { m_nFilters &= ~FILTER_WALL; }
  void UnselectModeSlab() { m_nFilters &= ~FILTER_SLAB; }
  void UnselectModeSBeam() { m_nFilters &= ~FILTER_SBEAM; }
  void UnselectModeSlope() { m_nFilters &= ~FILTER_SLOPE; }
  int GetMembFilters() const { return m_nFilters; }

 private:
  static BOOL B(bool b) { return b ? TRUE : FALSE; }
  BOOL IsFilter(int f) const { return B((m_nFilters & f) != 0); }
  // The scene takes the view's state (kind, story, databases, switches) before it draws or
  // picks.
  void SyncScene();
  void RequestRedraw() { DoRedraw(); }
  bool PassesMembFilter(int nMembType) const;
  void PickPoint(int x, int y);
  void SelectByMouse(int x, int y, bool bAlt);

  CModelScene m_scene;
  T_SCENE_CURSOR m_cursor;
  ICanvas* m_pSaveImageDC = nullptr;
  bool m_bFitPending = true;
  bool m_bPressed = false;  // a selecting press waits for its release
  T_PIXEL m_press;
  std::vector<UINT> m_shownSets;  // the tracing drawings and their layer switches drawn
  std::vector<int> m_shownLayers;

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
  int m_nShowLineGrid = 0;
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
