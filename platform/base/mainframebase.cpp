/*
 * Passes the main frame's operations on to a UI window made by an installed factory, and runs the
 * closing sequence. LoadFrame asks the factory for the window; calls such as ShowWindow and
 * SetWindowText then go to the framework base first and to the window second, if there is one.
 * OnClose leads through saving and closing the documents to DestroyWindow.
 */
#include "mainframebase.h"

const CRuntimeClass CMainFrameBase::classCMainFrameBase{"CMainFrameBase", RUNTIME_CLASS(CMDIFrameWnd), nullptr};

namespace {
MainWindowFactory& Factory() {
  static MainWindowFactory f;
  return f;
}
}  // namespace

void CMainFrameBase::SetWindowFactory(MainWindowFactory fn) { Factory() = std::move(fn); }

CMainFrameBase::~CMainFrameBase() {
  if (m_pWindow) {
    // The member is cleared first, so a call back into the frame during destruction finds no
    // window.
    IFrameWindow* w = m_pWindow;
    m_pWindow = nullptr;
    w->DestroyFrameWindow();
  }
}

BOOL CMainFrameBase::LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent) {
  // Stored before the factory runs, so it can already read GetStyle from the frame it is handed.
  m_nIDResource = nIDResource;
  m_dwStyle = dwStyle;
  if (Factory()) {
    m_pWindow = Factory()(this);
    if (!m_pWindow) return FALSE;
  }
  return CMDIFrameWnd::LoadFrame(nIDResource, dwStyle, pParent);
}

void CMainFrameBase::ShowWindow(int nCmdShow) {
  CMDIFrameWnd::ShowWindow(nCmdShow);
  if (m_pWindow) m_pWindow->ShowFrame(nCmdShow);
}

void CMainFrameBase::UpdateWindow() {
  if (m_pWindow) m_pWindow->UpdateFrame();
}

void CMainFrameBase::DragAcceptFiles(BOOL bAccept) {
  CMDIFrameWnd::DragAcceptFiles(bAccept);
  if (m_pWindow) m_pWindow->AcceptFiles(bAccept != FALSE);
}

void CMainFrameBase::SetWindowText(const std::string& text) {
  CMDIFrameWnd::SetWindowText(text);
  if (m_pWindow) m_pWindow->SetFrameTitle(text);
}

void CMainFrameBase::EnableWindow(BOOL bEnable) {
  CMDIFrameWnd::EnableWindow(bEnable);
  if (m_pWindow) m_pWindow->EnableFrame(bEnable != FALSE);
}

BOOL CMainFrameBase::DestroyWindow() {
  // A refusal by the base leaves the window and the closing flag as they were.
  if (!CMDIFrameWnd::DestroyWindow()) return FALSE;
  m_bClosing = true;
  if (m_pWindow) {
    IFrameWindow* w = m_pWindow;
    m_pWindow = nullptr;
    w->DestroyFrameWindow();
  }
  return TRUE;
}

void CMainFrameBase::RecalcLayout(BOOL /*bNotify*/) {
  if (m_pWindow) m_pWindow->RecalcLayout();
}

void CMainFrameBase::OnWindowGone() {
  m_pWindow = nullptr;
  m_bAlive = false;
  m_bClosing = true;
}

void CMainFrameBase::OnClose() {
  if (m_bClosing) return;
  // Set before the save prompt, so a second close arriving while the prompt is open returns at
  // once.
  m_bClosing = true;
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    if (!app->SaveAllModified()) {
      m_bClosing = false;
      return;
    }
    app->CloseAllDocuments();
  }
  DestroyWindow();
}

void CMainFrameBase::OnDropFiles(const std::vector<std::string>& files) {
  ActivateFrame();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (const auto& f : files) app->OpenDocumentFile(f);
}
