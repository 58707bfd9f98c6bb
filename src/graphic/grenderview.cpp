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
#include "src/graphic/statusdividesnapdlg.h"
#include "src/graphic/viewcommandline.h"

IMPLEMENT_DYNCREATE(GRenderView, CView)

namespace {

constexpr UINT ID_SELECT_SINGLE = 33888;
constexpr UINT ID_SNAP_MEMBER_EDGE = 34834;
constexpr UINT ID_SELECT_SLAB = 33723;

// Press and release closer than this (pixels) make a single pick.
constexpr int kClickSlop = 3;
// One wheel notch zooms by this.
constexpr double kWheelZoom = 1.2;

// The shortest text that reads back to the same number, in the C locale; no negative zero.
std::string ShortestText(double v) {
  if (v == 0.0) v = 0.0;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, res.ptr);
}

}  // namespace

GRenderView::GRenderView() : CModelViewState(nullptr, s_b3DModelMode ? VIEW_STORY : VIEW_PLANE) {
  // A new view snaps to nodes, member points, grid points and tracing lines.
  m_bMemberSnap = m_bPointSnap = m_bNodeSnap = m_bPointGridSnap = true;
  m_bTraceCenter = m_bTraceWall = m_bTraceColumn = m_bTraceBubble = m_bTraceOther = true;
  m_scene.SetPlanViewMode(!Is3DModelView());
  SetStandardCamera();
}

GRenderView::~GRenderView() = default;

void GRenderView::SetWindowTitleNameMySelf() {
  const char* key = m_bWQMViewMode    ? "IDS_GR_RenderEngine__ViewTitle_Post"
                    : Is3DModelView() ? "IDS_GR_RenderEngine__ViewTitle_Model"
                                      : "IDS_GR_RenderEngine__ViewTitle_Story";
  SetWindowTitleName(CMsgDll::pfuncLoadStr(key));
}

void GRenderView::OnActivateView() { SetCurMySelfST(this); }

void GRenderView::OnCloseView() {
  if (GetCurMySelfST() == this) SetCurMySelfST(nullptr);
}

void GRenderView::OnInitialUpdate() {
  ShowCurrentStoryTracingLine();
  m_bFitPending = true;
}

DB_CDataBase* GRenderView::GetDatabase() const {
  CDBDoc* pDoc = dynamic_cast<CDBDoc*>(GetDocument());
  return pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
}

void GRenderView::UnselectModeRect(int nOn) {
  CModelViewState::UnselectModeRect(nOn);
  m_unselShape = nOn ? UNSEL_RECT : UNSEL_NONE;
}

void GRenderView::SelectModeReset() {
  CModelViewState::SelectModeReset();
  m_unselShape = UNSEL_NONE;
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

void GRenderView::SyncScene() {
  CDBDoc* pDoc = dynamic_cast<CDBDoc*>(GetDocument());
  DB_CDataBase* pModel = GetDatabase();
  m_scene.SetDatabases(pModel, pDoc ? pDoc->GetMDBCtrl()->GetDBPost() : nullptr);
  m_scene.SetPostMode(pDoc && pDoc->IsPostMode());
  const bool bPlan = !Is3DModelView();
  if (bPlan != m_scene.IsPlanViewMode()) {
    m_scene.SetPlanViewMode(bPlan);
    SetStandardCamera();
    m_bFitPending = true;
  }
  const CClassStor* pStor = pModel ? pModel->GetClassStor() : nullptr;
  const UINT nCur = pStor ? pStor->GetCurStor() : 0;
  if (nCur && nCur != m_scene.GetStory()) {
    m_scene.SetStory(nCur);
    m_scene.InvalidateProjection();
  }
  m_scene.EnsureStory();

  T_3DVIEW_DISP_OPTION opt = m_scene.GetOptions();
  opt.bPerspective = m_bPerspective;
  opt.bShrink = m_bShrink;
  opt.bHideLine = m_bHidden;
  opt.bPointGrid = m_nShowGrid == 1;
  GetGridSpace(opt.dGridX, opt.dGridY);
  opt.bSnapPoint = m_scene.IsPostMode() ? m_bNodeSnap : m_bPointSnap;
  opt.bSnapMember = m_bMemberSnap;
  opt.bSnapGrid = m_bPointGridSnap;
  opt.bSnapDmln = m_bTraceCenter || m_bTraceWall || m_bTraceColumn || m_bTraceBubble || m_bTraceOther || m_bTraceAll;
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
  if (shown != m_shownSets || layers != m_shownLayers) {
    m_shownSets = shown;
    m_shownLayers = layers;
    m_scene.InvalidateProjection();
  }
  m_scene.SetDmlnChooser(m_shownSets, [this](UINT set, int kind) {
    int l[kTracingLayerCount];
    GetTracingLineLayers(set, l);
    return l[CModelScene::DmlnLayerOfKind(kind)] != 0;
  });
  m_scene.SetObjectFilter([this](int nKind, UINT nKey) { return IsObjectActive(nKind, nKey) != FALSE; });
}

void GRenderView::SetClientSize(int nWidth, int nHeight) {
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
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
  ICanvas& dc = m_pSaveImageDC ? *m_pSaveImageDC : window;
  SyncScene();
  m_scene.SetClientSize(dc.GetWidth(), dc.GetHeight());
  if (m_bFitPending && dc.GetWidth() > 0 && dc.GetHeight() > 0 && GetDatabase()) {
    m_scene.ZoomFit();
    m_bFitPending = false;
  }
  m_scene.Draw(dc);
}

void GRenderView::ZoomFit() {
  SyncScene();
  m_scene.ZoomFit();
  m_bFitPending = false;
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
      if (auto* p = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint))
        m_scene.ApplyCommittedChanges(*p);
      else
        m_scene.InvalidateAll();
      break;
    case UPDATE_SELECTION_CHANGED:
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
    case UPDATE_CURRENT_STORY:
      m_scene.InvalidateProjection();
      if (!Is3DModelView()) m_bFitPending = true;
      break;
    default:
      return;
  }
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
  if (b) RequestRedraw();
  return b;
}

void GRenderView::ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                  const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs) {
  CModelViewState::ActivateObjects(pPonts, pMembs, pResultNodes, pResultMembs);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                    const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs) {
  CModelViewState::InactivateObjects(pPonts, pMembs, pResultNodes, pResultMembs);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::MakeAllActive() {
  CModelViewState::MakeAllActive();
  m_scene.InvalidateProjection();
  RequestRedraw();
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

BOOL GRenderView::IsPointAsked() const {
  const CParamTool* pTool = CParamTool::GetCurParamTool();
  return (pTool && pTool->GetParamType() != PARAM_TYPE_TEXT && !pTool->IsPaused() && IViewCommandLine::Get())
             ? TRUE
             : FALSE;
}

T_POINT3D GRenderView::GetClickPoint(int x, int y, BOOL* pbSnapped) {
  SyncScene();
  if (!m_scene.HasProjection()) m_scene.RefreshSnapIndex();
  const T_PIXEL p{x, y};
  C3DPoint pt;
  const BOOL bSnapped = m_scene.GetSnapPoint(p, pt);
  if (pbSnapped) *pbSnapped = bSnapped;
  if (!Is3DModelView()) {
    // A plan view's points lie on its work plane; a snap gives x and y.
    double wx, wy, wz;
    GetWorkPlane(wx, wy, wz);
    if (bSnapped) return T_POINT3D{pt.x, pt.y, wz};
    if (!m_scene.GetPlanePoint(p, wz, pt)) return T_POINT3D{0.0, 0.0, wz};
    return T_POINT3D{pt.x, pt.y, wz};
  }
  if (bSnapped) return T_POINT3D{pt.x, pt.y, pt.z};
  m_scene.GetPickPoint(p, pt, TRUE);
  return T_POINT3D{pt.x, pt.y, pt.z};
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
  if (type >= PARAM_TYPE_RELATIVE_FIRST && type <= PARAM_TYPE_RELATIVE_LAST && pTool->HasRelativeBasePoint()) {
    const double* base = pTool->GetRelativeBasePoint();
    written = T_POINT3D{global.x - base[0], global.y - base[1], global.z - base[2]};
  }
  pLine->OnViewPick(FormatPointText(written), global);
}

void GRenderView::OnLButtonDown(int x, int y, bool /*bAlt*/) {
  if (IViewCommandLine* pLine = IViewCommandLine::Get()) pLine->OnViewLButtonDown();
  m_bPressed = false;
  if (IsPointAsked()) {
    PickPoint(x, y);
    return;
  }
  m_bPressed = true;
  m_press = T_PIXEL{x, y};
  m_cursor.press = m_press;
}

void GRenderView::OnLButtonUp(int x, int y, bool bAlt) {
  if (!m_bPressed) return;
  m_bPressed = false;
  m_cursor.bDragBox = false;
  SelectByMouse(x, y, bAlt);
}

bool GRenderView::PassesMembFilter(int nMembType) const {
  if (m_nFilters == 0) return true;
  const UINT t = static_cast<UINT>(nMembType);
  const bool bSmallBeam = t == 205 || t == 228 || t == 249;
  return (IsFilter(FILTER_COLUMN) && CClassMemb::IsColumn(t)) ||
         (IsFilter(FILTER_BEAM) && CClassMemb::IsBeam(t) && !bSmallBeam) ||
         (IsFilter(FILTER_WALL) && CClassMemb::IsWall(t)) || (IsFilter(FILTER_SLAB) && CClassMemb::IsSlab(t)) ||
         (IsFilter(FILTER_SBEAM) && bSmallBeam) || (IsFilter(FILTER_SLOPE) && t == 316);
}

void GRenderView::SelectByMouse(int x, int y, bool bAlt) {
  SyncScene();
  if (!m_scene.HasProjection()) m_scene.RefreshSnapIndex();
  T_SCENE_PICK pick;
  pick.press = m_press;
  pick.release = T_PIXEL{x, y};
  pick.bRange = std::abs(x - m_press.x) > kClickSlop || std::abs(y - m_press.y) > kClickSlop;
  pick.bRemove = bAlt || IsUnselectMode();
  pick.nObjSelectMode = GetObjSelectMode();
  if (m_nFilters) pick.fnMembFilter = [this](int t) { return PassesMembFilter(t); };
  m_scene.SelectAtPick(pick);
}

void GRenderView::OnMouseMove(int x, int y, bool bLeftDown) {
  m_cursor.cursor = T_PIXEL{x, y};
  m_cursor.bCrossHair = m_cursor.bRubber = m_cursor.bSnapped = false;
  if (IsPointAsked()) {
    BOOL bSnapped = FALSE;
    const T_POINT3D pt = GetClickPoint(x, y, &bSnapped);
    m_cursor.bCrossHair = true;
    m_cursor.bSnapped = bSnapped != FALSE;
    m_cursor.land = bSnapped ? m_scene.WorldToScreen(C3DPoint(pt.x, pt.y, pt.z)) : T_PIXEL{x, y};
    const CParamTool* pTool = CParamTool::GetCurParamTool();
    if (pTool->HasRelativeBasePoint()) {
      const double* b = pTool->GetRelativeBasePoint();
      BOOL bValid = TRUE;
      m_cursor.base = m_scene.WorldToScreen(C3DPoint(b[0], b[1], b[2]), nullptr, &bValid);
      m_cursor.bRubber = bValid != FALSE;
    }
  }
  m_cursor.bDragBox = m_bPressed && bLeftDown &&
                      (std::abs(x - m_press.x) > kClickSlop || std::abs(y - m_press.y) > kClickSlop);
}

void GRenderView::OnMouseLeave() {
  m_cursor = T_SCENE_CURSOR{};
  m_bPressed = false;
}

void GRenderView::OnMouseWheel(int x, int y, int nSteps) {
  if (nSteps == 0) return;
  ZoomAt(std::pow(kWheelZoom, nSteps), x, y);
}

void GRenderView::OnKeyDown(UINT nChar, bool bAlt, bool bCtrl, const std::string& typed) {
  if (IViewCommandLine* pLine = IViewCommandLine::Get()) pLine->ForwardViewKey(nChar, bAlt, bCtrl, typed);
}
