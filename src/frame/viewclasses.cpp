/*
 * Registers the run-time classes of the views and frames and implements the behaviour some of them
 * share. Titled views sit in one list of raw pointers that they join when created with a title and
 * leave in their destructor; a pass over it writes the titles to their frames. The start page is
 * reached through one global pointer, and closes asked for while its script waits are stored as
 * handles and posted later. The report editor's view forwards window messages to a loaded library
 * and shuts it down by several paths, of which the first does the work.
 */
#include "viewclasses.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/base/printpreview.h"
#include "src/frame/loadwordlib.h"

// The second name is the nearest ancestor with a run-time class. CPrintGraphView and
// CTitleTableView declare none, so the classes derived from them name CTitleCtrlView here.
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
IMPLEMENT_DYNCREATE(CTablePostView, CTBPostView)
IMPLEMENT_DYNCREATE(CTBPostView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CWQMMultiGraphView, CView)
IMPLEMENT_DYNCREATE(CGraphView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CXYGraphView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTabedXYGraphView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CTabedXYGraphFuncView, CTitleCtrlView)
IMPLEMENT_DYNCREATE(CExpertOfferView, CView)
IMPLEMENT_DYNCREATE(COptimumDgnView, CView)
IMPLEMENT_DYNCREATE(COptimumSectView, CView)
IMPLEMENT_DYNCREATE(CAMRWordView, CView)
IMPLEMENT_DYNCREATE(CStartPageViewNew, CView)

CStartPageViewNew* g_pStartPageView = nullptr;

CStartPageViewNew::CStartPageViewNew() { g_pStartPageView = this; }

CStartPageViewNew::~CStartPageViewNew() {
  // A page made later has already taken the pointer over, so an older page dying after it must not
  // clear it.
  if (g_pStartPageView == this) g_pStartPageView = nullptr;
}

BOOL CloseStartPageView() {
  if (!g_pStartPageView) return FALSE;
  CFrameWnd* pFrame = g_pStartPageView->GetParentFrame();
  if (!pFrame || !pFrame->IsWindowAlive()) return FALSE;
  // Posted, not sent: the frame handles the close after the current event, so TRUE means queued,
  // not closed.
  return pFrame->PostMessage(WM_CLOSE, 0, 0);
}

BOOL IsStartPageScriptWaiting() { return g_pStartPageView && g_pStartPageView->IsScriptWaiting(); }

void CStartPageViewNew::DeferClose(CWnd* pWnd) {
  if (!pWnd) return;
  // The handle is kept rather than the pointer, since the window object may be gone before the
  // closes are posted. Repeated requests for one window leave a single entry.
  const HWND h = pWnd->GetSafeHwnd();
  if (std::find(m_deferredCloses.begin(), m_deferredCloses.end(), h) == m_deferredCloses.end())
    m_deferredCloses.push_back(h);
}

void CStartPageViewNew::PostDeferredCloses() {
  std::vector<HWND> closes;
  // Emptying the member first means each stored close is posted once, and a close deferred
  // afterwards starts a new list.
  closes.swap(m_deferredCloses);
  for (HWND h : closes) ::PostMessage(h, WM_CLOSE, 0, 0);
}

BOOL CStartDocument::CanCloseFrame(CFrameWnd* pFrame) {
  if (IsStartPageScriptWaiting()) {
    // The page pointer cannot be null here, because the wait test answers TRUE only with a live
    // page.
    g_pStartPageView->DeferClose(pFrame);
    return FALSE;
  }
  return CDocument::CanCloseFrame(pFrame);
}
IMPLEMENT_DYNCREATE(CStartDocument, CDocument)

// ---------------------------------------------------------------------------------------------
// Titled views

namespace {
std::vector<CTitleCtrlView*>& TitledViews() {
  static std::vector<CTitleCtrlView*> views;
  return views;
}
}  // namespace

CTitleCtrlView::~CTitleCtrlView() {
  std::vector<CTitleCtrlView*>& views = TitledViews();
  // Without this the next title pass would call through a dangling pointer. A view that never
  // joined is simply not found.
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void CTitleCtrlView::AddToList(CTitleCtrlView* pView) {
  if (pView && !IsInList(pView)) TitledViews().push_back(pView);
}

bool CTitleCtrlView::IsInList(const CTitleCtrlView* pView) {
  const std::vector<CTitleCtrlView*>& views = TitledViews();
  return std::find(views.begin(), views.end(), pView) != views.end();
}

const std::vector<CTitleCtrlView*>& CTitleCtrlView::GetList() { return TitledViews(); }

void CTitleCtrlView::UpdateAllViewTitle() {
  // When two listed views share a frame, the later one's title stays. An empty title leaves the
  // frame's text as it is.
  for (CTitleCtrlView* v : TitledViews())
    if (CFrameWnd* pFrame = v->GetParentFrame(); pFrame && !v->GetWindowTitleName().empty())
      pFrame->SetWindowText(v->GetWindowTitleName());
}

BOOL CTitleTableView::Create() {
  const BOOL bOk = TRUE;
  if (bOk && !GetWindowTitleName().empty()) {
    // The view joins before the pass so that its own frame is titled too. The title must therefore
    // be set before Create.
    AddToList(this);
    UpdateAllViewTitle();
  }
  return bOk;
}

void CTBPostView::OnUpdate(CView* pSender, long lHint, CObject* pHint) {
  ++m_nUpdateCount;
  CTitleTableView::OnUpdate(pSender, lHint, pHint);
}

void CTablePostView::OnUpdate(CView* pSender, long lHint, CObject* pHint) { CTBPostView::OnUpdate(pSender, lHint, pHint); }

// ---------------------------------------------------------------------------------------------
// Graphs

void CGraphFrame::ActivateFrame(int nCmdShow) {
  // The first activation keeps the new frame hidden: the caller shows it when it is filled.
  if (!m_bShown) {
    // The flag records that the first activation happened, not that the frame is visible. For
    // example, a first call with 5 passes 0 on, and a second call with 5 passes 5.
    m_bShown = TRUE;
    nCmdShow = 0;
  }
  CMDIChildWnd::ActivateFrame(nCmdShow);
}

CPrintGraphView::CPrintGraphView() {
  // Each entry covers a range of ids: 57607 to 57608 both print, and 57609 alone opens the
  // preview.
  AddCommandMap({
      {kFilePrint, kFilePrintDirect, [this](UINT) { OnFilePrint(); }},
      {kFilePrintPreview, kFilePrintPreview, [this](UINT) { OnFilePrintPreview(); }},
  });
}

void CPrintGraphView::OnFilePrint() {
  ModalRequest req;
  req.kind = "Print";
  req.caption = GetWindowTitleName();
  RunModal(req);
}

void CPrintGraphView::OnFilePrintPreview() {
  IPrintPreviewHost* pHost = GetPrintPreviewHost();
  CFrameWnd* pFrame = GetParentFrame();
  if (!pHost || !pFrame) return;
  T_PRINT_PICTURE picture;
  picture.title = GetWindowTitleName();
  // The callback holds this view's pointer and draws through the virtual OnDraw, so it is valid
  // only while the view lives.
  picture.draw = [this](ICanvas& dc) { OnDraw(dc); };
  pHost->EnterPrintPreview(pFrame, std::move(picture));
}

// ---------------------------------------------------------------------------------------------
// The report editor's view

CAMRWordView::~CAMRWordView() {
  // This runs before the flag is cleared, as CloseEditor does nothing once m_bEditor is FALSE.
  CloseEditor();
  m_bEditor = FALSE;
  m_nEditorWord1 = m_nEditorWord2 = 0;
}

void CAMRWordView::CloseEditor() {
  CLoadWordLib& lib = CLoadWordLib::GetInstance();
  if (!lib.IsLoaded() || !m_bEditor) return;
  if (auto quit = reinterpret_cast<CLoadWordLib::EditorQuitFn>(lib.GetProc("EditorQuit"))) quit();
  // The library goes once the event being handled is done, never inside the editor's own call.
  lib.FreeEditorLibraryLater();
  m_bEditor = FALSE;
}

LRESULT CAMRWordView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CLoadWordLib& lib = CLoadWordLib::GetInstance();
  // The editor quits before the base class handles the close, while the window it draws into still
  // exists.
  if (message == WM_CLOSE) CloseEditor();
  if (message == WM_USER && wParam == kTemplateImport) {
    if (lib.IsLoaded()) {
      int first = 0, second = 0;
      if (auto import = reinterpret_cast<CLoadWordLib::EditorTempleteImportFn>(lib.GetProc("EditorTempleteImport")))
        import(&first, &second);
    } else {
      AfxMessageBox(kNoEditor, MB_OK);
    }
  }
  // The base class handles the import message as well. Its answer is kept so that the editor calls
  // below do not change what is returned.
  const LRESULT result = CView::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && lib.IsLoaded())
    if (auto redraw = reinterpret_cast<CLoadWordLib::EditorRedrawFn>(lib.GetProc("EditorRedraw")))
      redraw(reinterpret_cast<void*>(static_cast<uintptr_t>(GetSafeHwnd())));
  if (message == WM_DESTROY) CloseEditor();
  return result;
}

BOOL CAMRWordView::DestroyWindow() {
  CloseEditor();
  return TRUE;
}

void CAMRWordView::PostNcDestroy() { CloseEditor(); }
