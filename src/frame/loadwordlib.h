// The report editor's library, loaded at run time by whoever needs it first and held by one
// process-wide object until a report-editor view closes the editor or the program ends. A
// library file named by the profile value "LibraryPath" of the key
// "Software\VELOR\ReportEditor" is loaded when the value is set; without it the program's own
// report editor (platform/base/reporteditor.h) is bound. The exports are looked up by name when
// they are needed.
#pragma once

#include <functional>
#include <string>

#include "platform/base/reporteditorlib.h"
#include "platform/base/types.h"
#include "platform/base/wndmsg.h"

class CLoadWordLib : public CWndTarget, public IReportEditorLib {
 public:
  static constexpr const char* kSection = "Software\\VELOR\\ReportEditor";
  static constexpr const char* kValuePath = "LibraryPath";
  static constexpr const char* kLoadFailure = "Mfc Dll failure !";

  // The exports the views call.
  using EditorRedrawFn = void (*)(void* hWnd);
  using EditorTempleteImportFn = void (*)(int* pFirst, int* pSecond);
  using EditorQuitFn = void (*)();

  static CLoadWordLib& GetInstance();
  // Makes the process-wide holder the one the reports reach (IReportEditorLib).
  static void InstallReportEditorHost();
  ~CLoadWordLib() override;

  // Loads the library of the profile's path, or binds the program's own editor when the path is
  // not set; FALSE (after the message "Mfc Dll failure !") when the named library cannot be
  // loaded. TRUE at once when it is loaded already.
  BOOL LoadEditorLibrary() override;
  BOOL IsLoaded() const { return m_hModule != nullptr ? TRUE : FALSE; }
  void* GetModule() const override { return m_hModule; }
  void FreeEditorLibrary();
  // Frees the library once the event being handled is done (a posted message).
  void FreeEditorLibraryLater();
  // An export of the loaded library by name, null when it has none or nothing is loaded.
  void* GetProc(const char* name) const override;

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
