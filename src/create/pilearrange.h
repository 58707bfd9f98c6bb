// PI: pile arrangement. The dialog "파일 배치" (945) chooses the pile count, the diameter and
// the placement (under picked columns, at one point, along two points or an arc); its apply
// creates the pile groups, each with its T_PGRP_D record, in one undo step.
//
// This is the dialog's logic without a toolkit. PI runs it modally through RunModal with the
// kind "CMainPileArrangeDlg"; while it runs, GetRunning gives the object that the window (or a
// test's answer) works on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classpgrp.h"
#include "src/command/clcmddata.h"

class CMainPileArrangeDlg {
 public:
  static constexpr UINT IDD = 945;
  static constexpr const char* kClassName = "CMainPileArrangeDlg";
  // Control ids.
  enum : UINT {
    IDC_REQUIRED_COUNT = 1866,
    IDC_PILE_COUNT = 1857,
    IDC_PILE_DIA = 1861,
    IDC_PLACE_COLUMN = 1836,
    IDC_PLACE_POINT = 1834,
    IDC_PLACE_LINE = 1830,
    IDC_PLACE_ARC = 1832,
    IDC_LABEL_POINT = 1835,
    IDC_LABEL_LINE = 1831,
    IDC_LABEL_ARC = 1833,
    IDC_LABEL_COLUMN = 1837,
    IDC_SHOW_SPACING = 1590,
    IDC_SHOW_COUNT = 1589,
    IDC_APPLY = 3,
  };

  explicit CMainPileArrangeDlg(const T_PILE_ARRANGE_DLG_D& data);
  static CMainPileArrangeDlg* GetRunning();
  // Runs the dialog through RunModal: IDOK when a placement button closed it, else IDCANCEL
  // (closed, or OK after a successful apply).
  int DoModal();

  // The lists, the enabling and the values shown.
  void OnInitDialog();
  // The count list: the text of IDS_DB_MEMB_ASSIGNED with -1, then "1" to "10".
  const std::vector<std::pair<std::string, int>>& GetCountItems() const { return m_countItems; }
  // The diameter list ("%g" in the current length unit).
  const std::vector<std::string>& GetDiaItems() const { return m_diaItems; }
  // The texts of the two combos.
  const std::string& GetCountText() const { return m_strCount; }
  const std::string& GetDiaText() const { return m_strDia; }
  // CBN_SELCHANGE and CBN_EDITCHANGE of the count, CBN_SELCHANGE of the diameter.
  void OnSelectCount(int nIndex);
  void OnEditCount(const std::string& text);
  void OnSelectDia(int nIndex);
  void OnEditDia(const std::string& text);
  // Whether a control is enabled (the placement buttons and their labels).
  bool IsEnabled(UINT nID) const;
  bool IsShown(UINT nID) const;

  // Placement buttons: each closes with IDOK after its check.
  void OnPlaceColumn();
  void OnPlacePoint();
  void OnPlaceLine();
  void OnPlaceArc();
  // OK: column placement alone, apply, close with IDCANCEL on success (else stay).
  void OnOK();
  // Apply button: apply, the dialog stays.
  void OnApplyButton();
  // The two label check boxes.
  void OnShowCount(bool bOn);
  void OnShowSpacing(bool bOn);
  bool GetShowCount() const;
  bool GetShowSpacing() const;
  // The required-count button: foundation analysis, after confirming when results exist.
  void OnRequiredCount();

  // Creates the piles for the dialog's data.
  BOOL Apply();

  const T_PILE_ARRANGE_DLG_D& GetData() const { return m_data; }
  T_PILE_ARRANGE_DLG_D& Data() { return m_data; }
  // Whether the dialog has closed, and with what.
  bool IsClosed() const { return m_bClosed; }
  int GetResult() const { return m_nResult; }
  void EndDialog(int nResult);

  // Placements enabled for a pile count: one point n > 0, two points n > 1, arc n > 2.
  static void EnableByCount(int n, bool& bPoint, bool& bLine, bool& bArc);

 private:
  // Reads the count and the diameter from the combo texts.
  void ReadControls();
  void EnableByText(const std::string& text);

  T_PILE_ARRANGE_DLG_D m_data;
  std::vector<std::pair<std::string, int>> m_countItems;
  std::vector<std::string> m_diaItems;
  std::string m_strCount, m_strDia;
  bool m_bPoint = true, m_bLine = true, m_bArc = true;
  bool m_bClosed = false;
  int m_nResult = IDCANCEL;
};
