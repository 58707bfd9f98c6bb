#include "classfmat.h"

void T_FMAT_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dDL);
  ar.Field(dLL);
}

BOOL CClassFmat::Get(UINT nKey, T_FMAT_D& rec) const {
  const T_FMAT_D* p = Find(nKey);
  if (!p) return FALSE;
  rec = *p;
  return TRUE;
}
