// Floor finishes: one record per finish region (member type 312, a room), keyed by that
// member and going with it. The first value is the key of the finish material (CClassFmat).
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_FNLD_D {
  static constexpr UINT kVersion = 1;
  UINT nFmatK = 0;  // finish material

  void Initialize() { *this = T_FNLD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_FNLD_D&) const = default;
};

class CClassFnld : public CRecordTable<T_FNLD_D> {
  DB_DECLARE_TABLE(CClassFnld, 46, FNLD)

 public:
  std::string GetDataName() const override { return "마감하중"; }
  // The rooms whose finish is the material nFmatK, in key order; their number.
  int GetFnldListByFmat(UINT nFmatK, std::vector<UINT>& roomKeys) const;
};
