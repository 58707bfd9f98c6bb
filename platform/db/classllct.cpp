#include "classllct.h"

void T_LLCT_D::Serialize(CDBArchive& ar) {
  ar.Field(bUse);
  ar.Field(nMode);
  ar.Field(slabs);
}
