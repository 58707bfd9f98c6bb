// The view toggles of the active building view, as the command interpreter and the dialogs read
// and set them through the frame, and the frame's small dialog and selection services.
#include "mainframe.h"
#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/grenderview.h"

namespace {

// The render view of the active child frame when it is a building view, else null.
GRenderView* ActiveBuildingView(const CMainFrame& frame) {
  // Null while no child window is open; callers then treat the frame as having no building view.
  CMDIChildWnd* pChild = frame.MDIGetActive();
  CView* pView = pChild ? pChild->GetActiveView() : nullptr;
  // The class test must come before the cast, since static_cast checks nothing at run time and the
  // active view may be of another class.
  return pView && pView->IsKindOf(RUNTIME_CLASS(GKVWView)) ? static_cast<GRenderView*>(pView) : nullptr;
}

// A member-type filter of the selection follows the value: on turns it on, off turns it off.
void ApplyFilter(GRenderView& v, BOOL (GRenderView::*isOn)() const, void (GRenderView::*on)(),
                 void (GRenderView::*off)(), BOOL bOn) {
  // The current state is read first, so asking for the state the filter already has calls neither
  // function. With the filter on, a nonzero bOn does nothing and 0 calls off.
  const bool bIsOn = (v.*isOn)() != FALSE;
  if (bIsOn && !bOn)
    (v.*off)();
  else if (!bIsOn && bOn)
    (v.*on)();
}

}  // namespace

// Posted, not sent: the caller continues at once, and the reset happens when the message loop
// reaches the command.
void CMainFrame::PostResetSelectMode() { PostMessage(WM_COMMAND, ID_VIEW_RESET_SELECT_MODE, 0); }

// Works in two stages: view toggles are answered by the first switch whatever the selection state,
// and other ids go on to the selection switch. FALSE stands for off, for an unknown id and for no
// active building view alike.
BOOL CMainFrame::IsViewModeCommandOn(UINT nID) const {
  const GRenderView* v = ActiveBuildingView(*this);
  if (!v) return FALSE;
  switch (nID) {
    case 32887:
    case 32888:
      // Both ids share one answer: on only while the view is in neither the WQM mode nor the 3D
      // model view.
      return !v->IsWQMViewMode() && !v->Is3DModelView() ? TRUE : FALSE;
    case 33022:
      return v->IsShrinkMode();
    case 33023:
      return v->IsPerspectiveMode();
    case 33024:
      return v->IsHiddenMode();
    case 33025:
      return v->IsModeWalkthrough();
    case 33052:
      // Only the value 1 counts as shown; another nonzero value, such as 2, reads as off.
      return v->IsShowGrid() == 1 ? TRUE : FALSE;
    case 33053:
      return v->IsShowLineGrid() == 1 ? TRUE : FALSE;
    case 33054:
      return v->IsPointGridSnap();
    case 33055:
      return v->IsLineGridSnap();
    case 33056:
      return v->IsSnapAll();
    case 33057:
      return v->IsSnapFree();
    case 33114:
      return v->IsDynamicZoomMode();
    case 33115:
      return v->IsDynamicPanMode();
    case 33116:
      return v->IsDynamicViewMode();
    case 33117:
      return v->IsZoomingMode();
    case 33118:
      return v->IsAutoFitMode();
    case 33146:
      return v->IsMemberSnap();
    case 33147:
      return v->IsQPWPointSnap();
    case 34469:
      return FALSE;
    case 33554:
      return v->IsTraceLineSnapOther();
    case 33785:
      return v->IsTraceLineCenterSnap();
    case 33786:
      return v->IsTraceLineWallSnap();
    case 33787:
      return v->IsTraceLineColumnSnap();
    case 34236:
      return v->IsTraceLineBubbleSnap();
    case 34444:
      return v->IsOrthoMode();
    case 34833:
      return v->Is3DSnap();
    case 34834:
      return FALSE;
    case 34873:
      return v->IsTraceLineAllSnap();
    default:
      // Ids that the first switch does not know fall through to the selection commands, so a
      // toggle that must answer while selection is locked belongs above.
      break;
  }

  // The selection commands: none while the view cannot change its selection mode.
  if (v->IsWQMFreeMode() || !v->CanISetSelUnselMode()) return FALSE;
  switch (nID) {
    // These two depend on no particular mode: they read as on whenever the selection mode can be
    // changed.
    case 33027:
    case 33035:
      return TRUE;
    case 33028:
      return v->SelectModeIsSingle();
    case 33029:
      return v->SelectModeIsRect();
    case 33030:
      return v->SelectModeIsPolygon();
    case 33031:
      return v->SelectModeIsPolyLine();
    case 33036:
      return v->UnselectModeIsRect();
    case 33037:
      return v->UnselectModeIsPolygon();
    case 33038:
      return v->UnselectModeIsPolyLine();
    case 33718:
      return v->SelectModeIsColumn();
    case 33719:
      return v->SelectModeIsBeam();
    case 33721:
      return v->SelectModeIsWall();
    case 33723:
      return v->SelectModeIsSlab();
    case 34537:
      return v->SelectModeIsSBeam();
    default:
      return FALSE;
  }
}

// Most ids set the state given in bOn, so repeating a call is harmless for them, but 33023 flips
// on each call. Without an active building view, or for an id not listed, nothing happens.
void CMainFrame::ApplyViewModeCommand(UINT nID, BOOL bOn) {
  GRenderView* v = ActiveBuildingView(*this);
  if (!v) return;
  switch (nID) {
    case 33023:  // flips the projection whatever the value
      if (v->IsPerspectiveMode())
        v->SetOrthogonalMode();
      else
        v->SetPerspectiveMode();
      break;
    case 33054:
      v->SetPointGridSnap(bOn);
      break;
    case 33057:
      // bOn is not used here: a call with FALSE frees the snap just as one with TRUE does.
      v->SnapFree();
      break;
    case 33146:
      v->SetMemberSnap(bOn);
      break;
    case 33147:
    case 34469: {
      // Points of the model while modelling, nodes of the results in result mode; without a
      // model each command keeps its own meaning.
      CDBDoc* pDoc = CDBDoc::m_pDBDoc;
      // With a model its mode decides and the id does not matter: in result mode 33147 sets the
      // node snap, and while modelling 34469 sets the point snap. Without a model, 34469 means
      // nodes and 33147 points.
      const bool bNode = pDoc ? pDoc->IsPostMode() != FALSE : nID == 34469;
      if (bNode)
        v->SetNodeSnap(bOn);
      else
        v->SetPointSnap(bOn);
      break;
    }
    case 33554:
      v->SetTraceLineOtherSnap(bOn);
      break;
    case 33785:
      v->SetTraceLineCenterSnap(bOn);
      break;
    case 33786:
      v->SetTraceLineWallSnap(bOn);
      break;
    case 33787:
      v->SetTraceLineColumnSnap(bOn);
      break;
    case 34236:
      v->SetTraceLineBubbleSnap(bOn);
      break;
    case 34833:
      v->Set3DSnap(bOn);
      break;
    case 34834:
      v->SetMemberEdgeSnap(bOn);
      break;
    case 34873:
      v->SetTraceLineAllSnap(bOn);
      break;
    case 33718:
      // The three functions must belong to the same filter, as ApplyFilter tests with the first
      // and switches with the other two; a mixed set would test one filter and change another.
      ApplyFilter(*v, &GRenderView::SelectModeIsColumn, &GRenderView::SelectModeColumn,
                  &GRenderView::UnselectModeColumn, bOn);
      break;
    case 33719:
      ApplyFilter(*v, &GRenderView::SelectModeIsBeam, &GRenderView::SelectModeBeam, &GRenderView::UnselectModeBeam,
                  bOn);
      break;
    case 33721:
      ApplyFilter(*v, &GRenderView::SelectModeIsWall, &GRenderView::SelectModeWall, &GRenderView::UnselectModeWall,
                  bOn);
      break;
    case 33723:
      ApplyFilter(*v, &GRenderView::SelectModeIsSlab, &GRenderView::SelectModeSlab, &GRenderView::UnselectModeSlab,
                  bOn);
      break;
    case 34537:
      ApplyFilter(*v, &GRenderView::SelectModeIsSBeam, &GRenderView::SelectModeSBeam, &GRenderView::UnselectModeSBeam,
                  bOn);
      break;
    // Single selection is switched under this id, while IsViewModeCommandOn reports it under
    // 33028.
    case 33888:
      ApplyFilter(*v, &GRenderView::SelectModeIsSingle, &GRenderView::SelectModeSingle,
                  &GRenderView::UnselectModeSingle, bOn);
      break;
    case 34865:
      ApplyFilter(*v, &GRenderView::SelectModeIsSlope, &GRenderView::SelectModeSlope, &GRenderView::UnselectModeSlope,
                  bOn);
      break;
    default:
      break;
  }
}

int CMainFrame::DoModalVdrawDlg(int nKind, int nValue) {
  // Only kind 4 opens a dialog. Any other kind returns 1 at once, so a result of 1 alone does not
  // prove that a dialog was shown.
  if (nKind != 4) return 1;
  ModalRequest req;
  req.kind = "CVDWallCenterDlg";
  // The value travels as decimal text: 250 is passed as "250".
  req.params["value"] = std::to_string(nValue);
  return RunModal(req).code;
}
