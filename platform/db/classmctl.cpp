/*
 * Reads and writes the model control record, structure system before material.
 */
#include "classmctl.h"

void T_MCTL_D::Serialize(CDBArchive& ar) {
  ar.Field(nStructSystem);
  ar.Field(nMaterialCode);
}

DB_DEFINE_TABLE(CClassMctl)
