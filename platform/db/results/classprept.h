// What the result database knows of the reports produced from it: one record (key 1) whose first
// field says that the calculation report was produced. Setting it is a program edit in result
// mode, not an engine's write: one ordinary undoable step of the result database (its own undo
// list). The class id lies outside the ranges a generation empties, so the mark stays until the
// next analysis replaces the results it was made from.
#pragma once

#include "platform/db/classbase.h"
#include "platform/db/results/resultfields.h"

inline constexpr UINT RCID_PREPT = 1050;

struct T_PREPT_D {
  static constexpr UINT kVersion = 1;
  int bCalcReport = 0;  // 1 once the calculation report was produced

  void Initialize() { *this = T_PREPT_D{}; }
  static const CFieldTable<T_PREPT_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PREPT_D&) const = default;
};

class CClassPRept : public CRecordTable<T_PREPT_D> {
  DB_DECLARE_TABLE(CClassPRept, RCID_PREPT, PREPT)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "보고서 출력 정보"; }

  // The record; a table without one answers the initial record (nothing produced yet).
  BOOL Get(T_PREPT_D& rec) const;
  using CRecordTable::Get;
  // Stores the record in one step named IDS_RESULTS_REPORT_MARK_STEP (adds it or modifies it;
  // an equal record changes nothing). FALSE, changing nothing, when the step cannot be made.
  BOOL Add(const T_PREPT_D& rec);
};
