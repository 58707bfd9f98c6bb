// The model control: the structure system and the material of the building, one record under
// key 1.
#pragma once

#include <string>

#include "classbase.h"

struct T_MCTL_D {
  static constexpr UINT kVersion = 1;
  int nStructSystem = 0;  // structure-system code, 0 not given
  int nMaterialCode = 0;  // material code, 0 not given
  void Initialize() { *this = T_MCTL_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MCTL_D&) const = default;
};

class CClassMctl : public CRecordTable<T_MCTL_D> {
  DB_DECLARE_TABLE(CClassMctl, 941, MCTL)

 public:
  std::string GetDataName() const override { return "모델 정보"; }
};
