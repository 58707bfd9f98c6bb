// One-record settings tables that the enabling of load and design commands reads: the
// underground-load options, the load control, the design standard, the response spectrum and the
// erection sequence. Each holds its record under key 1; a table without it is taken as not set.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

// Underground loads (basement and protective structures).
struct T_LCUG_D {
  static constexpr UINT kVersion = 1;
  int bGroundLoad = 0;      // the ground load of basement walls and slabs applies
  int bProtectiveLoad = 0;  // the loads of protective structures apply
  void Serialize(CDBArchive& ar);
  bool operator==(const T_LCUG_D&) const = default;
  // Either option opens the underground-load commands.
  bool IsGroundLoadSet() const { return bGroundLoad != 0 || bProtectiveLoad != 0; }
};

class CClassLcug : public CRecordTable<T_LCUG_D> {
  DB_DECLARE_TABLE(CClassLcug, 90, LCUG)

 public:
  std::string GetDataName() const override { return "지하 하중"; }
};

// Load control: the seismic data the earthquake-data check needs, and the load switches of the
// snow and wind wizards.
struct T_LDCT_D {
  static constexpr UINT kVersion = 3;
  static constexpr UINT kOldestVersion = 1;
  int bSeismicLoad = 0;       // seismic loads are defined
  int bTimeHistoryInput = 0;  // ground-motion records are given for a time-history run
  int bSnowLoad = 0;          // snow loads are considered
  int bWindLoad = 0;          // wind loads are considered
  int bSpectrumLoad = 0;      // response-spectrum loads are defined
  int bSpectrumAnalysis = 0;  // the analysis runs the response-spectrum cases
  void Serialize(CDBArchive& ar);
  bool operator==(const T_LDCT_D&) const = default;
  bool HasEarthquakeData() const { return bSeismicLoad != 0 && bTimeHistoryInput != 0; }
};

struct T_WIND_D;
struct T_SEIS_D;
struct T_SPKR_D;
struct T_SPFC_D;
struct T_LLCT_D;
struct T_LCUG_D;

class CClassLdct : public CRecordTable<T_LDCT_D> {
  DB_DECLARE_TABLE(CClassLdct, 91, LDCT)

 public:
  std::string GetDataName() const override { return "하중 제어"; }
  // Puts a whole load-case set into the model, in the open step or a step of its own: the load
  // control, wind, seismic data, response spectrum, fill loads and underground loads each under
  // key 1 (replacing what is there), the spectrum functions under new keys with the spectrum
  // taking the first of them. FALSE, with nothing changed, when a write is refused or no
  // spectrum function is given.
  BOOL TR_Add_All(const T_LDCT_D& ldct, const T_WIND_D& wind, const T_SEIS_D& seis, const T_SPKR_D& spkr,
                  const std::vector<T_SPFC_D>& spfcs, const T_LLCT_D& llct, const T_LCUG_D& lcug);
};

// The design standard of the model.
struct T_STND_D {
  static constexpr UINT kVersion = 1;
  int nDesignCode = 0;    // the design code family
  int nCodeVersion = 0;   // its edition
  int nStandardKind = 1;  // 1 the base standard; 2, 3 and 4 the standards with exposure classes
  void Serialize(CDBArchive& ar);
  bool operator==(const T_STND_D&) const = default;
  void Initialize() { *this = T_STND_D{}; }
};

class CClassStnd : public CRecordTable<T_STND_D> {
  DB_DECLARE_TABLE(CClassStnd, 92, STND)

 public:
  std::string GetDataName() const override { return "설계 기준"; }
  // The record of key 1, or an initialised one when the model has none.
  T_STND_D GetOrInitial() const {
    T_STND_D rec;
    if (!Get(1, rec)) rec.Initialize();
    return rec;
  }
};

// One direction of the response spectrum: its angle from the global X axis and the seismic
// system of the building in that direction.
struct T_SPKR_ANGLE {
  double dAngle = 0.0;  // degrees
  std::string strSystem;
  double dR = 1.0;             // response modification factor
  double dOverstrength = 1.0;  // system overstrength factor
  double dCd = 1.0;            // deflection amplification factor
  bool operator==(const T_SPKR_ANGLE&) const = default;
};

// The code values of a spectrum kind: the zone and the category inputs.
struct T_SPKR_CODE {
  int nZone = 0;             // seismic zone index, 0 zone I
  double dZoneFactor = 0.0;
  double dSds = 0.0;         // design spectral acceleration, short period
  double dSd1 = 0.0;         // design spectral acceleration, 1 s
  int nUseGroup = 1;         // seismic use group: 0 special, 1 I, 2 II
  double dImportance = 1.0;  // seismic importance factor IE
  bool operator==(const T_SPKR_CODE&) const = default;
};

// The response spectrum: the spectrum function it uses and its directions in order (the first
// the X direction of the reports, the second Y).
struct T_SPKR_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  UINT nSpfcK = 0;  // spectrum function
  int nType = 0;    // the spectrum's kind, 0 by the building information
  std::vector<T_SPKR_ANGLE> angles;
  // From version 2: the values of kinds 5 and 6 (KBC2009 and KBC2016 spectra) and of kinds 7
  // and 8 (the KDS spectra; their category takes the spectral values of the first block).
  T_SPKR_CODE code56;
  T_SPKR_CODE code78;
  void Initialize() { *this = T_SPKR_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SPKR_D&) const = default;
};

class CClassSpkr : public CRecordTable<T_SPKR_D> {
  DB_DECLARE_TABLE(CClassSpkr, 88, SPKR)

 public:
  std::string GetDataName() const override { return "응답 스펙트럼"; }
};

// The erection sequence: the number of construction stages and the last story of each stage, in
// order (the stages are those of the stories up to it).
struct T_ERSQ_D {
  static constexpr UINT kVersion = 1;
  int nCount = 0;
  std::vector<UINT> stageStories;
  void Initialize() { *this = T_ERSQ_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_ERSQ_D&) const = default;
};

class CClassErsq : public CRecordTable<T_ERSQ_D> {
  DB_DECLARE_TABLE(CClassErsq, 89, ERSQ)

 public:
  std::string GetDataName() const override { return "시공 순서"; }
};
