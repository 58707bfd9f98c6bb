// Curves of tracing lines: a curved line (T_DMLN_D::nCdlnK) keeps its arc here as six values.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

struct T_CDLN_D {
  static constexpr UINT kVersion = 1;
  // Centre x, centre y, an unused value, radius, start angle, end angle (degrees).
  std::array<double, 6> dValue{};

  void Initialize() { *this = T_CDLN_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CDLN_D&) const = default;
};

class CClassCdln : public CRecordTable<T_CDLN_D> {
  DB_DECLARE_TABLE(CClassCdln, 78, CDLN)

 public:
  std::string GetDataName() const override { return "트레이싱 곡선"; }
};
