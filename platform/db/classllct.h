// The live-load reduction of the model (one record, key 1): how it is worked out, whether it
// applies, its six factors and the member keys it lists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "classbase.h"

struct T_LLCT_D {
  static constexpr UINT kVersion = 1;
  int nMode = 0;  // how the reduction is worked out (0: by the code)
  int bUse = 0;   // the switch: non-zero when the factors apply
  std::array<double, 6> dFactor{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  std::vector<UINT> slabs;  // the members it lists when the mode asks for a list (mode 1)

  void Initialize() { *this = T_LLCT_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_LLCT_D&) const = default;
};

class CClassLlct : public CRecordTable<T_LLCT_D> {
  DB_DECLARE_TABLE(CClassLlct, 742, LLCT)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "활하중 저감"; }
};
