// Ground data: one record (key 1) with the levels and the soil of the basement pressures; the
// ground-load switch itself is T_LCUG_D::bGroundLoad. The soil kinds with their unit weights
// and friction angles are one table (docs/membergroups.md).
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_GRND_D {
  static constexpr UINT kVersion = 1;
  double dGroundLevel = 0.0;  // z of the ground level, current length unit
  double dWaterLevel = 0.0;   // z of the ground-water table, current length unit
  int nSoilKind = 1;          // 1-based index of the soil-kind list
  double dSurcharge = 0.0;    // surcharge on the ground, kN/m2

  void Initialize() { *this = T_GRND_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GRND_D&) const = default;
};

class CClassGrnd : public CRecordTable<T_GRND_D> {
  DB_DECLARE_TABLE(CClassGrnd, 64, GRND)

 public:
  static constexpr UINT kRecordKey = 1;
  std::string GetDataName() const override { return "지반 정보"; }

  // The record, or the defaults when the model has none.
  T_GRND_D GetData() const;
  // The ground level and the ground-water level (both z, current length unit).
  BOOL GetGroundWaterLevel(double& dGround, double& dWater) const;
  // The names of the soil kinds, in order (the list's index + 1 is the kind).
  static std::vector<std::string> GetSoilKindList();
  // The unit weight (kN/m3) and the friction angle (degrees) of a soil kind; FALSE for an
  // unknown kind (both 0). nFlag is not used.
  static BOOL GetSoilPressureParameterBySoilKind(int nSoilKind, double& dUnitWeight, int& nFriction, int nFlag = 0);
};
