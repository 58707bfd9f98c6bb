// Helpers over the controls of a dialog: combo boxes with item data, enabling a group of
// controls, the checked button of a radio group. They work on two small interfaces that the
// toolkit's adapters implement (platform/ui/dlgctrls.h) and tests fake.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "types.h"

// A combo box or drop-down list whose items carry a number.
class ICobx {
 public:
  virtual ~ICobx() = default;
  // Appends an item and answers its index.
  virtual int AddString(const std::string& text) = 0;
  virtual int GetCount() const = 0;
  virtual std::string GetLBText(int nIndex) const = 0;
  virtual void SetItemData(int nIndex, DWORD_PTR nData) = 0;
  virtual DWORD_PTR GetItemData(int nIndex) const = 0;
  // -1 when no item is selected.
  virtual int GetCurSel() const = 0;
  virtual void SetCurSel(int nIndex) = 0;
  // The width of a text in the list's font, in pixels; the width of the dropped list.
  virtual int GetTextWidth(const std::string& text) const = 0;
  virtual int GetDroppedWidth() const = 0;
  virtual void SetDroppedWidth(int nWidth) = 0;
};

// The controls of a dialog by their ids.
class IDlgCtrlHost {
 public:
  virtual ~IDlgCtrlHost() = default;
  // A missing control is passed over.
  virtual void EnableCtrl(int nID, BOOL bEnable) = 0;
  virtual BOOL IsCtrlChecked(int nID) const = 0;
};

class CDlgUtil {
 public:
  // Appends the text with its data; the item's index.
  static int CobxAddItem(ICobx& cobx, const std::string& text, DWORD_PTR nData);
  // Selects the first item carrying nData; FALSE (selection unchanged) when none does.
  static BOOL CobxSetCurSelItemData(ICobx& cobx, DWORD_PTR nData);
  // The data of the selected item in nData, 0 when nothing is selected; FALSE then.
  static BOOL CobxGetItemDataByCurSel(const ICobx& cobx, DWORD_PTR& nData);
  // Widens the dropped list to its longest item (never narrows it).
  static void CobxAdjustListBoxWidth(ICobx& cobx);

  static void CtrlEnableDisable(IDlgCtrlHost& dlg, int nID, BOOL bEnable);
  static void CtrlEnableDisable(IDlgCtrlHost& dlg, std::initializer_list<int> ids, BOOL bEnable);
  // The index in ids of the checked button; -1 when none is checked.
  static int CtrlRadioGetCheck(const IDlgCtrlHost& dlg, const std::vector<int>& ids);
};
