/*
 * Saves and loads a note's title, author and time in fixed order.
 */
#include "classchkn.h"

void T_CHKN_D::Serialize(CDBArchive& ar) {
  ar.Field(strTitle);
  ar.Field(strAuthor);
  ar.Field(nTime);
}

DB_DEFINE_TABLE(CClassChkn)
