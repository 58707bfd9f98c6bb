// Area loads: one record per area-load region (member type 313), keyed by that member and
// going with it. The value is the load in the current pressure unit; the number tells the
// load case of the load library it belongs to.
#pragma once

#include <string>

#include "classbase.h"

struct T_PLLD_D {
  static constexpr UINT kVersion = 1;
  double dValue = 0.0;  // the load
  int nNumber = 0;      // the load's number (load case)
  int nKind = 0;        // how the region was given: 1 rectangle, 2 polygon

  void Initialize() { *this = T_PLLD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PLLD_D&) const = default;
};

class CClassPlld : public CRecordTable<T_PLLD_D> {
  DB_DECLARE_TABLE(CClassPlld, 45, PLLD)

 public:
  std::string GetDataName() const override { return "면하중"; }
};
