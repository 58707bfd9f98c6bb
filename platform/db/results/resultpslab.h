// The slab data of the analysis model's plate members, by analysis member key: the slab's kind
// and whether it is left out of the plate checks. The calculation report reads it to find lateral
// plate slabs on a story.
#pragma once

#include <string>

#include "platform/db/classbase.h"
#include "platform/db/results/resultfields.h"

// An id of the analysis model's range, so that a generation empties the table with the old model.
inline constexpr UINT RCID_PSLAB = 130;

struct T_PSLAB_D {
  static constexpr UINT kVersion = 1;
  // Slab kinds.
  static constexpr int KIND_ONE_WAY = 1;
  static constexpr int KIND_TWO_WAY = 2;

  int nSlabKind = 0;
  int nExcluded = 0;  // 1: left out of the plate checks

  void Initialize() { *this = T_PSLAB_D{}; }
  static const CFieldTable<T_PSLAB_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSLAB_D&) const = default;
};

class CClassPSlab : public CRecordTable<T_PSLAB_D> {
  DB_DECLARE_TABLE(CClassPSlab, RCID_PSLAB, PSLAB)

 public:
  std::string GetDataName() const override { return "해석 슬래브 자료"; }
};
