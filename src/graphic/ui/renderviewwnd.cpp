#include "renderviewwnd.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/kvwview.h"
#include "src/graphic/ui/gridequaldlg.h"
#include "src/graphic/ui/trlnsetdlg.h"
#include "src/graphic/viewpreview.h"

namespace {

// Virtual key codes of the keys that type nothing but mean something to the command line.
constexpr UINT kVkReturn = 0x0D;
constexpr UINT kVkEscape = 0x1B;
constexpr UINT kVkBack = 0x08;

// The faces of fonts 0 and 1 of the display options.
std::vector<std::string> FaceNames() {
  const CDispOptMgr& opt = CDispOptMgr::GetCur();
  return {opt.GetFont(0).strFaceName, opt.GetFont(1).strFaceName};
}

// The virtual key of a typed character: letters as capitals, everything else its code.
UINT VirtualKeyOf(wxChar ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<UINT>(ch - 'a' + 'A');
  return static_cast<UINT>(ch);
}

// A picture drawn into a bitmap, as PNG bytes.
std::vector<unsigned char> PaintPng(int w, int h, const std::function<void(ICanvas&)>& draw) {
  wxBitmap bitmap(w, h, 24);
  if (!bitmap.IsOk()) return {};
  {
    CWxCanvas canvas(bitmap, FaceNames());
    if (!canvas.IsOk()) return {};
    draw(canvas);
  }
  const wxImage image = bitmap.ConvertToImage();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryOutputStream out;
  if (!image.IsOk() || !image.SaveFile(out, wxBITMAP_TYPE_PNG)) return {};
  std::vector<unsigned char> bytes(out.GetSize());
  if (!bytes.empty()) out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

void InstallRenderViewServices() {
  static bool s_bDone = false;
  if (s_bDone) return;
  s_bDone = true;
  SetPngPainter(&PaintPng);
  RegisterGridEqualDlg();
  RegisterTrlnSetDlg();
}

CRenderViewWnd::CRenderViewWnd(wxWindow* parent, GRenderView* pView)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_pView(pView),
      m_pSelf(std::make_shared<CRenderViewWnd*>(this)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  std::weak_ptr<CRenderViewWnd*> self = m_pSelf;
  m_pView->SetRedrawHandler([self](int, int) {
    if (auto p = self.lock()) {
      (*p)->m_bDirty = true;
      (*p)->Refresh(false);
    }
  });
  // The feedback over the picture changed: the cached picture is blitted again under it.
  m_pView->SetOverlayHandler([self] {
    if (auto p = self.lock()) (*p)->Refresh(false);
  });

  Bind(wxEVT_PAINT, &CRenderViewWnd::OnPaint, this);
  Bind(wxEVT_SIZE, &CRenderViewWnd::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CRenderViewWnd::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CRenderViewWnd::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CRenderViewWnd::OnLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &CRenderViewWnd::OnRightDown, this);
  Bind(wxEVT_MIDDLE_DOWN, &CRenderViewWnd::OnMiddleDown, this);
  Bind(wxEVT_MIDDLE_UP, &CRenderViewWnd::OnMiddleUp, this);
  Bind(wxEVT_MOTION, &CRenderViewWnd::OnMotion, this);
  Bind(wxEVT_MOUSEWHEEL, &CRenderViewWnd::OnWheel, this);
  Bind(wxEVT_LEAVE_WINDOW, &CRenderViewWnd::OnLeave, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CRenderViewWnd::OnCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &CRenderViewWnd::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CRenderViewWnd::OnChar, this);
}

CRenderViewWnd::~CRenderViewWnd() {
  // The view may be gone already: nothing of this window reaches it any more.
  SetEvtHandlerEnabled(false);
  if (HasCapture()) wxWindow::ReleaseMouse();
}

void CRenderViewWnd::UpdateBackBuffer() {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  if (!m_backBuffer.IsOk() || m_backBuffer.GetWidth() != size.x || m_backBuffer.GetHeight() != size.y) {
    m_backBuffer = wxBitmap(size.x, size.y, 24);
    m_pView->SetClientSize(size.x, size.y);
    m_bDirty = true;
  }
  // While the view draws into a caller's canvas the window's picture waits.
  if (!m_bDirty || m_pView->GetSaveImageModeDC()) return;
  m_bDirty = false;
  CWxCanvas canvas(m_backBuffer, FaceNames());
  m_pView->DrawScene(canvas);
  ++m_nSceneDraws;
}

void CRenderViewWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  ++m_nPaints;
  // Nothing is drawn while the view draws into a caller's canvas.
  if (m_pView->GetSaveImageModeDC()) return;
  UpdateBackBuffer();
  if (!m_backBuffer.IsOk()) return;
  dc.DrawBitmap(m_backBuffer, 0, 0, false);
  CWxCanvas overlay(dc, m_backBuffer.GetWidth(), m_backBuffer.GetHeight(), FaceNames());
  m_pView->DrawOverlay(overlay);
}

void CRenderViewWnd::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  if (size.x > 0 && size.y > 0) m_pView->SetClientSize(size.x, size.y);
  // The layout around the view sends sizes again that did not change (a large model's picture
  // takes long to draw): the picture drawn for this size stays.
  if (!m_backBuffer.IsOk() || m_backBuffer.GetWidth() != size.x || m_backBuffer.GetHeight() != size.y) {
    m_bDirty = true;
    Refresh(false);
  }
  event.Skip();
}

void CRenderViewWnd::Capture() {
  if (!HasCapture()) CaptureMouse();
}

void CRenderViewWnd::ReleaseCapture() {
  if (HasCapture() && !m_bPanning && !m_bLeftDown) ReleaseMouse();
}

void CRenderViewWnd::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  m_bLeftDown = true;
  Capture();
  // The building view's tool dialog follows the clicks (mode 1 a press, 2 a double click).
  if (auto* pKVW = dynamic_cast<GKVWView*>(m_pView))
    pKVW->OnToolsDlgClick(event.GetX(), event.GetY(), event.ButtonDClick() ? 2 : 1);
  m_pView->OnLButtonDown(event.GetX(), event.GetY(), event.AltDown());
  Refresh(false);
}

void CRenderViewWnd::OnLeftUp(wxMouseEvent& event) {
  m_bLeftDown = false;
  ReleaseCapture();
  m_pView->OnLButtonUp(event.GetX(), event.GetY(), event.AltDown());
  Refresh(false);
}

void CRenderViewWnd::OnRightDown(wxMouseEvent& event) {
  m_pView->OnRButtonDown(event.GetX(), event.GetY());
  Refresh(false);
  event.Skip();
}

void CRenderViewWnd::OnMiddleDown(wxMouseEvent& event) {
  // The building view may hold the press back a loop turn; its handler starts the pan then.
  m_bMiddleDown = true;
  if (auto* pKVW = dynamic_cast<GKVWView*>(m_pView)) {
    if (!m_bMiddleHooked) {
      m_bMiddleHooked = true;
      std::weak_ptr<CRenderViewWnd*> self = m_pSelf;
      pKVW->SetMiddleDownHandler([self](int x, int y) {
        // A press held back a loop turn starts no pan when the button is up again by then.
        auto p = self.lock();
        if (!p || !*p || !(*p)->m_bMiddleDown) return;
        CRenderViewWnd* w = *p;
        w->SetFocus();
        w->m_bPanning = true;
        w->m_panLast = wxPoint(x, y);
        w->Capture();
      });
    }
    pKVW->SendMessage(WM_MBUTTONDOWN, 0, static_cast<LPARAM>(((event.GetY() & 0xFFFF) << 16) | (event.GetX() & 0xFFFF)));
    return;
  }
  SetFocus();
  m_bPanning = true;
  m_panLast = event.GetPosition();
  Capture();
}

void CRenderViewWnd::OnMiddleUp(wxMouseEvent&) {
  m_bMiddleDown = false;
  m_bPanning = false;
  ReleaseCapture();
}

void CRenderViewWnd::OnMotion(wxMouseEvent& event) {
  if (m_bPanning) {
    const wxPoint p = event.GetPosition();
    const wxPoint d = p - m_panLast;
    m_panLast = p;
    if (d.x != 0 || d.y != 0) m_pView->OnMiddleDrag(d.x, d.y);
    return;
  }
  m_pView->OnMouseMove(event.GetX(), event.GetY(), event.LeftIsDown());
  Refresh(false);
}

void CRenderViewWnd::OnWheel(wxMouseEvent& event) {
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
  m_nWheelRest += event.GetWheelRotation();
  const int steps = m_nWheelRest / delta;
  m_nWheelRest -= steps * delta;
  if (steps != 0) m_pView->OnMouseWheel(event.GetX(), event.GetY(), steps);
}

void CRenderViewWnd::OnLeave(wxMouseEvent&) {
  if (m_bPanning || HasCapture()) return;
  m_pView->OnMouseLeave();
  Refresh(false);
}

void CRenderViewWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_bMiddleDown = false;
  m_bPanning = false;
  m_bLeftDown = false;
}

void CRenderViewWnd::OnKeyDown(wxKeyEvent& event) {
  const bool bAlt = event.AltDown();
  const bool bCtrl = event.ControlDown();
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      m_pView->OnKeyDown(kVkReturn, bAlt, bCtrl, {});
      return;
    case WXK_ESCAPE:
      m_pView->OnKeyDown(kVkEscape, bAlt, bCtrl, {});
      return;
    case WXK_BACK:
      m_pView->OnKeyDown(kVkBack, bAlt, bCtrl, {});
      return;
    default:
      break;
  }
  // The other keys arrive again as the characters they type; with Ctrl or Alt they are the
  // frame's accelerators.
  event.Skip();
}

void CRenderViewWnd::OnChar(wxKeyEvent& event) {
  const wxChar ch = event.GetUnicodeKey();
  if (ch == WXK_NONE || ch < 0x20 || ch == 0x7F || event.ControlDown() || event.AltDown()) {
    event.Skip();
    return;
  }
  m_pView->OnKeyDown(VirtualKeyOf(ch), false, false, FromWx(wxString(ch)));
}
