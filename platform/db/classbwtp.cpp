/*
 * Saves and loads a load type's name and its two loads, in one fixed order.
 */
#include "classbwtp.h"

void T_BWTP_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dDead);
  ar.Field(dLive);
}

DB_DEFINE_TABLE(CClassBwtp)
