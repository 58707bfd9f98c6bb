#include "childframe.h"

#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "src/frame/viewclasses.h"

const CRuntimeClass CChildFrame::classCChildFrame{"CChildFrame", RUNTIME_CLASS(CMDIChildWnd), nullptr};

namespace {
CChildFrame* g_pTopMost = nullptr;

// The model view that the frame shows, or null.
GRenderView* ModelViewOf(CFrameWnd* pFrame) {
  CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
  return pView && pView->IsKindOf(GRenderView::GetThisClass()) ? static_cast<GRenderView*>(pView) : nullptr;
}
}  // namespace

CChildFrame::~CChildFrame() {
  if (g_pTopMost == this) g_pTopMost = nullptr;
}

void CChildFrame::SetTopMost() { g_pTopMost = this; }

CChildFrame* CChildFrame::GetTopMost() { return g_pTopMost; }

void CChildFrame::SetFrameTitle(const std::string& title) {
  m_strTitle = title;
  OnUpdateFrameTitle(FALSE);
}

void CChildFrame::OnUpdateFrameTitle(BOOL /*bAddToTitle*/) {
  if (GetMDIFrame()) SetWindowText(m_strTitle);
}

void CChildFrame::OnChildActivate() {
  // First, whatever the document's database: the view answers the command line before it draws.
  if (GRenderView* pView = ModelViewOf(this)) pView->OnActivateView();
  if (auto* p3D = dynamic_cast<C3DView*>(GetActiveView())) p3D->OnActivateView(TRUE);
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return;
  CMDBCtrl* pCtrl = pDoc->GetMDBCtrl();
  if (!pCtrl || !pCtrl->GetCurrentDB()) return;
  if (pCtrl->IsDBMain()) CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_MAIN_DB_VIEW, nullptr);
  if (g_pTopMost && g_pTopMost != this && g_pTopMost->IsWindowAlive()) g_pTopMost->RaiseWithoutActivate();
}

BOOL CChildFrame::DestroyWindow() {
  if (!CMDIChildWnd::DestroyWindow()) return FALSE;
  if (GRenderView* pView = ModelViewOf(this)) pView->OnCloseView();
  CMDIFrameWnd* pMain = GetMDIFrame();
  if (!pMain) return TRUE;
  const bool bWasActive = pMain->MDIGetActive() == this;
  SetMDIFrame(nullptr);
  // The main frame has put another child in front without activating it anew.
  if (bWasActive)
    if (GRenderView* pNext = ModelViewOf(pMain->MDIGetActive())) pNext->OnActivateView();
  return TRUE;
}

LRESULT CChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    CView* pView = GetActiveView();
    if (pView && pView->IsKindOf(CVdView::GetThisClass())) {
      auto* pVd = static_cast<CVdView*>(pView);
      if (pVd->getCommandCount() != 0) {
        // The running drawing command goes first; the frame closes on the posted close.
        pVd->Cancel();
        PostMessage(WM_CLOSE, 0, 0);
        return 0;
      }
    }
  }
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}
