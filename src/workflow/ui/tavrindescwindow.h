// The description dialog's window: "Tavrin 도움말" with a web view of the chosen page.
#pragma once

#include <wx/dialog.h>

#include "platform/ui/webview.h"
#include "src/workflow/tavrindescdlg.h"

class CTavrinDescWindow : public wxDialog, public ITavrinDescWnd {
 public:
  CTavrinDescWindow(wxWindow* parent, CTavrinDescDlg* pDlg);
  ~CTavrinDescWindow() override;

  calyra::IWebView* GetView() const { return m_pView; }
  // The page asked for last (a file path or a web address).
  const std::string& GetTarget() const { return m_strTarget; }

  // ITavrinDescWnd
  void ShowWnd(bool bActivate) override;
  void EnableWnd() override { Enable(true); }
  void DestroyWnd() override;
  void Navigate(const std::string& target) override;
  void AddHeight(int nPixels) override;

 private:
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);

  CTavrinDescDlg* m_pDlg;
  calyra::IWebView* m_pView = nullptr;
  std::string m_strTarget;
};
