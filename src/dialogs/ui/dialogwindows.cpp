#include "dialogwindows.h"

#include "exportfilewnd.h"
#include "generalinputwnd.h"
#include "previewwnd.h"
#include "selectmembstrengthwnd.h"
#include "tracingmovewnd.h"

void RegisterDialogWindows() {
  RegisterGeneralInputWindows();
  RegisterTracingMoveWindow();
  RegisterFileFinderWindow();
  RegisterExportFileWindows();
  RegisterSelectMembStrengthWindow();
}
