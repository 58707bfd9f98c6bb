// The live-load reduction of the model (one record, key 1): whether it applies and its six
// factors.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

struct T_LLCT_D {
  static constexpr UINT kVersion = 1;
  int nMode = 0;     // how the reduction is worked out (0: by the code)
  int bUse = 0;      // the switch: non-zero when the factors apply
  std::array<double, 6> dFactor{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};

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
