// The grid and snap dialog ("그리드/스냅 설정"): the point-grid spacing, stored in the
// preferences and given to every open model view, and the snap modes of the current model view
// (point-grid snap, the drawing snaps and the member snaps), switched on OK where they changed.
//
// Shown through the one modal function (kind "CPrefSnapDlg") with the fields "grid" (group
// 1748), "x", "y", "equal" (1589), "draw" (group 1751), "end", "mid", "cen", "per", "int"
// (1590 to 1594), "memb" (group 1752; check 1595 follows it) and "node" (1596); the answer
// gives back what changed and IDOK for OK.
#pragma once

#include <string>

#include "platform/base/types.h"

class CPrefSnapDlg {
 public:
  static constexpr const char* kClassName = "CPrefSnapDlg";
  static constexpr UINT IDD = 924;
  static constexpr int IDC_GRID_GROUP = 1748, IDC_X = 1749, IDC_Y = 1750, IDC_EQUAL = 1589;
  static constexpr int IDC_DRAW_GROUP = 1751, IDC_END = 1590, IDC_MID = 1591, IDC_CEN = 1592, IDC_PER = 1593;
  static constexpr int IDC_INT = 1594, IDC_MEMB_GROUP = 1752, IDC_MEMB = 1595, IDC_NODE = 1596;

  explicit CPrefSnapDlg(void* pParent = nullptr);
  int DoModal();

  // The preferences and the snap modes of the current model view.
  void OnInitDialog();
  // Equal spacing switched; the X edit changed (Y follows while equal spacing is set).
  void OnEqualSpacing(BOOL bOn);
  void OnChangeX(double dX);
  BOOL IsYReadOnly() const { return m_bEqual; }
  // A fold group's check changed: the member check follows the member-snap group.
  void OnFoldGroupStateChanged(int nGroupID, BOOL bChecked);
  // Stores the spacing, gives it to the views and switches the snaps that differ.
  void OnOK();

  BOOL m_bGrid = FALSE;
  double m_dX = 0.0;
  double m_dY = 0.0;
  BOOL m_bEqual = FALSE;
  BOOL m_bDraw = FALSE;
  BOOL m_bEnd = FALSE, m_bMid = FALSE, m_bCen = FALSE, m_bPer = FALSE, m_bInt = FALSE;
  BOOL m_bMembGroup = FALSE;
  BOOL m_bMemb = FALSE;  // 1595, always disabled
  BOOL m_bNode = FALSE;
};
