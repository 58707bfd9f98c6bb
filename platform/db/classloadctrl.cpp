#include "classloadctrl.h"

void T_LCUG_D::Serialize(CDBArchive& ar) {
  ar.Field(bGroundLoad);
  ar.Field(bProtectiveLoad);
}

void T_LDCT_D::Serialize(CDBArchive& ar) {
  ar.Field(bSeismicLoad);
  ar.Field(bTimeHistoryInput);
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
