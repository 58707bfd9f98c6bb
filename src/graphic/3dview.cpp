/*
 * Shows a document's model or result data and turns menu commands, input messages and document
 * updates into changes of camera, display switches and selection. The scene object holds camera,
 * options and shown story, and it is given the document's databases and mode before it draws or
 * picks. Mouse and key messages go out to the document's picking states and return as finished
 * gestures through a static callback. A change of the picture ends in Repaint, which makes the
 * projection stale, empties the overlay and asks the window to redraw. Until OnInitialUpdate has
 * run, the mode and standard-view setters store their values without repainting.
 */
#include "3dview.h"

#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeler2.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/viewctrl.h"
#include "src/common/regmsgs.h"
#include "src/graphic/3dviewoptiondlg.h"
#include "src/graphic/matrix.h"
#include "src/graphic/viewstatusdefault.h"
#include "src/graphic/viewstatusmgr.h"
#include "src/graphic/viewtext.h"

IMPLEMENT_DYNCREATE(C3DView, CView)

namespace {

// Update codes of the view that the shared list does not name.
constexpr long kUpdateNoRepaint = 2;
constexpr long kUpdatePostFit = 4;

// Modes of the modelling engine's deletion.
constexpr int kDeletePlanView = 1;
constexpr int kDeleteStoryView = 2;

// Eye directions of the standard views, by code.
const C3DPoint kStandardEyes[] = {
    C3DPoint(kIsoEyeX, kIsoEyeY, kIsoEyeZ), C3DPoint(0, 0, 1), C3DPoint(0, 0, -1), C3DPoint(1, 0, 0),
    C3DPoint(-1, 0, 0),                     C3DPoint(0, 1, 0), C3DPoint(0, -1, 0)};

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

}  // namespace

// Starts with the eye on the Z axis, then registers the commands. The IDs are not contiguous, so
// each one gets a range of its own, {n, n}. ID_ZOOM_FIT has to be in the list because
// OnInitialUpdate and OnUpdate post it back to this window as WM_COMMAND.
C3DView::C3DView() {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  cam.eye = C3DPoint(0, 0, 1);
  // The up value need not be perpendicular to the eye direction, as long as the two are not
  // parallel: crossed with the eye (0, 0, 1) it gives (1, 0, 0), the first axis that Tilt turns
  // about.
  cam.up = C3DPoint(0, 1, 1);
  cam.target = C3DPoint(0, 0, 0);
  cam.scale = kInitialScale;
  cam.nViewFlag = 1;

  std::vector<CommandEntry> commands;
  std::vector<UpdateEntry> updates;
  for (UINT n : {ID_TEST_CREATE, ID_ZOOM_IN, ID_ZOOM_OUT, ID_PAN_LEFT, ID_PAN_RIGHT, ID_PAN_UP, ID_PAN_DOWN,
                 ID_ROTATE_LEFT, ID_ROTATE_RIGHT, ID_ROTATE_UP, ID_ROTATE_DOWN, ID_VIEW_ISO, ID_VIEW_TOP, ID_VIEW_BOTTOM,
                 ID_VIEW_LEFT, ID_VIEW_RIGHT, ID_VIEW_FRONT, ID_VIEW_REAR, ID_ZOOM_FIT, ID_VIEW_OPTION, ID_SELECT_ALL,
                 ID_UNSELECT_ALL, ID_GRID_POINT, ID_GRID_DMLN, ID_LABEL_POINT_NO, ID_LABEL_MEMBER_NO, ID_LABEL_POINT,
                 ID_LABEL_MEMBER, ID_SNAP_GRID, ID_SNAP_DMLN, ID_SNAP_POINT, ID_SNAP_MEMBER, ID_SNAP_ALL, ID_SNAP_FREE,
                 ID_SHRINK, ID_HIDE_LINE})
    commands.push_back({n, n, [this](UINT nID) { OnViewCommand(nID); }});
  // These are the commands whose menu items show a check mark or go grey. A new switch needs its
  // ID in both lists and a case in both OnViewCommand and OnUpdateViewCommand.
  for (UINT n : {ID_GRID_POINT, ID_GRID_DMLN, ID_LABEL_POINT_NO, ID_LABEL_MEMBER_NO, ID_LABEL_POINT, ID_LABEL_MEMBER,
                 ID_SNAP_GRID, ID_SNAP_DMLN, ID_SNAP_POINT, ID_SNAP_MEMBER, ID_SNAP_ALL, ID_SNAP_FREE, ID_SHRINK,
                 ID_HIDE_LINE})
    updates.push_back({n, n, [this](CCmdUI* pCmdUI) { OnUpdateViewCommand(pCmdUI); }});
  AddCommandMap(std::move(commands));
  AddUpdateMap(std::move(updates));
}

C3DView::~C3DView() {
  // The works tree reads the active view: it must never name a view that is gone.
  if (s_pActive == this) s_pActive = nullptr;
  // The default picking state was built with this view's pointer, and the states are kept per
  // document, so the manager has to let go of the view before it is destroyed.
  if (CViewStatusMgr* pMgr = CViewStatusMgr::GetInstance(GetDBDoc())) pMgr->ForgetView(this);
}

C3DView* C3DView::GetActive() { return s_pActive; }

CDBDoc* C3DView::GetDBDoc() const { return dynamic_cast<CDBDoc*>(GetDocument()); }

// Follows the document's mode at the moment of the call, so the result should not be kept across a
// mode change. It is null without a document, and callers test for that.
DB_CDataBase* C3DView::GetCurrentDB() const {
  CDBDoc* pDoc = GetDBDoc();
  if (!pDoc) return nullptr;
  return pDoc->IsPostMode() ? pDoc->GetMDBCtrl()->GetDBPost() : pDoc->GetMDBCtrl()->GetDB();
}

// Both databases are handed over whatever the mode is; the mode flag then tells the scene which
// one counts. Without a document the scene gets two nulls and modelling mode.
void C3DView::SyncScene() {
  CDBDoc* pDoc = GetDBDoc();
  m_scene.SetDatabases(pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr, pDoc ? pDoc->GetMDBCtrl()->GetDBPost() : nullptr);
  m_scene.SetPostMode(pDoc && pDoc->IsPostMode());
}

// Lets a pick that arrives between a camera change and the next paint work with the present
// camera: when the scene has no valid projection, refreshing the snap index builds what the pick
// needs.
void C3DView::EnsureProjection() {
  SyncScene();
  if (!m_scene.HasProjection()) m_scene.RefreshSnapIndex();
}

// ---------------------------------------------------------------------------------------------
// Life cycle and updates

void C3DView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // A second view of the same document finds a state on the stack and pushes none. That works
  // because the callback is static and takes its view from the argument, not from the state.
  if (CViewStatusMgr* pMgr = CViewStatusMgr::GetInstance(GetDBDoc()))
    if (!pMgr->GetTop()) pMgr->PushStatus(new CViewStatusDefault(this, &C3DView::OnDefaultStatusEvent));
  SyncScene();
  EnsureStory();
  UpdateTitle();
  m_bInitialised = true;
  // The command is posted, not called, so the fit runs from the message queue after this method
  // has returned.
  PostMessage(WM_COMMAND, ID_ZOOM_FIT, 0);
}

// Deactivation does not clear the pointer, so GetActive still names this view while another window
// has the focus. The destructor clears it.
void C3DView::OnActivateView(BOOL bActivate) {
  if (bActivate) s_pActive = this;
}

// The scene may keep its story or choose another. The projection is dropped only when the number
// differs, so a call that changes nothing costs no rebuild.
void C3DView::EnsureStory() {
  SyncScene();
  const UINT nBefore = m_scene.GetStory();
  m_scene.EnsureStory();
  if (m_scene.GetStory() != nBefore) m_scene.InvalidateProjection();
}

// The scene is synchronised before the code is looked at, so even the code that skips the repaint
// leaves it with the current databases and mode. Unknown codes fall through to a plain repaint.
void C3DView::OnUpdate(CView*, long lHint, CObject* pHint) {
  SyncScene();
  switch (lHint) {
    case kUpdateNoRepaint:
      return;
    case UPDATE_RECORDS_COMMITTED:
      // A missing hint, or one of another type, does not tell which records changed, so everything
      // the scene has stored is dropped instead.
      if (auto* p = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint))
        m_scene.ApplyCommittedChanges(*p);
      else
        m_scene.InvalidateAll();
      break;
    case kUpdatePostFit:
      PostMessage(WM_COMMAND, ID_ZOOM_FIT, 0);
      break;
    case UPDATE_MODELLING_MODE:
      m_scene.InvalidateAll();
      EnsureStory();
      UpdateTitle();
      break;
    case UPDATE_RESULT_MODE:
      m_scene.InvalidateAll();
      UpdateTitle();
      break;
    case UPDATE_CURRENT_STORY: {
      DB_CDataBase* pDB = GetCurrentDB();
      const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
      // Without a database or story table the story becomes 0, which ComposeTitle turns into the
      // no-story text.
      m_scene.SetStory(pStor ? pStor->GetCurStor() : 0);
      m_scene.InvalidateProjection();
      UpdateTitle();
      // A plan shows one story, and the next one may have another extent, so the picture is fitted
      // again. With all stories shown the camera stays where the user left it.
      if (IsPlanViewMode()) OnViewCommand(ID_ZOOM_FIT);
      break;
    }
    default:
      break;
  }
  Repaint();
}

// The figures are removed before the redraw handler runs, so marks placed for the old picture do
// not lie over the new one. The counter also rises when no handler is set.
void C3DView::Repaint() {
  ++m_nRepaints;
  m_scene.InvalidateProjection();
  CViewStatusMgr::RelayEraseBkgnd(this);
  m_overlay.Clear();
  if (m_fnRedraw) m_fnRedraw();
}

// Relaying does not consume a message: after the switch it still reaches the base class, except
// for the erase message. The point is unpacked up front but has a meaning only for the mouse
// messages.
LRESULT C3DView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT nFlags = static_cast<UINT>(wParam & 0xFFFF);
  const int x = PointParamX(lParam), y = PointParamY(lParam);
  switch (message) {
    case WM_MOUSEMOVE:
      CViewStatusMgr::RelayMouseMove(this, nFlags, x, y);
      break;
    case WM_MOUSEWHEEL:
      CViewStatusMgr::RelayMouseWheel(this, nFlags, WheelDeltaParam(wParam), x, y);
      break;
    case WM_LBUTTONDOWN:
      CViewStatusMgr::RelayLButtonDown(this, nFlags, x, y);
      break;
    case WM_LBUTTONUP:
      CViewStatusMgr::RelayLButtonUp(this, nFlags, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      CViewStatusMgr::RelayLButtonDblClk(this, nFlags, x, y);
      break;
    case WM_RBUTTONDOWN:
      CViewStatusMgr::RelayRButtonDown(this, nFlags, x, y);
      break;
    case WM_RBUTTONUP:
      CViewStatusMgr::RelayRButtonUp(this, nFlags, x, y);
      break;
    case WM_RBUTTONDBLCLK:
      CViewStatusMgr::RelayRButtonDblClk(this, nFlags, x, y);
      break;
    case WM_KEYDOWN:
      // For a key message the low word of lParam is the repeat count, and the high word carries
      // the scan code and the key flags.
      CViewStatusMgr::RelayKeyDown(this, static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF),
                                   static_cast<UINT>((lParam >> 16) & 0xFFFF));
      break;
    case WM_KEYUP:
      // A key press is one key event: the release is not handed on.
      break;
    case WM_ERASEBKGND:
      CViewStatusMgr::RelayEraseBkgnd(this);
      m_overlay.Clear();
      // TRUE tells Windows that the background is dealt with, so the default erase does not wipe
      // the picture first.
      return TRUE;
    case WM_CHAR:
      // Nothing handles it; kept for the program's message list.
      if (UM_3DVIEW_char) ::PostMessage(AfxGetMainWndHandle(), UM_3DVIEW_char, wParam, 0);
      break;
    default:
      break;
  }
  return CView::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void C3DView::SetClientSize(int nWidth, int nHeight) {
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  // OnDraw calls this at each drawing. Leaving early at an unchanged size keeps the projection
  // valid; without the test each paint would discard it.
  if (cam.width == nWidth && cam.height == nHeight) return;
  m_scene.SetClientSize(nWidth, nHeight);
  m_scene.InvalidateProjection();
}

void C3DView::OnDraw(ICanvas& dc) {
  SyncScene();
  // The canvas decides the size, so the camera matches the surface being drawn on, and this has to
  // come before the scene projects anything.
  SetClientSize(dc.GetWidth(), dc.GetHeight());
  m_scene.DrawBackground(dc);
  if (!GetCurrentDB()) return;
  m_scene.OnDraw(&dc);
}

// ---------------------------------------------------------------------------------------------
// Commands

void C3DView::ToggleOption(int T_3DVIEW_DISP_OPTION::*field, bool bRefreshSnaps) {
  T_3DVIEW_DISP_OPTION& opt = GetDispOption();
  opt.*field = opt.*field ? 0 : 1;
  m_scene.InvalidateProjection();
  if (bRefreshSnaps) {
    SyncScene();
    m_scene.RefreshSnapIndex();
  }
}

// Eye and up go through the same rotation, so the angle between them is kept and the picture turns
// without rolling.
void C3DView::TurnAboutZ(double dAngle) {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  double r[16];
  CMatrix::MakeRotate4(CMatrix::ROT_Z, dAngle, r);
  const double eye[4] = {cam.eye.x, cam.eye.y, cam.eye.z, 1.0};
  const double up[4] = {cam.up.x, cam.up.y, cam.up.z, 1.0};
  double e[4], u[4];
  CMatrix::MultVec4(eye, r, e);
  CMatrix::MultVec4(up, r, u);
  cam.eye = C3DPoint(e[0], e[1], e[2]);
  cam.up = C3DPoint(u[0], u[1], u[2]);
}

// Turns eye and up about the axis up x eye, which lies across the screen. Both get the same angle,
// so repeated steps can pass over the pole without the two becoming parallel.
void C3DView::Tilt(double dAngle) {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  // The unit normal of the up point and the eye direction; x = 1 when they are parallel.
  double a[3] = {cam.up.y * cam.eye.z - cam.up.z * cam.eye.y, cam.up.z * cam.eye.x - cam.up.x * cam.eye.z,
                 cam.up.x * cam.eye.y - cam.up.y * cam.eye.x};
  const double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  if (len > 0.0)
    for (double& c : a) c /= len;
  // After the division the axis has length 1, so this test catches the case where the cross
  // product was zero and was left undivided. Rotating about a zero axis would have no meaning.
  if (a[0] * a[0] + a[1] * a[1] + a[2] * a[2] <= 1e-10) a[0] = 1.0;
  const double eye[3] = {cam.eye.x, cam.eye.y, cam.eye.z};
  const double up[3] = {cam.up.x, cam.up.y, cam.up.z};
  double e[3], u[3];
  RotateVectorAboutAxis(a, eye, dAngle, e);
  RotateVectorAboutAxis(a, up, dAngle, u);
  cam.eye = C3DPoint(e[0], e[1], e[2]);
  cam.up = C3DPoint(u[0], u[1], u[2]);
}

void C3DView::SelectAllObjects(bool bSelect) {
  DB_CDataBase* pDB = GetCurrentDB();
  CViewCtrl* pCtrl = pDB ? pDB->GetViewCtrl() : nullptr;
  // A non-null control also proves that there is a document, since GetCurrentDB returns null
  // without one; the mode test below relies on that.
  if (!pCtrl) return;
  if (!bSelect) {
    pCtrl->UnselectAll(nullptr, TRUE);
  } else if (GetDBDoc()->IsPostMode()) {
    std::vector<UINT> nodes, elems;
    // A table that is absent leaves its list empty, and Select is still called with it.
    if (const CClassPNode* p = pDB->GetTable<CClassPNode>()) p->GetKeyList(nodes);
    if (const CClassPElem* p = pDB->GetTable<CClassPElem>()) p->GetKeyList(elems);
    pCtrl->Select(nullptr, nullptr, nullptr, &nodes, &elems, 0, 0, FALSE);
  } else {
    std::vector<UINT> ponts, membs;
    if (const CClassPont* p = pDB->GetClassPont()) p->GetKeyList(ponts);
    if (const CClassMemb* p = pDB->GetClassMemb()) p->GetKeyList(membs);
    pCtrl->Select(nullptr, &ponts, &membs, nullptr, nullptr, 0, 0, FALSE);
  }
  Repaint();
}

// Cases that break share the ending that drops the projection and repaints. Cases that return
// either repaint by themselves, as the selection does, or leave the picture unchanged, as a
// cancelled dialog or an unknown ID does.
void C3DView::OnViewCommand(UINT nID) {
  SyncScene();
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  T_3DVIEW_DISP_OPTION& opt = GetDispOption();
  switch (nID) {
    case ID_ZOOM_FIT:
      m_scene.ZoomFit();
      break;
    case ID_ZOOM_IN:
      // Zooming in and out are inverse steps: scale 5 becomes 6 and then 5 again.
      cam.scale *= kZoomStep;
      break;
    case ID_ZOOM_OUT:
      cam.scale /= kZoomStep;
      break;
    case ID_PAN_LEFT:
      // Dividing by the scale keeps the step at 20 pixels whatever the zoom: at scale 5 the centre
      // moves 4 view units, at scale 10 it moves 2. The picture moves against the centre, hence
      // plus for left.
      cam.center.x += kPanStep / cam.scale;
      break;
    case ID_PAN_RIGHT:
      cam.center.x -= kPanStep / cam.scale;
      break;
    case ID_PAN_UP:
      cam.center.y -= kPanStep / cam.scale;
      break;
    case ID_PAN_DOWN:
      cam.center.y += kPanStep / cam.scale;
      break;
    case ID_VIEW_ISO:
      cam.SetEyeDirection(kStandardEyes[0]);
      break;
    case ID_VIEW_TOP:
      cam.SetEyeDirection(C3DPoint(0, 0, 1));
      break;
    case ID_VIEW_BOTTOM:
      cam.SetEyeDirection(C3DPoint(0, 0, -1));
      break;
    case ID_VIEW_LEFT:
      cam.SetEyeDirection(C3DPoint(-1, 0, 0));
      break;
    case ID_VIEW_RIGHT:
      cam.SetEyeDirection(C3DPoint(1, 0, 0));
      break;
    case ID_VIEW_FRONT:
      cam.SetEyeDirection(C3DPoint(0, -1, 0));
      break;
    case ID_VIEW_REAR:
      cam.SetEyeDirection(C3DPoint(0, 1, 0));
      break;
    case ID_ROTATE_LEFT:
      TurnAboutZ(kTurnStep);
      break;
    case ID_ROTATE_RIGHT:
      TurnAboutZ(-kTurnStep);
      break;
    case ID_ROTATE_UP:
      Tilt(kTurnStep);
      break;
    case ID_ROTATE_DOWN:
      Tilt(-kTurnStep);
      break;
    case ID_VIEW_OPTION: {
      // Only OK repaints: Cancel leaves the options as they were.
      C3DViewOptionDlg dlg;
      dlg.SetView(this);
      if (dlg.DoModal() != IDOK) return;
      break;
    }
    case ID_TEST_CREATE: {
      ModalRequest req;
      req.kind = kTestCreateDlg;
      req.params["modeless"] = "1";
      RunRegisteredDialog(req);
      return;
    }
    case ID_SELECT_ALL:
    case ID_UNSELECT_ALL:
      SelectAllObjects(nID == ID_SELECT_ALL);
      return;
    // The switches bPointGrid, bDmlnCenter, bPoint and bMember have a second role:
    // OnUpdateViewCommand uses them as the layers that enable the matching snap items.
    case ID_GRID_POINT:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bPointGrid, false);
      break;
    case ID_GRID_DMLN:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bDmlnCenter, false);
      break;
    case ID_LABEL_POINT_NO:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bPointNo, false);
      break;
    case ID_LABEL_MEMBER_NO:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bMembLabel1, false);
      break;
    case ID_LABEL_POINT:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bPoint, false);
      break;
    case ID_LABEL_MEMBER:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bMember, false);
      break;
    case ID_SNAP_GRID:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bSnapGrid, true);
      break;
    case ID_SNAP_DMLN:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bSnapDmln, true);
      break;
    case ID_SNAP_POINT:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bSnapPoint, true);
      break;
    case ID_SNAP_MEMBER:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bSnapMember, true);
      break;
    case ID_SNAP_ALL:
    case ID_SNAP_FREE: {
      const int n = nID == ID_SNAP_ALL ? 1 : 0;
      // All four switches are set to the same value, 1 for All and 0 for Free, whatever they were
      // before and whether or not their layers are shown.
      opt.bSnapGrid = opt.bSnapDmln = opt.bSnapPoint = opt.bSnapMember = n;
      m_scene.InvalidateProjection();
      m_scene.RefreshSnapIndex();
      break;
    }
    case ID_SHRINK:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bShrink, false);
      break;
    case ID_HIDE_LINE:
      ToggleOption(&T_3DVIEW_DISP_OPTION::bHideLine, false);
      break;
    default:
      return;
  }
  m_scene.InvalidateProjection();
  Repaint();
}

void C3DView::OnUpdateViewCommand(CCmdUI* pCmdUI) {
  const T_3DVIEW_DISP_OPTION& opt = GetDispOption();
  // A snap item is grey while its layer is hidden; the switch keeps its value.
  auto snap = [pCmdUI](int nLayer, int nSnap) {
    if (!nLayer)
      pCmdUI->Enable(FALSE);
    else
      pCmdUI->SetCheck(nSnap);
  };
  switch (pCmdUI->m_nID) {
    case ID_GRID_POINT:
      pCmdUI->SetCheck(opt.bPointGrid);
      break;
    case ID_GRID_DMLN:
      pCmdUI->SetCheck(opt.bDmlnCenter);
      break;
    case ID_LABEL_POINT_NO:
      pCmdUI->SetCheck(opt.bPointNo);
      break;
    case ID_LABEL_MEMBER_NO:
      pCmdUI->SetCheck(opt.bMembLabel1);
      break;
    case ID_LABEL_POINT:
      pCmdUI->SetCheck(opt.bPoint);
      break;
    case ID_LABEL_MEMBER:
      pCmdUI->SetCheck(opt.bMember);
      break;
    case ID_SNAP_GRID:
      snap(opt.bPointGrid, opt.bSnapGrid);
      break;
    case ID_SNAP_DMLN:
      snap(opt.bDmlnCenter, opt.bSnapDmln);
      break;
    case ID_SNAP_POINT:
      snap(opt.bPoint, opt.bSnapPoint);
      break;
    case ID_SNAP_MEMBER:
      snap(opt.bMember, opt.bSnapMember);
      break;
    case ID_SHRINK:
      pCmdUI->SetCheck(opt.bShrink);
      break;
    case ID_HIDE_LINE:
      pCmdUI->SetCheck(opt.bHideLine);
      break;
    default:  // Snap > All and Snap > Free: nothing of their own
      break;
  }
}

// The sign alone counts: deltas of 120 and 240 both zoom in by one step, and a delta of 0 would
// zoom out.
void C3DView::ZoomByWheel(int nDelta) { OnViewCommand(nDelta > 0 ? ID_ZOOM_IN : ID_ZOOM_OUT); }

// Projects the present centre to its pixel s, then moves the centre by the distance from s to p,
// converted to view units.
void C3DView::CenterOnScreenPoint(const T_PIXEL& p) {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  double screen[9];
  cam.BuildScreenMatrix(screen);
  const double c[3] = {cam.center.x, cam.center.y, 1.0};
  double s[3];
  CMatrix::MultVec3(c, screen, s);
  cam.center.x = (p.x - s[0]) / cam.scale + cam.center.x;
  // Pixels grow downwards and view coordinates upwards, hence the minus. At scale 5, a click 100
  // pixels right of and 50 above the centre's pixel moves the centre by +20 in x and +10 in y.
  cam.center.y = -(p.y - s[1]) / cam.scale + cam.center.y;
  m_scene.InvalidateProjection();
  Repaint();
}

// ---------------------------------------------------------------------------------------------
// Picking

int C3DView::OnDefaultStatusEvent(CViewStatusDefault* pState, CWnd* pView, void*) {
  auto* pThis = dynamic_cast<C3DView*>(pView);
  if (!pThis || !pState) return 0;
  // Wheel is tested first, then Ctrl+click; what remains is a click or a drag, whose result is
  // that of the selection.
  if (!pState->m_bKeyEvent) {
    if (pState->m_bWheelEvent) {
      pThis->ZoomByWheel(pState->m_nWheelDelta);
      return 1;
    }
    if (!pState->m_bCtrlClickEvent) return pThis->SelectAtPick(pState);
    T_PIXEL p;
    pState->GetCtrlClickPoint(p);
    pThis->CenterOnScreenPoint(p);
    return 1;
  }
  CDBDoc* pDoc = pThis->GetDBDoc();
  // Other keys, and Delete in result mode, are reported as handled with nothing done, because the
  // analysis model is not edited here.
  if (pState->m_nKeyCode != kViewKeyDelete || !pDoc || pDoc->IsPostMode()) return 1;
  DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  std::vector<UINT> ponts, membs;
  pDB->GetViewCtrl()->GetAllSelectedPont(ponts);
  pDB->GetViewCtrl()->GetAllSelectedMemb(membs);
  if (ponts.empty() && membs.empty()) return 1;
  CModeler& modeler = CModeler::Instance();
  // The modelling engine is one shared instance, so its database is set to this document's for the
  // deletion and put back afterwards. Without that, other users of the engine would go on working
  // on this document.
  DB_CDataBase* pBefore = modeler.GetDataBase();
  modeler.SetDataBase(pDB);
  const int nResult =
      modeler.TR_DeleteObjects(0, ponts, 0, membs, pThis->IsPlanViewMode() ? kDeletePlanView : kDeleteStoryView);
  modeler.SetDataBase(pBefore);
  return nResult ? 1 : 0;
}

// Translates the state's gesture into the scene's pick record. The projection has to be current
// first, as the pick is compared with positions on the screen.
int C3DView::SelectAtPick(CViewStatusDefault* pState) {
  EnsureProjection();
  T_SCENE_PICK pick;
  pick.bRange = pState->m_bRange != FALSE;
  if (pick.bRange)
    pState->GetDragRect(pick.press, pick.release);
  else
    pState->GetPickPoint(pick.press);
  // A click becomes a rectangle of no size, so both fields are set in either case.
  if (!pick.bRange) pick.release = pick.press;
  // While no query is installed, Alt counts as not held.
  pick.bRemove = s_fnAltDown && s_fnAltDown();
  return m_scene.SelectAtPick(pick);
}

void C3DView::GetPickPoint(const T_PIXEL& p, C3DPoint& out, BOOL bRefuseSnap) {
  // The mouse can ask for a point before the view has been painted again, so the stores are
  // brought up to date here as well.
  EnsureProjection();
  m_scene.GetPickPoint(p, out, bRefuseSnap);
}

T_PIXEL C3DView::WorldToScreen(const C3DPoint& pt) const { return m_scene.WorldToScreen(pt); }

int C3DView::GetRectCornersOnStory(C3DPoint& a, C3DPoint& b, C3DPoint& A, C3DPoint& B) const {
  return m_scene.GetRectCornersOnStory(a, b, A, B);
}

// ---------------------------------------------------------------------------------------------
// Title, modes and standard views

std::string C3DView::ComposeTitle() const {
  CDBDoc* pDoc = GetDBDoc();
  if (pDoc && pDoc->IsPostMode()) return "Post";
  const DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  const UINT nStory = GetStory();
  std::string story, plan;
  // Story 0 means none, and the number may also name a story that has since been deleted. The
  // existence test has to come before the lookup, since at() throws on a missing key.
  if (nStory && pStor && pStor->Exist(nStory)) {
    const T_STOR_D& rec = pStor->GetRecords().at(nStory);
    story = rec.strName;
    // With several modules the story is named with its module.
    const CClassMdul* pMdul = pDB->GetTable<CClassMdul>();
    if (pMdul && pMdul->GetCount() > 1 && pMdul->Exist(rec.nMdulK))
      story = pMdul->GetRecords().at(rec.nMdulK).strName + ":" + story;
    const CClassPlan* pPlan = pDB->GetTable<CClassPlan>();
    if (pPlan && pPlan->Exist(rec.nPlanK)) plan = pPlan->GetRecords().at(rec.nPlanK).strName;
  } else {
    story = Text("IDS_MAIN_3DVIEW_NO_STORY");
  }
  // With two modules, story 2F of module A and plan P1 give the plan word followed by "-A:2F(P1)".
  // If the story or its plan is missing, the brackets stay and are empty.
  if (IsPlanViewMode())
    return FormatTextArgs("%s-%s(%s)", {Text("IDS_MAIN_3DVIEW_PLAN"), story, plan});
  return FormatTextArgs("%s-%s", {Text("IDS_MAIN_3DVIEW_STORY"), story});
}

void C3DView::UpdateTitle() {
  const std::string title = ComposeTitle();
  SetWindowTitleName(title);
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetWindowText(title);
}

void C3DView::SetPlanViewMode(BOOL bPlan) {
  m_scene.SetPlanViewMode(bPlan != FALSE);
  m_scene.InvalidateAll();
  // Before the first update the mode is just stored; OnInitialUpdate then chooses the story and
  // writes the title from it.
  if (!m_bInitialised) return;
  EnsureStory();
  UpdateTitle();
  Repaint();
}

void C3DView::SetStandardView(int nView) {
  // The table has seven directions, so codes 0 to 6 pass. The bound follows the table's size, and
  // a new direction belongs at its end so that existing codes keep their meaning.
  if (nView >= 0 && nView < static_cast<int>(std::size(kStandardEyes)))
    m_scene.GetCamera().SetEyeDirection(kStandardEyes[nView]);
  m_scene.InvalidateProjection();
  if (m_bInitialised) Repaint();
}
