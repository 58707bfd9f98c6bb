// Offsets of members: eccentricities by base members or by a displacement, and level shifts.
// One record per member, keyed by the member's key; it goes with its member (copied, split
// and deleted with it).
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_POFFS_D;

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

  // The signed eccentricities a record gives: at the I end, at the J end (the J end's own while
  // the ends differ, else the I end's) and the second one (columns: along local z). Beams,
  // walls and braces count positive to the left of the member's start -> end seen from above,
  // columns along their local y and z; a base member's direction 1 (right/top) turns the sign
  // of the first two. All 0 for a record without an offset.
  static void GetEccentricities(const T_OFFS_D& rec, double& dEccI, double& dEccJ, double& dEcc2);
  // The offsets of a member with the record as global vectors from its nodes, I end in
  // dOffs[0..2] and J end in dOffs[3..5]: columns eccentricity I along local y plus the second
  // along local z (footings and pile caps the same on the upward line at their top), line
  // members each end's eccentricity along the plan left of their start -> end; other members
  // none. FALSE when the member or its points cannot be read or its local axes have no
  // direction. nMode is reserved.
  BOOL CalcOffs(UINT nMembK, const T_OFFS_D& rec, T_POFFS_D& out, int nMode = 1) const;
};
