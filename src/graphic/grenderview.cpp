/*
 * Runs one model view: it turns mouse and key input into picks, selections and camera moves, and
 * draws the scene. The state of the view lives in the base class and is copied into m_scene by
 * SyncScene, which drawing, fitting, point picking and selecting call first. Changes mostly just
 * invalidate the projection and ask for a redraw. m_bFitPending carries a fit from the event that
 * wants it to a drawing that can do it. A left press goes first to a tool asking for a point, then
 * to a mouse mode, then to a polygon or polyline being drawn, and last to selection.
 */
#include "grenderview.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/paramtool.h"
#include "platform/db/viewctrl.h"
#include "src/graphic/resultdisplay.h"
#include "src/graphic/statusdividesnapdlg.h"
#include "src/graphic/viewcommandline.h"
#include "src/dialogs/unitdlg.h"

IMPLEMENT_DYNCREATE(GRenderView, CView)

namespace {

constexpr UINT ID_SELECT_SINGLE = 33888;
constexpr UINT ID_SNAP_MEMBER_EDGE = 34834;
constexpr UINT ID_SELECT_SLAB = 33723;

// One wheel notch zooms by this.
constexpr double kWheelZoom = 1.2;
// The member types of the slope and finish filters.
constexpr UINT kSlopeType = 316;
constexpr UINT kFinishType = 312;

// The shortest text that reads back to the same number, in the C locale; no negative zero.
std::string ShortestText(double v) {
  // Negative zero compares equal to 0.0, so this assignment replaces it with plain zero; to_chars
  // would write "-0" otherwise.
  if (v == 0.0) v = 0.0;
  // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
  // to_chars cannot run out of room here.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, res.ptr);
}

}  // namespace

namespace {
// The views alive, told when the command line's point tool changes.
std::set<GRenderView*>& LiveViews() {
  static std::set<GRenderView*> s_views;
  return s_views;
}
}  // namespace

GRenderView::GRenderView() : CModelViewState(nullptr, s_b3DModelMode ? VIEW_STORY : VIEW_PLANE) {
  LiveViews().insert(this);
  // Each new view sets the same static handler, which reaches the others through the set of live
  // views.
  CParamTool::SetCurToolChangedHandler(&GRenderView::OnPointToolChanged);
  // A new view snaps to nodes, member points, grid points and tracing lines.
  m_bMemberSnap = m_bPointSnap = m_bNodeSnap = m_bPointGridSnap = m_bLineGridSnap = true;
  m_bTraceCenter = m_bTraceWall = m_bTraceColumn = m_bTraceBubble = m_bTraceOther = true;
  // The plan mode must be set before the camera, because SetStandardCamera chooses its direction
  // by it.
  m_scene.SetPlanViewMode(!Is3DModelView());
  SetStandardCamera();
}

GRenderView::~GRenderView() { LiveViews().erase(this); }

void GRenderView::OnPointToolChanged() {
  // The loop runs over a copy, so that a view added to the set during a call does not disturb the
  // iteration.
  for (GRenderView* v : std::vector<GRenderView*>(LiveViews().begin(), LiveViews().end())) v->DropPointFeedback();
}

void GRenderView::DropPointFeedback() {
  if (IsPointAsked()) return;
  // With nothing shown there is nothing to wipe, and the overlay callback is spared.
  if (!m_cursor.bCrossHair && !m_cursor.bRubber && !m_cursor.bSnapped) return;
  m_cursor.bCrossHair = m_cursor.bRubber = m_cursor.bSnapped = false;
  if (m_fnOverlay) m_fnOverlay();
}

std::string GRenderView::ComposeOwnTitle() const {
  const char* key = m_bWQMViewMode    ? "IDS_GR_RenderEngine__ViewTitle_Post"
                    : Is3DModelView() ? "IDS_GR_RenderEngine__ViewTitle_Model"
                                      : "IDS_GR_RenderEngine__ViewTitle_Story";
  std::string title = CMsgDll::pfuncLoadStr(key);
  if (m_bWQMViewMode || Is3DModelView()) return title;
  // The story the plan shows: the current one, else the one the picture fell back on.
  const DB_CDataBase* pDB = GetDatabase();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pStor) return title;
  UINT nStory = pStor->GetCurStor();
  if (!nStory) nStory = m_scene.GetStory();
  if (!nStory && pStor->GetCount()) nStory = pStor->GetRecords().begin()->first;
  const T_STOR_D* p = pStor->Find(nStory);
  if (p && !p->strName.empty()) title += " (" + p->strName + ")";
  return title;
}

void GRenderView::SetWindowTitleNameMySelf() {
  SetWindowTitleName(ComposeOwnTitle());
  // Set after the title, because SetWindowTitleName clears the flag. The flag marks a title
  // composed here, which RefreshOwnTitle may replace; a title given from elsewhere stays.
  m_bOwnTitle = true;
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->OnUpdateFrameTitle(TRUE);
}

void GRenderView::SetWindowTitleName(const std::string& title) {
  m_bOwnTitle = false;
  CView::SetWindowTitleName(title);
}

void GRenderView::RefreshOwnTitle() {
  if (m_bOwnTitle && ComposeOwnTitle() != GetWindowTitleName()) SetWindowTitleNameMySelf();
}

void GRenderView::OnActivateView() { SetCurMySelfST(this); }

void GRenderView::OnCloseView() {
  // Another view may have become the current one already, and its entry must not be cleared.
  if (GetCurMySelfST() == this) SetCurMySelfST(nullptr);
}

void GRenderView::OnInitialUpdate() {
  ShowCurrentStoryTracingLine();
  m_bFitPending = true;
  SetWindowTitleNameMySelf();
}

DB_CDataBase* GRenderView::GetDatabase() const {
  CDBDoc* pDoc = dynamic_cast<CDBDoc*>(GetDocument());
  return pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
}

// Nonzero switches the rectangle on. Zero toggles: it switches the rectangle off when it is the
// shape in force, and otherwise puts it in place of whatever shape was set.
void GRenderView::UnselectModeRect(int nOn) {
  if (nOn)
    SetUnselectShape(UNSEL_RECT);
  else
    SetUnselectShape(m_unselShape == UNSEL_RECT ? UNSEL_NONE : UNSEL_RECT);
}

void GRenderView::SetUnselectShape(EUnselShape s) {
  m_unselShape = s;
  // Vertices gathered for the former shape mean nothing to the new one.
  m_shapePts.clear();
  // The base class only learns whether some unselect shape is on, not which. The call is qualified
  // because this class's own UnselectModeRect would come back here without end.
  CModelViewState::UnselectModeRect(s != UNSEL_NONE ? 1 : 0);
}

void GRenderView::SetSelectShape(ESelShape s) {
  m_selShape = s;
  // Choosing a select shape ends unselecting and also drops the vertices gathered so far.
  SetUnselectShape(UNSEL_NONE);
}

void GRenderView::SelectModeReset() {
  CModelViewState::SelectModeReset();
  m_unselShape = UNSEL_NONE;
  m_shapePts.clear();
}

BOOL GRenderView::IsViewToggleOn(UINT nID) const {
  switch (nID) {
    case ID_SELECT_SINGLE:
      return SelectModeIsSingle();
    case ID_SNAP_MEMBER_EDGE:
      return IsMemberEdgeSnap();
    case ID_SELECT_SLAB:
      return SelectModeIsSlab();
    default:
      return CModelViewState::IsViewToggleOn(nID);
  }
}

void GRenderView::SetViewToggle(UINT nID, BOOL bOn) {
  switch (nID) {
    case ID_SELECT_SINGLE:
      if (bOn)
        SelectModeSingle();
      else
        UnselectModeSingle();
      break;
    case ID_SNAP_MEMBER_EDGE:
      SetMemberEdgeSnap(bOn);
      break;
    case ID_SELECT_SLAB:
      if (bOn)
        SelectModeSlab();
      else
        UnselectModeSlab();
      break;
    default:
      CModelViewState::SetViewToggle(nID, bOn);
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// The scene

void GRenderView::SetStandardCamera() {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  if (m_scene.IsPlanViewMode())
    cam.SetEyeDirection(C3DPoint(0, 0, 1));
  else
    cam.SetEyeDirection(C3DPoint(kIsoEyeX, kIsoEyeY, kIsoEyeZ));
  m_scene.InvalidateProjection();
}

// Brings the scene up to date with the document and the view state. The projection is invalidated
// only where a value differs, so calling this on every mouse move does not rebuild the projection
// and the snap index each time.
void GRenderView::SyncScene() {
  CDBDoc* pDoc = dynamic_cast<CDBDoc*>(GetDocument());
  DB_CDataBase* pModel = GetDatabase();
  m_scene.SetDatabases(pModel, pDoc ? pDoc->GetMDBCtrl()->GetDBPost() : nullptr);
  m_scene.SetPostMode(pDoc && pDoc->IsPostMode());
  const bool bPlan = !Is3DModelView();
  // A camera set for the other mode does not suit the new one, so the standard direction and a fit
  // replace it.
  if (bPlan != m_scene.IsPlanViewMode()) {
    m_scene.SetPlanViewMode(bPlan);
    SetStandardCamera();
    m_bFitPending = true;
  }
  const CClassStor* pStor = pModel ? pModel->GetClassStor() : nullptr;
  const UINT nCur = pStor ? pStor->GetCurStor() : 0;
  // A current story of 0 leaves the story of the scene alone.
  if (nCur && nCur != m_scene.GetStory()) {
    m_scene.SetStory(nCur);
    m_scene.InvalidateProjection();
  }
  m_scene.EnsureStory();

  // Starts from the scene's own options, so fields not assigned below keep their values and do not
  // count as a change in the comparison.
  T_3DVIEW_DISP_OPTION opt = m_scene.GetOptions();
  opt.bPerspective = m_bPerspective;
  opt.bShrink = m_bShrink;
  opt.bHideLine = m_bHidden;
  opt.bHiddenFill = m_bHidden;
  opt.bPointGrid = m_nShowGrid == 1;
  GetGridSpace(opt.dGridX, opt.dGridY);
  // Free snap: no candidate at all.
  const bool bSnaps = !m_bSnapFree;
  // The result picture snaps by the node switch, the model picture by the point switch.
  opt.bSnapPoint = bSnaps && (m_scene.IsPostMode() ? m_bNodeSnap : m_bPointSnap);
  opt.bSnapMember = bSnaps && m_bMemberSnap;
  opt.bSnapGrid = bSnaps && m_bPointGridSnap;
  opt.bSnapDmln = bSnaps && m_bLineGridSnap &&
                  (m_bTraceCenter || m_bTraceWall || m_bTraceColumn || m_bTraceBubble || m_bTraceOther || m_bTraceAll);
  opt.bSnapOtherStories = bSnaps && m_b3DSnap && bPlan;
  opt.bWallOpening = 1;
  // The view shows what its state counts as shown (CModelViewState::GetViewMembers): every
  // active object of the story, whatever its plan flag.
  opt.bPlanFlagOnly = 0;
  opt.nDivideSnap = CStatusDivideSnapDlg::GetCur().GetDivideCount();
  if (!(opt == m_scene.GetOptions())) {
    m_scene.GetOptions() = opt;
    m_scene.InvalidateProjection();
  }

  // The tracing drawings the view shows, with the layers switched on.
  std::vector<UINT> shown;
  GetShownTracingLines(shown);
  std::vector<int> layers;
  for (UINT set : shown) {
    int l[kTracingLayerCount];
    GetTracingLineLayers(set, l);
    layers.insert(layers.end(), l, l + kTracingLayerCount);
  }
  // The layer flags of the shown sets stand one after another, kTracingLayerCount for each set in
  // the order of shown. Comparing both lists notices a layer switched within a set as well as a
  // change of the sets.
  if (shown != m_shownSets || layers != m_shownLayers) {
    m_shownSets = shown;
    m_shownLayers = layers;
    m_scene.InvalidateProjection();
  }
  // The chooser reads the layers when it is called rather than keeping the flags gathered above.
  m_scene.SetDmlnChooser(m_shownSets, [this](UINT set, int kind) {
    int l[kTracingLayerCount];
    GetTracingLineLayers(set, l);
    return l[CModelScene::DmlnLayerOfKind(kind)] != 0;
  });
  m_scene.SetObjectFilter([this](int nKind, UINT nKey) { return IsObjectActive(nKind, nKey) != FALSE; });
}

void GRenderView::SetClientSize(int nWidth, int nHeight) {
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  // An unchanged size ends here, so repeated size messages neither drop the projection nor cause a
  // redraw.
  if (cam.width == nWidth && cam.height == nHeight) return;
  m_scene.SetClientSize(nWidth, nHeight);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::SetSaveImageModeDC(ICanvas* pDC) {
  m_pSaveImageDC = pDC;
  if (pDC) DrawScene(*pDC);
}

void GRenderView::DrawScene(ICanvas& window) {
  // While an image canvas is set it takes the place of any canvas passed in, until
  // SetSaveImageModeDC is called with null.
  ICanvas& dc = m_pSaveImageDC ? *m_pSaveImageDC : window;
  SyncScene();
  // The size must be known before the fit below, which works out the camera for it.
  m_scene.SetClientSize(dc.GetWidth(), dc.GetHeight());
  // A fit that found nothing to fit waits for the first drawing that has something: a view first
  // drawn on an empty model (or story) shows what is made in it.
  if (m_bFitPending && dc.GetWidth() > 0 && dc.GetHeight() > 0 && GetDatabase()) m_bFitPending = !m_scene.ZoomFit();
  m_scene.Draw(dc);
  // The result page's picture over the analysis model.
  if (m_scene.IsPostMode())
    if (auto* pDoc = dynamic_cast<CDBDoc*>(GetDocument()))
      CResultDisplay::Get().Draw(dc, m_scene, pDoc->GetMDBCtrl()->GetDBPost());
}

void GRenderView::ZoomFit() {
  SyncScene();
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  // Without a size yet the fit waits for the first drawing.
  if (cam.width <= 0 || cam.height <= 0) {
    m_bFitPending = true;
    RequestRedraw();
    return;
  }
  m_bFitPending = !m_scene.ZoomFit();
  RequestRedraw();
}

void GRenderView::ZoomAt(double dFactor, int x, int y) {
  m_scene.ZoomAt(dFactor, x, y);
  RequestRedraw();
}

void GRenderView::PanByPixels(int dx, int dy) {
  m_scene.PanByPixels(dx, dy);
  RequestRedraw();
}

void GRenderView::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  switch (lHint) {
    case UPDATE_RECORDS_COMMITTED:
      // A commit that brings its list of changes is applied in parts; without the list the whole
      // scene is invalidated.
      if (auto* p = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint))
        m_scene.ApplyCommittedChanges(*p);
      else
        m_scene.InvalidateAll();
      if (m_bAutoFit) m_bFitPending = true;
      break;
    case UPDATE_SELECTION_CHANGED:
    // Selection and colours leave the geometry as it is, so a redraw is enough.
    case UPDATE_DISPLAY_OPTIONS:
      break;
    case UPDATE_FULL_RELOAD:
    case UPDATE_MODELLING_MODE:
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
    case UPDATE_DOCUMENT_ATTACHED:
    case UPDATE_DOCUMENT_DETACHED:
      m_scene.InvalidateAll();
      m_bFitPending = true;
      break;
    case UPDATE_DOC_SETTINGS:  // the labels show lengths in the new unit
      m_scene.InvalidateAll();
      break;
    case UPDATE_CURRENT_STORY:
      m_scene.InvalidateProjection();
      // Another story moves the plan picture to other objects, so it is fitted again; a 3-D view
      // keeps its camera.
      if (!Is3DModelView()) m_bFitPending = true;
      break;
    default:
      // Hints not listed cause neither a new title nor a redraw.
      return;
  }
  // The story shown or its name may have changed.
  RefreshOwnTitle();
  RequestRedraw();
}

// ---------------------------------------------------------------------------------------------
// View operations that change what is drawn

void GRenderView::ShowTracingLine(UINT nKey, BOOL bExclusive) {
  CModelViewState::ShowTracingLine(nKey, bExclusive);
  RequestRedraw();
}

void GRenderView::HideTracingLine(UINT nKey) {
  CModelViewState::HideTracingLine(nKey);
  RequestRedraw();
}

void GRenderView::HideAllTracingLines(int nReserved) {
  CModelViewState::HideAllTracingLines(nReserved);
  RequestRedraw();
}

BOOL GRenderView::SetTracingLineLayer(UINT nKey, int nLayer, BOOL bOn) {
  const BOOL b = CModelViewState::SetTracingLineLayer(nKey, nLayer, bOn);
  // A refused change leaves the picture as it was, so it is not redrawn.
  if (b) RequestRedraw();
  return b;
}

void GRenderView::ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                  const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs) {
  // Called while the active sets are still as they were, before the base class changes them.
  // InactivateObjects and MakeAllActive keep the same order.
  PushActiveSets();
  CModelViewState::ActivateObjects(pPonts, pMembs, pResultNodes, pResultMembs);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                    const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs) {
  PushActiveSets();
  CModelViewState::InactivateObjects(pPonts, pMembs, pResultNodes, pResultMembs);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::MakeAllActive() {
  PushActiveSets();
  CModelViewState::MakeAllActive();
  m_scene.InvalidateProjection();
  RequestRedraw();
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

BOOL GRenderView::IsPointAsked() const {
  // A pick needs a tool that wants something other than text and is not paused, and a command line
  // to receive the point.
  const CParamTool* pTool = CParamTool::GetCurParamTool();
  return (pTool && pTool->GetParamType() != PARAM_TYPE_TEXT && !pTool->IsPaused() && IViewCommandLine::Get())
             ? TRUE
             : FALSE;
}

T_POINT3D GRenderView::GetClickPoint(int x, int y, BOOL* pbSnapped) {
  SyncScene();
  // Without a projection the snap index is out of date, so it is refreshed before a pixel is
  // compared with it.
  if (!m_scene.HasProjection()) m_scene.RefreshSnapIndex();
  const T_PIXEL p{x, y};
  C3DPoint pt;
  const BOOL bSnapped = m_scene.GetSnapPoint(p, pt);
  if (pbSnapped) *pbSnapped = bSnapped;
  T_POINT3D out;
  if (!Is3DModelView()) {
    // A plan view's points lie on its work plane; a snap gives x and y.
    double wx, wy, wz;
    GetWorkPlane(wx, wy, wz);
    // A snap gives up its own height: one at (3, 4, 2.5) over a work plane at 0 becomes (3, 4, 0).
    // When the pixel has no point on the plane, the result is x 0, y 0 at the plane's height.
    if (bSnapped)
      out = T_POINT3D{pt.x, pt.y, wz};
    else if (!m_scene.GetPlanePoint(p, wz, pt))
      out = T_POINT3D{0.0, 0.0, wz};
    else
      out = T_POINT3D{pt.x, pt.y, wz};
  } else if (bSnapped) {
    out = T_POINT3D{pt.x, pt.y, pt.z};
  } else {
    m_scene.GetPickPoint(p, pt, TRUE);
    out = T_POINT3D{pt.x, pt.y, pt.z};
  }
  // Ortho holds a free pick on the horizontal or the vertical through the base point.
  const CParamTool* pTool = CParamTool::GetCurParamTool();
  if (m_bOrtho && !bSnapped && pTool && pTool->HasRelativeBasePoint()) {
    const double* base = pTool->GetRelativeBasePoint();
    // The larger offset wins and a tie goes to the horizontal: from base (0, 0) a pick at (5, 2)
    // becomes (5, 0), one at (1, 4) becomes (0, 4). A snapped point is left alone, so snapping
    // goes before ortho.
    if (std::fabs(out.x - base[0]) >= std::fabs(out.y - base[1]))
      out.y = base[1];
    else
      out.x = base[0];
  }
  return out;
}

std::string GRenderView::FormatPointText(const T_POINT3D& pt) {
  return ShortestText(pt.x) + "," + ShortestText(pt.y) + "," + ShortestText(pt.z);
}

void GRenderView::PickPoint(int x, int y) {
  const T_POINT3D global = GetClickPoint(x, y);
  const CParamTool* pTool = CParamTool::GetCurParamTool();
  IViewCommandLine* pLine = IViewCommandLine::Get();
  if (!pTool || !pLine) return;
  T_POINT3D written = ToWorkingPoint(global);
  const int type = pTool->GetParamType();
  // The relative types write the offset from the base point along the global axes, not the working
  // ones: base (2, 1, 0) and pick (5, 3, 0) give "3,2,0". The command line gets the global point
  // beside the text in either case.
  if (type >= PARAM_TYPE_RELATIVE_FIRST && type <= PARAM_TYPE_RELATIVE_LAST && pTool->HasRelativeBasePoint()) {
    const double* base = pTool->GetRelativeBasePoint();
    written = T_POINT3D{global.x - base[0], global.y - base[1], global.z - base[2]};
  }
  pLine->OnViewPick(FormatPointText(written), global);
}

void GRenderView::OnLButtonDown(int x, int y, bool /*bAlt*/) {
  if (IViewCommandLine* pLine = IViewCommandLine::Get()) pLine->OnViewLButtonDown();
  // Both flags are cleared first, so a press whose release never arrived cannot affect this one.
  m_bPressed = false;
  m_bDragging = false;
  if (IsPointAsked()) {
    PickPoint(x, y);
    return;
  }
  const T_PIXEL p{x, y};
  if (m_nMouseMode != MOUSE_NONE) {
    // A dynamic view or a zoom window takes the drag.
    m_bDragging = true;
    m_press = m_dragLast = p;
    m_cursor.press = p;
    // Dynamic views change the camera during the drag, so it is saved once at the start. The zoom
    // window changes nothing before the release.
    if (m_nMouseMode != MOUSE_ZOOMING) PushCamera();
    return;
  }
  const int shape = CurrentPickShape();
  if (shape == SEL_POLYGON || shape == SEL_POLYLINE) {
    // A click on the first vertex closes a polygon of three vertices or more.
    if (shape == SEL_POLYGON && m_shapePts.size() >= 3 && std::abs(x - m_shapePts.front().x) <= kCloseSlop &&
        std::abs(y - m_shapePts.front().y) <= kCloseSlop) {
      FinishShape();
      return;
    }
    // Returns without setting m_bPressed, so the release that follows a vertex click selects
    // nothing.
    m_shapePts.push_back(p);
    RequestRedraw();
    return;
  }
  m_bPressed = true;
  m_press = p;
  m_cursor.press = m_press;
}

void GRenderView::OnLButtonUp(int x, int y, bool bAlt) {
  if (m_bDragging) {
    m_bDragging = false;
    m_cursor.bDragBox = false;
    if (m_nMouseMode == MOUSE_ZOOMING) {
      // The zoom window serves for one drag and then ends; the other mouse modes stay on for the
      // next.
      m_nMouseMode = MOUSE_NONE;
      ZoomToWindow(m_press, T_PIXEL{x, y});
    }
    return;
  }
  // No press is pending after a point pick, a vertex click or the mouse leaving the view, and the
  // release is then ignored.
  if (!m_bPressed) return;
  m_bPressed = false;
  m_cursor.bDragBox = false;
  SelectByMouse(x, y, bAlt);
}

void GRenderView::OnRButtonDown(int /*x*/, int /*y*/) {
  const int shape = CurrentPickShape();
  // A polygon closes with three vertices, a polyline with two. A right click with fewer drops
  // those gathered, so it also serves to cancel.
  const size_t need = shape == SEL_POLYGON ? 3 : 2;
  if ((shape == SEL_POLYGON || shape == SEL_POLYLINE) && m_shapePts.size() >= need)
    FinishShape();
  else if (!m_shapePts.empty()) {
    m_shapePts.clear();
    RequestRedraw();
  }
}

void GRenderView::OnMiddleDrag(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  if (!m_bWalkthrough) {
    PanByPixels(dx, dy);
    return;
  }
  // The view direction turns about the eye: the target moves round it.
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  const double len = std::sqrt(cam.eye.x * cam.eye.x + cam.eye.y * cam.eye.y + cam.eye.z * cam.eye.z);
  // Written as a negated test so that a NaN length ends here as well as a zero one, which the
  // division below could not take.
  if (!(len > 0.0)) return;
  const C3DPoint unit(cam.eye.x / len, cam.eye.y / len, cam.eye.z / len);
  // cam.eye is a direction, so a position for the eye is taken at kWalkEyeDistance from the target
  // along it. After the turn the target is placed at the same distance from that position along
  // the new direction. With distance D, target (0, 0, 0) and direction (1, 0, 0), the eye stands
  // at (D, 0, 0); a turn to (0, 1, 0) moves the target to (D, -D, 0).
  const C3DPoint eyePos(cam.target.x + unit.x * kWalkEyeDistance, cam.target.y + unit.y * kWalkEyeDistance,
                        cam.target.z + unit.z * kWalkEyeDistance);
  TurnAboutVertical(-dx * kDynamicTurnPerPixel);
  TurnUpDown(dy * kDynamicTurnPerPixel);
  // cam refers to the scene's camera, so this reads the direction after the two turns.
  const double l2 = std::sqrt(cam.eye.x * cam.eye.x + cam.eye.y * cam.eye.y + cam.eye.z * cam.eye.z);
  MoveTarget(C3DPoint(eyePos.x - cam.eye.x / l2 * kWalkEyeDistance, eyePos.y - cam.eye.y / l2 * kWalkEyeDistance,
                      eyePos.z - cam.eye.z / l2 * kWalkEyeDistance));
  m_scene.InvalidateProjection();
  RequestRedraw();
}

bool GRenderView::PassesMembFilter(int nMembType) const {
  const int membFilters = m_nFilters & ~FILTER_POINT;
  // With no filter set, members of every type pass; with the point filter alone, none do.
  if (membFilters == 0) return m_nFilters == 0;
  const UINT t = static_cast<UINT>(nMembType);
  // These three types answer to FILTER_SBEAM and are kept out of FILTER_BEAM, so switching on
  // beams does not pick them. A member passes as soon as one filter that is on accepts it.
  const bool bSmallBeam = t == 205 || t == 228 || t == 249;
  return (IsFilter(FILTER_COLUMN) && CClassMemb::IsColumn(t)) ||
         (IsFilter(FILTER_BEAM) && CClassMemb::IsBeam(t) && !bSmallBeam) ||
         (IsFilter(FILTER_WALL) && CClassMemb::IsWall(t)) || (IsFilter(FILTER_SLAB) && CClassMemb::IsSlab(t)) ||
         (IsFilter(FILTER_SBEAM) && bSmallBeam) || (IsFilter(FILTER_SLOPE) && t == kSlopeType) ||
         (IsFilter(FILTER_BRACE) && CClassMemb::IsBrace(t)) ||
         (IsFilter(FILTER_FOUNDATION) && CClassMemb::IsFoundation(t)) ||
         (IsFilter(FILTER_MASONRY) && CClassMemb::IsNonStructural(t)) ||
         (IsFilter(FILTER_LINE) && CClassMemb::IsGeometryLine(t)) || (IsFilter(FILTER_FINISH) && t == kFinishType);
}

T_SCENE_PICK GRenderView::MakePick(bool bAlt) const {
  T_SCENE_PICK pick;
  // Alt makes a pick remove; while an unselect shape is on, picks remove with or without it.
  pick.bRemove = bAlt || IsUnselectMode();
  pick.nObjSelectMode = GetObjSelectMode();
  // Without filters the function stays empty and points may be picked. The function holds this
  // view, so a pick must not outlive it.
  if (m_nFilters) {
    pick.fnMembFilter = [this](int t) { return PassesMembFilter(t); };
    pick.bNoPoints = !IsFilter(FILTER_POINT);
  }
  return pick;
}

void GRenderView::SelectByMouse(int x, int y, bool bAlt) {
  SyncScene();
  if (!m_scene.HasProjection()) m_scene.RefreshSnapIndex();
  T_SCENE_PICK pick = MakePick(bAlt);
  pick.press = m_press;
  // The pick becomes a window once the mouse has moved more than kClickSlop pixels from the press
  // in x or y; a smaller movement counts as a click.
  pick.release = T_PIXEL{x, y};
  // Single selection takes no windows.
  pick.bRange = CurrentPickShape() != SEL_SINGLE &&
                (std::abs(x - m_press.x) > kClickSlop || std::abs(y - m_press.y) > kClickSlop);
  m_scene.SelectAtPick(pick);
}

void GRenderView::OnMouseMove(int x, int y, bool bLeftDown) {
  // A move without the left button down goes on to the hover code even while m_bDragging is set.
  if (m_bDragging && bLeftDown) {
    const int dx = x - m_dragLast.x, dy = y - m_dragLast.y;
    // Moved along each time, so DragCamera gets only the latest step: positions 100, 104 and 110
    // give 4 and then 6. The zoom window keeps m_press as its fixed corner.
    m_dragLast = T_PIXEL{x, y};
    m_cursor.cursor = T_PIXEL{x, y};
    if (m_nMouseMode == MOUSE_ZOOMING) {
      m_cursor.bDragBox = true;
      m_cursor.press = m_press;
    } else {
      DragCamera(dx, dy);
    }
    return;
  }
  m_cursor.cursor = T_PIXEL{x, y};
  // Cleared on each move, so the marks vanish once no point is asked for.
  m_cursor.bCrossHair = m_cursor.bRubber = m_cursor.bSnapped = false;
  if (IsPointAsked()) {
    BOOL bSnapped = FALSE;
    const T_POINT3D pt = GetClickPoint(x, y, &bSnapped);
    m_cursor.bCrossHair = true;
    m_cursor.bSnapped = bSnapped != FALSE;
    // A snapped or ortho point can lie away from the mouse, so it is projected back to the screen;
    // a free pick lies under the cursor itself.
    m_cursor.land = bSnapped || m_bOrtho ? m_scene.WorldToScreen(C3DPoint(pt.x, pt.y, pt.z)) : T_PIXEL{x, y};
    const CParamTool* pTool = CParamTool::GetCurParamTool();
    // IsPointAsked has found a tool already, so pTool is not null.
    if (pTool->HasRelativeBasePoint()) {
      const double* b = pTool->GetRelativeBasePoint();
      BOOL bValid = TRUE;
      // A base point that cannot be projected draws no rubber line.
      m_cursor.base = m_scene.WorldToScreen(C3DPoint(b[0], b[1], b[2]), nullptr, &bValid);
      m_cursor.bRubber = bValid != FALSE;
    }
  }
  m_cursor.bDragBox = m_bPressed && bLeftDown &&
                      (std::abs(x - m_press.x) > kClickSlop || std::abs(y - m_press.y) > kClickSlop);
}

void GRenderView::OnMouseLeave() {
  // Dropping the press and the drag here means that a release after leaving neither selects nor
  // zooms.
  m_cursor = T_SCENE_CURSOR{};
  m_bPressed = false;
  m_bDragging = false;
}

void GRenderView::OnMouseWheel(int x, int y, int nSteps) {
  if (nSteps == 0) return;
  if (m_bWalkthrough) {
    // The eye (and the target with it) moves along the view direction.
    T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
    const double len = std::sqrt(cam.eye.x * cam.eye.x + cam.eye.y * cam.eye.y + cam.eye.z * cam.eye.z);
    if (!(len > 0.0) || !(cam.scale > 0.0)) return;
    // Dividing by len makes the step independent of the length of cam.eye: the target moves nSteps
    // * kWalkStep / scale, so the steps shrink as the picture is enlarged. Positive steps go
    // against the eye direction, into the picture.
    const double d = nSteps * kWalkStep / cam.scale / len;
    MoveTarget(C3DPoint(cam.target.x - cam.eye.x * d, cam.target.y - cam.eye.y * d, cam.target.z - cam.eye.z * d));
    m_scene.InvalidateProjection();
    RequestRedraw();
    return;
  }
  // The factor is a power, so notches add up and cancel: three give 1.728, and three back return
  // to the first scale.
  ZoomAt(std::pow(kWheelZoom, nSteps), x, y);
}

void GRenderView::OnKeyDown(UINT nChar, bool bAlt, bool bCtrl, const std::string& typed) {
  // The view keeps no keys for itself; without a command line they are dropped.
  if (IViewCommandLine* pLine = IViewCommandLine::Get()) pLine->ForwardViewKey(nChar, bAlt, bCtrl, typed);
}
