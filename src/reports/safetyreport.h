// Every value of the structural safety confirmation report ("구조안전 및 내진설계 확인서"), gathered
// from the model and its results right before an output is written; the outputs read only this.
// Lengths and displacements are in millimetres, forces in kN. A maximum that no row reached has
// its found flag 0: the outputs print "-" for it.
#pragma once

#include <array>
#include <string>

struct T_SAFETY_REPORT_PILE {
  int bPile = 0;
  double dPileDiameter = 0.0;
  std::string strPileDiameterUnit;
  double dPileCapacity = 0.0;
  std::string strPileCapacityUnit;
};

struct T_SAFETY_REPORT_WIND {
  double dBasicSpeed = 0.0;
  int nExposure = 0;  // 1 to 4: A to D
  std::string strGustFactor;
  double dImportance = 0.0;
  int bWindLoad = 0;
  double dTopDispX = 0.0;
  double dTopDispY = 0.0;
  double dDriftX = 0.0;
  double dDriftY = 0.0;
  int bTopDispFound = 0;  // the top displacements were read
  int bDriftFoundX = 0;   // a wind case gave drift rows in X
  int bDriftFoundY = 0;
};

struct T_SAFETY_REPORT_MODE {
  int bEigen = 0;
  std::array<int, 3> bMode{};
  std::array<double, 3> dPeriod{};
  std::array<std::string, 3> strDirection;
  std::array<double, 3> dMassRatio{};
};

struct T_SAFETY_REPORT_SEIS_DIR {
  std::string strSystem = "-";
  double dR = 0.0;
  double dCs = 0.0;
  double dPeriod = 0.0;
  double dOmega = 0.0;
  double dCd = 0.0;
  double dBaseShear = 0.0;
  double dDriftMax = 0.0;
  double dDriftRatio = 0.0;
  double dDriftAllow = 0.0;
  int bDriftFound = 0;  // a drift row of this direction was read
};

struct T_SAFETY_REPORT_SEIS {
  int bSeismic = 0;
  int bDynamic = 1;
  std::array<T_SAFETY_REPORT_SEIS_DIR, 2> dir;  // X, Y
  int nCategory = 0;  // 0 to 3: A to D
  double dImportance = 0.0;
  int nUseGroup = 0;  // 0, 1, 2: allowable drift ratios 0.010, 0.015, 0.020
  int bSysDiscontinuity = 0;
};

struct T_SAFETY_REPORT_USER {
  std::string strName;
  std::string strAddress;
  std::string strPhone;
  std::string strSignImage;
  std::string strYear;
  std::string strMonth;
  std::string strDay;
};

struct T_SAFETY_REPORT {
  int bGeneral = 0;
  std::string strProject = "-";
  std::string strLocation = "-";
  std::string strPurpose = "-";
  std::string strImportance = "-";
  double dArea = 0.0;
  std::string strAreaUnit;
  std::string strStory = "-";
  std::string strCode = "-";
  std::string strStructType = "-";
  std::string strSoilClass = "-";
  double dWaterLevel = 0.0;
  std::string strWaterLevelUnit;
  double dSoilBearing = 0.0;
  std::string strSoilBearingUnit;
  int bSoilBearing = 0;
  int bWaterLevel = 0;
  T_SAFETY_REPORT_PILE pile;
  T_SAFETY_REPORT_WIND wind;
  T_SAFETY_REPORT_MODE mode;
  T_SAFETY_REPORT_SEIS seis;
  T_SAFETY_REPORT_USER user;
  std::string strNonStructBuilding;
  std::string strNonStructMachine;
  std::string strEtc;
  std::string strStoryLoad;
  std::string strStoryLoadUnit;
  int bPiloti = 1;
  int bOffset = 1;
  int bElemDiscontinuity = 1;

  void Reset() { *this = T_SAFETY_REPORT{}; }
};
