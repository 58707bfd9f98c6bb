// The window of a render view: keeps the drawn picture in a back-buffer bitmap and blits it on
// every paint, with the cursor feedback drawn over it. The picture is drawn again only when the
// view asks (its model, selection, camera or size changed); a mouse move repaints the window
// from the cached picture. Mouse and keys go to the view (GRenderView), which decides what they
// do. The window starts no timer and asks for no idle time: with nothing happening it does
// nothing.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>
#include <utility>

#include "platform/ui/childframewnd.h"
#include "src/graphic/grenderview.h"

class CRenderViewWnd : public wxWindow {
 public:
  // The view outlives the window's use of it: the page that owns both deletes the view first
  // and the window right after, without events between.
  CRenderViewWnd(wxWindow* parent, GRenderView* pView);
  ~CRenderViewWnd() override;

  GRenderView* GetView() const { return m_pView; }
  // The cached picture (empty before the first paint).
  const wxBitmap& GetBackBuffer() const { return m_backBuffer; }
  // TRUE when the picture must be drawn again before the next blit.
  bool IsBackBufferDirty() const { return m_bDirty; }
  // Draws the picture into the back buffer now when it is out of date (the paint does the same).
  void UpdateBackBuffer();
  // How often the picture was drawn, and how often the window was painted (a mouse move paints
  // the window without drawing the picture).
  int GetSceneDrawCount() const { return m_nSceneDraws; }
  int GetPaintCount() const { return m_nPaints; }
  // A middle drag moves the picture.
  bool IsPanning() const { return m_bPanning; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMiddleDown(wxMouseEvent& event);
  void OnMiddleUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);

  void Capture();
  void ReleaseCapture();

  GRenderView* m_pView;
  // Shared with the view's redraw handler, which does nothing once the window is gone.
  std::shared_ptr<CRenderViewWnd*> m_pSelf;
  wxBitmap m_backBuffer;
  bool m_bDirty = true;
  int m_nSceneDraws = 0;
  int m_nPaints = 0;
  bool m_bLeftDown = false;
  bool m_bPanning = false;
  wxPoint m_panLast;
  bool m_bMiddleHooked = false;  // the building view's middle press handler is set
  bool m_bMiddleDown = false;    // the middle button is held (pressed here, not yet released)
  int m_nWheelRest = 0;  // wheel rotation short of a whole notch
};

// What the render views need of the window layer, installed once: the PNG painter of their
// pictures (a bitmap canvas) and the grid dialogs.
void InstallRenderViewServices();

// Registers the window for a render-view class (GKVWView): the page gets the view object and
// this window showing it.
template <class View>
void RegisterRenderViewClassT() {
  InstallRenderViewServices();
  RegisterViewClass(View::GetThisClass(), [](CChildPage* p) {
    auto* v = new View;
    auto* w = new CRenderViewWnd(p, v);
    return std::pair<CView*, wxWindow*>(v, w);
  });
}
