// Building information: one record (key 1) with the project's texts, the floor area, the soil
// and water values and the codes of the building's use, ground, environment and structure. The
// names of the uses come from res/buildinguses.json beside the program (docs/model-tables.md).
#pragma once

#include <filesystem>
#include <string>

#include "classbase.h"

struct T_BDIF_D {
  static constexpr UINT kVersion = 1;
  std::string strProjectName;  // UTF-8
  std::string strLocation1;
  std::string strLocation2;
  std::string strLocation3;
  double dFloorArea = 0.0;         // total floor area, current length unit squared
  double dBearingCapacity = 0.0;   // allowable bearing capacity of the soil, kN/m2
  double dWaterLevel = 0.0;        // ground-water level, current length unit
  int nUseIndex = 0;               // the use, from 0 in the use table
  int nUseSubIndex = 0;            // the detailed use within it, from 0
  int nGroundKind = 1;             // 1 SA ... 5 SE
  int nEnvironmentKind = 1;        // 1 A ... 4 D
  int nStructureType = 1;          // 1 frame with shear walls, 2 bearing walls, 3 moment frame, 4 steel
  int nStructureMaterial = 1;      // 1 reinforced concrete, 2 steel, 3 steel-reinforced concrete

  void Initialize() { *this = T_BDIF_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_BDIF_D&) const = default;
};

class CClassBdif : public CRecordTable<T_BDIF_D> {
  DB_DECLARE_TABLE(CClassBdif, 59, BDIF)

 public:
  static constexpr UINT kRecordKey = 1;
  static constexpr const char* kUseTableFile = "res/buildinguses.json";
  std::string GetDataName() const override { return "건물 정보"; }

  // The name of the use of that index; empty for an index the table does not have.
  static std::string GetBuildingUseByIndexCategory1(int nIndex);
  // The name of the detailed use nSubIndex of the use nIndex; empty when the table has none.
  static std::string GetBuildingUseByIndexCategory2(int nIndex, int nSubIndex);
  // Reads the use table from that file (the one beside the program is read on first use).
  // FALSE, with strError naming the file and the fault, when it cannot be read; the table is
  // then empty.
  static BOOL LoadUseTable(const std::filesystem::path& path, std::string* strError = nullptr);
};
