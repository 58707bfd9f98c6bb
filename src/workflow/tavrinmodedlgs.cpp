/*
 * Finds out whether a mode dialog is open by testing three global dialog pointers.
 */
#include "tavrinmodedlgs.h"

#include "src/workflow/tavrinpjtinfodlg.h"
#include "src/workflow/tavrinpjttaskpanedlg.h"
#include "src/workflow/tavrinreviewsubjectdlg.h"

BOOL IsTavrinModeDlgOpen() {
  return g_pTavrinPjtInfoDlg || g_pTavrinPjtTaskpaneDlg || g_pTavrinReviewSubjectDlg ? TRUE : FALSE;
}
