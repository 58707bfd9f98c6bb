// The small signpost window that stands for the folded workflow dialog: a click brings the dialog
// back; the user may drag it by a square near its corner, and once dragged it stays where the
// user put it at later folds.
#pragma once

#include <string>

#include "src/workflow/tavrindlgwnd.h"

class CTavrinMiniDlg {
 public:
  static constexpr UINT IDD = 431;
  static constexpr UINT IDB_SIGNPOST = 636;
  // The square, in client pixels with both ends included, that drags the window.
  static constexpr int kDragFirst = 54;
  static constexpr int kDragLast = 62;

  explicit CTavrinMiniDlg(ITavrinMiniWnd* pWnd);
  ~CTavrinMiniDlg();
  CTavrinMiniDlg(const CTavrinMiniDlg&) = delete;
  CTavrinMiniDlg& operator=(const CTavrinMiniDlg&) = delete;

  // Moves the window's top-left corner there unless the user has moved it before.
  void MoveToIfUnmoved(int x, int y);
  // The window moved: remembered as the user's place unless the program moved it.
  void OnWindowPosChanged(int x, int y);
  // A click: hides the window and shows the workflow dialog again.
  void OnLButtonDown();

  // "Tavrin", or "Tavrin (key)" when the workflow command has a shortcut.
  static std::string GetTooltipText();
  static bool IsDragPoint(int x, int y);

  ITavrinMiniWnd* GetWnd() const { return m_pWnd; }
  bool IsUserMoved() const { return m_nSavedX != -1 || m_nSavedY != -1; }

 private:
  ITavrinMiniWnd* m_pWnd;
  int m_nSavedX = -1;
  int m_nSavedY = -1;
  bool m_bMovingByProgram = true;
};

// The current mini window, or null.
extern CTavrinMiniDlg* g_pCurrentTavrinMiniDlg;
