// The road-map frame inside the workflow dialog: an AUI-managed area with the road-map pane
// "Tavrin - Road Map" docked left and the step page view in the centre, and a status bar of one
// field below it.
#pragma once

#include <memory>
#include <string>

#include <wx/aui/aui.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include "platform/ui/webview.h"

class CTavrinBar;
class CTavrinBarWnd;
class CTavrinHtmlView;

class CMyMainFrame : public wxPanel {
 public:
  static constexpr unsigned int kHelpContextBase = 0x20000;

  CMyMainFrame(wxWindow* parent, CTavrinBar* pBar);
  ~CMyMainFrame() override;

  CTavrinBarWnd* GetBarWnd() const { return m_pBarWnd; }
  calyra::IWebView* GetView() const { return m_pView; }
  CTavrinHtmlView* GetHtmlView() const { return m_pHtml.get(); }
  wxAuiManager& GetAuiManager() { return m_aui; }
  wxWindow* GetPaneHost() const { return m_pArea; }

  // The pane's width: 0 hides it, any other shows it that wide (once the area has its size:
  // until the pane has that width, every resize of the area applies it again).
  void SetPaneWidth(int nWidth);
  int GetPaneWidth() const { return m_nPaneWidth; }
  // F1 in the frame: the help of its help id.
  void OnCommandHelp();
  void SetHelpId(unsigned int nID) { m_nHelpId = nID; }
  // Opens a web address once while the program runs.
  static bool OpenUrlOnce(const std::string& url);

 private:
  wxPanel* m_pArea;
  wxAuiManager m_aui;
  CTavrinBarWnd* m_pBarWnd;
  calyra::IWebView* m_pView = nullptr;
  std::unique_ptr<CTavrinHtmlView> m_pHtml;  // the page link of the view
  wxStatusBar* m_pStatus;
  unsigned int m_nHelpId = 0;
  int m_nPaneWidth = 200;
  bool m_bPaneWidthPending = false;

  void ApplyPaneWidth();
};
