#include "modeltables.h"

void T_ACTL_D::Serialize(CDBArchive& ar) { ar.Field(bTimeHistory); }
