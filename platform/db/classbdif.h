// Building information of the model (one record under key 1): identity, site, use, the soil and
// the code values the building itself decides, and the tables of the design codes that turn its
// indices into names and factors (docs/reports.md gives each table and its source).
#pragma once

#include <array>
#include <string>

#include "classbase.h"

struct T_BDIF_D {
  static constexpr UINT kVersion = 1;
  std::string strProject;
  std::array<std::string, 3> strAddress;  // province, city or county, the rest
  int nUseIndex1 = 0;                     // use category (table of GetBuildingUseByIndexCategory1)
  int nUseIndex2 = 0;                     // use within it
  double dArea = 0.0;                     // total floor area, area unit of the model
  int nStructType = 0;                    // structure type (GetStructTypeByIndex)
  int nMaterial = 1;                      // 1 RC, 2 steel, 3 SRC
  int nExposure = 2;                      // wind exposure category, 1 to 4 for A to D
  int nSiteClass = 4;                     // site class, 1 to 6 (S1 to S6, SA to SE)
  double dSoilBearing = 0.0;              // allowable soil bearing capacity
  double dWaterLevel = 0.0;               // groundwater level
  int nZone = 0;                          // seismic zone index, 0 zone I
  double dZoneFactor = 0.11;
  int nImportance = 2;                    // importance category: 0 special, 1 to 3
  int bIgnoreWaterLevel = 0;              // non-zero: no groundwater level is given

  void Initialize() { *this = T_BDIF_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_BDIF_D&) const = default;
};

class CClassBdif : public CRecordTable<T_BDIF_D> {
  DB_DECLARE_TABLE(CClassBdif, 124, BDIF)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "건물 정보"; }
  using CRecordTable<T_BDIF_D>::Get;
  BOOL Get(T_BDIF_D& rec) const { return CRecordTable<T_BDIF_D>::Get(kKey, rec); }

  // The importance class of an importance-category index: the index itself for 0 to 3, -1 else.
  static int GetBuildingImportance(int nIndex);
  // The names of a use category and of a use within it; empty for an index out of the table.
  static std::string GetBuildingUseByIndexCategory1(int nIndex1);
  static std::string GetBuildingUseByIndexCategory2(int nIndex1, int nIndex2);
  // The name of a structure type; nReserved is 0. Empty for an index out of the table.
  static std::string GetStructTypeByIndex(int nIndex, int nReserved = 0);
  // Seismic use group (0 special, 1 I, 2 II) and the importance factors of an importance index.
  static int GetSeismicUseGroup(int nImportance);
  static double GetImportanceFactorSeismic(int nImportance);
  static double GetImportanceFactorWind(int nImportance);
  // The basic wind speed (m/s) and seismic zone index of the province named by the first address
  // text (the second is not needed by the table); FALSE, both untouched, for a name not in it.
  static BOOL GetWindSpeedAndSeismicZoneFromAddress(const std::string& strAddress1, const std::string& strAddress2,
                                                    double& dSpeed, int& nZone);
};
