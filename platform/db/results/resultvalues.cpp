/*
 * Defines the field lists of the value records and the lookups of their index. The index is an
 * ordered set of (set, entity, row) tuples, so both lookups jump to a first candidate and read on
 * from there.
 */
#include "resultvalues.h"

// Wall records are aliases of the column and beam records, so listing them below would define the
// same functions twice.
#define RESULT_VALUE_FIELDS(T)                                                                               \
  const CFieldTable<T>& T::Fields() {                                                                        \
    static const CFieldTable<T> t{{"setKey", &T::nSetK}, {"entityKey", &T::nEntityK}, {"values", &T::dVal}}; \
    return t;                                                                                                \
  }                                                                                                          \
  void T::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }

RESULT_VALUE_FIELDS(T_DISP_D)
RESULT_VALUE_FIELDS(T_REAC_D)
RESULT_VALUE_FIELDS(T_STRG_D)
RESULT_VALUE_FIELDS(T_MBCL_D)
RESULT_VALUE_FIELDS(T_MBBR_D)

#undef RESULT_VALUE_FIELDS

UINT CResultValueIndex::Find(UINT nSetK, UINT nEntityK) const {
  // Row 0 sorts lowest, so the search lands on the smallest row key: with (3, 7, 12) and (3, 7,
  // 15) stored, Find(3, 7) gives 12.
  auto it = m_rows.lower_bound({nSetK, nEntityK, 0});
  // lower_bound may land on a later entity or set, hence the check of both keys.
  if (it == m_rows.end() || std::get<0>(*it) != nSetK || std::get<1>(*it) != nEntityK) return 0;
  return std::get<2>(*it);
}

void CResultValueIndex::GetRowsOfSet(UINT nSetK, std::vector<UINT>& rows) const {
  // A set without rows leaves the vector empty.
  rows.clear();
  for (auto it = m_rows.lower_bound({nSetK, 0, 0}); it != m_rows.end() && std::get<0>(*it) == nSetK; ++it)
    rows.push_back(std::get<2>(*it));
}

DB_DEFINE_TABLE(CClassDisp)
DB_DEFINE_TABLE(CClassReac)
DB_DEFINE_TABLE(CClassStrg)
DB_DEFINE_TABLE(CClassMbcl)
DB_DEFINE_TABLE(CClassMbbr)
DB_DEFINE_TABLE(CClassMbwc)
DB_DEFINE_TABLE(CClassMbwg)
