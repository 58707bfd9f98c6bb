// The model's check settings: one switch per check item of the model check that the settings
// can turn on (a check item without a switch is always checked). The model holds one record,
// key 1.
#pragma once

#include <span>

#include "classbase.h"
#include "results/resultfields.h"

struct T_CHEK_D {
  static constexpr UINT kVersion = 1;
  // Materials.
  int nCheck28 = 0, nCheck29 = 0, nCheck30 = 0, nCheck31 = 0, nCheck32 = 0, nCheck33 = 0, nCheck34 = 0,
      nCheck35 = 0;
  // Sections.
  int nCheck39 = 0, nCheck40 = 0, nCheck41 = 0, nCheck42 = 0, nCheck43 = 0, nCheck44 = 0, nCheck45 = 0;
  int nCheck47 = 0, nCheck48 = 0, nCheck49 = 0, nCheck50 = 0, nCheck51 = 0, nCheck52 = 0, nCheck54 = 0;
  // Analysis and design.
  int nCheck71 = 0, nCheck72 = 0, nCheck73 = 0, nCheck74 = 0, nCheck75 = 0, nCheck76 = 0, nCheck77 = 0,
      nCheck78 = 0;
  int nCheck80 = 0, nCheck81 = 0, nCheck82 = 0, nCheck84 = 0;

  // The check codes that have a switch, ascending.
  static std::span<const UINT> GetSwitchedCodes();
  // Whether the code has a switch.
  static bool HasSwitch(UINT nCode);
  // The switch of a code; 0 for a code without one.
  int GetSwitch(UINT nCode) const;
  // Sets the switch of a code; FALSE (nothing changed) for a code without one.
  BOOL SetSwitch(UINT nCode, int nValue);

  void Initialize() { *this = T_CHEK_D{}; }
  static const CFieldTable<T_CHEK_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CHEK_D&) const = default;
};

class CClassChek : public CRecordTable<T_CHEK_D> {
  DB_DECLARE_TABLE(CClassChek, 79, CHEK)

 public:
  static constexpr int UR_CHEK_MFS = static_cast<int>(m_nClassID) * 10 + DBOP_MFS;
  static constexpr UINT kRecordKey = 1;
  // Whether an undo code is one of a change of the settings' record.
  static bool IsRecordChange(int nUndoCode) {
    return nUndoCode == UR_CHEK_ADD || nUndoCode == UR_CHEK_DEL || nUndoCode == UR_CHEK_MFD || nUndoCode == UR_CHEK_MFS;
  }

  std::string GetDataName() const override { return "검토 설정"; }
  // The model's settings (the first record); FALSE, rec reset, when there is none.
  BOOL GetSettings(T_CHEK_D& rec) const;
};
