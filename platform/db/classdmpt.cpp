#include "classdmpt.h"

void T_DMPT_D::Serialize(CDBArchive& ar) {
  ar.Field(x);
  ar.Field(y);
  ar.Field(nType);
}
