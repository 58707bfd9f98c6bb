#include "viewclasses.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTitleCtrlView, CView)
IMPLEMENT_DYNCREATE(CVdView, CView)
IMPLEMENT_DYNCREATE(CQvView, CView)
IMPLEMENT_DYNCREATE(CWQMFigureView, CQvView)
IMPLEMENT_DYNCREATE(CGraphFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CTabGraphFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CWQMTabFrame, CMDIChildWnd)

IMPLEMENT_DYNCREATE(CWQMGraphView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CWQMVdView, CVdView)
IMPLEMENT_DYNCREATE(CTablePreView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTableRebarView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTablePropView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTablePostView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTBPostView, CView)
IMPLEMENT_DYNCREATE(CWQMMultiGraphView, CView)
IMPLEMENT_DYNCREATE(CGraphView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CXYGraphView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTabedXYGraphView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTabedXYGraphFuncView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(C3DView, CView)
IMPLEMENT_DYNCREATE(CExpertOfferView, CView)
IMPLEMENT_DYNCREATE(COptimumDgnView, CView)
IMPLEMENT_DYNCREATE(COptimumSectView, CView)
IMPLEMENT_DYNCREATE(CAMRWordView, CView)
IMPLEMENT_DYNCREATE(CStartPageViewNew, CView)

CStartPageViewNew* g_pStartPageView = nullptr;

CStartPageViewNew::CStartPageViewNew() { g_pStartPageView = this; }

CStartPageViewNew::~CStartPageViewNew() {
  if (g_pStartPageView == this) g_pStartPageView = nullptr;
}

BOOL CloseStartPageView() {
  if (!g_pStartPageView) return FALSE;
  CFrameWnd* pFrame = g_pStartPageView->GetParentFrame();
  if (!pFrame || !pFrame->IsWindowAlive()) return FALSE;
  return pFrame->PostMessage(WM_CLOSE, 0, 0);
}

BOOL IsStartPageScriptWaiting() { return g_pStartPageView && g_pStartPageView->IsScriptWaiting(); }

void CStartPageViewNew::DeferClose(CWnd* pWnd) {
  if (!pWnd) return;
  const HWND h = pWnd->GetSafeHwnd();
  if (std::find(m_deferredCloses.begin(), m_deferredCloses.end(), h) == m_deferredCloses.end())
    m_deferredCloses.push_back(h);
}

void CStartPageViewNew::PostDeferredCloses() {
  std::vector<HWND> closes;
  closes.swap(m_deferredCloses);
  for (HWND h : closes) ::PostMessage(h, WM_CLOSE, 0, 0);
}

BOOL CStartDocument::CanCloseFrame(CFrameWnd* pFrame) {
  if (IsStartPageScriptWaiting()) {
    g_pStartPageView->DeferClose(pFrame);
    return FALSE;
  }
  return CDocument::CanCloseFrame(pFrame);
}
IMPLEMENT_DYNCREATE(CStartDocument, CDocument)
