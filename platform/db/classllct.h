// The fill loads of the foundation: whether they apply, how they are made (0 by the whole
// footprint, 1 by the listed slabs) and the listed slabs' member keys. One record under key 1.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_LLCT_D {
  static constexpr UINT kVersion = 1;
  int bUse = 0;
  int nMode = 0;
  std::vector<UINT> slabs;
  void Initialize() { *this = T_LLCT_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_LLCT_D&) const = default;
};

class CClassLlct : public CRecordTable<T_LLCT_D> {
  DB_DECLARE_TABLE(CClassLlct, 943, LLCT)

 public:
  std::string GetDataName() const override { return "기초 채움 하중"; }
};
