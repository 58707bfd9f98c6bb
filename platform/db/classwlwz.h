// Wind and snow data of the model: the wind direction of each wind load case (keyed by the static
// load case's key), the data the wind-load wizard stored last and the snow-load wizard's slabs and
// snow load (one record each under key 1).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "classbase.h"

// The wind of one static wind load case.
struct T_WIND_D {
  static constexpr UINT kVersion = 1;
  double dAngle = 0.0;  // wind direction, degrees from the X axis
  int bReverse = 0;     // the reverse direction of another case
  void Serialize(CDBArchive& ar);
  bool operator==(const T_WIND_D&) const = default;
};

class CClassWind : public CRecordTable<T_WIND_D> {
  DB_DECLARE_TABLE(CClassWind, 97, WIND)

 public:
  std::string GetDataName() const override { return "풍하중"; }
  // The wind load cases in key order (nReserved is 0).
  void GetWindKeyList(std::vector<UINT>& keys, int nReserved = 0) const;
  BOOL IsReverseDirectionWind(UINT nStldK) const;
  // The wind direction of the load case; 0 when it has none.
  double GetAngleFromStldK(UINT nStldK) const;
};

// What the wind-load wizard stored last: three settings and five measured values (the first
// two are the plan dimensions of the building).
struct T_WLWZ_D {
  static constexpr UINT kVersion = 1;
  std::array<int, 3> nValue{};
  std::array<double, 5> dValue{};
  void Serialize(CDBArchive& ar);
  bool operator==(const T_WLWZ_D&) const = default;
};

class CClassWlwz : public CRecordTable<T_WLWZ_D> {
  DB_DECLARE_TABLE(CClassWlwz, 98, WLWZ)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "풍하중 마법사"; }
  BOOL Get(T_WLWZ_D& rec) const { return CRecordTable<T_WLWZ_D>::Get(kKey, rec); }
  using CRecordTable<T_WLWZ_D>::Get;
};

// What the snow-load wizard keeps: its member sets and the snow load on them, force per area in
// the current units as the other floor loads. With the load control's snow switch on, every slab
// of the sets carries it in the balanced snow case (docs/results.md).
struct T_SNWZ_D {
  static constexpr UINT kVersion = 1;
  double dLoad = 0.0;
  std::vector<std::vector<UINT>> memberSets;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SNWZ_D&) const = default;
};

class CClassSnwz : public CRecordTable<T_SNWZ_D> {
  DB_DECLARE_TABLE(CClassSnwz, 99, SNWZ)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "적설하중 마법사"; }
};
