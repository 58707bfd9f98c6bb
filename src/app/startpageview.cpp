/*
 * Connects the start page's bridge to the application and to the window messages. Requests from
 * the bridge go out as posted messages or calls to the application; the registered messages come
 * back in and run the bridge's list functions, or wait while a script is pending. Navigation to
 * the page, its titles and the frame state are set here, and a navigation is judged by the page it
 * comes from.
 */
#include "startpageview.h"

#include <algorithm>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"

namespace {

constexpr const char* kDefaultAppKey = "Software\\VELOR\\Calyra";

std::string AppKey() {
  // Without an application, or before its registry key is set, the default key stands in, so the
  // pins and the limit still have a place to be read from.
  CWinApp* app = AfxGetApp();
  return app && !app->m_pszRegistryKey.empty() ? app->GetAppRegistryKey() : kDefaultAppKey;
}

// The address without its query and fragment, escapes decoded.
std::string PageOf(const std::string& url) { return DecodeUrlText(url.substr(0, url.find_first_of("?#"))); }

// A path as a file address: bytes outside the unreserved set and "/" are escaped.
std::string FileUrlOf(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // The byte must be unsigned: a signed one above 127 would give a negative index into hex. A
  // space (0x20) becomes "%20", and the UTF-8 byte 0xC3 becomes "%C3".
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

}  // namespace

CStartPageView::CStartPageView() {
  const std::string appKey = AppKey();
  const int limit = CRegistry::GetProfileInt(appKey + "\\ENV_GENERAL", "RecentUsed", 4);
  // The cast has to be made here: IStartPageHost is a protected base, so make_unique could not
  // convert the view itself. The limit is 4 when the profile holds no value.
  m_pBridge = std::make_unique<CStartPageBridge>(static_cast<IStartPageHost&>(*this), appKey + "\\Fix List",
                                                 GetNoPreviewImagePath(), limit);

  // The list handlers pass their own message id along, so that RunOrDefer can keep it and have the
  // same message posted again later.
  AddMessageMap({
      {RegisterWindowMessage("UM_ADD_RECENT_FILES"),
       [this](WPARAM, LPARAM) -> LRESULT {
         RunOrDefer(RegisterWindowMessage("UM_ADD_RECENT_FILES"), &CStartPageBridge::OnAddRecentFiles);
         return 0;
       }},
      {RegisterWindowMessage("UM_RESET_RECENT_FILES"),
       [this](WPARAM, LPARAM) -> LRESULT {
         RunOrDefer(RegisterWindowMessage("UM_RESET_RECENT_FILES"), &CStartPageBridge::OnResetRecentFiles);
         return 0;
       }},
      {RegisterWindowMessage("UM_HTML_BEFORE_NAVAIAGE2"),
       [this](WPARAM wParam, LPARAM) -> LRESULT { return OnHtmlBeforeNavigate(wParam); }},
  });
  AddCommandMap({{kFilePrintId, kFilePrintId, [this](UINT) { PrintPage(); }}});
  AddUpdateMap({{ID_FILE_SAVE, ID_FILE_SAVE, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }},
                {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, [](CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }}});
}

CStartPageView::~CStartPageView() = default;

// The parts are joined without a separator, so the program path has to end in one.
std::string CStartPageView::GetOfflinePagePath() { return CProduct::GetProgramPath() + "html/disconnected.html"; }

std::string CStartPageView::GetOfflinePageUrl() { return FileUrlOf(GetOfflinePagePath()); }

std::string CStartPageView::GetNoPreviewImagePath() {
  return CProduct::GetProgramPath() + "html/images/no_preview.png";
}

void CStartPageView::NavigateStartPage() {
  const std::string web = GetWebStartPageUrl();
  // An empty web address selects the offline page, the only one that IsOwnPageUrl accepts and so
  // the only one that may command the program.
  LoadPage(web.empty() ? GetOfflinePageUrl() : web);
  const std::string title = CMsgDll::pfuncLoadStr("IDS_MAIN_SPV_START_PAGE");
  if (CDocument* pDoc = GetDocument()) pDoc->SetTitle(title);
  if (CFrameWnd* pFrame = GetParentFrame()) {
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pFrame->SetWindowText(title);
  }
}

void CStartPageView::RefreshPage() {
  CStartPageViewNew::RefreshPage();
  NavigateStartPage();
}

void CStartPageView::OnInitialUpdate() {
  CStartPageViewNew::OnInitialUpdate();
  if (!CTestEnvMgr::IsTestEnvST("SkipStartPage", "yes")) {
    NavigateStartPage();
    return;
  }
  // The test setting still titles and maximises an empty page before closing it; the close comes
  // last because the steps before it use the document and the frame.
  LoadPage("about:blank");
  const std::string title = CMsgDll::pfuncLoadStr("IDS_MAIN_START_PAGE");
  if (CDocument* pDoc = GetDocument()) pDoc->SetTitle(title);
  if (CFrameWnd* pFrame = GetParentFrame()) {
    pFrame->SetWindowText(title);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
  }
  CloseStartPageView();
}

bool CStartPageView::IsOwnPageUrl(const std::string& url) const {
  if (url.empty()) return false;
  // PageOf cuts the query and fragment before decoding, so an escaped "%3F" in a file name is not
  // taken for the start of a query. Both sides are decoded, so "a%20b.html?x=1" and "a b.html"
  // match. The comparison is case-sensitive.
  return PageOf(url) == PageOf(GetOfflinePageUrl());
}

bool CStartPageView::OnBeforeNavigate(const std::string& target, const std::string& current) {
  // The right to command comes from the page shown now, not from the target, which that page
  // chooses.
  return m_pBridge->OnBeforeNavigate(target, IsOwnPageUrl(current));
}

LRESULT CStartPageView::OnHtmlBeforeNavigate(WPARAM wParam) {
  if (wParam != 1) return 0;
  if (m_strAction == "New")
    ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, ID_FILE_NEW, 0);
  else if (m_strAction == "Open")
    ::SendMessage(AfxGetMainWndHandle(), WM_COMMAND, ID_FILE_OPEN, 0);
  return 0;
}

void CStartPageView::RunOrDefer(UINT message, void (CStartPageBridge::*fn)()) {
  if (IsScriptWaiting()) {
    // Each message is kept once, in order of arrival: two refresh requests during one wait lead to
    // a single refresh afterwards.
    if (std::find(m_deferredMessages.begin(), m_deferredMessages.end(), message) == m_deferredMessages.end())
      m_deferredMessages.push_back(message);
    return;
  }
  ((*m_pBridge).*fn)();
}

void CStartPageView::PostDeferredPageMessages() {
  std::vector<UINT> messages;
  // The list is taken over before posting, so a message that is deferred again goes into the
  // emptied list and does not disturb this loop.
  messages.swap(m_deferredMessages);
  for (UINT message : messages) PostMessage(message);
}

void CStartPageView::PostAddRecentFiles() { PostMessage(RegisterWindowMessage("UM_ADD_RECENT_FILES")); }

void CStartPageView::PostResetRecentFiles() { PostMessage(RegisterWindowMessage("UM_RESET_RECENT_FILES")); }

// Posted, not sent, so the caller returns before the main window handles the command.
void CStartPageView::PostMainCommand(UINT nID) { ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, nID, 0); }

void CStartPageView::OpenDocument(const std::string& path) {
  if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path);
}

void CStartPageView::ShowMessage(const std::string& text) { AfxMessageBox(text, MB_OK); }

std::vector<std::string> CStartPageView::GetRecentFiles() {
  CWinApp* app = AfxGetApp();
  return app ? app->GetRecentFiles() : std::vector<std::string>{};
}

void CStartPageView::RemoveRecentFile(size_t index) {
  // The index refers to the list as GetRecentFiles returns it at that moment; a removal shifts the
  // entries behind it.
  if (CWinApp* app = AfxGetApp()) app->RemoveFromRecentFileList(index);
}
