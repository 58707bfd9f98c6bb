// Supports: one record per supported node, keyed by the node's key. The fixity of the six
// components Dx, Dy, Dz, Rx, Ry, Rz as one character each: '1' restrained, '0' free.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

struct T_SPTS_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  std::string strFix = "000000";
  // Spring values of the free components, in the order of the characters.
  std::array<double, 6> dSpring{};
  // Directions of the translations DX, DY, DZ: 1 "+", 2 "-", else none.
  std::array<int, 3> nDir{};

  void Initialize() { *this = T_SPTS_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SPTS_D&) const = default;
  // Six characters, each '0' or '1'.
  bool IsValid() const;
};

class CClassSpts : public CRecordTable<T_SPTS_D> {
  DB_DECLARE_TABLE(CClassSpts, 170, SPTS)

 public:
  std::string GetDataName() const override { return "지지조건"; }
};
