// The report editor's library, loaded at run time by whoever needs it first and held by one
// process-wide object until a report-editor view closes the editor or the program ends. The
// library's file is named by the profile value "LibraryPath" of the key
// "Software\VELOR\ReportEditor"; its exports are looked up by name when they are needed.
#pragma once

#include <functional>
#include <string>

#include "platform/base/types.h"
#include "platform/base/wndmsg.h"

class CLoadWordLib : public CWndTarget {
 public:
  static constexpr const char* kSection = "Software\\VELOR\\ReportEditor";
  static constexpr const char* kValuePath = "LibraryPath";
  static constexpr const char* kLoadFailure = "Mfc Dll failure !";

  // The exports the views call.
  using EditorRedrawFn = void (*)(void* hWnd);
  using EditorTempleteImportFn = void (*)(int* pFirst, int* pSecond);
  using EditorQuitFn = void (*)();

  static CLoadWordLib& GetInstance();
  ~CLoadWordLib() override;

  // Loads the library of the profile's path; FALSE (after the message "Mfc Dll failure !") when
  // it cannot be loaded. TRUE at once when it is loaded already.
  BOOL LoadEditorLibrary();
  BOOL IsLoaded() const { return m_hModule != nullptr ? TRUE : FALSE; }
  void* GetModule() const { return m_hModule; }
  void FreeEditorLibrary();
  // Frees the library once the event being handled is done (a posted message).
  void FreeEditorLibraryLater();
  // An export of the loaded library by name, null when it has none or nothing is loaded.
  void* GetProc(const char* name) const;

  // Tests: takes a stand-in module whose exports the resolver answers; freeing it only forgets it.
  void AttachForTest(void* hModule, std::function<void*(const char*)> fnResolve);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CLoadWordLib() = default;

  void* m_hModule = nullptr;
  std::function<void*(const char*)> m_fnResolve;  // set only for a stand-in module
  std::string m_strPath;
  bool m_bFreePosted = false;
};
