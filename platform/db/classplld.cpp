/*
 * Streams an area load's value, load number and region kind, in that order.
 */
#include "classplld.h"

void T_PLLD_D::Serialize(CDBArchive& ar) {
  ar.Field(dValue);
  ar.Field(nNumber);
  ar.Field(nKind);
}

DB_DEFINE_TABLE(CClassPlld)
