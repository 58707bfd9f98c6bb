/*
 * Stores a member adjustment as member, kind and value, in that order.
 */
#include "classmadj.h"

void T_MADJ_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembK);
  ar.Field(nKind);
  ar.Field(nValue);
}

DB_DEFINE_TABLE(CClassMadj)
