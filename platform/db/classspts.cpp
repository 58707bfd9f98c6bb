#include "classspts.h"

void T_SPTS_D::Serialize(CDBArchive& ar) { ar.Field(strFix); }

bool T_SPTS_D::IsValid() const {
  if (strFix.size() != 6) return false;
  for (char c : strFix)
    if (c != '0' && c != '1') return false;
  return true;
}
