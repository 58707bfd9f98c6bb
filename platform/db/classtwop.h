// Wall-opening types: sill (the bottom's distance above the wall's base), width and height.
// Walls refer to them through their opening lists (CClassAwop); walls with equal openings
// share one type.
#pragma once

#include <string>

#include "classbase.h"

struct T_TWOP_D {
  static constexpr UINT kVersion = 1;
  double dSill = 0.0;  // bottom distance
  double dWidth = 0.0;
  double dHeight = 0.0;

  void Initialize() { *this = T_TWOP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_TWOP_D&) const = default;
};

class CClassTwop : public CRecordTable<T_TWOP_D> {
  DB_DECLARE_TABLE(CClassTwop, 26, TWOP)

 public:
  std::string GetDataName() const override { return "개구부 타입"; }

  // The key of a type equal to the values (each within the general coordinate tolerance, the
  // lowest key), else of a new type added in the open step or a step of its own; 0 when width
  // or height is not positive, the sill is negative, or the add fails.
  UINT GetOrCreateOpeningType(double dSill, double dWidth, double dHeight);
  UINT GetOrCreateOpeningType(const T_TWOP_D& rec) {
    return GetOrCreateOpeningType(rec.dSill, rec.dWidth, rec.dHeight);
  }
};
