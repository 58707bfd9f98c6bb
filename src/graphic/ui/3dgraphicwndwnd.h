// The window of a dialog's preview picture: it takes the place of a placeholder control, hands
// its size, mouse and wheel to the picture and paints it. Messages of the picture go to the
// dialog (a program window that takes registered messages).
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include "src/graphic/3dgraphicwnd.h"

class C3DGraphicWndWnd : public wxWindow, public I3DGraphicWndHost {
 public:
  // Made over the placeholder (which is hidden), in its parent.
  C3DGraphicWndWnd(wxWindow* pPlaceholder, I3DPreviewPicture* pPicture);
  ~C3DGraphicWndWnd() override;

  void RepaintAll() override;
  void InvalidateBox(const T3DG_PIXEL_BOX& box) override;
  void UpdateNow() override;
  void SetCursorId(int nCursorId, bool bCapture) override;
  bool HasCapture() const override;
  void ReleaseCapture() override;
  LRESULT SendToParent(UINT message, WPARAM wParam) override;
  // Draws the picture as the window shows it into a bitmap of the window's size.
  void Draw(wxBitmap& bmp);

 private:
  void OnPaint(wxPaintEvent& evt);
  void OnMouse(wxMouseEvent& evt);

  I3DPreviewPicture* m_pPicture;
};
