/*
 * Paints the signpost and turns the mouse into a drag or a click. A press in the drag square
 * remembers where the window was gripped, each motion moves the window to keep that point under
 * the pointer, and the release reports the final position. A press anywhere else goes to the logic
 * at once, without waiting for the release. The logic is looked up through g_pCurrentTavrinDlg
 * each time and used only if its mini dialog belongs to this very window.
 */
#include "tavrinminiwindow.h"

#include <wx/bmpbndl.h>
#include <wx/dcclient.h>
#include <wx/filename.h>

#include "platform/base/testenv.h"
#include "platform/ui/wxbridge.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"
#include "src/workflow/tavrinminidlg.h"
#include "src/workflow/ui/tavrindlgwindow.h"

CTavrinMiniWindow::CTavrinMiniWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, ToWx(CTavrinDlg::kTitle), wxDefaultPosition, wxSize(kSize, kSize),
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT) {
  const std::string file = CProduct::GetProgramPath() + "res/icons/" + std::to_string(CTavrinMiniDlg::IDB_SIGNPOST) + "_0.svg";
  // If the file is absent or cannot be read, m_picture stays invalid and OnPaint draws just the
  // background and the drag square.
  if (wxFileName::FileExists(ToWx(file))) {
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(file, wxSize(kSize, kSize));
    if (bundle.IsOk()) m_picture = bundle.GetBitmap(wxSize(kSize, kSize));
  }
  SetClientSize(kSize, kSize);
  SetToolTip(ToWx(CTavrinMiniDlg::GetTooltipText()));
  SetCursor(wxCursor(wxCURSOR_HAND));
  // Tells the toolkit that OnPaint draws the whole area, so the background is not erased
  // separately; OnPaint must therefore clear it itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CTavrinMiniWindow::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CTavrinMiniWindow::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CTavrinMiniWindow::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CTavrinMiniWindow::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTavrinMiniWindow::OnCaptureLost, this);
  Bind(wxEVT_CHAR_HOOK, &CTavrinMiniWindow::OnCharHook, this);
}

void CTavrinMiniWindow::MoveTo(int x, int y) { SetSize(x, y, kSize, kSize); }

void CTavrinMiniWindow::ShowNoActivate() {
  ShowWithoutActivating();
  SetSize(kSize, kSize);
  Refresh();
}

void CTavrinMiniWindow::OnPaint(wxPaintEvent& /*event*/) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(wxColour(210, 218, 229)));
  dc.Clear();
  if (m_picture.IsOk()) dc.DrawBitmap(m_picture, 0, 0, true);
  // The drag square.
  dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
  dc.SetBrush(*wxWHITE_BRUSH);
  // Both ends belong to the square, hence the added 1: a first pixel of 4 and a last of 11 would
  // give a side of 8.
  const int n = CTavrinMiniDlg::kDragLast - CTavrinMiniDlg::kDragFirst + 1;
  dc.DrawRectangle(CTavrinMiniDlg::kDragFirst, CTavrinMiniDlg::kDragFirst, n, n);
}

void CTavrinMiniWindow::OnLeftDown(wxMouseEvent& event) {
  if (CTavrinMiniDlg::IsDragPoint(event.GetX(), event.GetY())) {
    m_bDragging = true;
    m_dragOffset = event.GetPosition();
    // The capture keeps motion and release events coming when the pointer leaves this small window
    // during a quick drag.
    if (!HasCapture()) CaptureMouse();
    return;
  }
  CTavrinMiniDlg* pMini = g_pCurrentTavrinDlg ? g_pCurrentTavrinDlg->GetMiniDlg() : nullptr;
  // With no workflow dialog, or one whose mini dialog has another window, a click just hides this
  // one.
  if (pMini && pMini->GetWnd() == this)
    pMini->OnLButtonDown();
  else
    Hide();
}

void CTavrinMiniWindow::OnMotion(wxMouseEvent& event) {
  if (!m_bDragging) return;
  // With a grip at (5, 5) and the pointer at screen position (305, 205), the window moves to (300,
  // 200). The client offset can be used directly because the window has no border.
  Move(ClientToScreen(event.GetPosition()) - m_dragOffset);
}

void CTavrinMiniWindow::OnLeftUp(wxMouseEvent& /*event*/) {
  if (!m_bDragging) return;
  m_bDragging = false;
  if (HasCapture()) ReleaseMouse();
  CTavrinMiniDlg* pMini = g_pCurrentTavrinDlg ? g_pCurrentTavrinDlg->GetMiniDlg() : nullptr;
  if (pMini && pMini->GetWnd() == this) pMini->OnWindowPosChanged(GetPosition().x, GetPosition().y);
}

// wxWidgets requires a window that captures the mouse to handle the loss of it. The capture is
// already gone, so only the flag is reset and nothing is released.
void CTavrinMiniWindow::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) { m_bDragging = false; }

void CTavrinMiniWindow::OnCharHook(wxKeyEvent& event) {
  // Hot keys are tried first, so a combination in the hot-key list still works while the mini
  // window has the focus.
  if (ForwardTavrinHotKey(event)) return;
  // Enter and Escape never close the window.
  if (event.GetKeyCode() == WXK_ESCAPE || event.GetKeyCode() == WXK_RETURN) return;
  event.Skip();
}

