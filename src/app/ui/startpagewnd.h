// The start page's window: a web view that shows the page, asks the view whether to let each
// navigation go on, and runs the page's scripts.
#pragma once

#include "platform/ui/webview.h"

#include <string>

#include "src/app/startpageview.h"

class CStartPageWnd : public CStartPageView, public IScriptRunner {
 public:
  explicit CStartPageWnd(wxWindow* parent);
  ~CStartPageWnd() override;

  calyra::IWebView* GetWebView() const { return m_pWeb; }
  wxWindow* GetWnd() const { return m_pWeb->GetWindow(); }

  // Waits for the answer, running the program's events meanwhile (see IsScriptWaiting).
  bool RunScript(const std::string& script, std::string* result, std::string* error) override;
  BOOL IsScriptWaiting() const override { return m_nScriptsWaiting > 0; }

 protected:
  void LoadPage(const std::string& url) override;
  void PrintPage() override;
  IScriptRunner* GetPage() override { return this; }
  // Opening a model and message boxes wait until the web view's event is over.
  void OpenDocument(const std::string& path) override;
  void ShowMessage(const std::string& text) override;

 private:
  void OnNavigating(calyra::CWebViewEvent& event);

  calyra::IWebView* m_pWeb;
  int m_nScriptsWaiting = 0;
};

// Registers the window for the start page's view class.
void RegisterStartPageWindow();
