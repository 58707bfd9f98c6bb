// Soil and water pressures on basement members (one record per member, keyed by the member,
// going with it) and the static load cases they are given to. The pressures are at rest:
// K0 = 1 - sin(phi), the submerged unit weight below the water table and water of 9.81 kN/m3.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_SPRS_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;            // static load case
  double dH = 0.0;          // ground level
  double dWaterLevel = 0.0; // ground-water level
  int nSoilKind = 0;
  int bAuto = 0;
  double dHp = 0.0;         // height over which the pressure acts
  double dP1 = 0.0;         // pressure at the top of that height
  double dP2 = 0.0;         // second pressure (with a third point: the pressure at its bottom)
  double dH2 = 0.0;         // second height: from the bottom up to the break at the water table
  double dP3 = 0.0;         // last pressure (with a third point: the pressure at the break)

  void Initialize() { *this = T_SPRS_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SPRS_D&) const = default;
};

struct T_WPRS_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  double dWaterLevel = 0.0;
  int bAuto = 0;
  double dHq = 0.0;
  double dQ1 = 0.0;
  double dQ2 = 0.0;

  void Initialize() { *this = T_WPRS_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_WPRS_D&) const = default;
};

// A computed pressure: points from the top down; a third point is the break at the water
// table (z[2], p[2]) between the top (0) and the bottom (1).
struct T_PRS_CALC {
  int nPoints = 2;
  double z[3] = {0, 0, 0};
  double p[3] = {0, 0, 0};
};

class CClassSprs : public CRecordTable<T_SPRS_D> {
  DB_DECLARE_TABLE(CClassSprs, 62, SPRS)

 public:
  std::string GetDataName() const override { return "토압"; }
  // Soil pressure at rest on a member from top to bottom (z, current length unit) under the
  // ground level h with the water table at hw, unit weight (kN/m3), friction angle (degrees)
  // and surcharge (kN/m2); pressures in the current pressure unit. FALSE when top < bottom.
  static BOOL CalcSoilPressureLoad(double h, double hw, double dUnitWeight, int nFriction, double top, double bottom,
                                   double dSurcharge, T_PRS_CALC& out);
};

class CClassWprs : public CRecordTable<T_WPRS_D> {
  DB_DECLARE_TABLE(CClassWprs, 63, WPRS)

 public:
  std::string GetDataName() const override { return "수압"; }
  // Water pressure from top to bottom under the water table hw (two points). FALSE when
  // top < bottom.
  static BOOL CalcWaterPressureLoad(double hw, double top, double bottom, T_PRS_CALC& out);
};

// Static load cases: a name and a type name ("EH", "WH", "WV", ...; "SB" and "SU" the balanced
// and unbalanced snow cases).
struct T_STLD_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  std::string strType;

  void Initialize() { *this = T_STLD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_STLD_D&) const = default;
};

class CClassStld : public CRecordTable<T_STLD_D> {
  DB_DECLARE_TABLE(CClassStld, 65, STLD)

 public:
  std::string GetDataName() const override { return "정적 하중조건"; }
  static constexpr const char* kBalanceSnowType = "SB";
  static constexpr const char* kUnbalanceSnowType = "SU";
  using CRecordTable::GetKeyList;
  // The cases in the order they are listed: ascending key (the list is replaced). nOrder and
  // nReserved are not used.
  void GetKeyList(std::vector<UINT>& keys, int nOrder, int nReserved) const;
  // The first load case of the type; 0 when none.
  UINT GetKeyByType(const std::string& strType, int nReserved = 0) const;
  // The name a list shows: "name(type)", the name alone without a type; empty for a key that is
  // no case.
  std::string GetFullLCName(UINT nKey) const;
  // The first balanced and unbalanced snow cases; 0 when none.
  UINT GetBalanceSnowCaseKey() const { return GetKeyByType(kBalanceSnowType); }
  UINT GetUnbalanceSnowCaseKey() const { return GetKeyByType(kUnbalanceSnowType); }
};
