// Member states of the design model. Nothing in the program writes them yet; their change codes
// are what windows that depend on them watch for (an add, delete or modify of any record).
#pragma once

#include <string>

#include "classbase.h"

struct T_MSTT_D {
  static constexpr UINT kVersion = 1;
  UINT nMembK = 0;
  int nState = 0;

  void Initialize() { *this = T_MSTT_D{}; }
  void Serialize(CDBArchive& ar) {
    ar.Field(nMembK);
    ar.Field(nState);
  }
  bool operator==(const T_MSTT_D&) const = default;
};

class CClassMstt : public CRecordTable<T_MSTT_D> {
  DB_DECLARE_TABLE(CClassMstt, 51, MSTT)

 public:
  static constexpr int UR_MSTT_MFS = static_cast<int>(m_nClassID) * 10 + DBOP_MFS;

  std::string GetDataName() const override { return "부재 상태"; }
  // TRUE for an add, delete or modify code of this table.
  static bool IsChangeCode(int nUndoCode) {
    return nUndoCode == UR_MSTT_ADD || nUndoCode == UR_MSTT_DEL || nUndoCode == UR_MSTT_MFD || nUndoCode == UR_MSTT_MFS;
  }
};
