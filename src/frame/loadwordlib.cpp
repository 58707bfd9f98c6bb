/*
 * Binds the report editor's entry points at run time, from a shared library or from the built-in
 * editor. A non-null m_hModule means loaded, and m_fnResolve tells the kinds apart: when set,
 * GetProc asks it; when empty, the module came from dlopen, so dlsym looks names up and dlclose
 * must release it. A delayed free travels as a posted message that WindowProc turns back into
 * FreeEditorLibrary.
 */
#include "loadwordlib.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/registry.h"
#include "platform/base/reporteditor.h"

namespace {

// The message that frees the library after the current event.
constexpr UINT kFreeLibraryMsg = WM_USER + 0x7A1;

// The module handle of the program's own editor, which is never unloaded.
int g_builtInEditor = 0;

IReportEditorLib& GetHolder() { return CLoadWordLib::GetInstance(); }

}  // namespace

CLoadWordLib& CLoadWordLib::GetInstance() {
  static CLoadWordLib instance;
  return instance;
}

void CLoadWordLib::InstallReportEditorHost() { IReportEditorLib::SetGetter(&GetHolder); }

CLoadWordLib::~CLoadWordLib() { FreeEditorLibrary(); }

BOOL CLoadWordLib::LoadEditorLibrary() {
  if (m_hModule) return TRUE;
  m_strPath = CRegistry::GetProfileStringW(kSection, kValuePath, "");
  if (m_strPath.empty()) {
    // The address only serves as a non-null mark; it does not reach dlclose because m_fnResolve is
    // set with it.
    m_hModule = &g_builtInEditor;
    m_fnResolve = [](const char* name) { return calyra::reporteditor::FindReportEditorEntry(name); };
    return TRUE;
  }
  // Only a library file the user named by its full path is loaded, never one searched for.
  std::error_code ec;
  const std::filesystem::path path(m_strPath);
  // The error_code form answers false for a path that cannot be examined, where the other form
  // would throw.
  if (!m_strPath.empty() && path.is_absolute() && std::filesystem::is_regular_file(path, ec))
    m_hModule = dlopen(m_strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_hModule) {
    AfxMessageBox(kLoadFailure, MB_OK);
    return FALSE;
  }
  m_fnResolve = nullptr;
  return TRUE;
}

void CLoadWordLib::FreeEditorLibrary() {
  if (!m_hModule) return;
  if (!m_fnResolve) dlclose(m_hModule);
  m_hModule = nullptr;
  m_fnResolve = nullptr;
}

void CLoadWordLib::FreeEditorLibraryLater() {
  // One pending message is enough, so a second request is dropped until WindowProc clears the
  // flag.
  if (!m_hModule || m_bFreePosted) return;
  m_bFreePosted = ::PostMessage(GetSafeHwnd(), kFreeLibraryMsg, 0, 0) != FALSE;
  if (!m_bFreePosted) FreeEditorLibrary();
}

LRESULT CLoadWordLib::WindowProc(UINT message, WPARAM, LPARAM) {
  if (message != kFreeLibraryMsg) return 0;
  m_bFreePosted = false;
  FreeEditorLibrary();
  return 1;
}

void* CLoadWordLib::GetProc(const char* name) const {
  if (!m_hModule) return nullptr;
  return m_fnResolve ? m_fnResolve(name) : dlsym(m_hModule, name);
}

void CLoadWordLib::AttachForTest(void* hModule, std::function<void*(const char*)> fnResolve) {
  // Whatever was loaded is released first, or its handle would be lost.
  FreeEditorLibrary();
  m_hModule = hModule;
  m_fnResolve = std::move(fnResolve);
}
