/*
 * Stores a curve as six bare doubles, without a count.
 */
#include "classcdln.h"

void T_CDLN_D::Serialize(CDBArchive& ar) {
  for (double& v : dValue) ar.Field(v);
}

DB_DEFINE_TABLE(CClassCdln)
