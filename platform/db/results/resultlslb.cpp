/*
 * Gives the slab records an empty field table, as they hold no fields.
 */
#include "resultlslb.h"

const CFieldTable<T_PLSLB_D>& T_PLSLB_D::Fields() {
  static const CFieldTable<T_PLSLB_D> t(std::initializer_list<CFieldTable<T_PLSLB_D>::CField>{});
  return t;
}

DB_DEFINE_TABLE(CClassPLslb)

void T_PLSLB_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
