/*
 * Routes view menu commands to the render view or to the host, and sets the enabled and checked
 * state of their menu items. Both paths begin by finding the command's row in a table: its rule
 * decides whether the command is available, and its action decides what runs. Commands that need
 * more than one plain call go on to RunSpecial, and those for stories from there to
 * ActivateStories. RenderIsoImage stands apart and draws a view into a given canvas.
 */
#include "viewcmdrouter.h"

#include "platform/base/msgdll.h"
#include "src/graphic/exportdisplaysetting.h"

namespace {

// Update code of the grid and initial-view commands.
constexpr long kUpdateViewGrid = 35;
// The tool dialog's mode for the explicit command.
constexpr int kToolsDlgCommandMode = 3;

}  // namespace

BOOL CViewCmdRouter::OnCommand(UINT nID, int nHighWord) {
  const T_VIEW_CMD_ROW* row = FindViewCmdRow(nID);
  // FALSE is returned only for an ID without a row. A command that is off, refused or failed still
  // returns TRUE, as it has been dealt with here.
  if (!row) return FALSE;
  if (row->rule == EViewCmdRule::Off) return TRUE;
  if (row->bTrussRefused && !m_host.IsCmdAllowedInTrussEdit(nID)) {
    m_host.ShowMessage(kViewTrussEditRefusal);
    return TRUE;
  }
  switch (row->action) {
    case EViewCmdAction::Nothing:
      break;
    case EViewCmdAction::Op:
      (m_view.*(row->op))();
      break;
    case EViewCmdAction::CancelKeyword:
      // The host ends the running command before the keyword starts; the Keyword action below
      // leaves out this step.
      m_host.EndCommandCancel();
      m_host.RunKeyword(row->text);
      break;
    case EViewCmdAction::Keyword:
      m_host.RunKeyword(row->text);
      break;
    case EViewCmdAction::Label:
      FlipLabel(row->label);
      break;
    case EViewCmdAction::Modeless:
      if (!m_host.OpenDialog(row->text, true, 0)) m_host.WriteNotAvailable(nID);
      break;
    case EViewCmdAction::Special:
      RunSpecial(nID, nHighWord);
      break;
  }
  return TRUE;
}

// Reached only for rows whose action is Special, so a new case here also needs such a row. An ID
// without a case does nothing, yet OnCommand still reports it as handled. nHighWord matters to
// 34965 alone.
void CViewCmdRouter::RunSpecial(UINT nID, int nHighWord) {
  IRenderViewOps& v = m_view;
  switch (nID) {
    case 32841:
      if (!m_host.OpenDialog("CEMFPrintDlg", false, 0)) m_host.WriteNotAvailable(nID);
      break;
    case 32846:
      v.ShowUcsDlg(0);
      break;
    case 33023:
      if (v.IsPerspectiveMode())
        v.SetOrthogonalMode();
      else
        v.SetPerspectiveMode();
      m_host.PostUpdateViewMode();
      break;
    case 33025:
      if (v.IsModeModelView())
        v.SetModeWalkthrough();
      else
        v.SetModeModelView();
      break;
    case 33036:
      v.UnselectModeRect(0);
      break;
    case 35002:
      v.UnselectModeRect(1);
      break;
    case 33052:
      if (v.IsShowGrid())
        v.PointGridOff();
      else
        v.PointGridOn();
      if (m_host.IsDBMain()) m_host.NotifyUpdate(kUpdateViewGrid);
      break;
    case 33053:
      // The snap follows the display: it ends equal to the new display state.
      if ((v.IsShowLineGrid() != 0) == (v.IsLineGridSnap() != FALSE)) v.ToggleLineGridSnap();
      // The comparison above must read the display state before this toggle. With grid and snap
      // both on, both go off; with the grid on and the snap off, only the grid is toggled and both
      // end off.
      v.ToggleLineGrid();
      break;
    case 33117:
      v.SetZoomWindowMode(v.IsZoomingMode() ? FALSE : TRUE);
      break;
    case 33146: {
      // Member snap alone decides the new state for all three. With member off, node on and point
      // off, all three are set on.
      const BOOL b = v.IsMemberSnap() ? FALSE : TRUE;
      v.SetMemberSnap(b);
      v.SetNodeSnap(b);
      v.SetPointSnap(b);
      break;
    }
    case 33147:
      if (v.IsWQMViewMode())
        v.ToggleNodeSnap();
      else
        v.TogglePointObjectSnap();
      break;
    case 33751:
      v.DoRedraw();
      break;
    case 33753:
      if (v.IsWQMViewMode())
        v.DoInitialViewWQM();
      else
        v.DoInitialView();
      if (m_host.IsDBMain()) m_host.NotifyUpdate(kUpdateViewGrid);
      break;
    case 33821: {
      std::string path;
      // When no path is given, the command ends without a message.
      if (!m_host.AskImagePath(path)) break;
      if (!m_host.WriteIsoImage(v, path)) m_host.ShowMessage(CMsgDll::pfuncLoadStr(kViewImageWriteFailed));
      break;
    }
    case 34533:
      if (!m_host.OpenDialog("CToolsDlg", true, kToolsDlgCommandMode)) m_host.WriteNotAvailable(nID);
      break;
    case 34870:
    case 34875:
    case 34876:
    case 34877:
      ActivateStories(nID);
      break;
    case 34965:
      v.SetTraceLineSnap_Temp(nHighWord);
      break;
    default:
      break;
  }
}

// Reads the whole setting, changes one flag and writes it all back, so the other settings keep
// their current values. Any nonzero flag becomes 0, and 0 becomes 1.
void CViewCmdRouter::FlipLabel(ViewLabelFlag flag) {
  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  s.m_view.*flag = s.m_view.*flag ? 0 : 1;
  ExportDisplaySetting::SET(s);
}

// Returns FALSE, with the item untouched, for an unknown ID, a null pCmdUI or a row with the rule
// None. Rules Off and A settle only the enabled state; the others go on to the check marks.
BOOL CViewCmdRouter::OnUpdate(UINT nID, CCmdUI* pCmdUI) {
  const T_VIEW_CMD_ROW* row = FindViewCmdRow(nID);
  if (!row || !pCmdUI) return FALSE;
  const IRenderViewOps& v = m_view;
  switch (row->rule) {
    case EViewCmdRule::None:
      return FALSE;
    case EViewCmdRule::Off:
      pCmdUI->Enable(FALSE);
      return TRUE;
    case EViewCmdRule::A:
      pCmdUI->Enable(v.IsWQMFreeMode() ? FALSE : TRUE);
      return TRUE;
    case EViewCmdRule::S:
    case EViewCmdRule::U:
      // A disabled item returns here, so its check mark stays as it was.
      if (v.IsWQMFreeMode() || !v.CanISetSelUnselMode()) {
        pCmdUI->Enable(FALSE);
        return TRUE;
      }
      pCmdUI->Enable(TRUE);
      break;
    case EViewCmdRule::V:
      pCmdUI->Enable(TRUE);
      break;
  }
  // The check marks of the S, U and V rows.
  switch (nID) {
    case 33024:
      // The mark is inverted: it is set while hidden mode is off.
      pCmdUI->SetCheck(v.IsHiddenMode() ? 0 : 1);
      break;
    case 33052:
      pCmdUI->SetCheck(v.IsShowGrid() == 1 ? 1 : 0);
      break;
    case 33053:
      pCmdUI->SetCheck(v.IsShowLineGrid() == 1 ? 1 : 0);
      break;
    case 33147:
      // Follows the same split as the command in RunSpecial: node snap in the WQM view mode, point
      // snap otherwise.
      pCmdUI->SetCheck((v.IsWQMViewMode() ? v.IsNodeSnap() : v.IsQPWPointSnap()) ? 1 : 0);
      break;
    case 34833:
      // The post-processing view keeps its check mark as it is.
      if (!v.IsWQMViewMode()) pCmdUI->SetCheck(v.Is3DSnap() ? 1 : 0);
      break;
    default:
      // A row without a check function leaves the mark alone.
      if (row->check) pCmdUI->SetCheck((v.*(row->check))() ? 1 : 0);
      break;
  }
  return TRUE;
}

// Works only in the plane view mode and when the host can name the stories. For 34875 with current
// story 5 and lower story 4, story 5 is deactivated and then 4 is activated.
void CViewCmdRouter::ActivateStories(UINT nID) {
  if (!m_view.IsKVWPlaneViewMode()) return;
  UINT nCur = 0, nLower = 0;
  if (!m_host.GetStories(nCur, nLower)) return;
  // What each command does to the current story and the story below: +1 activate, -1 deactivate.
  int nCurOp = 0, nLowerOp = 0;
  switch (nID) {
    case 34870:
      nCurOp = 1;
      break;
    case 34875:
      nCurOp = -1;
      nLowerOp = 1;
      break;
    case 34876:
      nLowerOp = 1;
      break;
    case 34877:
      nCurOp = 1;
      nLowerOp = -1;
      break;
    default:
      return;
  }
  auto apply = [this](UINT nStory, int nOp) {
    // Story 0 means there is none, so a missing lower story is skipped while the current one is
    // still handled.
    if (nStory == 0 || nOp == 0) return;
    std::vector<UINT> ponts, membs;
    m_host.GetStoryObjects(nStory, ponts, membs);
    if (ponts.empty() && membs.empty()) return;
    if (nOp > 0)
      m_view.ActivateObjects(&ponts, &membs);
    else
      m_view.InactivateObjects(&ponts, &membs);
  };
  apply(nCur, nCurOp);
  apply(nLower, nLowerOp);
}

// The view holds the canvas pointer only between the two SetSaveImageModeDC calls, and the caller
// keeps ownership. The pointer is cleared before ViewPrevious, so the step back to the earlier
// view is not aimed at the canvas.
BOOL RenderIsoImage(IRenderViewOps& view, ICanvas& dc) {
  view.SetSaveImageModeDC(&dc);
  view.SetViewPointISO();
  view.SetSaveImageModeDC(nullptr);
  view.ViewPrevious();
  return TRUE;
}
