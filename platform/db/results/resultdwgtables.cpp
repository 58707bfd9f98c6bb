/*
 * Lists the fields of the pile-group and stair records once, and both Serialize methods walk these
 * lists to read or write the archive.
 */
#include "resultdwgtables.h"

const CFieldTable<T_PPGRP_D>& T_PPGRP_D::Fields() {
  // Archives hold values in this order without names, so reordering entries would misread stored
  // records.
  static const CFieldTable<T_PPGRP_D> t{
      {"kind", &T_PPGRP_D::nKind},
      {"diameter", &T_PPGRP_D::dDia},
      {"count", &T_PPGRP_D::nCount},
      {"piles", &T_PPGRP_D::piles},
  };
  return t;
}

const CFieldTable<T_PSINF_D>& T_PSINF_D::Fields() {
  static const CFieldTable<T_PSINF_D> t{
      {"value1", &T_PSINF_D::dValue1},
      {"value2", &T_PSINF_D::dValue2},
  };
  return t;
}

DB_DEFINE_TABLE(CClassPPgrp)
DB_DEFINE_TABLE(CClassPSinf)

void T_PPGRP_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PSINF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
