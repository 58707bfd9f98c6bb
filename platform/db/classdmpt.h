// Tracing-line points: the plan ends of the tracing lines (CClassDmln), and the crossing
// points that the tracing-line queries report (type 5), which are not stored.
#pragma once

#include <string>

#include "classbase.h"

struct T_DMPT_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout ends at the type
  static constexpr int TYPE_END = 0;
  static constexpr int TYPE_CROSSING = 5;

  double x = 0.0;
  double y = 0.0;
  int nType = TYPE_END;
  UINT nTrlnK = 0;  // the drawing the point belongs to
  double z = 0.0;

  void Initialize() { *this = T_DMPT_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_DMPT_D&) const = default;
};

class CClassDmpt : public CRecordTable<T_DMPT_D> {
  DB_DECLARE_TABLE(CClassDmpt, 24, DMPT)

 public:
  std::string GetDataName() const override { return "트레이싱 점"; }
};
