// Print preview of a child frame's picture inside the main window. The window layer installs the
// host. While a preview is shown the main window's docking panes and the child frames' tabs are
// out of sight and the preview takes their place; leaving it gives the panes back exactly as
// they were (shown and hidden panes, dock sizes, floating places).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "docview.h"

// Print commands and the commands of the preview's bar.
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT AFX_ID_PREVIEW_CLOSE = 58112;
inline constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 58113;
inline constexpr UINT AFX_ID_PREVIEW_NEXT = 58114;
inline constexpr UINT AFX_ID_PREVIEW_PREV = 58115;
inline constexpr UINT AFX_ID_PREVIEW_PRINT = 58116;
inline constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 58117;
inline constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 58118;

// What a preview shows: one page with the picture drawn at the canvas's size, or a list of pages.
struct T_PRINT_PICTURE {
  std::string title;                        // the name of the print job
  std::function<void(ICanvas& dc)> draw;  // draws the picture filling the canvas
  std::vector<std::string> faceNames;       // the faces of the picture's fonts 0 and 1

  // A page list (used when draw is empty): each page draws itself in device pixels of a page of
  // pageWidth by pageHeight; the preview scales it onto its sheet.
  std::vector<std::function<void(ICanvas& dc)>> pages;
  int pageWidth = 0;
  int pageHeight = 0;
  // Shown as the main window's title while the preview is open (nothing changes when empty).
  std::string windowTitle;
  // Asked first with every command of the bar (AFX_ID_PREVIEW_*): true when it took the command,
  // else the preview does its own part (closing, turning pages, zooming).
  std::function<bool(UINT nID)> onCommand;
  // Called once when the preview is left, however it was.
  std::function<void()> onLeave;
};

class IPrintPreviewHost {
 public:
  virtual ~IPrintPreviewHost() = default;
  // Shows the preview of the frame's picture in place of the panes; false (and nothing changed)
  // when a preview is already shown or none could be made. The frame and its picture must live
  // until the preview is left; the host leaves it itself when the frame's window goes.
  virtual bool EnterPrintPreview(CFrameWnd* pFrame, T_PRINT_PICTURE picture) = 0;
  // Back to the panes as they were before the preview; nothing when none is shown.
  virtual void LeavePrintPreview() = 0;
  // The frame whose preview is shown, or null.
  virtual CFrameWnd* GetPrintPreviewFrame() const = 0;
};

// The host of the running program, or null (tests without windows, tools).
inline IPrintPreviewHost*& PrintPreviewHostSlot() {
  static IPrintPreviewHost* s_pHost = nullptr;
  return s_pHost;
}
inline IPrintPreviewHost* GetPrintPreviewHost() { return PrintPreviewHostSlot(); }
inline void SetPrintPreviewHost(IPrintPreviewHost* pHost) { PrintPreviewHostSlot() = pHost; }
