// The holder of the report-editor library as the reports see it: the program's holder registers
// itself at start-up, and a report asks it to load the library and looks its functions up by
// name.
#pragma once

#include "types.h"

class IReportEditorLib {
 public:
  using Getter = IReportEditorLib& (*)();

  virtual ~IReportEditorLib() = default;
  // TRUE when the library is loaded; on failure the message "Mfc Dll failure !" was shown.
  virtual BOOL LoadEditorLibrary() = 0;
  // The loaded library, null when none is.
  virtual void* GetModule() const = 0;
  // A function of the loaded library by name, null when it has none.
  virtual void* GetProc(const char* name) const = 0;

  // The registered holder, null before one is registered.
  static IReportEditorLib* GetInstance();
  static void SetGetter(Getter fn);
};
