// Offsets of members: eccentricities by base members or by a displacement, and level shifts.
// One record per member, keyed by the member's key; it goes with its member (copied, split
// and deleted with it).
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_OFFS_D {
  static constexpr UINT kVersion = 1;
  // Offset kinds.
  static constexpr int OFFS_NONE = -1;
  static constexpr int OFFS_BY_BASE_MEMB = 0;
  static constexpr int OFFS_BY_DISPLACEMENT = 1;
  // Level kinds.
  static constexpr int LEVEL_NONE = 0;
  static constexpr int LEVEL_SLAB = 1;
  static constexpr int LEVEL_LINKED = 2;
  static constexpr int LEVEL_MEMB = 3;

  int nOffsType = OFFS_NONE;
  UINT nBaseMemb1 = 0;
  UINT nBaseMemb2 = 0;
  int nDir = 0;  // 0 left/bottom, 1 right/top
  double dEcc1 = 0.0;
  double dEcc2 = 0.0;
  int nEndsDiffer = 0;  // the J end has its own eccentricity
  double dEccJ = 0.0;
  int nLevelType = LEVEL_NONE;
  int nLevelMode = 0;  // 0 vertical, 1 normal
  double dLevelDist = 0.0;
  UINT nLinkSlabK = 0;
  double dLevelVecX = 0.0;
  double dLevelVecY = 0.0;
  double dLevelVecZ = 0.0;

  void Initialize() { *this = T_OFFS_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_OFFS_D&) const = default;
};

class CClassOffs : public CRecordTable<T_OFFS_D> {
  DB_DECLARE_TABLE(CClassOffs, 20, OFFS)

 public:
  using CRecordTable::TR_Add;
  std::string GetDataName() const override { return "옵셋"; }

  // Writes each member's record, replacing the one it has: all or nothing. nMode (0 or 1)
  // does not change what is written. FALSE when the lists differ in length (or recs holds
  // not exactly one record for all), a key repeats or is 0.
  BOOL TR_Add(const std::vector<UINT>& keys, const std::vector<T_OFFS_D>& recs, int nMode);
};
