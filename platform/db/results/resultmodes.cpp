#include "resultmodes.h"

#define RESULT_KEY_ONLY_FIELDS(T)                                                   \
  const CFieldTable<T>& T::Fields() {                                               \
    static const CFieldTable<T> t(std::initializer_list<CFieldTable<T>::CField>{}); \
    return t;                                                                       \
  }

RESULT_KEY_ONLY_FIELDS(T_POLC_D)
RESULT_KEY_ONLY_FIELDS(T_THNL_D)

#undef RESULT_KEY_ONLY_FIELDS

const CFieldTable<T_PERSQ_D>& T_PERSQ_D::Fields() {
  static const CFieldTable<T_PERSQ_D> t{{"count", &T_PERSQ_D::nCount}};
  return t;
}

void T_PERSQ_D::Serialize(CDBArchive& ar) {
  if (!ar.HasRecordVersion(2)) return;  // results saved when a stage record held only its key
  Fields().Serialize(*this, ar);
}
