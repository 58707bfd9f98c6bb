/*
 * Prints a dialog's pages, or records them for a preview, by having CDummyView forward the steps
 * of a job to the CPrintPreviewDlg it points at. Both paths prepare, begin, draw page by page and
 * end; printing does all this in one call, while a preview keeps its view, target and print info
 * in the dialog until OnEndPrintPreview. The preview host reaches back through two callbacks, one
 * for the bar's commands and one for leaving.
 */
#include "src/print/printpreviewdlg.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/recordingprinttarget.h"
#include "src/common/commandids.h"

namespace {

constexpr size_t kDocNameChars = 31;
// Stands for a last page that is not known: a print loop running up to it relies on
// m_bContinuePrinting to stop, and the preview records one page.
constexpr int kUnknownLastPage = 0xFFFF;

// Lets the application's main window take input or not.
void EnableMainWindow(BOOL bEnable) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->EnableWindow(bEnable);
}

}  // namespace

// Cuts by whole UTF-8 characters, not bytes, so no character is split: 40 Hangul syllables of 3
// bytes each are cut to 31, which is 93 bytes.
std::string PrintDocName(const std::string& title) {
  size_t pos = 0;
  for (size_t n = 0; n < kDocNameChars && pos < title.size(); ++n) {
    // The length of the UTF-8 sequence that starts here.
    const unsigned char c = static_cast<unsigned char>(title[pos]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    pos = std::min(title.size(), pos + len);
  }
  return title.substr(0, pos);
}

// ---------------------------------------------------------------------------------------------
// The forwarding view and its print loop

BOOL CDummyView::OnPreparePrinting(CPrintInfo* pInfo) {
  return m_pTarget ? m_pTarget->OnPreparePrinting(pInfo) : FALSE;
}
void CDummyView::OnBeginPrinting(IPrintTarget* pDC, CPrintInfo* pInfo) {
  if (m_pTarget) m_pTarget->OnBeginPrinting(pDC, pInfo);
}
void CDummyView::OnPrepareDC(IPrintTarget* pDC, CPrintInfo* pInfo) {
  if (m_pTarget) m_pTarget->OnPrepareDC(pDC, pInfo);
}
void CDummyView::OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo) {
  if (m_pTarget) m_pTarget->OnPrint(pDC, pInfo);
}
void CDummyView::OnEndPrinting(IPrintTarget* pDC, CPrintInfo* pInfo) {
  if (m_pTarget) m_pTarget->OnEndPrinting(pDC, pInfo);
}

BOOL CDummyView::DoPreparePrinting(CPrintInfo* pInfo) {
  // A preview and direct printing go ahead with the settings already in the print info.
  if (pInfo->m_bPreview || pInfo->m_bDirect) return TRUE;
  return pInfo->m_pPD->DoModal() == IDOK ? TRUE : FALSE;
}

void CDummyView::OnFilePrint() {
  CPrintInfo printInfo;
  // Direct printing is told from the normal command by the message now being handled, so that
  // command must reach here through WM_COMMAND.
  const CMsgQueue::Msg& msg = CWnd::GetCurrentMessage();
  if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == ID_FILE_PRINT_DIRECT) printInfo.m_bDirect = TRUE;

  if (!OnPreparePrinting(&printInfo)) return;

  // A PDF file is always written to a file; a queue only when the dialog asked for it.
  CPrinterDialog& pd = *printInfo.m_pPD;
  const bool bToFile = pd.PrintToFile() || pd.m_settings.IsPdf();
  std::filesystem::path output;
  if (bToFile) {
    ModalRequest req;
    req.kind = "FileDialog";
    req.caption = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_CAPTION");
    req.params["open"] = "0";
    req.params["defext"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_DEFEXT");
    req.params["filename"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_DEFNAME");
    req.params["filter"] = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTTOFILE_FILTER");
    const ModalResult r = RunModal(req);
    // Cancelling here needs no cleaning up: no target exists yet and OnBeginPrinting has not run.
    if (r.code != IDOK || r.path.empty()) return;
    output = r.path;
  }

  CDocument* pDoc = m_pTarget ? m_pTarget->GetPrintDocument() : nullptr;
  const std::string docName = PrintDocName(pDoc ? pDoc->GetTitle() : m_pTarget ? m_pTarget->GetWindowText() : "");

  std::unique_ptr<IPrintTarget> pDC = m_pTarget ? m_pTarget->CreatePrintTarget(&printInfo, bToFile) : nullptr;
  if (!pDC) {
    AfxMessageBoxKey("AFX_IDP_FAILED_TO_START_PRINT");
    return;
  }

  // Comes before the page range is read below, so a dialog can still set its page count here.
  OnBeginPrinting(pDC.get(), &printInfo);
  EnableMainWindow(FALSE);

  // A failed start has to undo both steps above: the main window is enabled again and
  // OnEndPrinting pairs with OnBeginPrinting.
  if (pDC->StartDoc(docName, output) == SP_ERROR) {
    EnableMainWindow(TRUE);
    OnEndPrinting(pDC.get(), &printInfo);
    AfxMessageBoxKey("AFX_IDP_FAILED_TO_START_PRINT");
    return;
  }

  const int nMin = static_cast<int>(printInfo.GetMinPage());
  const int nMax = static_cast<int>(printInfo.GetMaxPage());
  // The upper bound is raised to nMin because std::clamp needs ordered limits. A range of 5 to 2
  // within 1 to 10 gives a step of -1 and an end of 1, printing 5, 4, 3, 2.
  const int nFrom = std::clamp(static_cast<int>(printInfo.GetFromPage()), nMin, std::max(nMin, nMax));
  const int nTo = std::clamp(static_cast<int>(printInfo.GetToPage()), nMin, std::max(nMin, nMax));
  const int nStep = nTo >= nFrom ? 1 : -1;
  const int nEnd = nTo == kUnknownLastPage ? kUnknownLastPage : nTo + nStep;

  bool bError = false;
  for (int nPage = nFrom; nPage != nEnd; nPage += nStep) {
    printInfo.m_nCurPage = static_cast<UINT>(nPage);
    // Called before the page starts so that a dialog can clear m_bContinuePrinting and stop
    // without an empty page; called again below, once the page is open and m_rectDraw is set.
    OnPrepareDC(pDC.get(), &printInfo);
    if (!printInfo.m_bContinuePrinting) break;
    const CPrintDeviceCaps caps = pDC->GetDeviceCaps();
    printInfo.m_rectDraw = CPrintRect{0, 0, caps.horzRes, caps.vertRes};
    if (pDC->StartPage() < 0) {
      bError = true;
      break;
    }
    OnPrepareDC(pDC.get(), &printInfo);
    OnPrint(pDC.get(), &printInfo);
    if (pDC->EndPage() <= 0) {
      bError = true;
      break;
    }
  }

  // A failed page aborts the job; a stop through m_bContinuePrinting still ends it normally.
  if (bError)
    pDC->AbortDoc();
  else
    pDC->EndDoc();
  EnableMainWindow(TRUE);
  OnEndPrinting(pDC.get(), &printInfo);
}

void CDummyView::OnEndPrintPreview() {
  CPrintPreviewDlg* pDlg = m_pTarget;
  if (!pDlg) return;
  // Runs first, since it is handed the target and print info that are released below.
  if (pDlg->m_pPreviewTarget) pDlg->OnEndPrinting(pDlg->m_pPreviewTarget.get(), pDlg->m_pPreviewInfo.get());
  pDlg->m_bPreviewOpen = FALSE;
  pDlg->m_pPreviewTarget.reset();
  pDlg->m_pPreviewInfo.reset();
  pDlg->SetFocus();
  // The frame and this view go once the host has let go of them.
  pDlg->m_pPreviewFrame.reset();
  // The dialog owns this view, so moving it into a local destroys the object on return; no member
  // may be used after this line, and the dialog is reached through the copied pointer.
  std::unique_ptr<CDummyView> self = std::move(pDlg->m_pPreviewView);
}

// ---------------------------------------------------------------------------------------------
// The preview's bar

bool CMyPreviewView::OnCommand(UINT nID) {
  switch (nID) {
    case AFX_ID_PREVIEW_CLOSE:
      m_pDlg->OnClosePreview();
      return false;
    case AFX_ID_PREVIEW_PRINT:
      // Posted, not called, so printing starts from the message queue after the preview has been
      // left.
      m_pDlg->PostMessage(WM_COMMAND, ID_FILE_PRINT);
      m_pDlg->OnClosePreview();
      if (IPrintPreviewHost* pHost = GetPrintPreviewHost()) pHost->LeavePrintPreview();
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// The dialog

CPrintPreviewDlg::CPrintPreviewDlg(UINT nIDTemplate, CWnd* pParent) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParent) {
  AddCommandMap({
      {ID_FILE_PRINT, ID_FILE_PRINT, [this](UINT) { OnFilePrint(); }},
      {ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, [this](UINT) { OnFilePrintPreview(); }},
  });
}

CPrintPreviewDlg::~CPrintPreviewDlg() {
  if (m_bPreviewOpen && m_pPreviewFrame) {
    IPrintPreviewHost* pHost = GetPrintPreviewHost();
    // The host holds callbacks with raw pointers to this dialog's views, so it has to leave before
    // they are destroyed, but only if the frame it shows is this one.
    if (pHost && pHost->GetPrintPreviewFrame() == m_pPreviewFrame.get()) pHost->LeavePrintPreview();
    // The host calls the end of the preview; one that is gone no longer can.
    if (m_bPreviewOpen && m_pPreviewView) m_pPreviewView->OnEndPrintPreview();
  }
}

BOOL CPrintPreviewDlg::OnPreparePrinting(CPrintInfo* pInfo) {
  CDummyView view;
  view.SetTarget(this);
  return view.DoPreparePrinting(pInfo);
}
void CPrintPreviewDlg::OnBeginPrinting(IPrintTarget*, CPrintInfo*) {}
void CPrintPreviewDlg::OnPrepareDC(IPrintTarget*, CPrintInfo*) {}
void CPrintPreviewDlg::OnPrint(IPrintTarget*, CPrintInfo*) {}
void CPrintPreviewDlg::OnEndPrinting(IPrintTarget*, CPrintInfo*) {}
void CPrintPreviewDlg::OnClosePreview() {}

std::unique_ptr<IPrintTarget> CPrintPreviewDlg::CreatePrintTarget(CPrintInfo* pInfo, bool bToFile) {
  // Output to a file goes through the PDF target, whichever printer is chosen.
  if (bToFile) return std::make_unique<CPdfPrintTarget>(pInfo->m_pPD->m_settings);
  return ::CreatePrintTarget(pInfo->m_pPD->m_settings);
}

void CPrintPreviewDlg::OnFilePrint() {
  CDummyView view;
  view.SetTarget(this);
  view.OnFilePrint();
}

void CPrintPreviewDlg::OnFilePrintPreview() {
  // One preview at a time, since its parts live in single members.
  if (m_bPreviewOpen) return;
  IPrintPreviewHost* pHost = GetPrintPreviewHost();
  if (!pHost) {
    AfxMessageBoxKey("AFX_IDP_COMMAND_FAILURE");
    return;
  }
  CFrameWnd* pMainWnd = AfxGetMainWnd();

  auto pView = std::make_unique<CDummyView>();
  pView->SetTarget(this);
  pView->m_pMainWnd = pMainWnd;
  auto pInfo = std::make_unique<CPrintInfo>();
  pInfo->m_bPreview = TRUE;
  if (!pView->OnPreparePrinting(pInfo.get())) return;

  // The pages are laid out for the application's printer and kept as recordings.
  auto pTarget = std::make_unique<CRecordingPrintTarget>(pInfo->m_pPD->m_settings);
  pView->OnBeginPrinting(pTarget.get(), pInfo.get());
  pTarget->StartDoc(PrintDocName(GetWindowText()), {});
  const int nMin = static_cast<int>(pInfo->GetMinPage());
  const int nMax = static_cast<int>(pInfo->GetMaxPage());
  for (int nPage = nMin; nPage <= nMax; ++nPage) {
    pInfo->m_nCurPage = static_cast<UINT>(nPage);
    pView->OnPrepareDC(pTarget.get(), pInfo.get());
    if (!pInfo->m_bContinuePrinting) break;
    // A job that does not know its last page shows its first, as the class library's view does.
    if (nMax == kUnknownLastPage && nPage > nMin) break;
    const CPrintDeviceCaps caps = pTarget->GetDeviceCaps();
    pInfo->m_rectDraw = CPrintRect{0, 0, caps.horzRes, caps.vertRes};
    pTarget->StartPage();
    pView->OnPrepareDC(pTarget.get(), pInfo.get());
    pView->OnPrint(pTarget.get(), pInfo.get());
    pTarget->EndPage();
  }
  pTarget->EndDoc();

  T_PRINT_PICTURE picture;
  picture.title = pTarget->GetDocName();
  picture.windowTitle = CMsgDll::pfuncLoadStr("IDS_MAIN_PRINTPREVIEWDLG_PrintPreview");
  const CPrintDeviceCaps caps = pTarget->GetDeviceCaps();
  picture.pageWidth = caps.horzRes;
  picture.pageHeight = caps.vertRes;
  // Each callback shares ownership of its recording, so a page can be replayed even after the
  // target is gone.
  for (const std::shared_ptr<CRecordingCanvas>& page : pTarget->GetPages())
    picture.pages.push_back([page](ICanvas& dc) { page->Replay(dc); });

  m_pPreviewFrame = std::make_unique<CDummyFrame>();
  m_pPreviewFrame->SetWindowText(picture.windowTitle);
  m_pPreviewFrame->ShowWindow(SW_SHOWMAXIMIZED);
  m_pMyPreviewView = std::make_unique<CMyPreviewView>(this);
  CMyPreviewView* pMy = m_pMyPreviewView.get();
  CDummyView* pViewRaw = pView.get();
  picture.onCommand = [pMy](UINT nID) { return pMy->OnCommand(nID); };
  picture.onLeave = [pViewRaw] { pViewRaw->OnEndPrintPreview(); };
  // The members take over before the host is entered, because OnEndPrintPreview works on them and
  // not on the locals.
  m_pPreviewView = std::move(pView);
  m_pPreviewTarget = std::move(pTarget);
  m_pPreviewInfo = std::move(pInfo);
  m_bPreviewOpen = TRUE;

  // Entering moves the picture, so the empty test has to come first. On failure the normal end of
  // a preview does the cleaning up, OnEndPrinting included.
  if (picture.pages.empty() || !pHost->EnterPrintPreview(m_pPreviewFrame.get(), std::move(picture))) {
    AfxMessageBoxKey("AFX_IDP_COMMAND_FAILURE");
    m_pPreviewView->OnEndPrintPreview();
  }
}
