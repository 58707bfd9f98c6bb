// The drawn model picture without a toolkit: camera, the stores of what the last drawing showed
// on the screen, the snap candidates, and the drawing, picking and selection built on them. A
// model view owns one scene and hands it a canvas to draw on.
//
// Reading the model is split from projecting it. The model-space store (every story, node and
// member with its points, snap points and shape) is read once and after a committed step only
// for the records the step changed (ApplyCommittedChanges). Every drawing projects that store
// with the camera into the screen stores (nodes, members, tracing lines with the pixels they
// were drawn at), and the picking queries answer from those, so picking and drawing cannot
// disagree.
//
// Drawing order: background gradient (colour entry 1 at the top to entry 0 at the bottom), the
// world axes to the window border, tracing lines, members with their translucent fills, nodes,
// wall openings, the point grid. Result mode draws the analysis model's elements and nodes only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"
#include "src/graphic/dmlnmgr.h"
#include "src/graphic/geometry.h"
#include "src/graphic/pointdistindex.h"
#include "src/graphic/viewparam.h"

class DB_CDataBase;
class CViewCtrl;
struct T_UPDATE_DBCHANGES;
struct T_PONT_D;
struct T_MEMB_D;

// Display switches of a model picture.
struct T_3DVIEW_DISP_OPTION {
  int bPerspective = 0;  // perspective projection
  int bShrink = 0;       // member shapes shrunken
  int bHideLine = 1;     // hidden-line removal of member shapes
  int bShapeOption = 0;  // second shape option
  int bPointGrid = 0;    // point grid shown
  int bPoint = 1;        // nodes shown
  int bMember = 1;       // members shown
  int bSnapGrid = 1;     // grid points are snap candidates
  int bSnapDmln = 1;     // tracing-line ends and crossings are snap candidates
  int bSnapPoint = 1;    // nodes are snap candidates
  int bSnapMember = 1;   // member points are snap candidates
  int bWallOpening = 0;  // wall openings drawn
  int bDmlnCenter = 1;   // tracing lines of kinds 0 and 2 shown
  int bDmlnWall = 1;     // tracing lines of kind 4 shown
  UINT nDmlnSet = 0;     // the tracing drawing shown (0: the first one)
  double dGridX = 1.0;   // point-grid spacing
  double dGridY = 1.0;
  // A plan view shows only the nodes and members whose plan flag is set.
  int bPlanFlagOnly = 1;
  // Line members also snap at i/n of their length (n below 2: not at all).
  int nDivideSnap = 0;
  // Hidden lines: members drawn far to near, the faces of their shapes filled in the background
  // colour (entry 0), so that nearer faces cover what lies behind them.
  int bHiddenFill = 0;
  // A plan view's snap candidates include the nodes and member points of the other stories.
  int bSnapOtherStories = 0;
  // Labels and further layers of the temporary 3-D view.
  int bPointNo = 0;   // point numbers written
  int bPointKey = 0;  // point keys written (when bPointNo is off)
  int bMembLabel1 = 0, bMembLabel2 = 0, bMembLabel3 = 0, bMembLabel4 = 0, bMembLabel5 = 0, bMembLabel6 = 0,
      bMembLabel7 = 0;  // member label kinds 1 to 7; the first switched on wins
  int bDmlnNo = 0;      // tracing-line keys written
  int bSupport = 0;     // supports drawn
  int bAreaLoad = 0;    // area loads drawn

  // Every label and the support, opening and area-load layers off. 1.
  int ClearLabels() {
    bPointNo = bPointKey = 0;
    bMembLabel1 = bMembLabel2 = bMembLabel3 = bMembLabel4 = bMembLabel5 = bMembLabel6 = bMembLabel7 = 0;
    bDmlnNo = bSupport = bWallOpening = bAreaLoad = 0;
    return 1;
  }

  bool operator==(const T_3DVIEW_DISP_OPTION&) const = default;
};

// Bottom level and height of a story; its plane (top) lies at their sum.
struct T_3D_STOR_INFO {
  double dLevel = 0.0;
  double dHeight = 0.0;
};

// A drawn node (an analysis node in result mode).
struct T_DRAW_PONT_INFO {
  UINT nKey = 0;
  UINT nNo = 0;
  int x = 0;
  int y = 0;
  double dDepth = 0.0;  // view-space z: larger is nearer
};

// A drawn tracing line.
struct T_DRAW_LINE_INFO {
  int nKind = 0;
  UINT nKey = 0;
  int x1 = 0, y1 = 0;
  int x2 = 0, y2 = 0;
};

// A drawn member (an analysis element in result mode): 2 pixels for a line member, the outline
// for an area member.
struct T_DRAW_MEMB_INFO {
  UINT nKey = 0;
  UINT nNo = 0;
  int nType = 0;
  double dDepth = 0.0;
  std::vector<T_PIXEL> pts;
};

// What the window shows over the cached picture while the mouse moves.
struct T_SCENE_CURSOR {
  bool bCrossHair = false;  // a point is asked: a cross-hair where a click would land
  T_PIXEL land;             // that pixel (the snapped candidate's, or the cursor's)
  bool bSnapped = false;    // the landing pixel is a snap candidate: a marker around it
  bool bRubber = false;     // a rubber line from the base pixel to the landing pixel
  T_PIXEL base;
  bool bDragBox = false;  // a drag box from the press pixel to the cursor; dashed (crossing)
  T_PIXEL press;          // when dragged to the left
  T_PIXEL cursor;
  // The vertices of a selection polygon or line being drawn: drawn joined, on to the cursor.
  std::vector<T_PIXEL> shape;
};

// A click or a drag that selects.
struct T_SCENE_PICK {
  bool bRange = false;  // a drag from press to release; else a single pick at press
  T_PIXEL press;
  T_PIXEL release;
  bool bRemove = false;                             // the picked objects leave the selection
  int nObjSelectMode = 0;                           // 135: nodes only; 151: members only; else both
  std::function<bool(int nMembType)> fnMembFilter;  // members of other types are not picked
  bool bNoPoints = false;                           // nodes are not picked
  // A polygon (three vertices or more): the objects wholly inside it, whatever press and
  // release say. With bLine the vertices are an open line: the members it crosses.
  std::vector<T_PIXEL> shape;
  bool bLine = false;
};

// The shape outline of a member in model space (CGeomCtrl::MakeShapeMember).
struct T_MEMB_SHAPE {
  std::vector<int> vertCounts;
  std::vector<int> indices;  // coordinate offsets: index / 3 is the vertex
  std::vector<int> edges;    // visible flag per edge, through all polygons
  std::vector<double> coords;
};

class CModelScene {
 public:
  // Selection-mode values of the running command.
  static constexpr int OBJSEL_NODES = 135;
  static constexpr int OBJSEL_MEMBERS = 151;
  // Pixels: snapping reach of a pick, half the single-pick box, the grid's density guard.
  static constexpr double kSnapTolerance = 10.0;
  static constexpr int kPickBox = 5;
  static constexpr double kGridGuard = 5.0;
  // A grid of more points than this (a view along the grid plane) is not drawn.
  static constexpr double kMaxGridPoints = 4e6;
  // The fit leaves this many pixels of the window free in each direction.
  static constexpr int kFitMargin = 40;
  // Layer switches of tracing lines by kind: 0, 2 centre; 1 column; 4 wall; 3 bubble; other.
  static int DmlnLayerOfKind(int nKind);

  CModelScene();
  ~CModelScene();
  CModelScene(const CModelScene&) = delete;
  CModelScene& operator=(const CModelScene&) = delete;

  // The modelling and the result database; the result mode picks the second.
  void SetDatabases(DB_CDataBase* pModel, DB_CDataBase* pPost);
  void SetPostMode(bool bPost);
  bool IsPostMode() const { return m_bPostMode; }
  // The database drawn and picked now; null when none.
  DB_CDataBase* GetCurrentDB() const;

  // Camera. A plan view (the camera's view flag 1) shows the shown story; a story view every
  // story.
  T3DG_VIEW_PARAM& GetCamera() { return m_camera; }
  const T3DG_VIEW_PARAM& GetCamera() const { return m_camera; }
  void SetClientSize(int nWidth, int nHeight);
  void SetPlanViewMode(bool bPlan) { m_camera.nViewFlag = bPlan ? 1 : 0; }
  bool IsPlanViewMode() const { return m_camera.nViewFlag != 0; }
  // Fits the model into the window less kFitMargin pixels each way (projects it first). With
  // nothing to show the scale stays (and a lone point is only centred): false then, true when
  // what is shown had an extent to fit.
  bool ZoomFit();
  // Scales by the factor keeping the model point under the pixel in place.
  void ZoomAt(double dFactor, int x, int y);
  // Moves the picture by the pixels (right and down positive).
  void PanByPixels(int dx, int dy);

  // The shown story; EnsureStory makes it the current story (or the first) when it is 0 or gone.
  void SetStory(UINT nStorK) { m_nStory = nStorK; }
  UINT GetStory() const { return m_nStory; }
  void EnsureStory();

  T_3DVIEW_DISP_OPTION& GetOptions() { return m_opt; }
  const T_3DVIEW_DISP_OPTION& GetOptions() const { return m_opt; }
  // Objects the filter refuses (kind CViewCtrl::SEL_PONT, SEL_MEMB, SEL_RESULT_NODE,
  // SEL_RESULT_MEMB) are neither drawn nor picked. Null: every object.
  void SetObjectFilter(std::function<bool(int nKind, UINT nKey)> fn) { m_fnShown = std::move(fn); }
  // The tracing drawings shown and which kinds of their lines: with a chooser the lines of those
  // drawings that it accepts; without one the lines of nDmlnSet that the switches let through.
  void SetDmlnChooser(std::vector<UINT> sets, std::function<bool(UINT nTrlnK, int nKind)> fn);
  void ClearDmlnChooser();

  // After a committed step (update code 3) of either database: marks what the step changed;
  // the next drawing reads only those records again. A new tracing drawing becomes the shown
  // one, a deleted shown one is replaced by the first.
  void ApplyCommittedChanges(const T_UPDATE_DBCHANGES& changes);
  // Everything is read again at the next drawing (a new model, a mode switch).
  void InvalidateAll();
  // Model records read by the last collections (for tests of the incremental reading).
  int GetReadCount() const { return m_nReadCount; }

  // The whole picture: the background, then OnDraw.
  void Draw(ICanvas& dc);
  void DrawBackground(ICanvas& dc) const;
  // Projects the model and draws its layers; null: projects only (stores and snap candidates).
  void OnDraw(ICanvas* pDC);
  // The stores and snap candidates for the camera now, without drawing.
  void RefreshSnapIndex() { OnDraw(nullptr); }
  // FALSE until a drawing (or RefreshSnapIndex) has filled the stores for the camera and model
  // now.
  bool HasProjection() const { return m_bProjected; }
  // The camera, the switches or the shown objects changed: the stores are out of date.
  void InvalidateProjection() { m_bProjected = false; }
  // Cursor feedback over the picture.
  void DrawOverlay(ICanvas& dc, const T_SCENE_CURSOR& cursor) const;

  // Stores of the last drawing.
  const std::map<UINT, T_3D_STOR_INFO>& GetStoryMap() const { return m_stories; }
  const std::vector<T_DRAW_PONT_INFO>& GetPointMap() const { return m_points; }
  const T_DRAW_PONT_INFO* FindPoint(UINT nKey) const;
  const std::vector<T_DRAW_MEMB_INFO>& GetMemberList() const { return m_membs; }
  // Tracing lines of kind 0, kind 2 and kind 4.
  const std::vector<T_DRAW_LINE_INFO>& GetDmlnList(int nList) const { return m_dmlns[nList]; }
  const CPointDistIndex& GetSnapIndex() const { return m_snap; }
  const CDmlnMgr& GetDmlnMgr() const { return m_dmlnMgr; }
  // Model and view boxes of what the last drawing projected.
  void GetModelBox(C3DPoint& min, C3DPoint& max) const {
    min = m_modelMin;
    max = m_modelMax;
  }

  // The window pixel of a model point (with its depth) under the last drawing's matrices;
  // pbValid is FALSE for a point the perspective cannot show.
  T_PIXEL WorldToScreen(const C3DPoint& pt, double* pDepth = nullptr, BOOL* pbValid = nullptr) const;
  // The model point of a click: the nearest snap candidate within kSnapTolerance pixels (the
  // nearest to the viewer among equally near ones), else the point of the shown story's plane
  // under the pixel. pbSnapped tells which.
  void GetPickPoint(const T_PIXEL& p, C3DPoint& out, BOOL bRefuseSnap, BOOL* pbSnapped = nullptr) const;
  // The snap candidate of a click; FALSE when none lies within reach.
  BOOL GetSnapPoint(const T_PIXEL& p, C3DPoint& out) const;
  // The point of the horizontal plane at height z under the pixel; FALSE when the view looks
  // along the plane.
  BOOL GetPlanePoint(const T_PIXEL& p, double z, C3DPoint& out) const;
  // The level of the shown story's plane (its top); 0 when it is not collected.
  double GetStoryPlaneZ() const;
  // A and B: the other two corners of the plan rectangle of a and b on the shown story's plane.
  int GetRectCornersOnStory(C3DPoint& a, C3DPoint& b, C3DPoint& A, C3DPoint& B) const;

  // The nodes and members a pick takes (result nodes and elements in result mode).
  void GetPickedObjects(const T_SCENE_PICK& pick, std::vector<UINT>& points, std::vector<UINT>& membs) const;
  // Applies a pick to the selection of the current database: 1, or 0 without a database.
  int SelectAtPick(const T_SCENE_PICK& pick);
  int GetPointsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) const;
  // Members inside the rectangle; crossing it too, or enclosing it, when p2 lies left of p1.
  int GetObjectsInRect(const T_PIXEL& p1, const T_PIXEL& p2, std::vector<UINT>& keys) const;

  // Screen tests in pixels; c1 <= c2 component-wise; the border counts as inside.
  static BOOL PointInRect(const T_PIXEL& c1, const T_PIXEL& c2, const T_PIXEL& p);
  static BOOL SegmentInsideRect(const T_PIXEL& c1, const T_PIXEL& c2, const T_PIXEL& s0, const T_PIXEL& s1);
  static BOOL SegmentCrossesRect(const T_PIXEL& c1, const T_PIXEL& c2, const T_PIXEL& s0, const T_PIXEL& s1);
  static BOOL SegmentsIntersect(const T_PIXEL& a0, const T_PIXEL& a1, const T_PIXEL& b0, const T_PIXEL& b1);
  static BOOL PolygonInsideRect(const T_PIXEL& c1, const T_PIXEL& c2, const std::vector<T_PIXEL>& poly);
  static BOOL PolygonCrossesRect(const T_PIXEL& c1, const T_PIXEL& c2, const std::vector<T_PIXEL>& poly);
  static BOOL PointInPolygon(const std::vector<T_PIXEL>& poly, const T_PIXEL& p, BOOL bPreTest);
  static BOOL RectInsidePolygon(const T_PIXEL& c1, const T_PIXEL& c2, const std::vector<T_PIXEL>& poly, BOOL bEdgeTest);
  static double GetPolygonArea(const std::vector<T_PIXEL>& poly);

 private:
  struct T_SCENE_PONT {
    UINT nNo = 0;
    UINT nStorK = 0;
    int nPlanFlag = 0;
    C3DPoint pos;
  };
  struct T_SCENE_MEMB {
    UINT nNo = 0;
    int nType = 0;      // as stored
    int nDrawType = 0;  // a slab's sub-kind: 306 stair, 316 steel stair, 317 cantilever
    UINT nStorK = 0;
    UINT nMbtpK = 0;
    int nPlanFlag = 0;
    std::vector<C3DPoint> pts;
    C3DPoint centre;
    std::vector<C3DPoint> snaps;  // besides the centre
    bool bLine = false;           // a line member (division snap points)
    std::shared_ptr<const T_MEMB_SHAPE> shape;
  };
  struct T_SCENE_ELEM {
    int nType = 0;
    std::vector<C3DPoint> pts;
    std::shared_ptr<const T_MEMB_SHAPE> shape;
  };

  // Model-space reading.
  void CollectStories();
  void ReadModel();
  // Only the shown story in a plan view that snaps to nothing of the others, else every story.
  bool ShowsOneStory() const { return IsPlanViewMode() && !m_opt.bSnapOtherStories; }
  void ReadStory(UINT nStorK);
  // Stories not read before, in runs side by side for a large model.
  void ReadStories(const std::vector<UINT>& stories);
  // A record read again after a step may have left its story: bMoved drops it from the others.
  void ReadPoint(UINT nKey, bool bMoved);
  void ReadMember(UINT nKey, bool bMoved);
  // A record of a story that is read, as the scene keeps it; false for one it leaves out. They
  // only read the model and the scene's stories, so runs of stories may call them side by side.
  bool ShapePoint(const T_PONT_D& rec, T_SCENE_PONT& pt) const;
  bool ShapeMember(UINT nKey, const T_MEMB_D& rec, T_SCENE_MEMB& m) const;
  void ReadResults();
  // Projection into the screen stores.
  void CollectPoints();
  void CollectMembers();
  void CollectDmlns();
  void CollectResultNodes();
  void CollectResultElements();
  void DrawPointGrid(ICanvas* pDC);
  void BuildMatrices();
  void ResetBoxes();
  // Projects with the stored matrices; growth takes the point into the boxes.
  T_PIXEL ProjectPoint(const C3DPoint& pt, bool bGrow, double* pDepth = nullptr, BOOL* pbValid = nullptr);
  void AddSnap(const T_PIXEL& px, const C3DPoint& pt) { m_snap.AddPoint(px, pt); }
  bool IsShown(int nKind, UINT nKey) const { return !m_fnShown || m_fnShown(nKind, nKey); }
  bool IsDmlnShown(UINT nTrlnK, int nKind) const;
  std::vector<UINT> DmlnSignature() const;
  const CViewCtrl* GetSelection() const;

  // Drawing.
  void DrawAxes(ICanvas& dc);
  void DrawDmlns(ICanvas& dc);
  void DrawMembers(ICanvas& dc);
  void DrawPoints(ICanvas& dc);
  void DrawWallOpenings(ICanvas& dc);
  void DrawPostMode(ICanvas* pDC);
  // With a face colour each polygon of the shape is filled with it first, then the edges are
  // drawn with the edge pen.
  BOOL DrawShape(ICanvas& dc, const T_MEMB_SHAPE& shape, const CCanvasColor* pFace = nullptr,
                 const CCanvasPen* pEdge = nullptr);

  DB_CDataBase* m_pModelDB = nullptr;
  DB_CDataBase* m_pPostDB = nullptr;
  bool m_bPostMode = false;
  T3DG_VIEW_PARAM m_camera;
  T_3DVIEW_DISP_OPTION m_opt;
  UINT m_nStory = 0;
  std::function<bool(int, UINT)> m_fnShown;
  bool m_bDmlnChooser = false;
  std::vector<UINT> m_dmlnSets;
  std::function<bool(UINT, int)> m_fnDmlnShown;

  // Model-space store, by story: a drawing reads the stories it shows (a plan view its own, from
  // the tables' story key lists), and keeps them until the model changes.
  bool m_bModelRead = false;
  std::set<UINT> m_readStories;
  std::map<UINT, std::map<UINT, T_SCENE_PONT>> m_storyPoints;
  std::map<UINT, std::map<UINT, T_SCENE_MEMB>> m_storyMembs;
  std::unordered_set<UINT> m_dirtyPoints;
  std::unordered_set<UINT> m_dirtyMembs;
  int m_nShapeShrink = 0;  // the switches the stored shapes were made with
  int m_nShapeHideLine = 1;
  int m_nShapeOption = 0;
  bool m_bResultsRead = false;
  std::map<UINT, C3DPoint> m_resultNodes;
  std::map<UINT, T_SCENE_ELEM> m_resultElems;
  int m_nReadCount = 0;

  // Screen stores of the last drawing.
  double m_view[16];
  double m_screen[9];
  int m_bDrawnPerspective = 0;
  C3DPoint m_modelMin, m_modelMax;
  C2DPoint m_viewMin, m_viewMax;
  std::map<UINT, T_3D_STOR_INFO> m_stories;
  std::vector<T_DRAW_PONT_INFO> m_points;
  std::unordered_map<UINT, size_t> m_pointIndex;
  std::vector<T_DRAW_MEMB_INFO> m_membs;
  std::vector<const T_SCENE_MEMB*> m_membSrc;  // the model-space member of each drawn one
  std::vector<const T_SCENE_ELEM*> m_elemSrc;  // in result mode: the element of each
  bool m_bProjected = false;
  std::array<std::vector<T_DRAW_LINE_INFO>, 3> m_dmlns;
  CPointDistIndex m_snap;
  CDmlnMgr m_dmlnMgr;
};

// A translucent polygon: outline in the pen colour, inside in the fill colour, both blended
// with the constant alpha (0 leaves the picture unchanged).
void FillPolygonAlpha(ICanvas& dc, unsigned char alpha, const CCanvasColor& pen, const CCanvasColor& fill,
                      const std::vector<T_PIXEL>& pts);
