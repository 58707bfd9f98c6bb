/*
 * Works on combo boxes and dialog controls purely through the interfaces passed in and keeps no
 * state. Item data ties the combo functions together: one attaches it, one selects by it and one
 * reads it back.
 */
#include "dlgutil.h"

#include <algorithm>

int CDlgUtil::CobxAddItem(ICobx& cobx, const std::string& text, DWORD_PTR nData) {
  const int n = cobx.AddString(text);
  if (n >= 0) cobx.SetItemData(n, nData);
  return n;
}

BOOL CDlgUtil::CobxSetCurSelItemData(ICobx& cobx, DWORD_PTR nData) {
  for (int i = 0, n = cobx.GetCount(); i < n; ++i)
    if (cobx.GetItemData(i) == nData) {
      cobx.SetCurSel(i);
      return TRUE;
    }
  return FALSE;
}

BOOL CDlgUtil::CobxGetItemDataByCurSel(const ICobx& cobx, DWORD_PTR& nData) {
  const int nSel = cobx.GetCurSel();
  // nData is written on both paths; the result tells an empty selection from an item whose data is
  // 0.
  if (nSel < 0 || nSel >= cobx.GetCount()) {
    nData = 0;
    return FALSE;
  }
  nData = cobx.GetItemData(nSel);
  return TRUE;
}

void CDlgUtil::CobxAdjustListBoxWidth(ICobx& cobx) {
  // A little room for the list's border and scroll bar.
  constexpr int kMargin = 24;
  int nWidest = 0;
  for (int i = 0, n = cobx.GetCount(); i < n; ++i) nWidest = std::max(nWidest, cobx.GetTextWidth(cobx.GetLBText(i)));
  // A widest text of 100 needs 124: a list 120 wide grows, one of 150 stays.
  if (nWidest + kMargin > cobx.GetDroppedWidth()) cobx.SetDroppedWidth(nWidest + kMargin);
}

void CDlgUtil::CtrlEnableDisable(IDlgCtrlHost& dlg, int nID, BOOL bEnable) { dlg.EnableCtrl(nID, bEnable); }

void CDlgUtil::CtrlEnableDisable(IDlgCtrlHost& dlg, std::initializer_list<int> ids, BOOL bEnable) {
  for (int id : ids) dlg.EnableCtrl(id, bEnable);
}

int CDlgUtil::CtrlRadioGetCheck(const IDlgCtrlHost& dlg, const std::vector<int>& ids) {
  // With ids {10, 11, 12} and 11 checked the answer is 1.
  for (size_t i = 0; i < ids.size(); ++i)
    if (dlg.IsCtrlChecked(ids[i])) return static_cast<int>(i);
  return -1;
}
