// The loads of the analysis model, each record under a static load case (T_PSTLD_D key) with
// the load kind it came from. Values are in the units of the analysis model's records
// (docs/results.md). The response-spectrum cases are in resultmodal.h.
#pragma once

#include <array>
#include <string>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// The load kinds of the analysis loads: where the load was given in the model.
inline constexpr int PLOAD_KIND_POINT = 1;
inline constexpr int PLOAD_KIND_COLUMN = 2;
inline constexpr int PLOAD_KIND_LINE = 3;
inline constexpr int PLOAD_KIND_BEAM = 4;
inline constexpr int PLOAD_KIND_WALL = 5;
inline constexpr int PLOAD_KIND_SLAB = 9;

// A load on an analysis node: forces and moments along and about the global axes.
struct T_PCNLD_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  int nLoadKind = PLOAD_KIND_POINT;
  UINT nNodeK = 0;
  std::array<double, 6> dLoad{};

  void Initialize() { *this = T_PCNLD_D{}; }
  static const CFieldTable<T_PCNLD_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PCNLD_D&) const = default;
};

// A distributed load on a frame element (T_PBMLD_D) or on a wall's element (T_PWLLD_D): from
// distance d1 with intensity w1 to d2 with w2, in direction nDir (1 to 3 global X, Y, Z; 4 to 6
// local x, y, z).
struct T_PBMLD_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  int nLoadKind = PLOAD_KIND_BEAM;
  UINT nElemK = 0;
  int nDir = 3;
  double dW1 = 0.0, dW2 = 0.0;
  double dD1 = 0.0, dD2 = 0.0;

  void Initialize() { *this = T_PBMLD_D{}; }
  static const CFieldTable<T_PBMLD_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PBMLD_D&) const = default;
};

struct T_PWLLD_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  int nLoadKind = PLOAD_KIND_WALL;
  UINT nElemK = 0;
  int nDir = 3;
  double dW1 = 0.0, dW2 = 0.0;
  double dD1 = 0.0, dD2 = 0.0;

  void Initialize() { *this = T_PWLLD_D{}; }
  static const CFieldTable<T_PWLLD_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PWLLD_D&) const = default;
};

// A pressure on a plate element.
struct T_PPRES_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  UINT nElemK = 0;
  int nDir = 3;
  double dValue = 0.0;

  void Initialize() { *this = T_PPRES_D{}; }
  static const CFieldTable<T_PPRES_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PPRES_D&) const = default;
};

// A soil or water pressure on a plate element: its value at each of the element's corners.
struct T_PSPRES_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  UINT nElemK = 0;
  std::array<double, 4> dValue{};

  void Initialize() { *this = T_PSPRES_D{}; }
  static const CFieldTable<T_PSPRES_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSPRES_D&) const = default;
};

// A specified displacement of an analysis node: the components given ('1') and their values.
struct T_PSDSP_D {
  static constexpr UINT kVersion = 1;
  UINT nLcK = 0;
  UINT nNodeK = 0;
  std::string strComp = "000000";
  std::array<double, 6> dDisp{};

  void Initialize() { *this = T_PSDSP_D{}; }
  static const CFieldTable<T_PSDSP_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSDSP_D&) const = default;
};

// Each table counts the records of a load case; the three tables of element and node loads also
// the records of a case and a load kind.
class CClassPCnld : public CRecordTable<T_PCNLD_D> {
  DB_DECLARE_TABLE(CClassPCnld, RCID_PCNLD, PCNLD)

 public:
  std::string GetDataName() const override { return "해석 절점 하중"; }
  int GetCountOfCase(UINT nLcK, int nLoadKind) const;
};

class CClassPBmld : public CRecordTable<T_PBMLD_D> {
  DB_DECLARE_TABLE(CClassPBmld, RCID_PBMLD, PBMLD)

 public:
  std::string GetDataName() const override { return "해석 보 하중"; }
  int GetCountOfCase(UINT nLcK, int nLoadKind) const;
};

class CClassPWlld : public CRecordTable<T_PWLLD_D> {
  DB_DECLARE_TABLE(CClassPWlld, RCID_PWLLD, PWLLD)

 public:
  std::string GetDataName() const override { return "해석 벽 하중"; }
  int GetCountOfCase(UINT nLcK, int nLoadKind) const;
};

class CClassPPres : public CRecordTable<T_PPRES_D> {
  DB_DECLARE_TABLE(CClassPPres, RCID_PPRES, PPRES)

 public:
  std::string GetDataName() const override { return "해석 압력 하중"; }
  int GetCountOfCase(UINT nLcK) const;
};

class CClassPSpres : public CRecordTable<T_PSPRES_D> {
  DB_DECLARE_TABLE(CClassPSpres, RCID_PSPRES, PSPRES)

 public:
  std::string GetDataName() const override { return "해석 토압"; }
  int GetCountOfCase(UINT nLcK) const;
};

class CClassPSdsp : public CRecordTable<T_PSDSP_D> {
  DB_DECLARE_TABLE(CClassPSdsp, RCID_PSDSP, PSDSP)

 public:
  std::string GetDataName() const override { return "해석 강제 변위"; }
  int GetCountOfCase(UINT nLcK) const;
};
