// The window of a temporary 3-D view: keeps the drawn picture in a back-buffer bitmap, drawn
// again only when the view asks, and draws the view's overlay figures over it on every paint.
// Mouse, wheel and keys become the view's window messages (C3DView::WindowProc), which hand them
// to the picking states.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>

class C3DView;

class C3DViewWnd : public wxWindow {
 public:
  // The page that owns both deletes the view first and the window right after.
  C3DViewWnd(wxWindow* parent, C3DView* pView);
  ~C3DViewWnd() override;

  C3DView* GetView() const { return m_pView; }
  const wxBitmap& GetBackBuffer() const { return m_backBuffer; }
  // Draws the picture into the back buffer now when it is out of date (the paint does the same).
  void UpdateBackBuffer();
  int GetSceneDrawCount() const { return m_nSceneDraws; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void Send(unsigned message, unsigned long wParam, long lParam);

  C3DView* m_pView;
  std::shared_ptr<C3DViewWnd*> m_pSelf;
  wxBitmap m_backBuffer;
  bool m_bDirty = true;
  int m_nSceneDraws = 0;
};

// Registers the window of the temporary 3-D view, its option dialog (156) and the view's
// operations for the document's commands.
void Register3DViewWindow();
