/*
 * Routes a request for a titled graph view through the application's frame creation, giving up
 * with null at the first missing link.
 */
#include "graphviewimpl.h"

#include "platform/base/appbase.h"
#include "platform/db/dbdoc.h"
#include "src/frame/viewclasses.h"

CView* CGraphViewImpl::OpenGraphView(const std::string& title) {
  if (!CDBDoc::m_pDBDoc) return nullptr;
  auto* pApp = dynamic_cast<CAppBase*>(AfxGetApp());
  if (!pApp) return nullptr;
  CFrameWnd* pFrame = pApp->CreateOrActivateFrame(RUNTIME_CLASS(CGraphView));
  CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
  if (!pView) return nullptr;
  pView->SetWindowTitleName(title);
  if (CFrameWnd* pParent = pView->GetParentFrame()) pParent->ShowWindow(SW_SHOW);
  // The frame counts are renewed because the call above may have added a frame.
  if (CDocument* pDoc = pFrame->GetActiveDocument()) pDoc->UpdateFrameCounts();
  return pView;
}
