// The start page's view without the toolkit: which page it shows, its registered messages and
// commands, and the bridge that decides its navigations. The window class (src/app/ui) shows
// the page in a web view and runs its scripts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/app/startpage.h"
#include "src/frame/viewclasses.h"

class CStartPageView : public CStartPageViewNew, protected IStartPageHost {
 public:
  static constexpr UINT kFilePrintId = 57607;

  CStartPageView();
  ~CStartPageView() override;

  // The offline page beside the program, its file address, and the no-preview picture.
  static std::string GetOfflinePagePath();
  static std::string GetOfflinePageUrl();
  static std::string GetNoPreviewImagePath();
  // The web start page's address: none is configured, so the offline page shows without any
  // request.
  static std::string GetWebStartPageUrl() { return {}; }

  // Shows the web or the offline page, titles the document and the frame, maximises the frame.
  void NavigateStartPage();
  // The Show Start Page command: the page is shown again.
  void RefreshPage() override;
  void OnInitialUpdate() override;

  // Whether an address is one of the program's own pages (the offline page).
  bool IsOwnPageUrl(const std::string& url) const;
  // A navigation from the page shown at current to target: true to cancel it.
  bool OnBeforeNavigate(const std::string& target, const std::string& current);

  CStartPageBridge& GetBridge() { return *m_pBridge; }

  // The list messages that came while a script of ours waited for its answer, posted again now
  // that it is done.
  void PostDeferredPageMessages();

 protected:
  // What the window does: show an address, print the page, the page's scripts.
  virtual void LoadPage(const std::string& /*url*/) {}
  virtual void PrintPage() {}
  IScriptRunner* GetPage() override { return nullptr; }

  // IStartPageHost
  void PostAddRecentFiles() override;
  void PostResetRecentFiles() override;
  void PostMainCommand(UINT nID) override;
  void OpenDocument(const std::string& path) override;
  void ShowMessage(const std::string& text) override;
  std::vector<std::string> GetRecentFiles() override;
  void RemoveRecentFile(size_t index) override;

 private:
  LRESULT OnHtmlBeforeNavigate(WPARAM wParam);
  // Runs a list message now, or keeps it for later while a script waits: a second script run
  // inside the first one's wait gets the first one's answer.
  void RunOrDefer(UINT message, void (CStartPageBridge::*fn)());

  std::unique_ptr<CStartPageBridge> m_pBridge;
  std::vector<UINT> m_deferredMessages;
  // Nothing sets it: the message that reads it has no effect.
  std::string m_strAction;
};
