// Seismic settings of the model: the equivalent-static seismic data, the spectrum functions, the
// response-spectrum load cases and the parameters the seismic calculation leaves for the reports.
// The seismic data and the result parameters hold one record under key 1. docs/reports.md gives
// the tables behind the design category and the system names.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "classbase.h"

// The seismic system of the building, one block per direction (X first).
struct T_SEIS_ANGLE {
  double dAngle = 0.0;  // degrees from the global X axis
  std::array<std::string, 2> strSystemA;  // the structure's family ("철근콘크리트"), per direction
  std::array<std::string, 2> strSystemB;  // the resisting system ("중간모멘트골조"), per direction
  std::array<double, 2> dR{3.0, 3.0};         // response modification factor
  std::array<double, 2> dOmega{2.5, 2.5};     // system overstrength factor
  std::array<double, 2> dCd{3.0, 3.0};        // deflection amplification factor
  bool operator==(const T_SEIS_ANGLE&) const = default;
};

// The values of one design code (KBC2009, KBC2016, or the KDS editions that share one block).
struct T_SEIS_CODE {
  int nZone = 0;             // seismic zone index, 0 zone I
  double dZoneFactor = 0.0;  // zone factor
  double dS = 0.0;           // effective ground acceleration S (g)
  double dFa = 1.0;          // short-period site amplification factor
  double dSds = 0.0;         // design spectral acceleration, short period
  double dSd1 = 0.0;         // design spectral acceleration, 1 s
  int nUseGroup = 1;         // seismic use group: 0 special, 1 I, 2 II
  double dImportance = 1.0;  // seismic importance factor IE
  bool operator==(const T_SEIS_CODE&) const = default;
};

struct T_SEIS_D {
  static constexpr UINT kVersion = 1;
  // Which block applies: 0 by the building information, 1 KBC2009, 2 KBC2016, 3 KDS 2019, 4 KDS 2022.
  int nCodeType = 0;
  std::array<T_SEIS_CODE, 3> code;  // code type 1, code type 2, code types 3 and 4
  std::vector<T_SEIS_ANGLE> angles;

  void Initialize() { *this = T_SEIS_D{}; }
  // The block of the code type; null for code type 0 or an unknown one.
  const T_SEIS_CODE* GetCode() const;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SEIS_D&) const = default;
};

class CClassSeis : public CRecordTable<T_SEIS_D> {
  DB_DECLARE_TABLE(CClassSeis, 120, SEIS)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "지진 하중"; }
  using CRecordTable<T_SEIS_D>::Get;
  BOOL Get(T_SEIS_D& rec) const { return CRecordTable<T_SEIS_D>::Get(kKey, rec); }
  // The data of a model that has none: KDS 2019, zone I, site class S4 values, one system block.
  static void GetInitDefaultSeisData(T_SEIS_D& rec);
  // The seismic design category of KBC2009 and KBC2016 from the use group and the two design
  // spectral accelerations: text3 becomes "A" to "D", text1 and text2 the categories of the short
  // period and of 1 s. FALSE, the texts untouched, for a use group out of 0 to 2.
  static BOOL CalcKBC2009KBC2016SeisDesignCategory(int nUseGroup, double dSds, double dSd1, std::string& text1,
                                                   std::string& text2, std::string& text3);
  // The name of a seismic system from its family and system texts, joined by a blank; either alone
  // when the other is empty.
  static std::string MakeNameResistanceSystemCategoryWithIndex(const std::string& strA, const std::string& strB);
};

// A spectrum function: its name and (period s, value) points in ascending period.
struct T_SPFC_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  std::vector<std::pair<double, double>> points;
  void Initialize() { *this = T_SPFC_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SPFC_D&) const = default;
};

class CClassSpfc : public CRecordTable<T_SPFC_D> {
  DB_DECLARE_TABLE(CClassSpfc, 121, SPFC)

 public:
  std::string GetDataName() const override { return "스펙트럼 함수"; }
};

// A response-spectrum load case of the model: its name, direction and spectrum function.
struct T_SPLC_D {
  static constexpr UINT kVersion = 1;
  static constexpr int DIR_X = 0;
  static constexpr int DIR_Y = 1;
  static constexpr int DIR_Z = 2;
  std::string strName;
  int nDir = DIR_X;
  UINT nSpfcK = 0;
  double dScale = 1.0;
  void Initialize() { *this = T_SPLC_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SPLC_D&) const = default;
};

class CClassSplc : public CRecordTable<T_SPLC_D> {
  DB_DECLARE_TABLE(CClassSplc, 122, SPLC)

 public:
  std::string GetDataName() const override { return "응답 스펙트럼 하중"; }
};

// What the seismic calculation leaves for the reports, per direction (0 X, 1 Y): the final
// seismic response coefficient, the approximate period, the base shear of each spectrum case
// (case key, value in the current force unit) and which drift pair the drift check reads.
struct T_RSTP_D {
  static constexpr UINT kVersion = 1;
  int bDriftPair1 = 1;  // non-zero: the largest drift and its ratio (pair 1); 0: the average (pair 2)
  std::array<double, 2> dCsFinal{};
  std::array<double, 2> dApproxPeriod{};
  std::vector<std::pair<UINT, double>> baseShearRS;
  void Initialize() { *this = T_RSTP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RSTP_D&) const = default;
};

class CClassRstp : public CRecordTable<T_RSTP_D> {
  DB_DECLARE_TABLE(CClassRstp, 123, RSTP)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "지진 결과 변수"; }
  using CRecordTable<T_RSTP_D>::Get;
  // The record, or an initialised one when the model holds none.
  T_RSTP_D GetOrInitial() const;
  double GetCsFinal(int nDir) const;
  double GetApproximatePeriod(int nDir) const;
  // The base shear of the spectrum case; 0 when none is stored.
  double GetBaseShearByRS(UINT nSplcK) const;
  // The equivalent-static base shear Va = Cs × W of the direction and the least spectrum base
  // shear the code allows, Vb = 0.85 × Va.
  void GetBaseShear(double dWeight, int nDir, double& dVa, double& dVb) const;
};
