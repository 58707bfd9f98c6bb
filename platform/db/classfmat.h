// Finish materials: a named floor finish with its dead and live load (current pressure unit).
#pragma once

#include <string>

#include "classbase.h"

struct T_FMAT_D {
  static constexpr UINT kVersion = 1;
  std::string strName;  // UTF-8
  double dDL = 0.0;     // dead load
  double dLL = 0.0;     // live load

  void Initialize() { *this = T_FMAT_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_FMAT_D&) const = default;
};

class CClassFmat : public CRecordTable<T_FMAT_D> {
  DB_DECLARE_TABLE(CClassFmat, 47, FMAT)

 public:
  std::string GetDataName() const override { return "마감재료"; }
  // The record of a key into rec; FALSE when there is none.
  BOOL Get(UINT nKey, T_FMAT_D& rec) const;
};
