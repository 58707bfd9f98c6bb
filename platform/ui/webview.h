// Web views. The web engine and the many libraries it brings are opened with the first web view
// the program makes, not with the program: a start that shows no page does not pay for them.
// A web view is the engine's window with an IWebView beside it, which the window owns; its
// navigations, loads and script answers come to the window as CWebViewEvent.
#pragma once

#include <wx/clntdata.h>
#include <wx/event.h>
#include <wx/string.h>

class wxWindow;

namespace calyra {

// What a web view tells its window. A navigation can be vetoed; a script run without waiting
// answers with its text, or an error, and the tag it was run with.
class CWebViewEvent : public wxNotifyEvent {
 public:
  explicit CWebViewEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}

  const wxString& GetURL() const { return m_url; }
  const wxString& GetString() const { return m_text; }
  bool IsError() const { return m_bError; }
  void* GetClientData() const { return m_pTag; }

  void SetURL(const wxString& url) { m_url = url; }
  void SetString(const wxString& text) { m_text = text; }
  void SetError(bool bError) { m_bError = bError; }
  void SetClientData(void* pTag) { m_pTag = pTag; }

  wxEvent* Clone() const override { return new CWebViewEvent(*this); }

 private:
  wxString m_url;
  wxString m_text;
  bool m_bError = false;
  void* m_pTag = nullptr;
};

wxDECLARE_EVENT(EVT_WEB_NAVIGATING, CWebViewEvent);
wxDECLARE_EVENT(EVT_WEB_LOADED, CWebViewEvent);
wxDECLARE_EVENT(EVT_WEB_SCRIPT_RESULT, CWebViewEvent);

// The event kinds the engine's side sends, as this program numbered them.
struct T_WEB_EVENT_TYPES {
  wxEventType navigating;
  wxEventType loaded;
  wxEventType scriptResult;
};

// A web view: its window, and what the program asks of the page in it.
class IWebView : public wxClientData {
 public:
  virtual wxWindow* GetWindow() const = 0;
  virtual void LoadURL(const wxString& url) = 0;
  virtual void SetPage(const wxString& html, const wxString& baseUrl) = 0;
  virtual wxString GetCurrentURL() const = 0;
  virtual wxString GetCurrentTitle() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void EnableContextMenu(bool bEnable) = 0;
  // Runs the script and waits for its answer (the program's events go on meanwhile).
  virtual bool RunScript(const wxString& script, wxString* output) const = 0;
  // Runs the script; its answer comes later as EVT_WEB_SCRIPT_RESULT with the tag.
  virtual void RunScriptAsync(const wxString& script, void* pTag = nullptr) const = 0;
  // Runs the script in every page the view loads, once the page's document is read.
  virtual void AddUserScript(const wxString& script) = 0;
  virtual void Print() = 0;
};

// Makes a web view under the parent, showing the address. When the engine cannot be had, a
// blank window that loads nothing and whose scripts fail stands in for it.
IWebView* MakeWebView(wxWindow* pParent, const wxString& url = "about:blank");

// Whether the window is that of a web view MakeWebView made, and not destroyed yet.
bool IsWebViewWindow(const wxWindow* pWnd);

// Whether the web engine has been opened in this run.
bool IsWebEngineOpen();

}  // namespace calyra

// The entry point of the web engine's library.
extern "C" calyra::IWebView* CalyraMakeWebView(wxWindow* pParent, const wxString& url,
                                               const calyra::T_WEB_EVENT_TYPES& types);
