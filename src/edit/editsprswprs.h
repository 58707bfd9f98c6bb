// The soil and water pressure dialog (843, "토압/수압 설정"): the pressures of the selected
// basement walls (soil and water) or slabs (water only) computed from the ground data, shown,
// and written as load records or deleted.
//
// This is the dialog's logic without a toolkit. BA runs it modally through RunModal with the
// kind "CMainSprsWprsDlg"; while it runs, GetRunning gives the object that the window (or a
// test's answer) works on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classsprs.h"
#include "src/command/clcmddata.h"

class DB_CDataBase;

class CMainSprsWprsDlg {
 public:
  static constexpr UINT IDD = 843;
  static constexpr const char* kVaries = "다양함";
  static constexpr const char* kNone = "-";

  CMainSprsWprsDlg(DB_CDataBase* pDB, const T_SPRS_WPRS_DLG_D& data, const std::vector<UINT>& membs);
  // The dialog running modally, or null.
  static CMainSprsWprsDlg* GetRunning();
  // Runs it through RunModal; IDOK only when it closed to select members again.
  int DoModal();

  // Start: unit weight and friction angle of the soil kind, then a recalculation.
  void OnInitDialog();
  // Radio 1740/1741, h, w, the soil kind and the automatic check box change the settings and
  // recalculate.
  void SetMembKind(int nKind);
  void SetLevels(double h, double w);
  void SetSoilKind(int nSoilKind);
  void SetAuto(int bAuto);
  // Typed values while automatic calculation is off.
  void SetManualValues(double hp, double p1, double p2, double p3, double hq, double q1, double q2);
  // Computes the pressures of the listed members of the current kind and the texts shown.
  void UpdatePressureLoads();
  // Writes the records of the listed members (one step); the member list is emptied.
  BOOL OnApply();
  BOOL OnDelete();
  // The member-selection button: the settings are kept and the dialog closes with IDOK.
  void OnSelectMembers();

  const T_SPRS_WPRS_DLG_D& GetData() const { return m_data; }
  const std::vector<UINT>& GetMembers() const { return m_membs; }
  // The texts shown: "p1", "p2", "p3", "Hp", "Hq", "q1", "q2".
  std::string GetText(const std::string& field) const;
  bool IsP3Enabled() const { return m_bP3Enabled; }
  double GetUnitWeight() const { return m_dUnitWeight; }
  int GetFriction() const { return m_nFriction; }
  int GetResult() const { return m_nResult; }
  void SetResult(int n) { m_nResult = n; }

 private:
  // The members of the list of the current kind.
  std::vector<UINT> MembersOfKind(const std::vector<UINT>& membs) const;
  // The computed records of one member; FALSE when it cannot be computed.
  BOOL Compute(UINT nMemb, T_SPRS_D& soil, T_WPRS_D& water) const;
  UINT LoadCase(const char* type) const;

  DB_CDataBase* m_pDB = nullptr;
  T_SPRS_WPRS_DLG_D m_data;
  std::vector<UINT> m_membs;
  std::vector<std::pair<UINT, T_SPRS_D>> m_soil;
  std::vector<std::pair<UINT, T_WPRS_D>> m_water;
  std::vector<std::pair<std::string, std::string>> m_texts;
  bool m_bP3Enabled = false;
  double m_dUnitWeight = 0.0;
  int m_nFriction = 0;
  int m_nResult = IDCANCEL;
};
