// Beam and wall load types: a named line load that members of those types carry, by name.
#pragma once

#include <string>

#include "classbase.h"

struct T_BWTP_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  double dDead = 0.0;  // dead load per length
  double dLive = 0.0;  // live load per length
  void Initialize() { *this = T_BWTP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_BWTP_D&) const = default;
};

class CClassBwtp : public CRecordTable<T_BWTP_D> {
  DB_DECLARE_TABLE(CClassBwtp, 942, BWTP)

 public:
  std::string GetDataName() const override { return "보/벽 하중 타입"; }
};
