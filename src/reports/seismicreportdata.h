// The seismic capacity report's input and its evaluation: the three factors read from the
// model's seismic data, the peak ground acceleration 2/3 × S × I × Fa, its range in the table of
// intensity classes and the texts every output of the report prints from them.
#pragma once

#include <string>

#include "platform/base/types.h"

class DB_CDataBase;

// The report's input.
struct T_SEISMIC_REPORT {
  std::string strProject;
  std::string strCompany;    // user information text 1
  std::string strSigner;     // user information text 5
  std::string strSealImage;  // user information text 7
  double dFactor1 = 0.0;     // S
  double dFactor2 = 0.0;     // I
  double dFactor3 = 0.0;     // Fa
  void Reset() { *this = T_SEISMIC_REPORT{}; }
};

// The evaluation.
struct T_SEISMIC_CAPACITY {
  double dPga = 0.0;  // g, three decimals
  int nRange = 12;    // 1 to 12
  double dRangeLow = 0.0;
  double dRangeHigh = 0.0;
  std::string strMmi;
  double dMagnitudeLow = 0.0;
  double dMagnitudeHigh = 0.0;
  bool bFound = false;
};

class CSeismicReportData {
 public:
  // The least PGA a report is made for.
  static constexpr double kMinPga = 0.002;

  // Fills the record from the model: the project name (general building data, else the building
  // information; empty without building information), the factors of the seismic data's code
  // type (0 for a type other than 1 to 4) and the user information texts. Always TRUE.
  static BOOL ReadSeismicData(const DB_CDataBase* pDB, T_SEISMIC_REPORT& data);
  // p = S × (2/3) × I × Fa in that order, rounded half up to three decimals as it reads in
  // decimal (a product within 1e-9 of a half rounds up).
  static double CalcPga(double dFactor1, double dFactor2, double dFactor3);
  static T_SEISMIC_CAPACITY EvaluateSeismicCapacity(const T_SEISMIC_REPORT& data);

  // The texts of a result: the PGA ("0.150"), its range ("0.133이상 0.264미만", "4.191이상"),
  // the intensity class, the capacity notation ("Ⅶ-0.150") and the magnitudes ("5.0~5.9",
  // "7.0이상"). A result outside every range gives empty range and magnitude texts.
  static std::string GetPgaText(const T_SEISMIC_CAPACITY& cap);
  static std::string GetRangeText(const T_SEISMIC_CAPACITY& cap);
  static std::string GetMmiText(const T_SEISMIC_CAPACITY& cap) { return cap.strMmi; }
  static std::string GetCapacityText(const T_SEISMIC_CAPACITY& cap);
  static std::string GetMagnitudeText(const T_SEISMIC_CAPACITY& cap);
};
