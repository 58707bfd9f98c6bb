/*
 * Connects a child frame's commands, caption and print preview to the view that is active when
 * each is asked for; CMViewFrame keeps no view pointer of its own. The constructor registers the
 * walkthrough toggle with its update handler, and the preview command, which ends in
 * OnSetPreviewMode. That method hands a picture to the preview host, and the host, not the frame,
 * holds which frame is being previewed.
 */
#include "mviewframe.h"

#include "platform/base/modal.h"
#include "platform/base/printpreview.h"
#include "src/common/commandids.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/kvwview.h"

IMPLEMENT_DYNCREATE(CMViewFrame, CChildFrame)

namespace {

// IsKindOf accepts GRenderView and classes derived from it, which is what makes the static_cast
// valid; another kind of view gives null, as does no active view.
GRenderView* ActiveRenderView(const CFrameWnd& frame) {
  CView* pView = frame.GetActiveView();
  return pView && pView->IsKindOf(RUNTIME_CLASS(GRenderView)) ? static_cast<GRenderView*>(pView) : nullptr;
}

}  // namespace

CMViewFrame::CMViewFrame() {
  AddCommandMap({{ID_VIEW_WALKTHROUGH_TOGGLE, ID_VIEW_WALKTHROUGH_TOGGLE,
                  [this](UINT) {
                    GRenderView* v = ActiveRenderView(*this);
                    if (!v) return;
                    if (v->IsModeModelView())
                      v->SetModeWalkthrough();
                    else
                      v->SetModeModelView();
                  }},
                 {ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, [this](UINT) { OnSetPreviewMode(TRUE); }}});
  AddUpdateMap({{ID_VIEW_WALKTHROUGH_TOGGLE, ID_VIEW_WALKTHROUGH_TOGGLE, [this](CCmdUI* pCmdUI) {
                   // Without an active render view the item is enabled and unchecked.
                   GRenderView* v = ActiveRenderView(*this);
                   pCmdUI->Enable(TRUE);
                   pCmdUI->SetCheck(v && v->IsModeWalkthrough() ? 1 : 0);
                 }}});
}

void CMViewFrame::OnChildActivate() {
  CChildFrame::OnChildActivate();
  if (CView* pView = GetActiveView())
    if (pView->IsKindOf(RUNTIME_CLASS(GKVWView))) static_cast<GKVWView*>(pView)->AfterViewChange();
}

std::string CMViewFrame::ComposeCaption(const std::string& docTitle, const std::string& viewName) {
  if (docTitle.empty()) return viewName;
  if (viewName.empty()) return docTitle;
  return docTitle + " - " + viewName;
}

void CMViewFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // The base class handles a frame with its own title or outside an MDI frame. Otherwise an empty
  // caption leaves the window text as it was, and an unchanged one is not set again.
  if (!m_strTitle.empty() || !GetMDIFrame()) {
    CChildFrame::OnUpdateFrameTitle(bAddToTitle);
    return;
  }
  CView* pView = GetActiveView();
  const CDocument* pDoc = pView ? pView->GetDocument() : nullptr;
  const std::string caption =
      ComposeCaption(pDoc ? pDoc->GetTitle() : std::string(), pView ? pView->GetWindowTitleName() : std::string());
  if (!caption.empty() && caption != GetWindowText()) SetWindowText(caption);
}

BOOL CMViewFrame::IsPreviewMode() const {
  const IPrintPreviewHost* pHost = GetPrintPreviewHost();
  return pHost && pHost->GetPrintPreviewFrame() == this ? TRUE : FALSE;
}

BOOL CMViewFrame::OnSetPreviewMode(BOOL bPreview) {
  IPrintPreviewHost* pHost = GetPrintPreviewHost();
  if (!pHost) return FALSE;
  if (!bPreview) {
    // Switching off while another frame's preview is shown leaves that preview running, and the
    // answer is still TRUE.
    if (IsPreviewMode()) pHost->LeavePrintPreview();
    return TRUE;
  }
  if (IsPreviewMode()) return TRUE;
  GRenderView* pView = ActiveRenderView(*this);
  if (!pView) return FALSE;
  // The draw callback holds a plain pointer to the view, so the picture can be drawn only while
  // that view exists.
  T_PRINT_PICTURE picture;
  if (CDocument* pDoc = GetActiveDocument()) picture.title = pDoc->GetTitle();
  // The view's direction and display with the model fitted into the page, in print colours.
  picture.draw = [pView](ICanvas& dc) { pView->RenderPrintPicture(dc); };
  const CDispOptMgr& opt = CDispOptMgr::GetCur();
  picture.faceNames = {opt.GetFont(0).strFaceName, opt.GetFont(1).strFaceName};
  if (pHost->EnterPrintPreview(this, std::move(picture))) return TRUE;
  AfxMessageBoxKey("IDS_MVIEW_ERR_PRINT_PREVIEW", MB_OK | MB_ICONWARNING);
  return FALSE;
}
