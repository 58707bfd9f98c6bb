// Finish materials: a named floor finish with its dead and live load (current force unit per
// square metre), in a finish group (CClassFgrp).
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_FMAT_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout ends at the live load
  std::string strName;  // UTF-8
  double dDL = 0.0;     // dead load
  double dLL = 0.0;     // live load
  UINT nFgrpK = 0;      // its finish group, 0: none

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

  static constexpr const char* kDefaultsFile = "res/catalogues/defaultfinishes.json";
  // The program's default finish materials (kDefaultsFile beside the program), in the order of
  // the default finish groups, loads in the current units; empty when the file cannot be read.
  static void GetDefaultData(std::vector<T_FMAT_D>& defaults);
  // The default finish materials of a file (loads in kN/m2 there, converted to the current
  // units): false, with the fault and an empty list, when it cannot be read or holds a material
  // without a name or with a load that is not a finite number of at least 0.
  static bool ReadDefaultData(const std::string& path, std::vector<T_FMAT_D>& defaults,
                              std::string* strError = nullptr);
};
