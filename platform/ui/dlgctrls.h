// The toolkit's side of CDlgUtil's control interfaces: a drop-down list with item data, and
// the controls of a window by id.
#pragma once

#include <wx/choice.h>

#include "platform/base/dlgutil.h"

class CWxCobx : public ICobx {
 public:
  explicit CWxCobx(wxChoice* pChoice) : m_pChoice(pChoice) {}
  int AddString(const std::string& text) override;
  int GetCount() const override;
  std::string GetLBText(int nIndex) const override;
  void SetItemData(int nIndex, DWORD_PTR nData) override;
  DWORD_PTR GetItemData(int nIndex) const override;
  int GetCurSel() const override;
  void SetCurSel(int nIndex) override;
  int GetTextWidth(const std::string& text) const override;
  int GetDroppedWidth() const override;
  void SetDroppedWidth(int nWidth) override;

 private:
  wxChoice* m_pChoice;
  int m_nDroppedWidth = 0;
};

class CWxDlgCtrlHost : public IDlgCtrlHost {
 public:
  explicit CWxDlgCtrlHost(wxWindow* pDlg) : m_pDlg(pDlg) {}
  void EnableCtrl(int nID, BOOL bEnable) override;
  BOOL IsCtrlChecked(int nID) const override;

 private:
  wxWindow* m_pDlg;
};
