/*
 * Archives finish groups and looks up a group's key by scanning for its exact name.
 */
#include "classfgrp.h"

void T_FGRP_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(nKind);
}

UINT CClassFgrp::GetKey(const std::string& strName) const {
  for (const auto& [key, rec] : GetRecords())
    if (rec.strName == strName) return key;
  return 0;
}

DB_DEFINE_TABLE(CClassFgrp)
