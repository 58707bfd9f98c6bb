/*
 * Makes web views from an engine library opened with dlopen on first use, and falls back to a
 * blank panel with the same interface when no library or entry point is found. MakeWebView ties
 * each view to its window, which owns it, and lists the window until it is destroyed;
 * IsWebViewWindow looks in that list. The blank view answers asynchronous scripts with an error
 * event, so callers waiting for a result still get one.
 */
#include "webview.h"

#include <dlfcn.h>
#include <wx/panel.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

wxDEFINE_EVENT(calyra::EVT_WEB_NAVIGATING, calyra::CWebViewEvent);
wxDEFINE_EVENT(calyra::EVT_WEB_LOADED, calyra::CWebViewEvent);
wxDEFINE_EVENT(calyra::EVT_WEB_SCRIPT_RESULT, calyra::CWebViewEvent);

namespace calyra {

namespace {

using MakeFn = IWebView* (*)(wxWindow*, const wxString&, const T_WEB_EVENT_TYPES&);

bool g_bOpened = false;

// The web views' windows not destroyed yet.
std::set<const wxWindow*>& Windows() {
  static std::set<const wxWindow*> s_windows;
  return s_windows;
}

// The engine's library lies beside the program; the test programs, one folder down, look in the
// build's own folder too.
MakeFn OpenEngine() {
  // The search runs once; a failure is kept as well, so later web views go straight to the blank
  // one.
  static const MakeFn s_make = []() -> MakeFn {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::string> candidates;
    // An unreadable link leaves only the build's path to try.
    if (!ec) candidates.push_back((exe.parent_path() / CALYRA_WEBVIEW_LIBRARY_NAME).string());
    candidates.push_back(CALYRA_WEBVIEW_LIBRARY_PATH);
    for (const std::string& path : candidates) {
      // Into the program's scope, as a library linked with the program would be.
      void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
      if (!handle) continue;
      if (auto make = reinterpret_cast<MakeFn>(::dlsym(handle, "CalyraMakeWebView"))) {
        g_bOpened = true;
        return make;
      }
      ::dlclose(handle);
    }
    return nullptr;
  }();
  return s_make;
}

// Without the engine: a blank window; loads do nothing and scripts fail.
class CBlankWebView : public IWebView {
 public:
  explicit CBlankWebView(wxWindow* pParent) : m_pWnd(new wxPanel(pParent)) {}
  wxWindow* GetWindow() const override { return m_pWnd; }
  void LoadURL(const wxString&) override {}
  void SetPage(const wxString&, const wxString&) override {}
  wxString GetCurrentURL() const override { return wxString(); }
  wxString GetCurrentTitle() const override { return wxString(); }
  bool IsBusy() const override { return false; }
  void EnableContextMenu(bool) override {}
  bool RunScript(const wxString&, wxString* output) const override {
    if (output) *output = "no web engine";
    return false;
  }
  void RunScriptAsync(const wxString&, void* pTag) const override {
    CWebViewEvent event(EVT_WEB_SCRIPT_RESULT, m_pWnd->GetId());
    event.SetEventObject(m_pWnd);
    event.SetError(true);
    event.SetString("no web engine");
    event.SetClientData(pTag);
    // Queued rather than processed at once, so the answer arrives after RunScriptAsync has
    // returned.
    m_pWnd->GetEventHandler()->AddPendingEvent(event);
  }
  void AddUserScript(const wxString&) override {}
  void Print() override {}

 private:
  wxWindow* m_pWnd;
};

}  // namespace

IWebView* MakeWebView(wxWindow* pParent, const wxString& url) {
  IWebView* pView = nullptr;
  if (MakeFn make = OpenEngine())
    pView = make(pParent, url, T_WEB_EVENT_TYPES{EVT_WEB_NAVIGATING, EVT_WEB_LOADED, EVT_WEB_SCRIPT_RESULT});
  // The engine may be there and still make no view.
  if (!pView) pView = new CBlankWebView(pParent);
  wxWindow* pWnd = pView->GetWindow();
  // The window deletes the view when it goes, so callers must not delete it.
  pWnd->SetClientObject(pView);
  Windows().insert(pWnd);
  pWnd->Bind(wxEVT_DESTROY, [pWnd](wxWindowDestroyEvent& event) {
    event.Skip();
    // Destroy events of child windows can travel up to here, so only the window's own one takes it
    // off the list.
    if (event.GetEventObject() == pWnd) Windows().erase(pWnd);
  });
  return pView;
}

bool IsWebViewWindow(const wxWindow* pWnd) { return Windows().count(pWnd) > 0; }

bool IsWebEngineOpen() { return g_bOpened; }

}  // namespace calyra
