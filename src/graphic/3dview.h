// The temporary 3-D view: a light view of the model that the program draws itself, opened from
// the Help menu as a plan of one story seen from the top or as every story seen from the iso
// direction. In modelling mode it shows the model, in result mode the analysis model (nodes and
// elements). It zooms, pans, turns and fits with the view commands, selects by click and drag,
// deletes the selection with the Delete key, follows model and story changes and takes its
// display switches from its option dialog (also opened by a double-click).
//
// The view does not interpret the mouse and keys itself: every mouse, wheel and key-down message
// goes to the picking states of the document (CViewStatusMgr); the default state, which the first
// view of a document pushes, hands finished gestures back to OnDefaultStatusEvent. The states'
// feedback figures live in the view's overlay, which a repaint empties.
//
// The window (ui/3dviewwnd) keeps the drawn picture in a back buffer, redrawn only when the view
// asks through its redraw handler, and draws the overlay over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/db/point3d.h"
#include "src/graphic/modelscene.h"
#include "src/graphic/viewoverlay.h"
#include "src/graphic/viewstatus.h"

class CDBDoc;
class CViewStatusDefault;

class C3DView : public CView, public IViewStatusView {
  DECLARE_DYNAMIC(C3DView)

 public:
  // Commands of the view.
  static constexpr UINT ID_TEST_CREATE = 32777;
  static constexpr UINT ID_ZOOM_IN = 32778;
  static constexpr UINT ID_ZOOM_OUT = 32779;
  static constexpr UINT ID_PAN_LEFT = 32780;
  static constexpr UINT ID_PAN_RIGHT = 32781;
  static constexpr UINT ID_PAN_UP = 32782;
  static constexpr UINT ID_PAN_DOWN = 32783;
  static constexpr UINT ID_ROTATE_LEFT = 32784;
  static constexpr UINT ID_ROTATE_RIGHT = 32785;
  static constexpr UINT ID_ROTATE_UP = 32786;
  static constexpr UINT ID_ROTATE_DOWN = 32787;
  static constexpr UINT ID_VIEW_ISO = 32788;
  static constexpr UINT ID_VIEW_TOP = 32789;
  static constexpr UINT ID_VIEW_BOTTOM = 32790;
  static constexpr UINT ID_VIEW_LEFT = 32792;
  static constexpr UINT ID_VIEW_RIGHT = 32794;
  static constexpr UINT ID_VIEW_FRONT = 32795;
  static constexpr UINT ID_VIEW_REAR = 32796;
  static constexpr UINT ID_ZOOM_FIT = 32828;
  static constexpr UINT ID_VIEW_OPTION = 32829;
  static constexpr UINT ID_SELECT_ALL = 33034;
  static constexpr UINT ID_UNSELECT_ALL = 33041;
  static constexpr UINT ID_GRID_POINT = 33052;
  static constexpr UINT ID_GRID_DMLN = 33493;
  static constexpr UINT ID_LABEL_POINT_NO = 33555;
  static constexpr UINT ID_LABEL_MEMBER_NO = 33556;
  static constexpr UINT ID_LABEL_POINT = 33557;
  static constexpr UINT ID_LABEL_MEMBER = 33558;
  static constexpr UINT ID_SNAP_GRID = 33054;
  static constexpr UINT ID_SNAP_DMLN = 33492;
  static constexpr UINT ID_SNAP_POINT = 33147;
  static constexpr UINT ID_SNAP_MEMBER = 33146;
  static constexpr UINT ID_SNAP_ALL = 33056;
  static constexpr UINT ID_SNAP_FREE = 33057;
  static constexpr UINT ID_SHRINK = 33022;
  static constexpr UINT ID_HIDE_LINE = 33024;

  static constexpr double kZoomStep = 1.2;
  static constexpr double kPanStep = 20.0;                     // pixels
  static constexpr double kTurnStep = 0.17453292519943295;      // 10 degrees
  static constexpr double kInitialScale = 5.0;
  // The test member-creation dialog, asked for through the dialog registry.
  static constexpr const char* kTestCreateDlg = "CTestCreateMembDlg";

  C3DView();
  ~C3DView() override;

  // The temporary 3-D view activated last; null when none is open.
  static C3DView* GetActive();
  std::string GetViewName() const { return "3D View"; }
  BOOL IsInitialised() const { return m_bInitialised ? TRUE : FALSE; }

  // Pushes the default picking state when the document's stack is empty, shows a story, names
  // the frame and posts Zoom Fit to itself.
  void OnInitialUpdate() override;
  // Activation makes the view the active temporary 3-D view; deactivation leaves it.
  void OnActivateView(BOOL bActivate);
  // Codes 2 (nothing), 3 (committed records), 4 (posts Zoom Fit), 7 and 8 (modes), 26 (story);
  // every code but 2 repaints.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  // The mouse, wheel, key-down and erase-background messages go to the picking states, a typed
  // character to the main window as "UM_3DVIEW_char"; then the window's default handling.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The picture: background, then the model of the current database (nothing more without one).
  void OnDraw(ICanvas& dc);
  void DrawOverlay(ICanvas& dc) const { m_overlay.Draw(dc); }
  // The client size, kept in the camera.
  void SetClientSize(int nWidth, int nHeight);
  // Invalidate with erase and update: the picking states drop their figures, the overlay
  // empties and the window is asked to draw the picture again.
  void Repaint();
  void SetRedrawHandler(std::function<void()> fn) { m_fnRedraw = std::move(fn); }
  int GetRepaintCount() const { return m_nRepaints; }
  const CViewOverlay& GetOverlaySet() const { return m_overlay; }
  CViewOverlay& GetOverlaySet() { return m_overlay; }

  void OnViewCommand(UINT nID);
  void OnUpdateViewCommand(CCmdUI* pCmdUI);
  void ZoomByWheel(int nDelta);
  void CenterOnScreenPoint(const T_PIXEL& p);
  UINT GetStory() const { return m_scene.GetStory(); }
  void EnsureStory();
  DB_CDataBase* GetCurrentDB() const;

  // The default state's callback: wheel, Ctrl+click, picks, and Delete in modelling mode.
  static int OnDefaultStatusEvent(CViewStatusDefault* pState, CWnd* pView, void* pUserData);
  // Applies the state's pick to the selection of the current database; 0 without one.
  int SelectAtPick(CViewStatusDefault* pState);
  // Whether Alt is held (the window installs the query): picks then leave the selection.
  static void SetAltKeyQuery(std::function<bool()> fn) { s_fnAltDown = std::move(fn); }

  // "Post" in result mode; else the plan format with the story and its plan, or the story format.
  std::string ComposeTitle() const;
  void UpdateTitle();
  void SetPlanViewMode(BOOL bPlan);
  BOOL IsPlanViewMode() const { return m_scene.IsPlanViewMode() ? TRUE : FALSE; }
  // 0 iso, 1 top, 2 bottom, 3 +X, 4 -X, 5 +Y, 6 -Y; any other code only repaints.
  void SetStandardView(int nView);

  T_3DVIEW_DISP_OPTION& GetDispOption() { return m_scene.GetOptions(); }
  CModelScene& GetScene() { return m_scene; }
  const CModelScene& GetScene() const { return m_scene; }
  T3DG_VIEW_PARAM& GetCamera() { return m_scene.GetCamera(); }

  // What the picking states ask.
  void GetPickPoint(const T_PIXEL& p, C3DPoint& out, BOOL bRefuseSnap) override;
  T_PIXEL WorldToScreen(const C3DPoint& pt) const override;
  int GetRectCornersOnStory(C3DPoint& a, C3DPoint& b, C3DPoint& A, C3DPoint& B) const override;
  IViewOverlay* GetOverlay() override { return &m_overlay; }

  // The modelling database of the view's document; null without one.
  DB_CDataBase* GetModelDB() const;
  // The nodes and members of the last drawing inside the rectangle (members crossing or
  // enclosing it too when p2 lies left of p1). The counts.
  int GetPointsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys);
  int GetObjectsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys);

  // Column and tracing-line queries (3dviewquery.cpp). Columns are members of type 101 whose
  // first node is their base point; the tracing lines are the drawn ones of kind 0 unless said.
  // Key lists are emptied first; the results are counts.
  // Level and height of a collected story; FALSE when the last drawing did not collect it.
  BOOL GetStoryLevels(UINT nStorK, double& dLevel, double& dHeight);
  // The base points of the story's columns within the unit tolerance of the segment p-q (at the
  // story's top), nearest to p in plan first.
  int GetColumnsOnLine(UINT nStorK, const C3DPoint& p, const C3DPoint& q, std::vector<UINT>& keys);
  // The same along a tracing line, on the shown story.
  int GetColumnsOnDmln(UINT nDmlnK, std::vector<UINT>& keys);
  // The base points of the story's columns drawn inside the model polygon's screen outline.
  int GetColumnsInPolygon(UINT nStorK, const std::vector<C3DPoint>& polygon, std::vector<UINT>& keys);
  int CollectColumnsInPolygon(UINT nStorK, const std::vector<T_PIXEL>& polygon, std::vector<UINT>& keys);
  // Drawn columns (member keys) inside the rectangle, or crossing it when p2 lies left of p1.
  int GetColumnsInRect(int nReserved, const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys);
  // Mode 0: the lines touching the 10 x 10 box around p1; mode 1: the rectangle of p1 and p2.
  int GetDmlnsInRect(int nMode, const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys);
  // The line nearest to the pixel among those touching its 10 x 10 box; FALSE when none.
  BOOL PickDmln(const T_PIXEL& p, UINT& nDmlnK);
  // Crossings of the lines that GetDmlnsInRect finds, every pair once, drawn inside the
  // rectangle of p1 and p2.
  int GetDmlnCrossPointsInRect(int nMode, const T_PIXEL& p1, const T_PIXEL& p2, std::vector<C3DPoint>& points);
  // Crossings of the shown set's lines inside the rectangle, every pair once; none while the
  // tracing lines are hidden, in result mode or without a shown story.
  int GetDmlnIntersectionsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<T_POINT3D>& points);
  // The ends of the kind-2 lines drawn inside the rectangle, then GetDmlnIntersectionsInRect.
  int GetDmlnSnapPointsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<T_POINT3D>& points);
  // The piece of the line between the neighbouring crossings (or ends) around the pixel, by
  // squared screen distance from the line's first end; FALSE when the line or an end is missing.
  BOOL GetDmlnSegmentAtPoint(const T_PIXEL& p, UINT nDmlnK, C3DPoint& a, C3DPoint& b);

 private:
  CDBDoc* GetDBDoc() const;
  // The scene follows the document: its databases and mode.
  void SyncScene();
  // The stores for the camera now, when the last drawing is out of date.
  void EnsureProjection();
  void TurnAboutZ(double dAngle);
  void Tilt(double dAngle);
  void SelectAllObjects(bool bSelect);
  void ToggleOption(int T_3DVIEW_DISP_OPTION::*field, bool bRefreshSnaps);
  void DeleteSelection();

  CModelScene m_scene;
  bool m_bInitialised = false;
  CViewOverlay m_overlay;
  std::function<void()> m_fnRedraw;
  int m_nRepaints = 0;

  static inline C3DView* s_pActive = nullptr;
  static inline std::function<bool()> s_fnAltDown;
};
