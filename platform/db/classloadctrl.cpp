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
}

void T_STND_D::Serialize(CDBArchive& ar) {
  ar.Field(nDesignCode);
  ar.Field(nCodeVersion);
  ar.Field(nStandardKind);
}
