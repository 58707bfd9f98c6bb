#include "startpagewnd.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/ui/childframewnd.h"
#include "platform/ui/wxbridge.h"

CStartPageWnd::CStartPageWnd(wxWindow* parent) : m_pHost(new wxPanel(parent, wxID_ANY)) {
  m_pHost->SetSizer(new wxBoxSizer(wxVERTICAL));
  // The web view starts its own processes and drawing context: it is made once the page has
  // been painted for the first time, so the program's window comes up without waiting for it.
  m_pHost->Bind(wxEVT_PAINT, &CStartPageWnd::OnFirstPaint, this);
}

CStartPageWnd::~CStartPageWnd() {
  if (m_pWeb) m_pWeb->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CStartPageWnd::OnNavigating, this);
}

void CStartPageWnd::OnFirstPaint(wxPaintEvent&) {
  wxPaintDC dc(m_pHost);
  m_pHost->Unbind(wxEVT_PAINT, &CStartPageWnd::OnFirstPaint, this);
  wxWeakRef<wxWindow> host(m_pHost);
  m_pHost->CallAfter([this, host] {
    if (host) MakeWebView();
  });
}

void CStartPageWnd::MakeWebView() {
  if (m_pWeb) return;
  m_pWeb = wxWebView::New(m_pHost, wxID_ANY, m_strPendingUrl.empty() ? wxString(wxWebViewDefaultURLStr) : wxString::FromUTF8(m_strPendingUrl));
  m_strPendingUrl.clear();
  m_pWeb->EnableContextMenu(false);
  m_pWeb->Bind(wxEVT_WEBVIEW_NAVIGATING, &CStartPageWnd::OnNavigating, this);
  m_pHost->GetSizer()->Add(m_pWeb, 1, wxEXPAND);
  m_pHost->Layout();
}

void CStartPageWnd::OnNavigating(wxWebViewEvent& event) {
  if (OnBeforeNavigate(FromWx(event.GetURL()), FromWx(m_pWeb->GetCurrentURL()))) event.Veto();
}

bool CStartPageWnd::RunScript(const std::string& script, std::string* result, std::string* error) {
  if (!m_pWeb) {
    if (error) *error = "the page is not shown yet";
    return false;
  }
  wxString output;
  ++m_nScriptsWaiting;
  const bool bDone = m_pWeb->RunScript(wxString::FromUTF8(script), &output);
  // Closes and list messages that came meanwhile are delivered after the caller is done with
  // the page.
  if (--m_nScriptsWaiting == 0) {
    PostDeferredCloses();
    PostDeferredPageMessages();
  }
  if (!bDone) {
    if (error) *error = output.empty() ? std::string("the script failed") : FromWx(output);
    return false;
  }
  if (result) *result = FromWx(output);
  return true;
}

void CStartPageWnd::LoadPage(const std::string& url) {
  if (m_pWeb)
    m_pWeb->LoadURL(wxString::FromUTF8(url));
  else
    m_strPendingUrl = url;
}

void CStartPageWnd::PrintPage() {
  if (m_pWeb) m_pWeb->Print();
}

void CStartPageWnd::OpenDocument(const std::string& path) {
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
