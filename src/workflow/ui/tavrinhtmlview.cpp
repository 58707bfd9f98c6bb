#include "tavrinhtmlview.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/weakref.h>

#include "platform/ui/wxbridge.h"

namespace {

// Every form of a content page and of its frames is sent with GET: the address then carries the
// form data, which is all a navigation tells.
constexpr const char* kFormsAsGet =
    "(function(){if(location.protocol!=='file:')return;"
    "function g(w){try{var f=w.document.forms;for(var i=0;i<f.length;i++)f[i].method='get';"
    "for(var j=0;j<w.frames.length;j++)g(w.frames[j]);}catch(e){}}g(window);})();";

// Tags the script whose answer lists the page's frames and functions.
int g_nFactsTag = 0;

// A window of the page: "window" itself or one of its named frames.
std::string WindowOf(const std::string& frame) {
  return frame.empty() ? std::string("window") : "window.frames['" + frame + "']";
}

// A script that answers with the page's frames and functions among those asked about, joined by
// ",": "header", "header.Toggle", ".SetNextHotKeyStr".
std::string FactsScript() {
  std::string names, frames;
  for (const char* n : CTavrinPageLink::kScriptFunctions)
    names += std::string(names.empty() ? "" : ",") + "'" + n + "'";
  for (const char* f : CTavrinPageLink::kScriptFrames) frames += std::string(frames.empty() ? "" : ",") + "'" + f + "'";
  return "(function(){var r=[],n=[" + names +
         "];function add(p,w){for(var i=0;i<n.length;i++){try{if(typeof w[n[i]]==='function')r.push(p+'.'+n[i]);}"
         "catch(e){}}}add('',window);[" +
         frames +
         "].forEach(function(f){try{var w=window.frames[f];if(w){r.push(f);add(f,w);}}catch(e){}});"
         "return r.join(',');})()";
}

}  // namespace

CTavrinHtmlView::CTavrinHtmlView(calyra::IWebView* pView, int nOwnerKind) : m_pView(pView), m_link(nOwnerKind) {
  if (!m_pView) return;
  m_pView->AddUserScript(kFormsAsGet);
  wxWindow* pWnd = m_pView->GetWindow();
  pWnd->Bind(calyra::EVT_WEB_NAVIGATING, &CTavrinHtmlView::OnNavigating, this);
  pWnd->Bind(calyra::EVT_WEB_LOADED, &CTavrinHtmlView::OnLoaded, this);
  pWnd->Bind(calyra::EVT_WEB_SCRIPT_RESULT, &CTavrinHtmlView::OnScriptResult, this);
}

CTavrinHtmlView::~CTavrinHtmlView() {
  if (!m_pView) return;
  wxWindow* pWnd = m_pView->GetWindow();
  pWnd->Unbind(calyra::EVT_WEB_NAVIGATING, &CTavrinHtmlView::OnNavigating, this);
  pWnd->Unbind(calyra::EVT_WEB_LOADED, &CTavrinHtmlView::OnLoaded, this);
  pWnd->Unbind(calyra::EVT_WEB_SCRIPT_RESULT, &CTavrinHtmlView::OnScriptResult, this);
  KeepViewForAnswers();
}

void CTavrinHtmlView::KeepViewForAnswers() {
  // The toolkit delivers a script's answer to the view that asked, whenever it comes: a view
  // destroyed with its window before then would be called after its end. So a view still
  // waiting moves, hidden, under the program's main window, and goes once the last answer is in.
  wxWindow* keeper = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (*m_pWaiting <= 0 || !keeper || keeper->IsBeingDeleted()) return;
  wxWindow* pWnd = m_pView->GetWindow();
  pWnd->Hide();
  pWnd->Reparent(keeper);
  auto waiting = m_pWaiting;
  wxWeakRef<wxWindow> view(pWnd);
  pWnd->Bind(calyra::EVT_WEB_SCRIPT_RESULT, [waiting, view](calyra::CWebViewEvent& event) {
    event.Skip();
    if (--*waiting > 0) return;
    wxTheApp->CallAfter([view] {
      if (view) view->Destroy();
    });
  });
}

void CTavrinHtmlView::RunScriptAsync(const std::string& script, void* pTag) {
  ++*m_pWaiting;
  m_pView->RunScriptAsync(ToWx(script), pTag);
}

void CTavrinHtmlView::ShowFile(const std::string& path) {
  if (m_pView) m_pView->LoadURL(wxFileSystem::FileNameToURL(wxFileName(ToWx(path))));
}

void CTavrinHtmlView::OnNavigating(calyra::CWebViewEvent& event) {
  const std::string page = FromWx(m_pView->GetCurrentURL());
  if (m_link.OnBeforeNavigate2(page, FromWx(event.GetURL())))
    event.Veto();
  else
    event.Skip();
}

void CTavrinHtmlView::OnLoaded(calyra::CWebViewEvent& event) {
  event.Skip();
  if (!CTavrinPageLink::IsContentAddress(FromWx(m_pView->GetCurrentURL()))) return;
  // Asked without waiting: the scripts follow once the page has answered.
  RunScriptAsync(FactsScript(), &g_nFactsTag);
}

void CTavrinHtmlView::OnScriptResult(calyra::CWebViewEvent& event) {
  if (*m_pWaiting > 0) --*m_pWaiting;
  if (event.GetClientData() != &g_nFactsTag) {
    event.Skip();
    return;
  }
  m_pageNames.clear();
  if (event.IsError()) return;
  const std::string facts = FromWx(event.GetString());
  for (size_t start = 0; start <= facts.size();) {
    const size_t end = facts.find(',', start);
    const std::string name = facts.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!name.empty()) m_pageNames.insert(name);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  CTavrinPageLink::InitPageScripts(*this);
}

bool CTavrinHtmlView::HasFrame(const std::string& frame) { return m_pageNames.count(frame) > 0; }

bool CTavrinHtmlView::HasScriptFunction(const std::string& frame, const std::string& name) {
  return m_pageNames.count(frame + "." + name) > 0;
}

void CTavrinHtmlView::RunScript(const std::string& frame, const std::string& script) {
  if (m_pView) RunScriptAsync(WindowOf(frame) + "." + script, nullptr);
}
