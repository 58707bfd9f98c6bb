#include "mviewframe.h"

#include "src/graphic/kvwview.h"

IMPLEMENT_DYNCREATE(CMViewFrame, CChildFrame)

namespace {

GRenderView* ActiveRenderView(const CFrameWnd& frame) {
  CView* pView = frame.GetActiveView();
  return pView && pView->IsKindOf(RUNTIME_CLASS(GRenderView)) ? static_cast<GRenderView*>(pView) : nullptr;
}

}  // namespace

CMViewFrame::CMViewFrame() {
  AddCommandMap({{ID_VIEW_WALKTHROUGH_TOGGLE, ID_VIEW_WALKTHROUGH_TOGGLE, [this](UINT) {
                    GRenderView* v = ActiveRenderView(*this);
                    if (!v) return;
                    if (v->IsModeModelView())
                      v->SetModeWalkthrough();
                    else
                      v->SetModeModelView();
                  }}});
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
