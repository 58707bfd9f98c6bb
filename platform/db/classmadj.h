// Member adjustments: a change of one member that the model keeps as a record of its own, under
// its own key. The works tree lists them with their kind and value.
#pragma once

#include <string>

#include "classbase.h"

struct T_MADJ_D {
  static constexpr UINT kVersion = 1;
  UINT nMembK = 0;  // the member adjusted
  int nKind = 0;    // what is adjusted
  int nValue = 0;   // by how much, in the kind's own steps

  void Initialize() { *this = T_MADJ_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MADJ_D&) const = default;
};

class CClassMadj : public CRecordTable<T_MADJ_D> {
  DB_DECLARE_TABLE(CClassMadj, 74, MADJ)

 public:
  std::string GetDataName() const override { return "부재 조정"; }
};
