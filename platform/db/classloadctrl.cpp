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
