/*
 * Gives each of the two records one field list, built on first use and shared by its instances,
 * and sends serialization through it. A new member must be listed here too, or Serialize passes it
 * by.
 */
#include "resultreserved.h"

const CFieldTable<T_PRSTR_D>& T_PRSTR_D::Fields() {
  static const CFieldTable<T_PRSTR_D> t{
      {"ratio0", &T_PRSTR_D::dRatio0},
      {"ratio1", &T_PRSTR_D::dRatio1},
      {"governingCombinationKey", &T_PRSTR_D::nGovCombK},
      {"checkKind", &T_PRSTR_D::nCheckKind},
      {"simplified", &T_PRSTR_D::bSimplified},
  };
  return t;
}

const CFieldTable<T_PCHKR_D>& T_PCHKR_D::Fields() {
  static const CFieldTable<T_PCHKR_D> t{
      {"available", &T_PCHKR_D::bAvailable},
      {"noGood", &T_PCHKR_D::bNoGood},
  };
  return t;
}

DB_DEFINE_TABLE(CClassPRstr)
DB_DEFINE_TABLE(CClassPChkr)

void T_PRSTR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PCHKR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
