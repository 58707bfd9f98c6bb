// Finish groups: a named group of finish materials (CClassFmat::nFgrpK) of one kind of building
// use (residential, commercial, ... or exterior and wood finishes).
#pragma once

#include <string>

#include "classbase.h"

struct T_FGRP_D {
  static constexpr UINT kVersion = 1;
  std::string strName;  // UTF-8
  int nKind = 0;        // 0: finishes of a building use, 1: exterior and wood finishes

  void Initialize() { *this = T_FGRP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_FGRP_D&) const = default;
};

class CClassFgrp : public CRecordTable<T_FGRP_D> {
  DB_DECLARE_TABLE(CClassFgrp, 1035, FGRP)

 public:
  std::string GetDataName() const override { return "마감그룹"; }
  // The key of the first group of that name, 0 when there is none.
  UINT GetKey(const std::string& strName) const;
};
