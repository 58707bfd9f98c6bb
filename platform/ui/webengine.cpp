// The web engine's side of the program's web views, built as a library of its own that the
// program opens with its first web view: the toolkit's web view, with its events passed on to
// the window as the program's own.
#include <wx/webview.h>

#include "platform/ui/webview.h"

namespace {

class CEngineWebView : public calyra::IWebView {
 public:
  CEngineWebView(wxWebView* pView, const calyra::T_WEB_EVENT_TYPES& types) : m_pView(pView), m_types(types) {
    m_pView->Bind(wxEVT_WEBVIEW_NAVIGATING, &CEngineWebView::OnNavigating, this);
    m_pView->Bind(wxEVT_WEBVIEW_LOADED, &CEngineWebView::OnLoaded, this);
    m_pView->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &CEngineWebView::OnScriptResult, this);
  }

  wxWindow* GetWindow() const override { return m_pView; }
  void LoadURL(const wxString& url) override { m_pView->LoadURL(url); }
  void SetPage(const wxString& html, const wxString& baseUrl) override { m_pView->SetPage(html, baseUrl); }
  wxString GetCurrentURL() const override { return m_pView->GetCurrentURL(); }
  wxString GetCurrentTitle() const override { return m_pView->GetCurrentTitle(); }
  bool IsBusy() const override { return m_pView->IsBusy(); }
  void EnableContextMenu(bool bEnable) override { m_pView->EnableContextMenu(bEnable); }
  bool RunScript(const wxString& script, wxString* output) const override { return m_pView->RunScript(script, output); }
  void RunScriptAsync(const wxString& script, void* pTag) const override { m_pView->RunScriptAsync(script, pTag); }
  void AddUserScript(const wxString& script) override {
    m_pView->AddUserScript(script, wxWEBVIEW_INJECT_AT_DOCUMENT_END);
  }
  void Print() override { m_pView->Print(); }

 private:
  // The program's event for the engine's, sent to the same window; what its handlers leave for
  // others goes on to the engine's own handling.
  calyra::CWebViewEvent Translate(const wxWebViewEvent& from, wxEventType type) const {
    calyra::CWebViewEvent to(type, m_pView->GetId());
    to.SetEventObject(m_pView);
    to.SetURL(from.GetURL());
    to.SetString(from.GetString());
    to.SetError(from.IsError());
    to.SetClientData(from.GetClientData());
    return to;
  }
  void OnNavigating(wxWebViewEvent& event) {
    calyra::CWebViewEvent to = Translate(event, m_types.navigating);
    m_pView->GetEventHandler()->ProcessEvent(to);
    if (!to.IsAllowed())
      event.Veto();
    else
      event.Skip();
  }
  void OnLoaded(wxWebViewEvent& event) {
    calyra::CWebViewEvent to = Translate(event, m_types.loaded);
    m_pView->GetEventHandler()->ProcessEvent(to);
    event.Skip();
  }
  void OnScriptResult(wxWebViewEvent& event) {
    calyra::CWebViewEvent to = Translate(event, m_types.scriptResult);
    m_pView->GetEventHandler()->ProcessEvent(to);
    event.Skip();
  }

  wxWebView* m_pView;
  calyra::T_WEB_EVENT_TYPES m_types;
};

}  // namespace

extern "C" calyra::IWebView* CalyraMakeWebView(wxWindow* pParent, const wxString& url,
                                               const calyra::T_WEB_EVENT_TYPES& types) {
  wxWebView* pView = wxWebView::New(pParent, wxID_ANY, url);
  return pView ? new CEngineWebView(pView, types) : nullptr;
}
