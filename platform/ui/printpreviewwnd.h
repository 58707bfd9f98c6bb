// Print preview inside the main window (IPrintPreviewHost): the page of a child frame's picture,
// or a dialog's list of pages, with a bar of its own (print, pages, zoom, close) takes the place of
// the panes and the child frames' tabs; a page list titles the main window and maximises it while
// it shows. Entering keeps the pane layout; leaving puts that layout back whole, so the panes come
// back shown or hidden, docked at the same sizes or floating at the same places.
#pragma once

#include <wx/panel.h>
#include <wx/print.h>

#include <functional>

#include "platform/base/printpreview.h"

class CMainFrameWnd;

// The printout of a picture: one page, the picture as large as the page allows inside a margin,
// in the picture's own shape (the page's shape less the margin).
class CPicturePrintout : public wxPrintout {
 public:
  explicit CPicturePrintout(T_PRINT_PICTURE picture);
  bool HasPage(int nPage) override { return nPage == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int nPage) override;

 private:
  T_PRINT_PICTURE m_picture;
};

// The preview's window: its bar over the page canvas. It owns the preview.
class CPrintPreviewPanel : public wxPanel {
 public:
  // Ids of the bar's buttons.
  enum { ID_PREVIEW_PRINT = wxID_HIGHEST + 1, ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT, ID_PREVIEW_CLOSE };

  CPrintPreviewPanel(wxWindow* parent, wxPrintPreview* pPreview, std::function<void()> fnClose);
  // A page list's preview: its bar has the commands AFX_ID_PREVIEW_* as button ids, each asked
  // of onCommand first.
  CPrintPreviewPanel(wxWindow* parent, wxPrintPreview* pPreview, std::function<void()> fnClose,
                     std::function<bool(UINT)> onCommand);
  // Runs a command of the page list's bar as its button does.
  void RunCommand(UINT nID);
  // The window id of the page list bar's button of a command AFX_ID_PREVIEW_*.
  static int ButtonIdOf(UINT nID);
  // Shows one page or two pages side by side.
  bool IsTwoPages() const { return m_bTwoPages; }
  ~CPrintPreviewPanel() override;

  wxPrintPreview* GetPreview() const { return m_pPreview; }
  wxPreviewCanvas* GetCanvas() const { return m_pCanvas; }

 private:
  void Zoom(int nDirection);
  void BuildBar(bool bPageList);
  void UpdateBar();

  wxPrintPreview* m_pPreview;
  wxPreviewCanvas* m_pCanvas = nullptr;
  std::function<void()> m_fnClose;
  std::function<bool(UINT)> m_fnCommand;
  bool m_bTwoPages = false;
};

class CPrintPreviewHost : public IPrintPreviewHost {
 public:
  explicit CPrintPreviewHost(CMainFrameWnd& main) : m_main(main) {}
  ~CPrintPreviewHost() override;

  bool EnterPrintPreview(CFrameWnd* pFrame, T_PRINT_PICTURE picture) override;
  void LeavePrintPreview() override;
  CFrameWnd* GetPrintPreviewFrame() const override { return m_pFrame; }

  // The preview's window, null when none is shown.
  CPrintPreviewPanel* GetPanel() const { return m_pPanel; }
  // The pane layout given back on leaving (empty when no preview is shown).
  const wxString& GetKeptLayout() const { return m_keptLayout; }
  // Told true once a preview shows and false once it is left: the frame hides what is not a
  // pane of the main window (its ribbon) meanwhile.
  void SetShownHandler(std::function<void(bool bShown)> fn) { m_fnShown = std::move(fn); }

 private:
  CMainFrameWnd& m_main;
  CFrameWnd* m_pFrame = nullptr;
  CPrintPreviewPanel* m_pPanel = nullptr;
  wxString m_keptLayout;
  std::function<void()> m_fnOnLeave;
  std::function<void(bool)> m_fnShown;
  // The main window's title and maximised state before a page list's preview.
  bool m_bKeptFrame = false;
  wxString m_keptTitle;
  bool m_bKeptMaximized = false;
};
