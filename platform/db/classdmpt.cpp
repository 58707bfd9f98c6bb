#include "classdmpt.h"

void T_DMPT_D::Serialize(CDBArchive& ar) {
  ar.Field(x);
  ar.Field(y);
  ar.Field(nType);
  if (!ar.HasRecordVersion(2)) return;  // models saved before points knew their drawing
  ar.Field(nTrlnK);
  ar.Field(z);
}

DB_DEFINE_TABLE(CClassDmpt)
