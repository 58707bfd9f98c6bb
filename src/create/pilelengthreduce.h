// PileLengthReduce: the ends of the selected line pile groups moved inwards by two lengths,
// at the left or bottom end and at the right or top end. The dialog "파일 영역 조정" (959)
// takes the two lengths, or closes to measure one of them in the view with the distance
// steps.
//
// This is the dialog's logic without a toolkit. The command runs it modally through RunModal
// with the kind "CMainPileLengthReduceDlg"; while it runs, GetRunning gives the object that the
// window (or a test's answer) works on.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "src/command/clcmddata.h"

class CMainPileLengthReduceDlg {
 public:
  static constexpr UINT IDD = 959;
  static constexpr const char* kClassName = "CMainPileLengthReduceDlg";
  enum : UINT { IDC_LEFT = 1850, IDC_RIGHT = 1854, IDC_MEASURE_LEFT = 1852, IDC_MEASURE_RIGHT = 1856, IDC_APPLY = 3 };

  explicit CMainPileLengthReduceDlg(const T_PILE_LENGTH_REDUCE_DLG_D& data);
  static CMainPileLengthReduceDlg* GetRunning();
  // IDOK when a measure button closed it; IDCANCEL when it was closed or OK applied.
  int DoModal();

  // The edits show the record's lengths; the measure flag is cleared.
  void OnInitDialog();
  // The texts of the two unit edits (current length unit).
  const std::string& GetLeftText() const { return m_strLeft; }
  const std::string& GetRightText() const { return m_strRight; }
  void SetLeftText(const std::string& text) { m_strLeft = text; }
  void SetRightText(const std::string& text) { m_strRight = text; }

  void OnApplyButton();
  void OnOK();
  void OnMeasureLeft();
  void OnMeasureRight();
  // Shortens the line pile groups among the members by the two lengths; FALSE (with the
  // message) when there is none.
  BOOL Apply();

  const T_PILE_LENGTH_REDUCE_DLG_D& GetData() const { return m_data; }
  bool IsClosed() const { return m_bClosed; }
  int GetResult() const { return m_nResult; }
  void EndDialog(int nResult);

 private:
  void ReadEdits();

  T_PILE_LENGTH_REDUCE_DLG_D m_data;
  std::string m_strLeft, m_strRight;
  bool m_bClosed = false;
  int m_nResult = IDCANCEL;
};
