// The page view of the workflow's windows: a web view whose navigations go through the page
// link first (a caught choice cancels them), whose forms are sent as GET requests so that the
// choice arrives in the address, and whose pages get their scripts once loaded. The owner kind
// says who hears the page's words: 1 the practice dialog, 2 the workflow dialog.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/ui/webview.h"
#include "src/workflow/tavrinpagelink.h"

class CTavrinHtmlView : public ITavrinPageScripts {
 public:
  // Listens to the view's navigations, loads and script results.
  CTavrinHtmlView(calyra::IWebView* pView, int nOwnerKind);
  ~CTavrinHtmlView() override;

  calyra::IWebView* GetView() const { return m_pView; }
  CTavrinPageLink& GetLink() { return m_link; }
  // Shows a file of the content.
  void ShowFile(const std::string& path);

  // ITavrinPageScripts, answered from what the loaded page told (frame "" is its own window).
  bool HasFrame(const std::string& frame) override;
  bool HasScriptFunction(const std::string& frame, const std::string& name) override;
  void RunScript(const std::string& frame, const std::string& script) override;

 private:
  void OnNavigating(calyra::CWebViewEvent& event);
  void OnLoaded(calyra::CWebViewEvent& event);
  void OnScriptResult(calyra::CWebViewEvent& event);
  // Runs a script whose answer comes later as a script-result event, counted until it does.
  void RunScriptAsync(const std::string& script, void* pTag);
  // At the end: keeps a view that still waits for answers until they are in.
  void KeepViewForAnswers();

  calyra::IWebView* m_pView;
  CTavrinPageLink m_link;
  // The page's frames ("header") and functions ("header.Toggle", ".Toggle").
  std::set<std::string> m_pageNames;
  // Scripts asked and not yet answered; shared with the view when it outlives this.
  std::shared_ptr<int> m_pWaiting = std::make_shared<int>(0);
};
