/*
 * Hosts a 3-D view in a wx window: input events are turned into Windows-style messages for the
 * view, and the view's picture is cached in a bitmap. A redraw request marks the bitmap dirty and
 * the next paint has the view draw it again; an overlay request only repaints, copying the cached
 * bitmap and drawing the overlay on top. The registration at the end gives the program a factory
 * that makes the view and its window as a pair.
 */
#include "3dviewwnd.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "platform/ui/childframewnd.h"
#include "platform/ui/wxcanvas.h"
#include "src/graphic/3dview.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/ui/3dviewoptiondlgwnd.h"
#include "src/graphic/ui/testcreatemembdlgwnd.h"

namespace {

std::vector<std::string> ViewFaceNames() {
  const CDispOptMgr& opt = CDispOptMgr::GetCur();
  return {opt.GetFont(0).strFaceName, opt.GetFont(1).strFaceName};
}

// Only two buttons, Shift and Ctrl have a bit here; the state of Alt does not travel with the
// message.
WPARAM MouseFlags(const wxMouseEvent& event) {
  WPARAM w = 0;
  if (event.LeftIsDown()) w |= MK_LBUTTON;
  if (event.RightIsDown()) w |= MK_RBUTTON;
  if (event.ShiftDown()) w |= MK_SHIFT;
  if (event.ControlDown()) w |= MK_CONTROL;
  return w;
}

// The virtual key of a key event: letters and digits as themselves (capitals), the keys the
// states know by their codes; 0 for the others.
UINT VirtualKey(const wxKeyEvent& event) {
  const int k = event.GetKeyCode();
  switch (k) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      return kViewKeyDelete;
    case WXK_ESCAPE:
      return kViewKeyEscape;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      return 0x0D;
    case WXK_BACK:
      return 0x08;
    default:
      break;
  }
  if (k >= 'a' && k <= 'z') return static_cast<UINT>(k - 'a' + 'A');
  if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == ' ') return static_cast<UINT>(k);
  return 0;
}

}  // namespace

C3DViewWnd::C3DViewWnd(wxWindow* parent, C3DView* pView)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_SIMPLE),
      m_pView(pView),
      m_pSelf(std::make_shared<C3DViewWnd*>(this)) {
  // The system must not erase the background before a paint: OnPaint covers the whole client area,
  // and erasing first would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The view's handlers hold only a weak pointer to this window, so a call that comes after the
  // window is gone finds nothing to lock and does nothing.
  std::weak_ptr<C3DViewWnd*> self = m_pSelf;
  m_pView->SetRedrawHandler([self] {
    if (auto p = self.lock()) {
      (*p)->m_bDirty = true;
      (*p)->Refresh(false);
    }
  });
  // The overlay is not part of the cached picture, so m_bDirty stays as it is and the scene is not
  // drawn again.
  m_pView->GetOverlaySet().SetChangedHandler([self] {
    if (auto p = self.lock()) (*p)->Refresh(false);
  });
  Bind(wxEVT_PAINT, &C3DViewWnd::OnPaint, this);
  Bind(wxEVT_SIZE, &C3DViewWnd::OnSize, this);
  // Double clicks need their own binding because wx sends one in place of the second button-down.
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                    wxEVT_RIGHT_DCLICK, wxEVT_MOTION})
    Bind(type, &C3DViewWnd::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &C3DViewWnd::OnWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &C3DViewWnd::OnCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &C3DViewWnd::OnKey, this);
  Bind(wxEVT_KEY_UP, &C3DViewWnd::OnKey, this);
  Bind(wxEVT_CHAR, &C3DViewWnd::OnChar, this);
}

C3DViewWnd::~C3DViewWnd() {
  // The view may already be deleted at this point, so event handling stops before the capture is
  // released and no late event can use m_pView.
  SetEvtHandlerEnabled(false);
  if (HasCapture()) ReleaseMouse();
}

void C3DViewWnd::Send(unsigned message, unsigned long wParam, long lParam) {
  m_pView->WindowProc(message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

// A new client size replaces the bitmap, tells the view and forces a draw; otherwise a clean
// buffer is kept. With an empty client area nothing changes, so the old picture survives.
void C3DViewWnd::UpdateBackBuffer() {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  if (!m_backBuffer.IsOk() || m_backBuffer.GetWidth() != size.x || m_backBuffer.GetHeight() != size.y) {
    m_backBuffer = wxBitmap(size.x, size.y, 24);
    m_pView->SetClientSize(size.x, size.y);
    m_bDirty = true;
  }
  if (!m_bDirty) return;
  // Cleared before drawing, so a redraw asked for during OnDraw sets it again and is kept for the
  // next paint.
  m_bDirty = false;
  CWxCanvas canvas(m_backBuffer, ViewFaceNames());
  m_pView->OnDraw(canvas);
  ++m_nSceneDraws;
}

void C3DViewWnd::OnPaint(wxPaintEvent&) {
  // Made before any early return: a paint handler has to create the paint DC even when it draws
  // nothing, or Windows keeps sending paint events.
  wxPaintDC dc(this);
  UpdateBackBuffer();
  if (!m_backBuffer.IsOk()) return;
  dc.DrawBitmap(m_backBuffer, 0, 0, false);
  CWxCanvas overlay(dc, m_backBuffer.GetWidth(), m_backBuffer.GetHeight(), ViewFaceNames());
  m_pView->DrawOverlay(overlay);
}

void C3DViewWnd::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // The view learns the size at once, ahead of the next paint, so mouse positions that come in
  // between are judged against the right size. Empty sizes are not passed on.
  if (size.x > 0 && size.y > 0) m_pView->SetClientSize(size.x, size.y);
  m_bDirty = true;
  Refresh(false);
  event.Skip();
}

void C3DViewWnd::OnMouse(wxMouseEvent& event) {
  const LPARAM l = MakePointParam(event.GetX(), event.GetY());
  const WPARAM w = MouseFlags(event);
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
    SetFocus();
    // Capture keeps the moves and the button-up coming when a drag leaves the window. The check is
    // needed because the second press of a double click, or a lost button-up, must not capture
    // twice.
    if (!HasCapture()) CaptureMouse();
  }
  // Released before the message is sent, so the view reacts to the button-up without the mouse
  // being held.
  if (type == wxEVT_LEFT_UP && HasCapture()) ReleaseMouse();
  UINT message = WM_MOUSEMOVE;
  if (type == wxEVT_LEFT_DOWN)
    message = WM_LBUTTONDOWN;
  else if (type == wxEVT_LEFT_UP)
    message = WM_LBUTTONUP;
  else if (type == wxEVT_LEFT_DCLICK)
    message = WM_LBUTTONDBLCLK;
  else if (type == wxEVT_RIGHT_DOWN)
    message = WM_RBUTTONDOWN;
  else if (type == wxEVT_RIGHT_UP)
    message = WM_RBUTTONUP;
  else if (type == wxEVT_RIGHT_DCLICK)
    message = WM_RBUTTONDBLCLK;
  Send(message, w, l);
}

void C3DViewWnd::OnWheel(wxMouseEvent& event) {
  // The signed rotation goes into the high word: -120 becomes 0xFF88 there, with the flags in the
  // low word. The point is in client coordinates, unlike that of a native wheel message.
  const WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(event.GetWheelRotation())) << 16) | MouseFlags(event);
  Send(WM_MOUSEWHEEL, w, MakePointParam(event.GetX(), event.GetY()));
}

// Empty but needed: wx asserts when a window that captures the mouse leaves the loss of capture
// unhandled.
void C3DViewWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {}

void C3DViewWnd::OnKey(wxKeyEvent& event) {
  const UINT vk = VirtualKey(event);
  // With Ctrl or Alt a key is the frame's accelerator.
  if (vk == 0 || event.ControlDown() || event.AltDown()) {
    event.Skip();
    return;
  }
  // The last argument stands for a repeat count of one. The Skip that follows lets wx go on to
  // make the character event that OnChar needs.
  Send(event.GetEventType() == wxEVT_KEY_DOWN ? WM_KEYDOWN : WM_KEYUP, vk, 1);
  event.Skip();
}

void C3DViewWnd::OnChar(wxKeyEvent& event) {
  const wxChar ch = event.GetUnicodeKey();
  // Control characters below 0x20 are left out, so Enter, Backspace and Escape reach the view as
  // key messages only.
  if (ch != WXK_NONE && ch >= 0x20 && !event.ControlDown() && !event.AltDown()) Send(WM_CHAR, ch, 0);
  event.Skip();
}

void Register3DViewWindow() {
  // Lets the view ask for Alt itself, since MouseFlags has no bit for it.
  C3DView::SetAltKeyQuery([] { return wxGetKeyState(WXK_ALT); });
  RegisterViewClass(C3DView::GetThisClass(), [](CChildPage* p) {
    auto* v = new C3DView;
    auto* w = new C3DViewWnd(p, v);
    return std::pair<CView*, wxWindow*>(v, w);
  });
  Register3DViewOptionDlgWindow();
  RegisterTestCreateMembDlgWindow();
}
