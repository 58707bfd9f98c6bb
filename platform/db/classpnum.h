// Pile numbers assigned to columns: one record per column, keyed by the column member and
// going with it. Column placement of piles with the count "as assigned" reads it.
#pragma once

#include <string>

#include "classbase.h"

struct T_PNUM_D {
  static constexpr UINT kVersion = 1;
  int nPileNum = 0;

  void Initialize() { *this = T_PNUM_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PNUM_D&) const = default;
};

class CClassPnum : public CRecordTable<T_PNUM_D> {
  DB_DECLARE_TABLE(CClassPnum, 49, PNUM)

 public:
  std::string GetDataName() const override { return "파일 수량"; }
  // The pile number assigned to a column; 0 when none is (or it is not positive).
  int GetPileNumByColmMembK(UINT nColmK) const;
};
