/*
 * Stores the one-record settings tables, one Serialize serving both loading and saving, and writes
 * a whole load-case set into the model as a single step. Fields go in stored order, with later
 * additions behind a version test. TR_Add_All adds the spectrum functions before the response
 * spectrum, which has to hold the key of the first one.
 */
#include "classloadctrl.h"

#include "classllct.h"
#include "classseis.h"
#include "classwlwz.h"
#include "database.h"
#include "dbcommand.h"

void T_LCUG_D::Serialize(CDBArchive& ar) {
  ar.Field(bGroundLoad);
  ar.Field(bProtectiveLoad);
}

void T_LDCT_D::Serialize(CDBArchive& ar) {
  ar.Field(bSeismicLoad);
  ar.Field(bTimeHistoryInput);
  // A version 1 record ends here, and the four later switches keep the values they had before the
  // call.
  if (!ar.HasRecordVersion(2)) return;  // models saved before the load switches
  ar.Field(bSnowLoad);
  ar.Field(bWindLoad);
  if (!ar.HasRecordVersion(3)) return;  // models saved before the spectrum switches
  ar.Field(bSpectrumLoad);
  ar.Field(bSpectrumAnalysis);
}

void T_STND_D::Serialize(CDBArchive& ar) {
  ar.Field(nDesignCode);
  ar.Field(nCodeVersion);
  ar.Field(nStandardKind);
}

void T_SPKR_D::Serialize(CDBArchive& ar) {
  ar.Field(nSpfcK);
  ar.Field(nType);
  // The true count when saving; when loading, the stored count overwrites it and sizes the vector
  // that the loop below fills.
  UINT nCount = static_cast<UINT>(angles.size());
  ar.Field(nCount);
  if (ar.IsLoading()) {
    // Every direction takes at least a byte: a count beyond the block fails the read.
    if (nCount > ar.GetRemaining()) {
      ar.SetFailed();
      return;
    }
    angles.assign(nCount, T_SPKR_ANGLE{});
  }
  for (T_SPKR_ANGLE& a : angles) {
    ar.Field(a.dAngle);
    ar.Field(a.strSystem);
    ar.Field(a.dR);
    ar.Field(a.dOverstrength);
    ar.Field(a.dCd);
  }
  if (!ar.HasRecordVersion(2)) return;  // models saved before the code values
  // Both blocks are stored whatever nType is, code56 first.
  for (T_SPKR_CODE* c : {&code56, &code78}) {
    ar.Field(c->nZone);
    ar.Field(c->dZoneFactor);
    ar.Field(c->dSds);
    ar.Field(c->dSd1);
    ar.Field(c->nUseGroup);
    ar.Field(c->dImportance);
  }
}

void T_ERSQ_D::Serialize(CDBArchive& ar) {
  ar.Field(nCount);
  ar.Field(stageStories);
}

BOOL CClassLdct::TR_Add_All(const T_LDCT_D& ldct, const T_WIND_D& wind, const T_SEIS_D& seis, const T_SPKR_D& spkr,
                            const std::vector<T_SPFC_D>& spfcs, const T_LLCT_D& llct, const T_LCUG_D& lcug) {
  DB_CDataBase* pDB = GetDB();
  auto* pWind = pDB ? pDB->GetTable<CClassWind>() : nullptr;
  auto* pSeis = pDB ? pDB->GetTable<CClassSeis>() : nullptr;
  auto* pSpkr = pDB ? pDB->GetTable<CClassSpkr>() : nullptr;
  auto* pSpfc = pDB ? pDB->GetTable<CClassSpfc>() : nullptr;
  auto* pLlct = pDB ? pDB->GetTable<CClassLlct>() : nullptr;
  auto* pLcug = pDB ? pDB->GetTable<CClassLcug>() : nullptr;
  // Checked before the step opens, so a missing table or an empty function list leaves nothing to
  // take back.
  if (!pWind || !pSeis || !pSpkr || !pSpfc || !pLlct || !pLcug || spfcs.empty()) return FALSE;
  // A step of its own, or a savepoint of the caller's: a refused write takes back only this.
  CDBCommand cmd(pDB);
  cmd.SetCmd(GetDataName(), 2, 0, 0, UR_LDCT_ADD);
  if (!cmd.Begin()) return FALSE;
  // The functions take consecutive keys from here: with a new key of 7, three functions get 7, 8
  // and 9, and the spectrum points at 7. A key of 0 counts as a failure.
  const UINT nFirstSpfcK = pSpfc->GetNewKey();
  BOOL bOk = nFirstSpfcK != 0 ? TRUE : FALSE;
  for (size_t i = 0; bOk && i < spfcs.size(); ++i)
    bOk = pSpfc->TR_Add(nFirstSpfcK + static_cast<UINT>(i), spfcs[i]);
  // The nSpfcK given by the caller is replaced in a copy, since the functions get their keys only
  // now.
  T_SPKR_D spectrum = spkr;
  spectrum.nSpfcK = nFirstSpfcK;
  // The chain stops at the first refusal; Cancel then also takes back the functions already added.
  bOk = bOk && TR_Replace(1, ldct) && pWind->TR_Replace(1, wind) && pSeis->TR_Replace(CClassSeis::kKey, seis) &&
        pSpkr->TR_Replace(1, spectrum) && pLlct->TR_Replace(1, llct) && pLcug->TR_Replace(1, lcug);
  if (!bOk) {
    cmd.Cancel();
    return FALSE;
  }
  return cmd.Commit();
}

DB_DEFINE_TABLE(CClassLcug)
DB_DEFINE_TABLE(CClassLdct)
DB_DEFINE_TABLE(CClassStnd)
DB_DEFINE_TABLE(CClassSpkr)
DB_DEFINE_TABLE(CClassErsq)
