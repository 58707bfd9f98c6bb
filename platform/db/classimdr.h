// The report options of the calculation report: whether the report is made, which member-group
// report types its chapter of results by group prints, and the two plate result options. The
// model keeps one record (the lowest key); the report reads it, or the defaults when there is none.
#pragma once

#include <vector>

#include "classbase.h"

struct T_IMDR_D {
  static constexpr UINT kVersion = 1;
  // Report types: 0 slab, 1 beam, 2 column, 3 brace and truss, 4 bolt connection, 5 base plate,
  // 6 embedded plate, 7 wall, 8 stair, 9 foundation, 10 truss, 11 purlin and girt, 12 crane.
  static constexpr int TYPE_COUNT = 13;
  int bInclude = 1;                                                        // make the report
  int bIncludeType[TYPE_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // print the type's groups
  int bMatResult = 0;           // the mat-foundation result pictures
  int bTransferSlabResult = 0;  // the transfer-slab result pictures

  void Initialize() { *this = T_IMDR_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_IMDR_D&) const = default;
};

class CClassImdr : public CRecordTable<T_IMDR_D> {
  DB_DECLARE_TABLE(CClassImdr, 150, IMDR)

 public:
  std::string GetDataName() const override { return "보고서 출력 옵션"; }
  // The stored options (the lowest key); FALSE when there are none.
  BOOL Get(T_IMDR_D& options) const;
  // The member groups of the report type, in key order (member-group types by docs/reports.md;
  // bolt connections, base plates and embedded plates have no member groups); the count.
  int GetMgrpKeyListByImdrType(int nType, std::vector<UINT>& keys) const;
  // The name of a report type (0 slab ... 12 crane girder); empty outside 0 to 12.
  static std::string GetImdrTypeName(int nType);
  // The member-group types a report type gathers.
  static std::vector<int> GetMgrpTypesOfImdrType(int nType);
};
