/*
 * Calls the registration routines of the dialog windows in one place, so that a modal request can
 * find its window by class name; it must run before the first such request.
 */
#include "dialogwindows.h"

#include "aboutwnd.h"
#include "exportfilewnd.h"
#include "filemgrwnd.h"
#include "generalinputwnd.h"
#include "memberdesignresultoptwnd.h"
#include "previewwnd.h"
#include "refdbwnd.h"
#include "selectmembstrengthwnd.h"
#include "tracingmovewnd.h"

void RegisterDialogWindows() {
  RegisterGeneralInputWindows();
  RegisterTracingMoveWindow();
  RegisterFileFinderWindow();
  RegisterExportFileWindows();
  RegisterSelectMembStrengthWindow();
  RegisterAboutWindow();
  RegisterFileMgrWindow();
  RegisterRefDBWindow();
  RegisterMemberDesignResultOptWindows();
}
