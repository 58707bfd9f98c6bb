/*
 * Runs the document side of the program without a window toolkit. A template creates a document,
 * gets its frame through the installed factory, fills the document and then lets the frame show
 * it. Commands pass from the active view and its document to the frames and last to the
 * application, found through one shared pointer. Views, documents, frames and templates refer to
 * one another by plain pointers, so a link has to be cleared at both ends when one side goes; the
 * application owns its templates. OnCloseDocument and CloseAllDocuments ask nothing, so the save
 * question must come before them.
 */
#include "docview.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "modal.h"
#include "msgdll.h"
#include "registry.h"

const CRuntimeClass CView::classCView{"CView", RUNTIME_CLASS(CObject), nullptr};
const CRuntimeClass CDocument::classCDocument{"CDocument", RUNTIME_CLASS(CObject), nullptr};
const CRuntimeClass CDocBase::classCDocBase{"CDocBase", RUNTIME_CLASS(CDocument), nullptr};
const CRuntimeClass CFrameWnd::classCFrameWnd{"CFrameWnd", RUNTIME_CLASS(CObject), nullptr};
const CRuntimeClass CMDIFrameWnd::classCMDIFrameWnd{"CMDIFrameWnd", RUNTIME_CLASS(CFrameWnd), nullptr};
const CRuntimeClass CMDIChildWnd::classCMDIChildWnd{"CMDIChildWnd", RUNTIME_CLASS(CFrameWnd), nullptr};

// The number is given out at run time, during static initialisation, so it cannot serve as a case
// label.
UINT CDocBase::WM_AFTER_OPEN_DOCUMENT = RegisterWindowMessage("WM_AFTER_OPEN_DOCUMENT");

namespace {
// Not owned: set by the CWinApp constructor and null again after its destructor, so users test it
// first.
CWinApp* g_pApp = nullptr;

// Built on the first call, so static objects of other files can install a factory whatever the
// order of initialisation.
FrameFactory& Factory() {
  static FrameFactory f;
  return f;
}

std::map<UINT, HMENU>& ResourceMenus() {
  static std::map<UINT, HMENU> m;
  return m;
}

std::string Lower(std::string s) {
  // Through unsigned char, because std::tolower is undefined for the negative values a plain char
  // can hold.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// CView

CView::~CView() {
  // Leaves the document's list, so UpdateAllViews meets no dead view. A document that dies first
  // has set this pointer to null, so either may go first.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView* /*pSender*/, long /*lHint*/, CObject* /*pHint*/) {}

// ---------------------------------------------------------------------------------------------
// CDocument

CDocument::CDocument() {
  // The handlers run later, on the finished object, so the virtual DoFileSave and DoSaveAs reach a
  // derived class's versions.
  AddCommandMap({
      {ID_FILE_CLOSE, ID_FILE_CLOSE, [this](UINT) { OnFileClose(); }},
      {ID_FILE_SAVE, ID_FILE_SAVE, [this](UINT) { DoFileSave(); }},
      {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, [this](UINT) { DoSaveAs(); }},
  });
}

void CDocument::UpdateFrameCounts() {
  // Several views may share a frame; each frame is taken once, in the order of its first view, and
  // that order gives the numbers.
  std::vector<CFrameWnd*> frames;
  for (CView* v : m_views)
    if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
      frames.push_back(f);
  for (size_t i = 0; i < frames.size(); ++i) {
    // Three frames get 1, 2 and 3; a single one gets 0. The number is set before the title call,
    // which may read it.
    frames[i]->m_nWindow = frames.size() > 1 ? static_cast<int>(i + 1) : 0;
    frames[i]->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  // May delete this document, so nothing may use it afterwards.
  OnCloseDocument();
}

BOOL CDocument::DoSaveAs() {
  // A document never saved has an empty path and so an empty folder, which leaves the starting
  // place to the dialog.
  const std::string path = AskSavePath(std::filesystem::path(m_strPathName).parent_path().string());
  return path.empty() ? FALSE : SaveAndName(path);
}

CDocument::~CDocument() {
  // The views outlive the document here; without this their destructors would call RemoveView on a
  // dead object.
  for (CView* v : m_views) v->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetPathName(const std::string& path, bool bAddToMRU) {
  m_strPathName = path;
  // The title keeps the extension: "work/a.tvlq" gives "a.tvlq". An empty path empties the title
  // too and stays off the recent list.
  SetTitle(std::filesystem::path(path).filename().string());
  if (bAddToMRU && g_pApp && !path.empty()) g_pApp->AddToRecentFileList(path);
}

void CDocument::SetTitle(const std::string& title) { m_strTitle = title; }

void CDocument::AddView(CView* pView) {
  if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
  // A view belongs to one document at a time, so it is taken from its former one before the new
  // link is made.
  if (pView->m_pDocument && pView->m_pDocument != this) pView->m_pDocument->RemoveView(pView);
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  // A view that is not in the list keeps its pointer, which may name another document.
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, CObject* pHint) {
  // OnUpdate may add or remove views, so the loop runs over a copy. The search in the real list
  // compares pointers only and skips views removed meanwhile; views added meanwhile are not
  // called. With a null sender no view is left out.
  const std::vector<CView*> views = m_views;
  for (CView* v : views)
    if (v != pSender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
      v->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  // Cleared after DeleteContents, so a change flagged while emptying does not leave the new
  // document modified.
  SetModifiedFlag(false);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& /*path*/) {
  // The base reads nothing from the path; it only leaves an empty, unmodified document. The
  // template sets the path name once this returns TRUE.
  DeleteContents();
  SetModifiedFlag(false);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& /*path*/) {
  // The base writes no file. Clearing the flag is what stops SaveModified from asking again.
  SetModifiedFlag(false);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // Kept in a local, since the member is switched off while the frames are destroyed and the final
  // decision needs the first value.
  const bool bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = false;  // not while the frames go
  // Collected before any is destroyed, because views that die with their frame drop out of m_views
  // and would upset a loop over it.
  std::vector<CFrameWnd*> frames;
  for (CView* v : m_views)
    if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
      frames.push_back(f);
  for (CFrameWnd* f : frames) f->DestroyWindow();
  DeleteContents();
  // Must stay last: no member may be touched after it. Without auto-delete the emptied document
  // lives on and its holder must delete it.
  if (bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  // Other frames of this document keep it alive; the last one asks to save.
  for (CView* v : m_views)
    if (v->GetParentFrame() != pFrame) return TRUE;
  return SaveModified();
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  std::string name = m_strTitle.empty() ? std::string("Untitled") : m_strTitle;
  const int answer = AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_SAVE_CHANGES_s"), {name}),
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return FALSE;
  // Cancelling the file dialog or a failed save gives FALSE, which stops the close just as the
  // cancel button does.
  if (answer == IDYES) return DoFileSave();
  // Discarding leaves the modified flag set, so a document that stays open is asked about again.
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  // Only a document without a path brings up the dialog; otherwise it is saved over its own file.
  const std::string path = m_strPathName.empty() ? AskSavePath({}) : m_strPathName;
  return path.empty() ? FALSE : SaveAndName(path);
}

std::string CDocument::AskSavePath(const std::string& folder) const {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "0";
  req.params["defext"] = "tvlq";
  req.params["filename"] = m_strTitle;
  if (!folder.empty()) req.params["folder"] = folder;
  req.params["filter"] = "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||";
  const ModalResult r = RunModal(req);
  // Any result but IDOK becomes the empty string, which DoFileSave and DoSaveAs turn into FALSE.
  return r.code == IDOK ? r.path : std::string();
}

BOOL CDocument::SaveAndName(const std::string& path) {
  // The name changes only after a successful save, so a failure keeps the old path and title and
  // leaves the recent list alone.
  if (!OnSaveDocument(path)) return FALSE;
  SetPathName(path);
  return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI);
}

// ---------------------------------------------------------------------------------------------
// Frames

CDocument* CFrameWnd::GetActiveDocument() const {
  // Goes through the virtual GetActiveView, so a main frame answers with the document of its
  // active child.
  CView* v = GetActiveView();
  return v ? v->GetDocument() : nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT /*nIDResource*/, DWORD /*dwStyle*/, CFrameWnd* /*pParent*/) {
  // DestroyWindow works only on a frame that has been through here.
  m_bAlive = true;
  return TRUE;
}

// The default of -1 stands for SW_SHOW; any other value is passed on as it is.
void CFrameWnd::ActivateFrame(int nCmdShow) { ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow); }

BOOL CFrameWnd::DestroyWindow() {
  // A second call, or one on a frame never loaded, does nothing and returns FALSE. The object
  // itself is not deleted here.
  if (!m_bAlive) return FALSE;
  m_bAlive = false;
  return TRUE;
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*pDoc*/, BOOL bMakeVisible) {
  // The view is initialised before the frame is shown. Only the active view is called, not others
  // in the frame.
  if (CView* v = GetActiveView()) v->OnInitialUpdate();
  if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL /*bAddToTitle*/) {}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A WM_CLOSE handler found by FindMessageHandler takes precedence; OnClose is then not called
  // from here.
  if (message == WM_CLOSE && !FindMessageHandler(WM_CLOSE)) {
    OnClose();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::OnClose() {
  CDocument* pDoc = GetActiveDocument();
  // Must come before OnCloseDocument, which asks nothing itself.
  if (pDoc && !pDoc->CanCloseFrame(this)) return;
  if (pDoc) {
    bool bOnlyHere = true;
    for (CView* v : pDoc->GetViews())
      if (v->GetParentFrame() != this) bOnlyHere = false;
    if (bOnlyHere) {
      // Destroys the frames of the document's views, this one included, and may delete the
      // document; hence the return without a DestroyWindow of its own.
      pDoc->OnCloseDocument();
      return;
    }
  }
  DestroyWindow();
}

void CFrameWnd::OnHelp() { WinHelp(0, 0); }

void CFrameWnd::WinHelp(DWORD /*dwData*/, UINT /*nCmd*/) {}

BOOL CFrameWnd::RouteToViewAndSelf(UINT nID, int nCode, CCmdUI* pCmdUI) {
  if (CView* v = GetActiveView(); v && v->OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  if (CDocument* d = GetActiveDocument(); d && d->OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  // Named with its class on purpose: the virtual OnCmdMsg would come back to this function without
  // end.
  return CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
  if (RouteToViewAndSelf(nID, nCode, pCmdUI)) return TRUE;
  if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  return FALSE;
}

CMDIFrameWnd::~CMDIFrameWnd() {
  for (CMDIChildWnd* c : m_children) c->SetMDIFrame(nullptr);
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild) {
  // A frame that is not a child is ignored, and activating the active child again gives no second
  // OnChildActivate.
  if (std::find(m_children.begin(), m_children.end(), pChild) == m_children.end() || m_pActiveChild == pChild) return;
  // Set before the call, so code run by OnChildActivate already sees the new child as active.
  m_pActiveChild = pChild;
  pChild->OnChildActivate();
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* p) {
  if (std::find(m_children.begin(), m_children.end(), p) == m_children.end()) m_children.push_back(p);
}

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* p) {
  m_children.erase(std::remove(m_children.begin(), m_children.end(), p), m_children.end());
  // The last child in the list takes over: with A, B, C and B active, removing B makes C active.
  // OnChildActivate is not called for it.
  if (m_pActiveChild == p) m_pActiveChild = m_children.empty() ? nullptr : m_children.back();
}

CView* CMDIFrameWnd::GetActiveView() const {
  // An active child without a view gives null; this frame's own view counts only when no child is
  // active.
  if (m_pActiveChild) return m_pActiveChild->GetActiveView();
  return CFrameWnd::GetActiveView();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
  // The active child routes to its view, its document and itself; then this frame, then the application.
  if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
  if (m_pActiveChild) {
    // Only this frame's own map: RouteToViewAndSelf would ask the child's view and document a
    // second time.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pCmdUI)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pCmdUI);
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

CMDIChildWnd::~CMDIChildWnd() {
  // Takes the dying child out of the list and, if it was active, passes that role on.
  if (m_pMDIFrame) m_pMDIFrame->RemoveChild(this);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) {
  return m_pMDIFrame ? RouteToViewAndSelf(nID, nCode, pCmdUI) : CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

void CMDIChildWnd::SetMDIFrame(CMDIFrameWnd* p) {
  if (m_pMDIFrame == p) return;
  // Leaves the old main frame before joining the new one, so the child is never in two lists. Null
  // only detaches.
  if (m_pMDIFrame) m_pMDIFrame->RemoveChild(this);
  m_pMDIFrame = p;
  if (p) p->AddChild(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CFrameWnd::ActivateFrame(nCmdShow);
  // Comes after the show, so OnChildActivate runs once the frame has been asked to show.
  if (m_pMDIFrame) m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  // When made visible, this also activates the child, so the main frame's title call below already
  // finds the new document.
  CFrameWnd::InitialUpdateFrame(pDoc, bMakeVisible);
  if (m_pMDIFrame) m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Templates

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  // Zero when no menu is registered for the resource yet; AddDocTemplate then looks again.
  m_hMenuShared = LoadResourceMenu(nIDResource);
}

CDocTemplate::~CDocTemplate() {
  // The documents are not deleted. Clearing the pointer keeps their destructors from calling a
  // dead template.
  for (CDocument* d : m_docs) d->m_pDocTemplate = nullptr;
}

bool CDocTemplate::GetDocString(std::string& out, DocStringIndex index) const {
  out.clear();
  size_t start = 0;
  // Skips one newline for each index. In "A\nB\n\nC" index 1 starts at 2 and gives "B"; index 2 is
  // an empty field and index 5 is past the end, and both return false with an empty string.
  for (int i = 0; i < index; ++i) {
    start = m_strDocStrings.find('\n', start);
    if (start == std::string::npos) return false;
    ++start;
  }
  const size_t end = m_strDocStrings.find('\n', start);
  out = m_strDocStrings.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return !out.empty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  if (std::find(m_docs.begin(), m_docs.end(), pDoc) != m_docs.end()) return;
  m_docs.push_back(pDoc);
  pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), pDoc), m_docs.end());
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const std::string& path, CDocument*& rpDocMatch) const {
  rpDocMatch = nullptr;
  // An open document is matched by the exact text of its path.
  for (CDocument* d : m_docs)
    if (!path.empty() && d->GetPathName() == path) {
      rpDocMatch = d;
      return yesAlreadyOpen;
    }
  std::string ext;
  if (GetDocString(ext, filterExt) && !ext.empty()) {
    // The extension comes with its dot, so the template's string needs one as well; ".TVLQ" then
    // matches ".tvlq".
    const std::string fileExt = std::filesystem::path(path).extension().string();
    if (Lower(fileExt) == Lower(ext)) return yesAttemptNative;
  }
  // An unknown extension is still accepted, only ranked below a native match.
  return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* p = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* pDoc = dynamic_cast<CDocument*>(p);
  if (!pDoc) {
    // The class made something other than a document; deleting null, when nothing was made, is
    // harmless.
    delete p;
    return nullptr;
  }
  AddDocument(pDoc);
  return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc) {
  // Without an installed factory there is no frame, and OpenDocumentFile gives up.
  return Factory() ? Factory()(this, pDoc) : nullptr;
}

CDocument* CDocTemplate::OpenDocumentFile(const std::string* pPath, BOOL bMakeVisible, bool bAsNew) {
  CDocument* pDoc = CreateNewDocument();
  if (!pDoc) return nullptr;
  const bool bAutoDelete = pDoc->m_bAutoDelete;
  pDoc->m_bAutoDelete = false;  // a failed frame must not take the document with it
  CFrameWnd* pFrame = CreateNewFrame(pDoc);
  pDoc->m_bAutoDelete = bAutoDelete;
  if (!pFrame) {
    delete pDoc;
    return nullptr;
  }
  if (!pPath) {
    std::string name;
    GetDocString(name, fileNewName);
    // The title is set before OnNewDocument, so an override may still replace it. Without a name
    // string it is empty.
    pDoc->SetTitle(name);
    if (!pDoc->OnNewDocument()) {
      pFrame->DestroyWindow();
      // Destroying the frame may already have deleted the document. Its destructor takes it off
      // m_docs, so the search, which compares pointers only, tells whether it is left to delete.
      if (std::find(m_docs.begin(), m_docs.end(), pDoc) != m_docs.end()) delete pDoc;
      return nullptr;
    }
  } else {
    if (!pDoc->OnOpenDocument(*pPath)) {
      pFrame->DestroyWindow();
      if (std::find(m_docs.begin(), m_docs.end(), pDoc) != m_docs.end()) delete pDoc;
      return nullptr;
    }
    if (bAsNew) {
      std::string name;
      GetDocString(name, fileNewName);
      pDoc->SetTitle(name);
      // Has to follow OnOpenDocument, which clears the flag; being modified, the copy is asked
      // about on closing.
      pDoc->SetModifiedFlag(true);
    } else {
      pDoc->SetPathName(*pPath);
    }
  }
  // Last, so the view is initialised with the document already filled and titled.
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
  return pDoc;
}

void CDocTemplate::SetFrameFactory(FrameFactory fn) { Factory() = std::move(fn); }

// A later registration replaces the earlier one, but templates keep the handle they have already
// taken.
void CDocTemplate::SetResourceMenu(UINT nIDResource, HMENU hMenu) { ResourceMenus()[nIDResource] = hMenu; }

HMENU CDocTemplate::LoadResourceMenu(UINT nIDResource) {
  auto it = ResourceMenus().find(nIDResource);
  return it == ResourceMenus().end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------------------------
// Command line

void CCommandLineInfo::ParseParam(const std::string& param, BOOL bFlag, BOOL bLast) {
  if (!bFlag) ParseParamNotFlag(param);
  // Runs for switches too, so "a.tvlq -x" still opens the file although the last argument is a
  // switch.
  ParseLast(bLast);
}

bool CCommandLineInfo::IsSwitch(const std::string& arg) const {
  std::error_code ec;
  // "/x" is a switch unless such a file exists, "/home/a" is a path by its second slash, and "-x"
  // is a switch in any case. With the error code a failing file check counts as not found instead
  // of throwing.
  return !arg.empty() && (arg[0] == '-' || (arg[0] == '/' && arg.find('/', 1) == std::string::npos &&
                                            !std::filesystem::exists(arg, ec)));
}

void CCommandLineInfo::ParseParamNotFlag(const std::string& param) {
  // The first plain argument names the file; later ones are ignored.
  if (m_strFileName.empty()) m_strFileName = param;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  // Decided only at the last argument, and only from FileNew, so a command chosen by a derived
  // parser stands.
  if (bLast && m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
}

// ---------------------------------------------------------------------------------------------
// Application

CWinApp::CWinApp() { g_pApp = this; }

CWinApp::~CWinApp() {
  // The templates go while AfxGetApp still returns this object.
  DeleteDocTemplates();
  if (g_pApp == this) g_pApp = nullptr;
}

CWinApp* AfxGetApp() { return g_pApp; }
CFrameWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

BOOL CWinApp::PreTranslateMessage(UINT, WPARAM, LPARAM) { return FALSE; }

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (!pTemplate) return;
  // A template without a menu gets its resource's menu now, as the class library does.
  if (pTemplate->m_hMenuShared == 0) pTemplate->m_hMenuShared = CDocTemplate::LoadResourceMenu(pTemplate->GetResourceId());
  // Takes ownership. The order of adding matters: the first template serves OnFileNew and wins
  // ties when a file is opened.
  m_templates.emplace_back(pTemplate);
}

// Open documents survive this with a null template pointer.
void CWinApp::DeleteDocTemplates() { m_templates.clear(); }

std::string CWinApp::GetAppRegistryKey() const { return "Software\\" + m_pszRegistryKey + "\\" + m_pszAppName; }

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // Until this is called the limit is 0 and AddToRecentFileList does nothing.
  m_nMaxMRU = nMaxMRU;
  m_recent.clear();
  for (UINT i = 1; i <= nMaxMRU; ++i) {
    std::string f = CRegistry::GetProfileStringW(GetAppRegistryKey() + "\\Recent File List", "File" + std::to_string(i));
    // Empty slots are skipped, so "File1" and "File3" load as two neighbouring entries.
    if (!f.empty()) m_recent.push_back(f);
  }
}

void CWinApp::WriteRecentFileList() const {
  // One write of the profile for the whole list.
  std::vector<std::pair<std::string, std::string>> values;
  // Slots past the end are written empty so that removed entries do not come back at the next
  // load: with a limit of 4 and two files, "File3" and "File4" are cleared.
  for (UINT i = 1; i <= m_nMaxMRU; ++i)
    values.emplace_back("File" + std::to_string(i), i <= m_recent.size() ? m_recent[i - 1] : "");
  CRegistry::WriteProfileStrings(GetAppRegistryKey() + "\\Recent File List", values);
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  if (m_nMaxMRU == 0 || path.empty()) return;
  // A path already listed moves to the front instead of appearing twice. With a limit of 3, adding
  // d to a, b, c gives d, a, b.
  m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), path), m_recent.end());
  m_recent.insert(m_recent.begin(), path);
  if (m_recent.size() > m_nMaxMRU) m_recent.resize(m_nMaxMRU);
  WriteRecentFileList();
}

void CWinApp::RemoveFromRecentFileList(size_t nIndex) {
  if (nIndex >= m_recent.size()) return;
  m_recent.erase(m_recent.begin() + static_cast<std::ptrdiff_t>(nIndex));
  WriteRecentFileList();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool bFlag = info.IsSwitch(a);
    const bool bLast = i + 1 == args.size();
    // An override of IsSwitch must reject an empty argument, because substr(1) throws on it. With
    // no arguments at all ParseParam is not called and the info keeps its defaults.
    info.ParseParam(bFlag ? a.substr(1) : a, bFlag, bLast);
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      return TRUE;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
      return TRUE;
    default:
      return TRUE;
  }
}

void CWinApp::OnFileNew() {
  if (m_templates.empty()) return;
  // A null path asks the first template for a new document.
  m_templates.front()->OpenDocumentFile(nullptr);
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  for (auto& t : m_templates) {
    CDocument* pOpen = nullptr;
    const auto match = t->MatchDocType(path, pOpen);
    if (match == CDocTemplate::yesAlreadyOpen) {
      // Opening the file again only brings forward the first frame found among the document's
      // views; nothing is reloaded.
      for (CView* v : pOpen->GetViews())
        if (CFrameWnd* f = v->GetParentFrame()) {
          f->ActivateFrame();
          break;
        }
      return pOpen;
    }
    // Strictly greater, so the earlier template wins a tie. A foreign match followed by a native
    // one goes to the second, and a template answering noAttempt is never chosen.
    if (match > bestMatch) {
      bestMatch = match;
      best = t.get();
    }
  }
  return best ? best->OpenDocumentFile(&path) : nullptr;
}

BOOL CWinApp::SaveAllModified() {
  for (auto& t : m_templates)
    for (CDocument* d : std::vector<CDocument*>(t->GetDocuments()))
      if (!d->SaveModified()) return FALSE;
  return TRUE;
}

void CWinApp::CloseAllDocuments() {
  // Works on a copy, since a document deleted by OnCloseDocument removes itself from the
  // template's list. Unsaved changes are dropped without a question, so SaveAllModified belongs
  // before this.
  for (auto& t : m_templates)
    for (CDocument* d : std::vector<CDocument*>(t->GetDocuments())) d->OnCloseDocument();
}
