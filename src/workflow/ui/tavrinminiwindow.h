// The mini window's window: a small borderless signpost owned by the main window, shown while
// the workflow dialog is folded. A click brings the dialog back; the square near its corner
// drags it.
#pragma once

#include <wx/frame.h>

#include "src/workflow/tavrindlgwnd.h"

class CTavrinMiniWindow : public wxFrame, public ITavrinMiniWnd {
 public:
  static constexpr int kSize = 64;

  explicit CTavrinMiniWindow(wxWindow* parent);

  // ITavrinMiniWnd
  void MoveTo(int x, int y) override;
  void ShowNoActivate() override;
  void HideWnd() override { Hide(); }
  bool IsWndShown() const override { return IsShown(); }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnCharHook(wxKeyEvent& event);

  wxBitmap m_picture;
  wxPoint m_dragOffset;
  bool m_bDragging = false;
};
