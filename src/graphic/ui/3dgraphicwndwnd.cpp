/*
 * Puts a wxWidgets window in the place of a dialog's placeholder and connects it to a picture
 * object that does the drawing and handles the mouse. Size, paint and mouse events are passed to
 * the picture, while the other methods carry out repaint, cursor, capture and parent-message
 * requests on the window. The picture is used without a null check, so it must be valid as long as
 * events can arrive.
 */
#include "3dgraphicwndwnd.h"

#include <wx/dcclient.h>

#include "platform/base/wndmsg.h"
#include "platform/ui/wxcanvas.h"

C3DGraphicWndWnd::C3DGraphicWndWnd(wxWindow* pPlaceholder, I3DPreviewPicture* pPicture)
    : wxWindow(pPlaceholder->GetParent(), pPlaceholder->GetId(), pPlaceholder->GetPosition(), pPlaceholder->GetSize(),
               wxBORDER_NONE | wxCLIP_CHILDREN),
      m_pPicture(pPicture) {
  pPlaceholder->Hide();
  // With this style wxWidgets does not erase the background, so PaintAll has to cover the whole
  // client area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &C3DGraphicWndWnd::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) {
    const wxSize size = GetClientSize();
    // The picture gets the new size before the refresh, so the next paint already uses it.
    m_pPicture->SetClientSize(size.x, size.y);
    Refresh();
    evt.Skip();
  });
  Bind(wxEVT_MOTION, &C3DGraphicWndWnd::OnMouse, this);
  Bind(wxEVT_LEFT_DOWN, &C3DGraphicWndWnd::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &C3DGraphicWndWnd::OnMouse, this);
  Bind(wxEVT_MIDDLE_DOWN, &C3DGraphicWndWnd::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &C3DGraphicWndWnd::OnMouse, this);
  // wxWidgets asserts when a window that captured the mouse leaves this event unhandled, so the
  // empty handler must stay.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

C3DGraphicWndWnd::~C3DGraphicWndWnd() {
  // wxWidgets requires the capture to be released before its window is destroyed.
  if (wxWindow::HasCapture()) wxWindow::ReleaseMouse();
}

void C3DGraphicWndWnd::RepaintAll() {
  Refresh(true);
  Update();
}

void C3DGraphicWndWnd::InvalidateBox(const T3DG_PIXEL_BOX& box) {
  // Right and bottom are exclusive: a box from 10 to 30 gives a width of 20, covering pixels 10 to
  // 29.
  const wxRect rect(box.left, box.top, box.right - box.left, box.bottom - box.top);
  RefreshRect(rect, true);
}

void C3DGraphicWndWnd::UpdateNow() { Update(); }

void C3DGraphicWndWnd::SetCursorId(int nCursorId, bool bCapture) {
  wxStockCursor cursor = wxCURSOR_ARROW;
  switch (nCursorId) {
    case C3DGraphicWnd::CURSOR_ZOOM:
      cursor = wxCURSOR_MAGNIFIER;
      break;
    case C3DGraphicWnd::CURSOR_ROTATE:
      cursor = wxCURSOR_SIZING;
      break;
    case C3DGraphicWnd::CURSOR_PAN_DOWN:
      cursor = wxCURSOR_SIZING;
      break;
    case C3DGraphicWnd::CURSOR_PAN:
      cursor = wxCURSOR_HAND;
      break;
    case C3DGraphicWnd::CURSOR_SNAP:
      cursor = wxCURSOR_CROSS;
      break;
    default:
      break;
  }
  SetCursor(wxCursor(cursor));
  // Captures stack in wxWidgets; a second one would need a second release.
  if (bCapture && !wxWindow::HasCapture()) CaptureMouse();
}

bool C3DGraphicWndWnd::HasCapture() const { return wxWindow::HasCapture(); }

void C3DGraphicWndWnd::ReleaseCapture() {
  if (wxWindow::HasCapture()) ReleaseMouse();
}

LRESULT C3DGraphicWndWnd::SendToParent(UINT message, WPARAM wParam) {
  // A parent that is not a CWndTarget gets no message, and the answer is 0.
  auto* pTarget = dynamic_cast<CWndTarget*>(GetParent());
  return pTarget ? ::SendMessage(pTarget->GetSafeHwnd(), message, wParam, 0) : 0;
}

void C3DGraphicWndWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  CWxCanvas canvas(dc, size.x, size.y, {"Courier New"});
  if (canvas.IsOk()) m_pPicture->PaintAll(canvas);
}

void C3DGraphicWndWnd::Draw(wxBitmap& bmp) {
  CWxCanvas canvas(bmp, {"Courier New"});
  if (canvas.IsOk()) m_pPicture->PaintAll(canvas);
}

void C3DGraphicWndWnd::OnMouse(wxMouseEvent& evt) {
  const int x = evt.GetX(), y = evt.GetY();
  const wxEventType type = evt.GetEventType();
  if (type == wxEVT_MOTION) {
    T3DG_MOUSE m;
    m.bLeft = evt.LeftIsDown();
    m.bMiddle = evt.MiddleIsDown();
    m.bCtrl = evt.ControlDown();
    m_pPicture->OnMouseMove(x, y, m);
  } else if (type == wxEVT_LEFT_DOWN) {
    // The picture's message may end the dialog: the window may not live past it.
    m_pPicture->OnLeftDown(x, y);
    // Leaving here also bypasses evt.Skip(), so the default handling of a left press does not run.
    return;
  } else if (type == wxEVT_LEFT_UP) {
    m_pPicture->OnLeftUp();
  } else if (type == wxEVT_MIDDLE_DOWN) {
    m_pPicture->OnMiddleDown(x, y);
  } else if (type == wxEVT_MOUSEWHEEL) {
    m_pPicture->OnMouseWheel(evt.GetWheelRotation());
  }
  evt.Skip();
}
