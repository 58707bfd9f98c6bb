// The user's load combinations: a named sum of static load cases with their factors, kept with
// the model. When the table holds combinations the linear analysis writes them in place of the
// ones its rules make from the case types.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_ULCM_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  int nLoadType = 0;           // 0 strength, 1 allowable stress
  std::vector<UINT> caseKeys;  // static load cases (T_STLD_D keys)
  std::vector<double> factors; // one per case
  // Fails an archive whose two lists differ in length.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_ULCM_D&) const = default;
};

class CClassUlcm : public CRecordTable<T_ULCM_D> {
  DB_DECLARE_TABLE(CClassUlcm, 76, ULCM)

 public:
  std::string GetDataName() const override { return "사용자 하중조합"; }
  // The combination of that name; 0 when none.
  UINT GetKey(const std::string& strName) const;
};
