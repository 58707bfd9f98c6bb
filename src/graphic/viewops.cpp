// The render view's operations that its commands call: camera (view points, turns, zoom, pan,
// previous view, dynamic drags), projection and display modes, grids, snaps, and the dialogs and
// pictures of the view.
#include <charconv>
#include <cmath>
#include <string>

#include "grenderview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classstor.h"
#include "platform/db/classtrln.h"
#include "platform/db/database.h"
#include "src/graphic/viewpreview.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Compared with a squared length: the eye counts as looking along Z when its horizontal part is at
// most 1e-5, the square root of this.
constexpr double kAlongZ = 1e-10;

// A number typed in a dialog, in the C locale; false for anything else.
bool ParseNumber(const std::string& text, double& v) {
  // Spaces at both ends are dropped first; empty or blank text then fails in from_chars.
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  while (e > b && e[-1] == ' ') --e;
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
  if (b < e && *b == '+') ++b;
  const auto res = std::from_chars(b, e, v);
  // The whole text must be used up, so "12abc" fails although 12 was read; isfinite turns away
  // "inf" and "nan", which from_chars accepts.
  return res.ec == std::errc() && res.ptr == e && std::isfinite(v);
}

// Gives the shortest text that reads back as the same double, with a point whatever the locale, so
// ParseNumber can take it back unchanged.
std::string NumberText(double v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, res.ptr);
}

// A key the dialog did not return gives empty text, which the number parsing of the callers
// rejects.
std::string Value(const ModalResult& r, const char* key) {
  auto it = r.values.find(key);
  return it == r.values.end() ? std::string() : it->second;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Camera

void GRenderView::PushCamera() {
  // Call this before changing the camera, once per user command. The oldest view is dropped once
  // more than kMaxPreviousViews are held.
  m_prevCameras.push_back(m_scene.GetCamera());
  if (m_prevCameras.size() > kMaxPreviousViews) m_prevCameras.erase(m_prevCameras.begin());
}

// Takes the newest stored camera off the list without storing the present one, so there is no way
// forward again.
void GRenderView::ViewPrevious() {
  if (m_prevCameras.empty()) return;
  const T3DG_VIEW_PARAM cam = m_prevCameras.back();
  m_prevCameras.pop_back();
  T3DG_VIEW_PARAM& now = m_scene.GetCamera();
  // The window keeps its size.
  const int w = now.width, h = now.height;
  now = cam;
  now.width = w;
  now.height = h;
  m_bFitPending = false;
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::OnZoomIn() {
  PushCamera();
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  ZoomAt(kZoomStep, cam.width / 2, cam.height / 2);
}

// The factor is the reciprocal of the zoom-in step, so the factors of one zoom in and one zoom out
// multiply to 1.
void GRenderView::OnZoomOut() {
  PushCamera();
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  ZoomAt(1.0 / kZoomStep, cam.width / 2, cam.height / 2);
}

// A positive x shift moves the picture right, which brings what lies to the left into view; PanUp
// likewise moves the picture down.
void GRenderView::PanLeft() {
  PushCamera();
  PanByPixels(kPanStep, 0);
}

void GRenderView::PanRight() {
  PushCamera();
  PanByPixels(-kPanStep, 0);
}

void GRenderView::PanUp() {
  PushCamera();
  PanByPixels(0, kPanStep);
}

void GRenderView::PanDown() {
  PushCamera();
  PanByPixels(0, -kPanStep);
}

// The camera is stored here and not left to ZoomFit, since LookFrom and DoInitialView store it
// themselves before they change it.
void GRenderView::ZoomAll() {
  PushCamera();
  ZoomFit();
}

// The camera is stored before the direction changes, and the fit comes last because the model's
// outline on the screen depends on the new direction. The vector points toward the eye.
void GRenderView::LookFrom(const C3DPoint& dir) {
  PushCamera();
  SyncScene();
  m_scene.GetCamera().SetEyeDirection(dir);
  m_scene.InvalidateProjection();
  ZoomFit();
}

void GRenderView::SetViewPointISO() { LookFrom(C3DPoint(kIsoEyeX, kIsoEyeY, kIsoEyeZ)); }
// The eye stands on the +Z side, so the model is seen from above.
void GRenderView::SetViewPointMz() { LookFrom(C3DPoint(0, 0, 1)); }
void GRenderView::SetViewPointPz() { LookFrom(C3DPoint(0, 0, -1)); }
// Here the eye stands on the -X side and looks toward +X.
void GRenderView::SetViewPointMx() { LookFrom(C3DPoint(-1, 0, 0)); }
void GRenderView::SetViewPointPx() { LookFrom(C3DPoint(1, 0, 0)); }
void GRenderView::SetViewPointMy() { LookFrom(C3DPoint(0, -1, 0)); }
void GRenderView::SetViewPointPy() { LookFrom(C3DPoint(0, 1, 0)); }

// Turns the eye and up vectors together and leaves the target alone. It neither stores the camera
// nor asks for a redraw: the commands do both around it, and a drag can call it for each mouse
// step.
void GRenderView::TurnAboutVertical(double dDegrees) {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  const double axis[3] = {0.0, 0.0, 1.0};
  const double eye[3] = {cam.eye.x, cam.eye.y, cam.eye.z};
  // The camera holds up as a point, the eye plus the up direction. The direction is taken out
  // before turning and added to the new eye afterwards.
  const double up[3] = {cam.up.x - cam.eye.x, cam.up.y - cam.eye.y, cam.up.z - cam.eye.z};
  double e[3], u[3];
  RotateVectorAboutAxis(axis, eye, dDegrees * kPi / 180.0, e);
  RotateVectorAboutAxis(axis, up, dDegrees * kPi / 180.0, u);
  cam.eye = C3DPoint(e[0], e[1], e[2]);
  cam.up = C3DPoint(e[0] + u[0], e[1] + u[1], e[2] + u[2]);
  m_scene.InvalidateProjection();
}

// With the eye at (1,0,0) and up direction (0,0,1), the axis is (0,1,0). Raising by 90 degrees
// gives eye (0,0,1) and up direction (-1,0,0), stored as the point (-1,0,1). As with
// TurnAboutVertical, storing and redrawing are left to the caller.
void GRenderView::TurnUpDown(double dDegrees) {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  // The axis across the view: horizontal, at right angles to the eye direction; looking along
  // Z it is the picture's x axis.
  double axis[3];
  if (cam.eye.x * cam.eye.x + cam.eye.y * cam.eye.y > kAlongZ) {
    axis[0] = -cam.eye.y;
    axis[1] = cam.eye.x;
    axis[2] = 0.0;
  } else {
    // The horizontal part of the eye is too small to give an axis, so up cross eye is used: up
    // (0,1,0) and eye (0,0,1) give (1,0,0).
    const C3DPoint up(cam.up.x - cam.eye.x, cam.up.y - cam.eye.y, cam.up.z - cam.eye.z);
    axis[0] = up.y * cam.eye.z - up.z * cam.eye.y;
    axis[1] = up.z * cam.eye.x - up.x * cam.eye.z;
    axis[2] = up.x * cam.eye.y - up.y * cam.eye.x;
  }
  const double eye[3] = {cam.eye.x, cam.eye.y, cam.eye.z};
  const double up[3] = {cam.up.x - cam.eye.x, cam.up.y - cam.eye.y, cam.up.z - cam.eye.z};
  double e[3], u[3];
  // Raising the eye turns it toward +Z.
  RotateVectorAboutAxis(axis, eye, -dDegrees * kPi / 180.0, e);
  RotateVectorAboutAxis(axis, up, -dDegrees * kPi / 180.0, u);
  cam.eye = C3DPoint(e[0], e[1], e[2]);
  cam.up = C3DPoint(e[0] + u[0], e[1] + u[1], e[2] + u[2]);
  m_scene.InvalidateProjection();
}

void GRenderView::SetViewPointRotLeft() {
  PushCamera();
  TurnAboutVertical(-kTurnStep);
  RequestRedraw();
}

void GRenderView::SetViewPointRotRight() {
  PushCamera();
  TurnAboutVertical(kTurnStep);
  RequestRedraw();
}

void GRenderView::SetViewPointRotUp() {
  PushCamera();
  TurnUpDown(kTurnStep);
  RequestRedraw();
}

void GRenderView::SetViewPointRotDown() {
  PushCamera();
  TurnUpDown(-kTurnStep);
  RequestRedraw();
}

// The centre must be worked out before the target is overwritten, as it needs the old one: moving
// the target from (0,0) to (3,4) takes a centre of (10,5) to (13,9).
void GRenderView::MoveTarget(const C3DPoint& target) {
  T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  // The target's view-space point is the target itself: keep it at its pixel.
  cam.center = C2DPoint(cam.center.x + target.x - cam.target.x, cam.center.y + target.y - cam.target.y);
  cam.target = target;
  m_scene.InvalidateProjection();
}

void GRenderView::ZoomToWindow(const T_PIXEL& a, const T_PIXEL& b) {
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  const int rw = std::abs(b.x - a.x), rh = std::abs(b.y - a.y);
  // Both sides must be small to count as a click; a long thin strip is still a window. Returning
  // before PushCamera keeps clicks out of the previous views.
  if (rw <= kClickSlop && rh <= kClickSlop) return;  // a click is no window
  PushCamera();
  // The window's middle comes to the middle of the picture, then it is enlarged to fill it.
  const int cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
  // Panning comes before zooming because the offset is measured in pixels of the present scale.
  m_scene.PanByPixels(cam.width / 2 - cx, cam.height / 2 - cy);
  // The smaller ratio keeps the whole window visible: 200 by 100 in an 800 by 600 picture gives 4
  // and 6, so 4 is used. A side of zero gets a huge ratio and leaves the choice to the other.
  const double f = std::min(rw > 0 ? double(cam.width) / rw : 1e300, rh > 0 ? double(cam.height) / rh : 1e300);
  ZoomAt(f, cam.width / 2, cam.height / 2);
}

// Applies one mouse step in pixels and stores no camera, so a drag does not fill the previous
// views with its steps.
void GRenderView::DragCamera(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  switch (m_nMouseMode) {
    case MOUSE_DYNAMIC_ZOOM:
      // Up enlarges, about the middle of the picture.
      ZoomAt(std::pow(kDynamicZoomPerPixel, -dy), cam.width / 2, cam.height / 2);
      break;
    case MOUSE_DYNAMIC_PAN:
      PanByPixels(dx, dy);
      break;
    case MOUSE_DYNAMIC_VIEW:
      // The signs make the model follow the pointer: dragging right turns the eye the other way,
      // dragging down raises it.
      TurnAboutVertical(-dx * kDynamicTurnPerPixel);
      TurnUpDown(dy * kDynamicTurnPerPixel);
      RequestRedraw();
      break;
    default:
      break;
  }
}

// Leaving the walkthrough restores the projection used before it, so this must come before the
// fit.
void GRenderView::DoInitialView() {
  PushCamera();
  SyncScene();
  SetStandardCamera();
  m_nMouseMode = MOUSE_NONE;
  if (m_bWalkthrough) SetModeModelView();
  ZoomFit();
}

void GRenderView::DoInitialViewWQM() { DoInitialView(); }

// ---------------------------------------------------------------------------------------------
// Projection and display

void GRenderView::SetPerspectiveMode() {
  // The projection is a flag of the view, not part of the stored cameras, so ViewPrevious does not
  // bring it back.
  m_bPerspective = true;
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::SetOrthogonalMode() {
  m_bPerspective = false;
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::SetShrinkMode(BOOL b) {
  m_bShrink = b != FALSE;
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::SetHiddenMode(BOOL b) {
  m_bHidden = b != FALSE;
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::SetModeWalkthrough() {
  // A second call must not get past here, or the saved projection would be overwritten with the
  // walkthrough's own perspective.
  if (m_bWalkthrough) return;
  m_bWalkthrough = true;
  m_bPerspectiveBeforeWalk = m_bPerspective;
  SetPerspectiveMode();
}

void GRenderView::SetModeModelView() {
  if (!m_bWalkthrough) return;
  m_bWalkthrough = false;
  if (m_bPerspectiveBeforeWalk)
    SetPerspectiveMode();
  else
    SetOrthogonalMode();
}

// ---------------------------------------------------------------------------------------------
// Grids

void GRenderView::SetShowGrid(int n) {
  m_nShowGrid = n ? 1 : 0;
  m_scene.InvalidateProjection();
  RequestRedraw();
}

int GRenderView::IsShowLineGrid() const {
  std::vector<UINT> shown;
  GetShownTracingLines(shown);
  return shown.empty() ? 0 : 1;
}

void GRenderView::SetShowLineGrid(int n) {
  if (!n) {
    HideAllTracingLines();
    return;
  }
  // The drawing chosen for the line grid, else the current story's, else the first one.
  UINT nSet = m_nLineGridSet;
  DB_CDataBase* pDB = GetDatabase();
  const CClassTrln* pTrln = pDB ? pDB->GetTable<CClassTrln>() : nullptr;
  // A chosen drawing that is no longer in the table is passed over for this call; the choice
  // itself is kept.
  if (nSet && (!pTrln || !pTrln->Find(nSet))) nSet = 0;
  if (!nSet && pDB) {
    const CClassStor* pStor = pDB->GetClassStor();
    const UINT nCur = pStor ? pStor->GetCurStor() : 0;
    if (const T_STOR_D* p = nCur ? pStor->Find(nCur) : nullptr) nSet = p->nTrlnK;
  }
  if (!nSet && pTrln && !pTrln->GetRecords().empty()) nSet = pTrln->GetRecords().begin()->first;
  if (nSet) ShowTracingLine(nSet, TRUE);
}

void GRenderView::DefineGridEqual() {
  double gx, gy;
  GetGridSpace(gx, gy);
  ModalRequest req;
  req.kind = "CGridEqualDlg";
  req.params["x"] = NumberText(gx);
  req.params["y"] = NumberText(gy);
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return;
  double x = 0.0, y = 0.0;
  // Both spacings are checked before either is set, so one bad entry such as "0" leaves the grid
  // as it was.
  if (!ParseNumber(Value(r, "x"), x) || !ParseNumber(Value(r, "y"), y) || !(x > 0.0) || !(y > 0.0)) return;
  SetGridSpace(x, y);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::DefineGridTrln() {
  DB_CDataBase* pDB = GetDatabase();
  const CClassTrln* pTrln = pDB ? pDB->GetTable<CClassTrln>() : nullptr;
  ModalRequest req;
  req.kind = "CTrlnSetDlg";
  int n = 0;
  if (pTrln)
    for (const auto& [key, rec] : pTrln->GetRecords()) {
      req.params["key" + std::to_string(n)] = std::to_string(key);
      req.params["name" + std::to_string(n)] = rec.strName;
      ++n;
    }
  req.params["count"] = std::to_string(n);
  std::vector<UINT> shown;
  GetShownTracingLines(shown);
  // The dialog starts on the chosen drawing, else on the first one shown, else on 0.
  req.params["cur"] = std::to_string(m_nLineGridSet ? m_nLineGridSet : (shown.empty() ? 0u : shown.front()));
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return;
  const std::string text = Value(r, "key");
  UINT key = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), key);
  // The answer must be a whole key that is in the table; empty text or trailing characters change
  // nothing.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !pTrln || !pTrln->Find(key)) return;
  m_nLineGridSet = key;
  ShowTracingLine(key, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Snaps

void GRenderView::SetSnap(bool& bFlag, BOOL b) {
  bFlag = b != FALSE;
  // A snap switched on ends the free snap; one switched off ends "all".
  if (bFlag)
    m_bSnapFree = false;
  else
    m_bSnapAll = false;
  m_scene.InvalidateProjection();
}

void GRenderView::SnapAll() {
  m_bPointGridSnap = m_bLineGridSnap = m_bMemberSnap = m_bPointSnap = m_bNodeSnap = true;
  m_bTraceOther = m_bTraceCenter = m_bTraceWall = m_bTraceColumn = m_bTraceBubble = m_bTraceAll = true;
  m_bSnapAll = true;
  m_bSnapFree = false;
  m_scene.InvalidateProjection();
}

// Values 1 to 6 leave just one trace snap on, in the order of the array, so 2 means wall only; 0
// puts the saved flags back.
void GRenderView::SetTraceLineSnap_Temp(int nSnap) {
  bool* flags[6] = {&m_bTraceCenter, &m_bTraceWall, &m_bTraceColumn, &m_bTraceBubble, &m_bTraceOther, &m_bTraceAll};
  if (nSnap < 0 || nSnap > 6) return;
  if (nSnap == 0) {
    if (!m_nTempTraceSnap) return;
    for (int i = 0; i < 6; ++i) *flags[i] = m_savedTraceSnaps[static_cast<size_t>(i)];
    m_nTempTraceSnap = 0;
  } else {
    // Flags are saved only on entering the temporary state: after 1, then 3, then 0, the user's
    // own flags return, not those of step 1.
    if (!m_nTempTraceSnap)
      for (int i = 0; i < 6; ++i) m_savedTraceSnaps[static_cast<size_t>(i)] = *flags[i];
    for (int i = 0; i < 6; ++i) *flags[i] = i == nSnap - 1;
    m_nTempTraceSnap = nSnap;
    m_bSnapFree = false;
  }
  m_scene.InvalidateProjection();
}

// ---------------------------------------------------------------------------------------------
// Dialogs and pictures

void GRenderView::ShowUcsDlg(int nMode) {
  static const char* const kDlg = "CMainWorkPlaneDlg";
  if (!FindModalDialog(kDlg)) {
    GMsgOutNF(CMsgDll::pfuncLoadStr("IDS_VIEWOPS_WorkPlaneDlgMissing"));
    return;
  }
  ModalRequest req;
  req.kind = kDlg;
  req.params["mode"] = std::to_string(nMode);
  RunModal(req);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::ExportGraphic() {
  std::string path;
  if (!AskPngSavePath(path)) return;
  const T3DG_VIEW_PARAM& cam = m_scene.GetCamera();
  // A view without a size yet is exported at the preview size.
  const int w = cam.width > 0 ? cam.width : kPreviewWidth;
  const int h = cam.height > 0 ? cam.height : kPreviewHeight;
  const std::vector<unsigned char> png = RenderViewPng(*this, w, h, false);
  // A picture that could not be made and a file that could not be written give the same message.
  if (png.empty() || !WriteFileBytes(path, png)) AfxMessageBoxKey("IDS_VIEWOPS_ExportFailed", MB_OK | MB_ICONERROR);
}
