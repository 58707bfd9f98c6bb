/*
 * Answers modal queries by looking up one record in a result table and copying the wanted part
 * out. The mode queries share FindMode for that lookup. Outputs are assigned only after a lookup
 * succeeds.
 */
#include "posteigen.h"

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/results/resultruns.h"

const T_PEIGV_D* CPostEigen::FindMode(int nMode) const {
  // Mode numbers serve as table keys, so values below 1 are rejected before the cast turns a
  // negative number into a large unsigned key.
  if (!m_pDB || nMode < 1) return nullptr;
  const CClassPEigv* p = m_pDB->GetTable<CClassPEigv>();
  return p ? p->Find(static_cast<UINT>(nMode)) : nullptr;
}

BOOL CPostEigen::GetEiFreq(int nMode, T_FREQ_D& freq) const {
  const T_PEIGV_D* p = FindMode(nMode);
  if (!p) return FALSE;
  freq = p->GetFreq();
  return TRUE;
}

BOOL CPostEigen::GetEiMpam(int nMode, T_MPAM_D& mpam) const {
  const T_PEIGV_D* p = FindMode(nMode);
  if (!p) return FALSE;
  mpam = p->GetMpam();
  return TRUE;
}

BOOL CPostEigen::GetCaseName(int nKind, UINT nCaseK, std::string& strName) const {
  if (!m_pDB || nCaseK == 0) return FALSE;
  if (nKind == CASE_KIND_SPECTRUM) {
    const CClassPSplc* p = m_pDB->GetTable<CClassPSplc>();
    const T_PSPLC_D* pCase = p ? p->Find(nCaseK) : nullptr;
    if (!pCase) return FALSE;
    strName = pCase->strName;
    return TRUE;
  }
  // The bound keeps the cast to int in range. FindMode is called here only to confirm that the
  // mode is stored.
  if (nKind == CASE_KIND_EIGEN && nCaseK <= 0x7fffffffu && FindMode(static_cast<int>(nCaseK))) {
    strName = CMsgDll::pfuncLoadStr("IDS_MAIN_Mode_Colon") + std::to_string(nCaseK);
    return TRUE;
  }
  return FALSE;
}
