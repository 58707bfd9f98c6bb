/*
 * Ties the slab record's fields to names and serializes the record through that one list.
 */
#include "platform/db/results/resultpslab.h"

const CFieldTable<T_PSLAB_D>& T_PSLAB_D::Fields() {
  static const CFieldTable<T_PSLAB_D> t{{"slabKind", &T_PSLAB_D::nSlabKind}, {"excluded", &T_PSLAB_D::nExcluded}};
  return t;
}

DB_DEFINE_TABLE(CClassPSlab)

void T_PSLAB_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
