/*
 * Stores the story kind first, then the story key.
 */
#include "classmems.h"

void T_MEMS_D::Serialize(CDBArchive& ar) {
  ar.Field(nStorKind);
  ar.Field(nStorK);
}

DB_DEFINE_TABLE(CClassMems)
