/*
 * Connects a web view to the start page's view class. Each navigation is put to OnBeforeNavigate,
 * and a true answer vetoes it. RunScript counts the scripts in progress, and the outermost call
 * delivers the closes and page messages held back meanwhile. Opening a model and showing a message
 * are queued for the event loop.
 */
#include "startpagewnd.h"

#include <wx/app.h>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/ui/childframewnd.h"
#include "platform/ui/wxbridge.h"

CStartPageWnd::CStartPageWnd(wxWindow* parent) : m_pWeb(calyra::MakeWebView(parent)) {
  m_pWeb->EnableContextMenu(false);
  m_pWeb->GetWindow()->Bind(calyra::EVT_WEB_NAVIGATING, &CStartPageWnd::OnNavigating, this);
}

CStartPageWnd::~CStartPageWnd() {
  // The binding holds a plain pointer to this object, so it is taken off before the object goes.
  m_pWeb->GetWindow()->Unbind(calyra::EVT_WEB_NAVIGATING, &CStartPageWnd::OnNavigating, this);
}

void CStartPageWnd::OnNavigating(calyra::CWebViewEvent& event) {
  if (OnBeforeNavigate(FromWx(event.GetURL()), FromWx(m_pWeb->GetCurrentURL()))) event.Veto();
}

bool CStartPageWnd::RunScript(const std::string& script, std::string* result, std::string* error) {
  wxString output;
  // A count, not a flag: events run during the wait and may start another script. With two nested
  // calls it goes 1, 2, 1, 0, and only the last step delivers.
  ++m_nScriptsWaiting;
  const bool bDone = m_pWeb->RunScript(wxString::FromUTF8(script), &output);
  // Closes and list messages that came meanwhile are delivered after the caller is done with
  // the page.
  if (--m_nScriptsWaiting == 0) {
    PostDeferredCloses();
    PostDeferredPageMessages();
  }
  if (!bDone) {
    // On failure the output holds the error text, if there is one.
    if (error) *error = output.empty() ? std::string("the script failed") : FromWx(output);
    return false;
  }
  if (result) *result = FromWx(output);
  return true;
}

void CStartPageWnd::LoadPage(const std::string& url) { m_pWeb->LoadURL(wxString::FromUTF8(url)); }

void CStartPageWnd::PrintPage() { m_pWeb->Print(); }

void CStartPageWnd::OpenDocument(const std::string& path) {
  // The path is captured by value, since the caller's string may be gone when the call runs.
  wxTheApp->CallAfter([path] {
    if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path);
  });
}

void CStartPageWnd::ShowMessage(const std::string& text) {
  wxTheApp->CallAfter([text] { AfxMessageBox(text, MB_OK); });
}

void RegisterStartPageWindow() {
  RegisterViewClass(CStartPageViewNew::GetThisClass(), [](CChildPage* p) {
    auto* v = new CStartPageWnd(p);
    return std::pair<CView*, wxWindow*>(v, v->GetWnd());
  });
}
