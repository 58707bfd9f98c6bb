// "통합 구조계산서 출력": which report types go into the calculation report and, per type, which
// member groups, each optionally with a representative member picked in the model view; and the
// two plate options. The choice lives in the record of the command "DRR" while the dialog is
// closed for a pick, and is stored in the model (the report options, the member groups) as one
// step. The window (ui/memberdesignresultoptwnd.h) shows the two grids and calls these
// operations; the request kind is kClassName and GetRunning() is the dialog meanwhile.
#pragma once

#include <string>
#include <vector>

#include "groupreportrecord.h"
#include "platform/base/types.h"

class CClassImdr;
class CClassMgrp;
class DB_CDataBase;

class CMemberDesignResultOptNewDlg {
 public:
  static constexpr const char* kClassName = "CMemberDesignResultOptNewDlg";
  static constexpr UINT IDD = 8077;
  enum { IDC_CONFIRM = 3, IDC_PLATE_OPTIONS = 4, IDC_INCLUDE = 1888, IDC_TYPE_GRID = 16674, IDC_GROUP_GRID = 16675 };
  // View > Activities > Active Previous, sent when a pick ends.
  static constexpr UINT ID_ACTIVE_PREVIOUS = 33049;
  // The base plates mirror the checks of the columns, then of the stairs; the embedded plates
  // those of the beams. Their groups are never written.
  static constexpr int TYPE_BEAM = 1, TYPE_COLUMN = 2, TYPE_BASE_PLATE = 5, TYPE_EMBEDDED_PLATE = 6, TYPE_STAIR = 8;

  // A row of a grid: its text, its tick, and whether the user may change it.
  struct T_ROW {
    std::string text;
    bool bCheck = false;
    bool bEnabled = true;
    bool operator==(const T_ROW&) const = default;
  };

  explicit CMemberDesignResultOptNewDlg(void* pParent = nullptr);
  ~CMemberDesignResultOptNewDlg();
  CMemberDesignResultOptNewDlg(const CMemberDesignResultOptNewDlg&) = delete;
  CMemberDesignResultOptNewDlg& operator=(const CMemberDesignResultOptNewDlg&) = delete;

  void SetRecord(T_CL_GROUP_REPORT_D* pRecord) { m_pRecord = pRecord; }
  T_CL_GROUP_REPORT_D* GetRecord() const { return m_pRecord; }

  // Fills the record from the model (the stored report options, else their defaults); 1.
  int LoadGroupReportOptions();
  // The picked member becomes the pick group's member, and the group is ticked; 0 when the
  // current type is outside the list.
  int ApplyPickedMember();
  // Runs the window; IDOK after "계산서출력" and a good save, IDCANCEL otherwise (after "확인",
  // "취소" or the start of a pick, when the picking flag is set).
  int DoModal();
  static CMemberDesignResultOptNewDlg* GetRunning();

  // What the window does when it opens: a pick that brought it back ends (the view's activation
  // mode comes back and Active Previous is sent).
  void OnInitDialog();
  // The rows of the type grid, and of the group grid for the current type.
  std::vector<T_ROW> GetTypeRows() const;
  std::vector<T_ROW> GetGroupRows() const;
  // The grids' ticks back into the record: only when there is one tick per type (group of the
  // current type).
  void ReadTypes(const std::vector<int>& checks);
  void ReadGroups(const std::vector<int>& checks);
  // Another type is chosen: the group ticks shown go to the old type first. TRUE when the type
  // changed (the group grid is filled again).
  BOOL OnMemberTypeChanged(int nType, const std::vector<int>& groupChecks);
  // The button of a group's row: starts a pick for that group. TRUE when the dialog is to close
  // with IDCANCEL for the pick.
  BOOL OnGroupButton(int nRow);
  // Only the group's analysis members become active in the model view (activation mode 1, the
  // previous mode kept). TRUE when the dialog is to close; FALSE, with the picking flag cleared,
  // when the group cannot be read or has no analysis members, or outside result mode.
  BOOL StartMemberPick();
  // Stores the choice in one step; 1 when committed, 0 when nothing was changed.
  int SaveGroupReportOptions();
  // "계산서출력" and "확인": save; TRUE when the dialog is to close.
  BOOL OnOK();
  BOOL OnConfirm();
  // "판부재 출력옵션": the plate options dialog, whose OK takes both options back.
  void OnPlateOptions();

  // The member groups a type lists: those of the report options, and for the base plates the
  // column groups then the stair groups, for the embedded plates the beam groups.
  static void GetReportGroupKeys(const CClassImdr& imdr, int nType, std::vector<UINT>& keys);
  // The report name of a group of the type; empty when the group does not exist.
  static std::string GetGroupName(const CClassMgrp& mgrp, UINT nKey, int nType);

  int m_bInclude = 1;     // make the report ("구조계산서에 포함")
  int m_nMatOption = 0;   // print the mat-foundation results
  int m_nTransferOption = 0;  // print the transfer-slab results

 private:
  DB_CDataBase* GetDB() const;
  T_Group_Report_Opt_D* GetType(int nType) const;
  // The tick a group of the type shows (the mirrored one for the plate types).
  int GetShownCheck(int nType, size_t nIndex) const;

  T_CL_GROUP_REPORT_D* m_pRecord = nullptr;
};

// "부재설계결과근거": the two plate options; the request carries them as "transfer" and "mat"
// and the answer of OK brings them back.
class CMainReportPlateOptDlg {
 public:
  static constexpr const char* kClassName = "CMainReportPlateOptDlg";
  static constexpr UINT IDD = 8079;
  enum { IDC_TRANSFER = 1901, IDC_MAT = 1902 };
  int DoModal();
  int m_nTransferSlab = 0;
  int m_nMatFoundation = 0;
};
