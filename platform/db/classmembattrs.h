// Small attribute records of a member, each keyed by the member's key and going with it: end
// releases, frame and wall stiffness factors, member colours, section information of deck
// slabs and stairs, and user walls.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

// End releases: six flags at each end (0 fixed, 1 released), and a partial fixity of each
// component (0: none; models saved before it read 0).
struct T_FRLS_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  std::array<int, 6> nRelI{};
  std::array<int, 6> nRelJ{};
  std::array<double, 6> dPartI{};
  std::array<double, 6> dPartJ{};
  void Serialize(CDBArchive& ar);
  bool operator==(const T_FRLS_D&) const = default;
};
class CClassFrls : public CRecordTable<T_FRLS_D> {
  DB_DECLARE_TABLE(CClassFrls, 66, FRLS)
 public:
  std::string GetDataName() const override { return "단부 구속"; }
};

// Stiffness factors of frame members (axial, shear, bending, torsion) and of walls.
struct T_FRSF_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 4> dFactor{1.0, 1.0, 1.0, 1.0};
  void Serialize(CDBArchive& ar);
  bool operator==(const T_FRSF_D&) const = default;
};
class CClassFrsf : public CRecordTable<T_FRSF_D> {
  DB_DECLARE_TABLE(CClassFrsf, 67, FRSF)
 public:
  std::string GetDataName() const override { return "부재 강성 계수"; }
};
struct T_WSSF_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 3> dFactor{1.0, 1.0, 1.0};
  void Serialize(CDBArchive& ar);
  bool operator==(const T_WSSF_D&) const = default;
};
class CClassWssf : public CRecordTable<T_WSSF_D> {
  DB_DECLARE_TABLE(CClassWssf, 68, WSSF)
 public:
  std::string GetDataName() const override { return "벽 강성 계수"; }
};

// The colours of a member, each with a flag that says the member has its own (non-zero: set):
// fill colour, border colour (red + green * 256 + blue * 65536) and transparency (0 to 1). All
// six are reals in the model file; the match command copies the colours (the first four) and
// the transparency (the last two) apart.
struct T_MCOR_D {
  static constexpr UINT kVersion = 1;
  double dFillUse = 0.0;
  double dFillColor = 0.0;
  double dEdgeUse = 0.0;
  double dEdgeColor = 0.0;
  double dTransUse = 0.0;
  double dTransparency = 0.0;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MCOR_D&) const = default;
};
class CClassMcor : public CRecordTable<T_MCOR_D> {
  DB_DECLARE_TABLE(CClassMcor, 69, MCOR)
 public:
  std::string GetDataName() const override { return "부재 색상"; }
};

// Section information of deck slabs and stairs.
struct T_SINF_D {
  static constexpr UINT kVersion = 1;
  double dValue1 = 0.0;
  double dValue2 = 0.0;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SINF_D&) const = default;
};
class CClassSinf : public CRecordTable<T_SINF_D> {
  DB_DECLARE_TABLE(CClassSinf, 70, SINF)
 public:
  std::string GetDataName() const override { return "단면 정보"; }
};

// User walls, user slabs and steel stairs: their user-type data.
struct T_USWL_D {
  static constexpr UINT kVersion = 1;
  int nKind = 0;
  double dValue = 0.0;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_USWL_D&) const = default;
};
class CClassUswl : public CRecordTable<T_USWL_D> {
  DB_DECLARE_TABLE(CClassUswl, 71, USWL)
 public:
  std::string GetDataName() const override { return "사용자 벽"; }
};
