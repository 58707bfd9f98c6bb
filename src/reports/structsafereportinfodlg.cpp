/*
 * Opens the shared report options dialog for the safety report.
 */
#include "src/reports/structsafereportinfodlg.h"

#include "src/reports/structreportoutput.h"

int CStructSafeReportInfoDlg::DoModal() {
  return CStructReportOutput::RunOptions(EStructReport::Safety, kCaption, kGroup);
}
