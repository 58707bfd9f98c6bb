// One-record design settings of the model, each under key 1: the precision of member grouping
// and the preliminary design of beams and columns.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

// How finely member grouping tells section names apart, per member kind.
struct T_PREG_D {
  static constexpr UINT kVersion = 1;
  // The member kinds in the order of the levels.
  enum { COLUMN, BEAM, WALL, SLAB, BRACE, FOUNDATION, KIND_COUNT };
  std::array<int, KIND_COUNT> nLevel{3, 3, 3, 3, 3, 3};  // 1 (coarse) to 5 (fine)
  int bBearingWallSlabGroup = 0;   // slabs of bearing-wall structures are grouped
  int bWallUnderOpeningGroup = 0;  // walls under openings are grouped
  void Initialize() { *this = T_PREG_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PREG_D&) const = default;
};

class CClassPreg : public CRecordTable<T_PREG_D> {
  DB_DECLARE_TABLE(CClassPreg, 95, PREG)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "정밀도"; }
  // The record of key 1; FALSE when the model has none.
  BOOL Get(T_PREG_D& rec) const { return CRecordTable<T_PREG_D>::Get(kKey, rec); }
  using CRecordTable<T_PREG_D>::Get;
  // Stores the record under key 1 (added or replaced) in one step of its own.
  BOOL TR_Add(const T_PREG_D& rec);
  using CRecordTable<T_PREG_D>::TR_Add;
};

// The preliminary design of beams and columns. Lengths in millimetres.
struct T_PRDG_D {
  static constexpr UINT kVersion = 1;
  int nBeamLevel = 3;  // section precision, 1 to 5
  int nColumnLevel = 3;
  double dBeamMaxHeight = 900.0;
  double dBeamMaxWidth = 600.0;
  double dColumnMaxHeight = 1200.0;
  double dColumnMaxWidth = 1200.0;
  double dBeamHeightStep = 50.0;
  double dColumnHeightStep = 50.0;
  int nBeamLimit = 0;    // 0 height fixed, 1 width fixed, 2 height/width ratio fixed
  int nColumnLimit = 0;  // 0 height fixed, 1 width fixed, 2 height and width equal
  double dBeamRatio = 2.0;
  void Initialize() { *this = T_PRDG_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PRDG_D&) const = default;
};

class CClassPrdg : public CRecordTable<T_PRDG_D> {
  DB_DECLARE_TABLE(CClassPrdg, 96, PRDG)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "예비설계"; }
  BOOL Get(T_PRDG_D& rec) const { return CRecordTable<T_PRDG_D>::Get(kKey, rec); }
  using CRecordTable<T_PRDG_D>::Get;
  // Stores the record under key 1 (added or replaced) in one step of its own.
  BOOL TR_Add(const T_PRDG_D& rec);
  using CRecordTable<T_PRDG_D>::TR_Add;
};
