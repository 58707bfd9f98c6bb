/*
 * Decides whether a model can have the seismic capacity report and runs the output options for it.
 * The check stops at the first condition that fails; DoModal does not call it, so the two have to
 * be used in that order by the caller.
 */
#include "structseisreportinfodlg.h"

#include "platform/base/modal.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classseis.h"
#include "platform/db/database.h"
#include "src/reports/seismicreportdata.h"
#include "src/reports/structreportoutput.h"

BOOL CStructSeisReportInfoDlg::CheckSeismicData(const DB_CDataBase* pDB) {
  if (!pDB) return FALSE;
  T_LDCT_D ldct;
  const CClassLdct* pLdct = pDB->GetTable<CClassLdct>();
  if (!pLdct || !pLdct->Get(1, ldct)) ldct = T_LDCT_D{};
  if (ldct.bSeismicLoad == 0) {
    AfxMessageBoxKey("IDS_MAIN_CANNOT_PRINT_SAFE_REPORT", MB_OK);
    return FALSE;
  }
  T_SEIS_D seis;
  const CClassSeis* pSeis = pDB->GetTable<CClassSeis>();
  if (!pSeis || !pSeis->Get(seis)) seis.Initialize();
  const T_SEIS_CODE* pCode = seis.GetCode();
  if (!pCode) return FALSE;
  // A PGA exactly equal to the minimum passes, since just smaller values are refused.
  if (CSeismicReportData::CalcPga(pCode->dS, pCode->dImportance, pCode->dFa) < CSeismicReportData::kMinPga) {
    AfxMessageBoxKey("IDS_MAIN_CANNOT_PRINT_SAFE_REPORT_MIN", MB_OK);
    return FALSE;
  }
  return TRUE;
}

int CStructSeisReportInfoDlg::DoModal() {
  return CStructReportOutput::RunOptions(EStructReport::Seismic, kCaption, kCaption);
}
