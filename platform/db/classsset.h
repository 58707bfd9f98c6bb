// Stair sets: the members that make up one stair of a stair member group, by part (the lower
// flight, the landing, the upper flight). The drawing-data export lists each stair group's parts
// from its sets. The sets stay empty until the stair commands fill them.
#pragma once

#include <array>
#include <vector>

#include "classbase.h"
#include "results/resultfields.h"

struct T_SSET_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kParts = 3;
  UINT nMgrpK = 0;  // the stair member group (type 306)
  // The analysis members of each part, in order.
  std::vector<UINT> part1;
  std::vector<UINT> part2;
  std::vector<UINT> part3;

  void Initialize() { *this = T_SSET_D{}; }
  // The fields by name (the JSON result fixtures read and write them).
  static const CFieldTable<T_SSET_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SSET_D&) const = default;
};

// What a stair set tells of its parts: the three member lists.
struct T_STAIR_SET_INFO2 {
  std::array<std::vector<UINT>, T_SSET_D::kParts> parts;
};

class CClassSset : public CRecordTable<T_SSET_D> {
  DB_DECLARE_TABLE(CClassSset, 1032, SSET)

 public:
  std::string GetDataName() const override { return "계단 세트"; }
  // The stair sets of the stair group, in key order; the count.
  int GetKeyListInStairGroup(UINT nMgrpK, std::vector<UINT>& keys) const;
  // The parts of the set; FALSE for a set without members.
  static BOOL GetStairSetInfo(const T_SSET_D& set, T_STAIR_SET_INFO2& info);
};
