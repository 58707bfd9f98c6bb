// The static loads of the model, each record under a load case (T_STLD_D key): self weight,
// point loads on nodes, loads on columns, the line-type loads of beams, walls and free lines,
// pressure loads on area members, specified displacements of nodes, and the slab load types with
// their assignments to slabs. Values are in the current force and length units.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "classbase.h"

// Self weight of the members under a load case: the factor of each global direction.
struct T_SWGT_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  std::array<double, 3> dFactor{0.0, 0.0, -1.0};  // X, Y, Z

  void Initialize() { *this = T_SWGT_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SWGT_D&) const = default;
};

class CClassSwgt : public CRecordTable<T_SWGT_D> {
  DB_DECLARE_TABLE(CClassSwgt, 80, SWGT)

 public:
  std::string GetDataName() const override { return "자중"; }
  // The number of records of the load case.
  int GetCountOfCase(UINT nLcK) const;
};

// A point load on a node: forces and moments along and about the global axes.
struct T_PTLD_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  UINT nPontK = 0;
  std::array<double, 6> dLoad{};  // FX, FY, FZ, MX, MY, MZ

  void Initialize() { *this = T_PTLD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PTLD_D&) const = default;
};

class CClassPtld : public CRecordTable<T_PTLD_D> {
  DB_DECLARE_TABLE(CClassPtld, 81, PTLD)

 public:
  std::string GetDataName() const override { return "절점 하중"; }
  int GetCountOfCase(UINT nLcK) const;
};

// A concentrated load on a column at a height ratio from its bottom.
struct T_CMLD_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  UINT nMembK = 0;
  double dRatio = 1.0;  // 0 bottom, 1 top
  std::array<double, 6> dLoad{};

  void Initialize() { *this = T_CMLD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CMLD_D&) const = default;
};

class CClassCmld : public CRecordTable<T_CMLD_D> {
  DB_DECLARE_TABLE(CClassCmld, 82, CMLD)

 public:
  std::string GetDataName() const override { return "기둥 하중"; }
  int GetCountOfCase(UINT nLcK) const;
};

// A line-type load: a distributed load from distance d1 with intensity w1 to distance d2 with w2
// along a beam or a wall (nMembK), or along a free line between two nodes; or a force w1 at
// distance d1 (SHAPE_FORCE). Records of the first layout are distributed loads.
struct T_LNLD_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  static constexpr int KIND_BEAM = 1;
  static constexpr int KIND_WALL = 2;
  static constexpr int KIND_LINE = 3;
  static constexpr int SHAPE_DISTRIBUTED = 0;  // uniform when w1 = w2, else trapezoidal
  static constexpr int SHAPE_FORCE = 1;
  // Directions: 1, 2, 3 global X, Y, Z; 4, 5, 6 the member's local x, y, z.
  int nKind = KIND_BEAM;
  UINT nLcK = 0;
  UINT nMembK = 0;              // beam and wall kinds
  UINT nPontI = 0, nPontJ = 0;  // line kind
  int nDir = 3;
  double dW1 = 0.0, dW2 = 0.0;
  double dD1 = 0.0, dD2 = 1.0;
  int bRelative = 1;  // the distances are ratios of the length
  int nShape = SHAPE_DISTRIBUTED;

  void Initialize() { *this = T_LNLD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_LNLD_D&) const = default;
};

class CClassLnld : public CRecordTable<T_LNLD_D> {
  DB_DECLARE_TABLE(CClassLnld, 83, LNLD)

 public:
  std::string GetDataName() const override { return "선하중"; }
  // The records of each kind: their number and their keys in ascending order (the list is
  // replaced).
  UINT GetCount_beam() const { return CountKind(T_LNLD_D::KIND_BEAM); }
  UINT GetCount_wall() const { return CountKind(T_LNLD_D::KIND_WALL); }
  UINT GetCount_line() const { return CountKind(T_LNLD_D::KIND_LINE); }
  void GetKeyList_beam(std::vector<UINT>& keys) const { KeysOfKind(T_LNLD_D::KIND_BEAM, keys); }
  void GetKeyList_wall(std::vector<UINT>& keys) const { KeysOfKind(T_LNLD_D::KIND_WALL, keys); }
  void GetKeyList_line(std::vector<UINT>& keys) const { KeysOfKind(T_LNLD_D::KIND_LINE, keys); }
  // The records of a kind under the load case.
  int GetCountOfCase(int nKind, UINT nLcK) const;

 private:
  UINT CountKind(int nKind) const;
  void KeysOfKind(int nKind, std::vector<UINT>& keys) const;
};

// A pressure load on an area member (slab, wall, area-load region).
struct T_PRES_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  UINT nMembK = 0;
  int nDir = 3;  // as T_LNLD_D
  double dValue = 0.0;

  void Initialize() { *this = T_PRES_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PRES_D&) const = default;
};

class CClassPres : public CRecordTable<T_PRES_D> {
  DB_DECLARE_TABLE(CClassPres, 84, PRES)

 public:
  std::string GetDataName() const override { return "압력 하중"; }
  int GetCountOfCase(UINT nLcK) const;
};

// A specified displacement of a node: the components given ('1') and their values.
struct T_SDSP_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  UINT nPontK = 0;
  std::string strComp = "000000";  // DX, DY, DZ, RX, RY, RZ
  std::array<double, 6> dDisp{};

  void Initialize() { *this = T_SDSP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SDSP_D&) const = default;
};

class CClassSdsp : public CRecordTable<T_SDSP_D> {
  DB_DECLARE_TABLE(CClassSdsp, 85, SDSP)

 public:
  std::string GetDataName() const override { return "강제 변위"; }
  int GetCountOfCase(UINT nLcK) const;
};

// A slab load type: a named pair of dead and live loads (pressure unit).
struct T_SLTP_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  double dDead = 0.0;
  double dLive = 0.0;

  void Initialize() { *this = T_SLTP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SLTP_D&) const = default;
};

class CClassSltp : public CRecordTable<T_SLTP_D> {
  DB_DECLARE_TABLE(CClassSltp, 86, SLTP)

 public:
  std::string GetDataName() const override { return "슬래브 하중 타입"; }
  // The type of that name (the lowest key); 0 when there is none.
  UINT GetKey(const std::string& strName) const;
  // The slabs assigned the type (CClassSbla of the same database), in key order (the list is
  // replaced); their number.
  int GetUsedMembKList(UINT nKey, std::vector<UINT>& membs) const;
};

// The slab load type of a slab; key = the slab's member key, going with it.
struct T_SBLA_D {
  static constexpr UINT kVersion = 1;
  UINT nSltpK = 0;

  void Initialize() { *this = T_SBLA_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SBLA_D&) const = default;
};

class CClassSbla : public CRecordTable<T_SBLA_D> {
  DB_DECLARE_TABLE(CClassSbla, 87, SBLA)

 public:
  std::string GetDataName() const override { return "슬래브 하중"; }
};
