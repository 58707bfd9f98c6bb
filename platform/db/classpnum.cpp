/*
 * Streams and looks up the pile count per column, folding a missing record into 0.
 */
#include "classpnum.h"

void T_PNUM_D::Serialize(CDBArchive& ar) { ar.Field(nPileNum); }

int CClassPnum::GetPileNumByColmMembK(UINT nColmK) const {
  const T_PNUM_D* p = Find(nColmK);
  return p && p->nPileNum > 0 ? p->nPileNum : 0;
}

DB_DEFINE_TABLE(CClassPnum)
