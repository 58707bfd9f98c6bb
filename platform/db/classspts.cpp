#include "classspts.h"

void T_SPTS_D::Serialize(CDBArchive& ar) {
  ar.Field(strFix);
  if (!ar.HasRecordVersion(2)) return;  // models saved before the spring values and directions
  for (double& v : dSpring) ar.Field(v);
  for (int& d : nDir) ar.Field(d);
}

bool T_SPTS_D::IsValid() const {
  if (strFix.size() != 6) return false;
  for (char c : strFix)
    if (c != '0' && c != '1') return false;
  return true;
}

DB_DEFINE_TABLE(CClassSpts)
