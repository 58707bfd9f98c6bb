// Analysis-model tables the drawing-data file carries and the analysis-model generation does not
// make yet: the pile groups and the stair information of the analysis model. Their class ids lie
// in the analysis model's range, so a generation empties them with the rest of the old model.
#pragma once

#include <string>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/results/resultfields.h"

// Class ids of the analysis-model range, so that a generation empties the tables.
inline constexpr UINT RCID_PPGRP = 128;
inline constexpr UINT RCID_PSINF = 129;

// A pile group of the analysis model, by group key: the modelling group's values and its piles.
struct T_PPGRP_D {
  static constexpr UINT kVersion = 1;
  int nKind = 0;      // 0 under a column or at a point, 1 along a line
  double dDia = 0.0;  // pile diameter, in the database's length unit; 0: the standard diameter
  int nCount = 0;     // number of piles
  std::vector<UINT> piles;  // the analysis members of the piles

  void Initialize() { *this = T_PPGRP_D{}; }
  static const CFieldTable<T_PPGRP_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PPGRP_D&) const = default;
};

class CClassPPgrp : public CRecordTable<T_PPGRP_D> {
  DB_DECLARE_TABLE(CClassPPgrp, RCID_PPGRP, PPGRP)

 public:
  std::string GetDataName() const override { return "해석 말뚝 그룹"; }
};

// The stair information of an analysis member, as the modelling stair information.
struct T_PSINF_D {
  static constexpr UINT kVersion = 1;
  double dValue1 = 0.0;
  double dValue2 = 0.0;

  void Initialize() { *this = T_PSINF_D{}; }
  static const CFieldTable<T_PSINF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSINF_D&) const = default;
};

class CClassPSinf : public CRecordTable<T_PSINF_D> {
  DB_DECLARE_TABLE(CClassPSinf, RCID_PSINF, PSINF)

 public:
  std::string GetDataName() const override { return "해석 계단 정보"; }
};
