#include "classbdgn.h"

void T_BDGN_D::Serialize(CDBArchive& ar) {
  ar.Field(strProject);
  ar.Field(strAddress1);
  ar.Field(strAddress2);
  ar.Field(strAddress3);
  ar.Field(strUse);
  ar.Field(dHeight);
  ar.Field(strNonStructBuilding);
  ar.Field(strNonStructMachine);
  ar.Field(strEtc);
  ar.Field(nCoverPicture);
  ar.Field(nLogo);
  ar.Field(strDate);
}
