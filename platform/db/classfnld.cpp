#include "classfnld.h"

void T_FNLD_D::Serialize(CDBArchive& ar) { ar.Field(nFmatK); }
