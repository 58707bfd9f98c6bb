/*
 * Creates the single box of the process at the first GetCur call.
 */
#include "statusdividesnapdlg.h"

CStatusDivideSnapDlg& CStatusDivideSnapDlg::GetCur() {
  static CStatusDivideSnapDlg box;
  return box;
}
