/*
 * Stores the live-load reduction field by field; the order is the layout.
 */
#include "classllct.h"

void T_LLCT_D::Serialize(CDBArchive& ar) {
  ar.Field(nMode);
  ar.Field(bUse);
  for (double& d : dFactor) ar.Field(d);
  ar.Field(slabs);
}

DB_DEFINE_TABLE(CClassLlct)
