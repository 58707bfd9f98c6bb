// The slabs of the analysis model that stand apart from the analysis members: keys only. The
// neutral file lists them after the slab members; no generation fills the table yet. Its class id
// is in the analysis model's range (101-130), which a generation empties.
#pragma once

#include <string>

#include "platform/db/classbase.h"
#include "platform/db/results/resultfields.h"

inline constexpr UINT RCID_PLSLB = 127;

struct T_PLSLB_D {
  static constexpr UINT kVersion = 1;
  static const CFieldTable<T_PLSLB_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PLSLB_D&) const = default;
};

class CClassPLslb : public CRecordTable<T_PLSLB_D> {
  DB_DECLARE_TABLE(CClassPLslb, RCID_PLSLB, PLSLB)

 public:
  std::string GetDataName() const override { return "해석 슬래브"; }
};
