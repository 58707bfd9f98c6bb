// Elastic links: a spring between two nodes of the model, one record per link under its own key.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

struct T_ELNK_D {
  static constexpr UINT kVersion = 1;
  // Link types.
  static constexpr int TYPE_GENERAL = 0;
  static constexpr int TYPE_RIGID = 1;
  static constexpr int TYPE_TENSION = 2;      // tension only
  static constexpr int TYPE_COMPRESSION = 3;  // compression only

  int nType = TYPE_GENERAL;
  UINT nPontI = 0;  // first node
  UINT nPontJ = 0;  // second node
  std::array<double, 6> dStiff{};  // SDx, SDy, SDz, SRx, SRy, SRz in the link's axes
  double dBeta = 0.0;              // beta angle of the link's axes, degrees

  void Initialize() { *this = T_ELNK_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_ELNK_D&) const = default;
};

class CClassElnk : public CRecordTable<T_ELNK_D> {
  DB_DECLARE_TABLE(CClassElnk, 175, ELNK)

 public:
  std::string GetDataName() const override { return "탄성 링크"; }
};
