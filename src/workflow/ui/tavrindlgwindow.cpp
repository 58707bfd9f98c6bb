/*
 * Carries out what the workflow logic asks of its dialog window, passes hot keys to the main
 * window and installs the window factories. Requests about the pane, the page and the tree go on
 * to the CMyMainFrame inside the dialog. m_pDlg leads back to the logic; DestroyWnd and the
 * destructor both cut it and detach the bar, whichever comes first. Showing and raising are noted
 * in CActivationOrder, from which IsCovered works out whether another window lies on top.
 * RegisterTavrinWindows has to run before the logic asks for a window.
 */
#include "tavrindlgwindow.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sizer.h>

#include "platform/base/activationorder.h"
#include "platform/base/docview.h"
#include "platform/base/modalhotkey.h"
#include "platform/base/wndmsg.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"
#include "src/workflow/ui/mymainframe.h"
#include "src/workflow/ui/tavrinbarwnd.h"
#include "src/workflow/ui/tavrindescwindow.h"
#include "src/workflow/ui/tavrinminiwindow.h"
#include "src/workflow/ui/tavrinprtsubjectwindow.h"

namespace {

// A key as the hot-key list names it; 0 for keys it never names.
UINT VirtualKeyOf(int nWxKey) {
  // Capital letters and digits have the same value as a toolkit key and as a virtual key.
  if ((nWxKey >= 'A' && nWxKey <= 'Z') || (nWxKey >= '0' && nWxKey <= '9')) return static_cast<UINT>(nWxKey);
  if (nWxKey >= 'a' && nWxKey <= 'z') return static_cast<UINT>(nWxKey - 'a' + 'A');
  // Function keys run consecutively in both numberings: WXK_F5 gives 0x70 + 4 = 0x74.
  if (nWxKey >= WXK_F1 && nWxKey <= WXK_F24) return static_cast<UINT>(0x70 + (nWxKey - WXK_F1));
  return 0;
}

// Right and bottom lie one past the last pixel, unlike wxRect::GetRight: a window at x 10 that is
// 100 wide gives left 10 and right 110.
T_TAVRIN_RECT RectOf(const wxRect& r) { return {r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()}; }

}  // namespace

// A false answer leaves the key to the caller. That happens without a hot-key list, for a key
// without a code, for a combination without a command and when there is no main window.
bool ForwardTavrinHotKey(const wxKeyEvent& event) {
  CModalDlgHotKey* hotKeys = CModalDlgHotKey::m_pInstance;
  if (!hotKeys) return false;
  T_KEYMSG msg;
  msg.nKeyCode = VirtualKeyOf(event.GetKeyCode());
  if (!msg.nKeyCode) return false;
  msg.bCtrl = event.ControlDown();
  msg.bAlt = event.AltDown();
  msg.bShift = event.ShiftDown();
  const UINT nCmd = hotKeys->GetHotKeyCommand(msg);
  // The command is posted, not sent, so it runs after the key event has been handled.
  if (!nCmd || !AfxGetMainWndHandle()) return false;
  ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, nCmd, 0);
  return true;
}

namespace {

wxWindow* MainWindow() { return CMainFrameWnd::Get(); }

}  // namespace

// pDlg must not be null, since its bar is handed to the frame while the members are being
// initialised.
CTavrinDlgWindow::CTavrinDlgWindow(wxWindow* parent, CTavrinDlg* pDlg)
    : wxDialog(parent, wxID_ANY, ToWx(CTavrinDlg::kTitle), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_pDlg(pDlg), m_pFrame(new CMyMainFrame(this, &pDlg->GetBar())) {
  SetFont(calyra::ui::GetProgramFont());
  m_pFrame->SetHelpId(CTavrinDlg::IDD);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pFrame, 1, wxEXPAND);
  SetSizer(sizer);
  SetSize(ConvertDialogToPixels(wxSize(442, 351)));
  Layout();
  m_pFrame->Layout();
  m_pFrame->SetPaneWidth(200);  // the pane's width once the frame has its size
  Bind(wxEVT_CHAR_HOOK, &CTavrinDlgWindow::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CTavrinDlgWindow::OnClose, this);
}

CTavrinDlgWindow::~CTavrinDlgWindow() {
  // The cast matters: the order holds untyped pointers that IsCovered compares with wxWindow
  // pointers, and a class with two bases can have a different address for each.
  CActivationOrder::Forget(static_cast<wxWindow*>(this));
  if (CTavrinDlg* pDlg = m_pDlg) {  // destroyed with the main window: the dialog object goes too
    // The link is cut and the bar detached first, so tree events no longer reach the logic while
    // it winds up.
    m_pDlg = nullptr;
    m_pFrame->GetBarWnd()->Detach();
    pDlg->OnWindowDestroyed();
  }
}

std::string CTavrinDlgWindow::GetWndTitle() const { return FromWx(wxDialog::GetTitle()); }

void CTavrinDlgWindow::SetWndTitle(const std::string& title) { wxDialog::SetTitle(ToWx(title)); }

T_TAVRIN_RECT CTavrinDlgWindow::GetWindowRect() const { return RectOf(GetScreenRect()); }

void CTavrinDlgWindow::MoveWindow(const T_TAVRIN_RECT& rect) {
  SetSize(rect.left, rect.top, rect.Width(), rect.Height());
  Layout();
}

T_TAVRIN_RECT CTavrinDlgWindow::GetPaneRect() const {
  // The pane's place, as wide as it is meant to be (the docking layout follows on the next size).
  const wxRect area = m_pFrame->GetPaneHost()->GetScreenRect();
  // GetBottom is the last row inside the area, so 1 is added to make the edge exclusive, as in
  // RectOf.
  return {area.GetLeft(), area.GetTop(), area.GetLeft() + m_pFrame->GetPaneWidth(), area.GetBottom() + 1};
}

// Only the width of rect is used; its position and height are ignored.
void CTavrinDlgWindow::MovePane(const T_TAVRIN_RECT& rect) { m_pFrame->SetPaneWidth(rect.Width()); }

void CTavrinDlgWindow::RecalcLayout() {
  // Works from the outside in: the dialog sizes the frame, the frame lays out its content, and the
  // docking manager then places the panes.
  Layout();
  m_pFrame->Layout();
  m_pFrame->GetAuiManager().Update();
}

bool CTavrinDlgWindow::GetViewClientSize(int& nWidth, int& nHeight) const {
  if (!m_pFrame->GetView()) return false;
  m_pFrame->GetView()->GetWindow()->GetClientSize(&nWidth, &nHeight);
  return true;
}

// When it answers false, x and y are left untouched.
bool CTavrinDlgWindow::GetViewAreaOrigin(int& x, int& y) const {
  CMainFrameWnd* pMain = CMainFrameWnd::Get();
  if (!pMain || !pMain->GetFrame() || !pMain->GetFrame()->MDIGetActive() || !pMain->GetNotebook()) return false;
  const wxPoint origin = pMain->GetNotebook()->GetScreenPosition();
  x = origin.x;
  y = origin.y;
  return true;
}

void CTavrinDlgWindow::ShowPage(const std::string& path) {
  if (m_pFrame->GetView()) m_pFrame->GetView()->LoadURL(wxFileSystem::FileNameToURL(wxFileName(ToWx(path))));
}

void CTavrinDlgWindow::ShowWnd(bool bShow) {
  wxDialog::Show(bShow);
  if (bShow) CActivationOrder::NoteActivated(static_cast<wxWindow*>(this));
}

// The focus may be in a child at any depth, so its top-level parent is compared. With no focused
// window that parent is null and the answer is false.
bool CTavrinDlgWindow::IsWndActive() const { return wxDialog::IsShown() && wxGetTopLevelParent(wxWindow::FindFocus()) == this; }

void CTavrinDlgWindow::Activate() {
  Raise();
  SetFocus();
  CActivationOrder::NoteActivated(static_cast<wxWindow*>(this));
}

void CTavrinDlgWindow::ActivateMainWindow() {
  if (wxWindow* pMain = MainWindow()) {
    pMain->Raise();
    pMain->SetFocus();
  }
}

bool CTavrinDlgWindow::IsCovered() const {
  const wxRect mine = GetScreenRect();
  // Only windows activated after this one are candidates. Each recorded pointer is looked up among
  // the existing top-level windows and never dereferenced itself, so an entry whose window is gone
  // simply matches nothing.
  for (const void* p : CActivationOrder::GetActivatedAfter(static_cast<const wxWindow*>(this))) {
    for (wxWindow* w : wxTopLevelWindows) {
      if (w != p || w == this) continue;
      // A dialog lies above the window that owns it, whatever was activated last.
      bool bOwner = false;
      for (wxWindow* o = GetParent(); o; o = o->GetParent()) bOwner = bOwner || o == w;
      // Owners, hidden windows and the dialog's own mini window do not count as covering it.
      if (bOwner || !w->IsShown() || w == static_cast<wxWindow*>(m_pMini)) continue;
      if (w->GetScreenRect().Intersects(mine)) return true;
    }
  }
  return false;
}

void CTavrinDlgWindow::BringToTop() {
  Raise();
  CActivationOrder::NoteActivated(static_cast<wxWindow*>(this));
}

void CTavrinDlgWindow::DestroyWnd() {
  // Cleared first so that the destructor, which runs later, does not report the end to the logic
  // again.
  m_pDlg = nullptr;
  m_pFrame->GetBarWnd()->Detach();
  // The mini window is a child of the main window, not of this dialog, so it would stay behind if
  // it were not destroyed here.
  if (m_pMini) {
    m_pMini->Destroy();
    m_pMini = nullptr;
  }
  wxDialog::Show(false);
  CActivationOrder::Forget(static_cast<wxWindow*>(this));
  wxDialog::Destroy();
  if (wxWindow* pMain = MainWindow()) pMain->Raise();
}

ITavrinTreeCtrl* CTavrinDlgWindow::GetTree() { return m_pFrame->GetBarWnd(); }

void CTavrinDlgWindow::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
    // Posting the close lets this key handler return before the logic starts to take the window
    // down.
    if (m_pDlg) ::PostMessage(m_pDlg->GetSafeHwnd(), WM_CLOSE);
    return;
  }
  if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE) {
    m_pFrame->OnCommandHelp();
    return;
  }
  // Hot keys come after plain Escape and F1, which are used up above and never reach the list.
  if (ForwardTavrinHotKey(event)) return;
  event.Skip();
}

void CTavrinDlgWindow::OnClose(wxCloseEvent& /*event*/) {
  if (m_pDlg)
    m_pDlg->DestroyWindow();  // destroys this window too
  else
    wxDialog::Destroy();
}


void RegisterTavrinWindows() {
  SetTavrinWndFactory([](CTavrinDlg* pDlg) {
    T_TAVRIN_WNDS wnds;
    wxWindow* pMain = MainWindow();
    // Without a main window there is nothing to own the two windows, so the result goes back with
    // neither set.
    if (!pMain) return wnds;
    auto* pMini = new CTavrinMiniWindow(pMain);  // hidden until the dialog folds
    auto* pWnd = new CTavrinDlgWindow(pMain, pDlg);
    pWnd->SetMiniWindow(pMini);
    wnds.pDlg = pWnd;
    wnds.pMini = pMini;
    return wnds;
  });
  SetTavrinDescWndFactory([](CTavrinDescDlg* pDlg) -> ITavrinDescWnd* {
    wxWindow* pMain = MainWindow();
    return pMain ? new CTavrinDescWindow(pMain, pDlg) : nullptr;
  });
  RegisterTavrinPrtSubjectWindow();
}
