/*
 * Keeps one model document open at a time: the new and open commands close the current model,
 * which the user may refuse, before the first registered template makes the next. Views are found
 * by walking the templates' documents, and a missing frame is made by a template that matches both
 * the view class and the model's document class. Apart from this, the splash state is kept
 * process-wide and modules are owned by key.
 */
#include "appbase.h"

#include <cctype>
#include <iterator>

#include "mainframebase.h"

namespace {
std::string& LastSplashCmd() {
  static std::string s;
  return s;
}
std::string& SplashProgram() {
  static std::string s;
  return s;
}
}  // namespace

CDocTemplate* CAppBase::GetModelTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }

CDocument* CAppBase::GetModelDocument() const {
  const CDocTemplate* t = GetModelTemplate();
  if (!t) return nullptr;
  // Every model template shares the document class of the first one.
  for (const auto& tpl : m_templates)
    if (tpl->GetDocClass() == t->GetDocClass() && !tpl->GetDocuments().empty()) return tpl->GetDocuments().front();
  return nullptr;
}

BOOL CAppBase::CloseModelDocument() {
  CDocument* pDoc = GetModelDocument();
  if (!pDoc) return TRUE;
  // Asked before anything is closed, so a cancel leaves the model open and the callers stop there.
  if (!pDoc->SaveModified()) return FALSE;
  pDoc->OnCloseDocument();
  return TRUE;
}

void CAppBase::OnFileNew() {
  CDocTemplate* t = GetModelTemplate();
  if (!t || !CloseModelDocument()) return;
  HoldMainWindowPaints();
  t->OpenDocumentFile(nullptr);
}

void CAppBase::HoldMainWindowPaints() {
  if (auto* pMain = dynamic_cast<CMainFrameBase*>(m_pMainWnd))
    if (IFrameWindow* w = pMain->GetWindow()) w->HoldPaintsUntilIdle();
}

CDocument* CAppBase::OpenDocumentFile(const std::string& path) {
  CDocTemplate* t = GetModelTemplate();
  if (!t) return nullptr;
  CDocument* pOpen = nullptr;
  // A file that is already open must not reach the close below, which could close the very
  // document asked for.
  if (t->MatchDocType(path, pOpen) == CDocTemplate::yesAlreadyOpen) return CWinApp::OpenDocumentFile(path);
  if (!CheckDocumentFile(path)) return nullptr;
  CDocument* pDoc = nullptr;
  if (CloseModelDocument()) {
    HoldMainWindowPaints();
    // The model template, whatever the file's extension: a model file under another name (a
    // regression list's ".oqd") is still a model.
    pDoc = t->OpenDocumentFile(&path);
  }
  // Runs also when the user cancelled the close, so what the check kept is let go either way; a
  // refused file has returned earlier.
  OnCheckedDocumentFileDone();
  return pDoc;
}

CDocument* CAppBase::OpenDocumentAsNew(const std::string& path) {
  CDocTemplate* t = GetModelTemplate();
  if (!t || !CheckDocumentFile(path)) return nullptr;
  CDocument* pDoc = nullptr;
  if (CloseModelDocument()) {
    HoldMainWindowPaints();
    pDoc = t->OpenDocumentFile(&path, TRUE, true);
  }
  OnCheckedDocumentFileDone();
  return pDoc;
}

BOOL CAppBase::CheckDocumentFile(const std::string& /*path*/) { return TRUE; }

CFrameWnd* CAppBase::CreateOrActivateFrame(const CRuntimeClass* pViewClass, bool bNewFrame) {
  // A view on any document counts here, not just one on the model; a view without a parent frame
  // falls through to making a new frame.
  if (CView* v = bNewFrame ? nullptr : GetView(pViewClass)) {
    if (CFrameWnd* f = v->GetParentFrame()) {
      f->ActivateFrame();
      return f;
    }
  }
  CDocument* pDoc = GetModelDocument();
  if (!pDoc) return nullptr;
  for (auto& t : m_templates) {
    // The first template matching both classes settles the result, even when it makes no frame.
    if (t->GetViewClass() != pViewClass || t->GetDocClass() != pDoc->GetRuntimeClass()) continue;
    CFrameWnd* f = t->CreateNewFrame(pDoc);
    if (f) f->InitialUpdateFrame(pDoc, TRUE);
    return f;
  }
  return nullptr;
}

CView* CAppBase::GetView(const CRuntimeClass* pViewClass) const {
  for (const auto& t : m_templates)
    for (CDocument* d : t->GetDocuments())
      for (CView* v : d->GetViews())
        if (v->IsKindOf(pViewClass)) return v;
  return nullptr;
}

// The name is shared by the whole process, so a later object replaces it.
CLoadingStatus::CLoadingStatus(const std::string& programFile) { SplashProgram() = programFile; }

void CLoadingStatus::SendCmdToSplash(const std::string& cmd) { LastSplashCmd() = cmd; }

const std::string& CLoadingStatus::GetLastCmd() { return LastSplashCmd(); }

const std::string& CLoadingStatus::GetProgramFile() { return SplashProgram(); }

// The position runs on across the groups: the first takes 0 to 7, an underscore must stand at 8,
// and the second starts at 9. Each read is bounds-checked, so a short key fails, and the last
// comparison refuses a longer one.
bool CDynModuleMgr::IsModuleKey(const std::string& key) {
  static constexpr size_t kGroups[] = {8, 4, 4, 4, 8};
  size_t at = 0;
  for (size_t g = 0; g < std::size(kGroups); ++g) {
    if (g > 0) {
      if (at >= key.size() || key[at] != '_') return false;
      ++at;
    }
    for (size_t i = 0; i < kGroups[g]; ++i, ++at)
      if (at >= key.size() || !std::isxdigit(static_cast<unsigned char>(key[at]))) return false;
  }
  return at == key.size();
}

CDynModule* CDynModuleMgr::GetDynModule(const std::string& key) const {
  auto it = m_owned.find(key);
  return it == m_owned.end() ? nullptr : it->second.get();
}

BOOL CDynModuleMgr::AddDynModule(const std::string& key, CDynModule* pModule) {
  // Ownership is taken before the checks, so each refusal deletes the module; the caller must not
  // use the pointer after FALSE.
  std::unique_ptr<CDynModule> module(pModule);
  if (!module || !(m_bByName ? !key.empty() : IsModuleKey(key)) || m_owned.count(key)) return FALSE;
  m_owned.emplace(key, std::move(module));
  return TRUE;
}
