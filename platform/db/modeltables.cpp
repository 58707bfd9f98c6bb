#include "modeltables.h"

void T_STOR_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dLevel);
  ar.Field(dHeight);
}

void T_PONT_D::Serialize(CDBArchive& ar) {
  ar.Field(x);
  ar.Field(y);
  ar.Field(z);
}

void T_ACTL_D::Serialize(CDBArchive& ar) { ar.Field(bTimeHistory); }

void T_MEMB_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembType);
  ar.Field(nPontI);
  ar.Field(nPontJ);
  ar.Field(nSect);
  ar.Field(nMatl);
  ar.Field(nStor);
  ar.Field(dAngle);
}

BOOL CClassMemb::IsGeometryLine(UINT nMembType) { return (nMembType > 100 && nMembType < 300) ? TRUE : FALSE; }
