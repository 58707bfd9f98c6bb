/*
 * Reads and writes the building data record in one fixed field order, converting the older layout
 * as it loads.
 */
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
  // The flags are taken before the kinds change: an old kind 0 becomes flag 0 with kind 1.
  if (!ar.HasRecordVersion(2)) {
    bCoverPicture = nCoverPicture != 0 ? 1 : 0;
    bLogo = nLogo != 0 ? 1 : 0;
    if (nCoverPicture != 2) nCoverPicture = 1;
    if (nLogo != 2) nLogo = 1;
    return;
  }
  ar.Field(strNote);
  ar.Field(bCoverPicture);
  ar.Field(bLogo);
  ar.Field(strLogoPath);
  ar.Field(strCoverPath);
}

DB_DEFINE_TABLE(CClassBdgn)
