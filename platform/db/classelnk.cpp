/*
 * Archives an elastic link as type, nodes, six stiffnesses and angle.
 */
#include "classelnk.h"

void T_ELNK_D::Serialize(CDBArchive& ar) {
  ar.Field(nType);
  ar.Field(nPontI);
  ar.Field(nPontJ);
  for (double& v : dStiff) ar.Field(v);
  ar.Field(dBeta);
}

DB_DEFINE_TABLE(CClassElnk)
