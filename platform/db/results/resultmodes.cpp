#include "resultmodes.h"

#define RESULT_KEY_ONLY_FIELDS(T)                                                    \
  const CFieldTable<T>& T::Fields() {                                                \
    static const CFieldTable<T> t(std::initializer_list<CFieldTable<T>::CField>{}); \
    return t;                                                                        \
  }

RESULT_KEY_ONLY_FIELDS(T_PEIGV_D)
RESULT_KEY_ONLY_FIELDS(T_PERSQ_D)
RESULT_KEY_ONLY_FIELDS(T_POLC_D)
RESULT_KEY_ONLY_FIELDS(T_THNL_D)

#undef RESULT_KEY_ONLY_FIELDS
