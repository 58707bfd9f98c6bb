// Structural materials: concrete ("C") and steel ("S").
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_MATL_D {
  static constexpr UINT kVersion = 1;
  std::string strName;    // UTF-8
  std::string strKind;    // "C" concrete, "S" steel
  double dElastic = 0.0;  // elastic modulus
  double dPoisson = 0.0;  // Poisson's ratio
  double dUnitWeight = 0.0;

  void Initialize() { *this = T_MATL_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MATL_D&) const = default;
};

class CClassMatl : public CRecordTable<T_MATL_D> {
  DB_DECLARE_TABLE(CClassMatl, 19, MATL)

 public:
  std::string GetDataName() const override { return "재료"; }

  // The materials of a kind ("C", "S"), in key order.
  void GetKeyListByType(const std::string& strKind, std::vector<UINT>& keys) const;
  // The material of new rectangular (B) and round (P) concrete sections: the first concrete
  // material; of new lipped-channel (LC) sections: the first steel material; 0 when none.
  UINT GetBSectMatlK() const { return FirstOfKind("C"); }
  UINT GetPSectMatlK() const { return FirstOfKind("C"); }
  UINT GetLCSectMatlK() const { return FirstOfKind("S"); }
  // Whether a member uses the material.
  BOOL IsUsedMatl(UINT nKey) const;
  // The material keys that members use, defined or not, ascending.
  void GetUsedKeyList(std::vector<UINT>& keys) const;

 private:
  UINT FirstOfKind(const char* szKind) const;
};
