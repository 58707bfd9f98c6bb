/*
 * Hosts one web view in a resizable dialog driven by a CTavrinDescDlg. Escape and the close box
 * both end in DestroyWnd, which tells the logic and clears m_pDlg before the window goes. The
 * destructor therefore tells it only when the window ends another way, for instance together with
 * its parent.
 */
#include "tavrindescwindow.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sizer.h>

#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"

CTavrinDescWindow::CTavrinDescWindow(wxWindow* parent, CTavrinDescDlg* pDlg)
    : wxDialog(parent, wxID_ANY, ToWx(CTavrinDescDlg::kCaption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_pDlg(pDlg) {
  SetFont(calyra::ui::GetProgramFont());
  m_pView = calyra::MakeWebView(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pView->GetWindow(), 1, wxEXPAND);
  SetSizer(sizer);
  SetSize(ConvertDialogToPixels(wxSize(398, 401)));
  CMainFrameWnd* pMain = CMainFrameWnd::Get();
  // Without an active child window in the main frame the dialog keeps its default position.
  if (pMain && pMain->GetFrame() && pMain->GetFrame()->MDIGetActive() && pMain->GetNotebook())
    Move(pMain->GetNotebook()->GetScreenPosition() + wxPoint(2, 2));
  Bind(wxEVT_CHAR_HOOK, &CTavrinDescWindow::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CTavrinDescWindow::OnClose, this);
}

CTavrinDescWindow::~CTavrinDescWindow() {
  if (m_pDlg) m_pDlg->OnWindowDestroyed();
}

void CTavrinDescWindow::ShowWnd(bool bActivate) {
  if (bActivate) {
    wxDialog::Show(true);
    Raise();
  } else {
    ShowWithoutActivating();
  }
}

void CTavrinDescWindow::DestroyWnd() {
  if (m_pDlg) m_pDlg->OnWindowDestroyed();
  m_pDlg = nullptr;
  wxDialog::Show(false);
  wxDialog::Destroy();
}

void CTavrinDescWindow::Navigate(const std::string& target) {
  m_strTarget = target;
  if (!m_pView) return;
  const bool bWeb = target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
  m_pView->LoadURL(bWeb ? ToWx(target) : wxFileSystem::FileNameToURL(wxFileName(ToWx(target))));
}

void CTavrinDescWindow::AddHeight(int nPixels) {
  const wxSize size = GetSize();
  SetSize(size.GetWidth(), size.GetHeight() + nPixels);
}

void CTavrinDescWindow::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    // Put off until the key event has been handled, so the window is not torn down from inside its
    // own handler.
    CallAfter([this] { DestroyWnd(); });
    return;
  }
  event.Skip();
}

void CTavrinDescWindow::OnClose(wxCloseEvent& /*event*/) { DestroyWnd(); }

