// The dialog base that gives a dialog the print steps of a view: printing its pages on a printer or
// into a PDF file through its own print loop, and previewing them in the main window's print
// preview. A derived dialog overrides the six print steps; the commands ID_FILE_PRINT and
// ID_FILE_PRINT_PREVIEW sent to it print and preview.
//
// CDummyView forwards the steps of a job to its dialog and runs the print loop; CMyPreviewView
// answers the preview's bar for the dialog; CDummyFrame stands for the preview while it is open.
#pragma once

#include <memory>
#include <string>

#include "platform/base/docview.h"
#include "platform/base/printinfo.h"
#include "platform/base/printpreview.h"
#include "platform/base/printtarget.h"

class CPrintPreviewDlg;

class CDummyView : public CView {
 public:
  void SetTarget(CPrintPreviewDlg* pTarget) { m_pTarget = pTarget; }
  CPrintPreviewDlg* GetTarget() const { return m_pTarget; }

  // The print loop: the printer dialog (unless printing directly), the output file when printing
  // to a file, then every page from the from page to the to page on the chosen printer.
  void OnFilePrint();

  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(IPrintTarget* pDC, CPrintInfo* pInfo);
  virtual void OnPrepareDC(IPrintTarget* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(IPrintTarget* pDC, CPrintInfo* pInfo);
  // The end of the preview: the dialog's preview state is cleared and it gets the focus.
  virtual void OnEndPrintPreview();

  // The class library's standard preparation: the printer dialog, unless printing directly or
  // previewing; FALSE when it was cancelled.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);

  CFrameWnd* m_pMainWnd = nullptr;  // the main window when the preview opened

 private:
  CPrintPreviewDlg* m_pTarget = nullptr;
};

class CDummyFrame : public CFrameWnd {};

class CMyPreviewView {
 public:
  explicit CMyPreviewView(CPrintPreviewDlg* pDlg) : m_pDlg(pDlg) {}
  // A command of the preview's bar: true when it was handled here, false when the preview does
  // the rest itself (closing, turning pages, zooming).
  bool OnCommand(UINT nID);

 private:
  CPrintPreviewDlg* m_pDlg;
};

class CPrintPreviewDlg : public CWnd {
 public:
  CPrintPreviewDlg(UINT nIDTemplate, CWnd* pParent);
  ~CPrintPreviewDlg() override;
  CPrintPreviewDlg(const CPrintPreviewDlg&) = delete;
  CPrintPreviewDlg& operator=(const CPrintPreviewDlg&) = delete;

  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(IPrintTarget* pDC, CPrintInfo* pInfo);
  virtual void OnPrepareDC(IPrintTarget* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(IPrintTarget* pDC, CPrintInfo* pInfo);
  virtual void OnClosePreview();

  void OnFilePrint();
  void OnFilePrintPreview();

  // The caption of the dialog (the print job's name when there is no document).
  virtual std::string GetWindowText() const { return m_strCaption; }
  virtual void SetWindowText(const std::string& text) { m_strCaption = text; }
  // The window layer gives the dialog's window the focus.
  virtual void SetFocus() {}
  // The document whose title names the print job; none by default.
  virtual CDocument* GetPrintDocument() const { return nullptr; }
  // The target of a job on the chosen printer: a PDF file when printing to a file, else the
  // printer's own target. Null when the printer cannot be reached.
  virtual std::unique_ptr<IPrintTarget> CreatePrintTarget(CPrintInfo* pInfo, bool bToFile);

  UINT GetTemplateID() const { return m_nIDTemplate; }
  BOOL IsPreviewOpen() const { return m_bPreviewOpen; }
  CDummyFrame* GetPreviewFrame() const { return m_pPreviewFrame.get(); }

 protected:
  friend class CDummyView;
  friend class CMyPreviewView;

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  std::string m_strCaption;

  BOOL m_bPreviewOpen = FALSE;
  std::unique_ptr<CDummyView> m_pPreviewView;
  std::unique_ptr<CDummyFrame> m_pPreviewFrame;
  std::unique_ptr<CMyPreviewView> m_pMyPreviewView;
  // The preview's job: the printer it lays the pages out for, begun at the preview's start and
  // ended when it closes.
  std::unique_ptr<IPrintTarget> m_pPreviewTarget;
  std::unique_ptr<CPrintInfo> m_pPreviewInfo;
};

// The print job's name: at most 31 characters of the title (whole characters, never a part of one).
std::string PrintDocName(const std::string& title);
