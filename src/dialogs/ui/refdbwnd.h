// The window of "Reference DB": a tab control with the import page, the page of the import from
// an existing file (refdbfindpage.h) and the save and delete page. The pages hold no rules of
// their own: CRefDBLoadDlg, CRefDBFindDlg and CRefDBSaveDlg decide, the pages show.
#pragma once

#include <array>

#include <wx/choice.h>
#include <wx/combobox.h>

#include "platform/ui/dlgctrls.h"
#include "platform/ui/dlgmove.h"
#include "src/dialogs/refdbloaddlg.h"
#include "src/dialogs/refdbsavedlg.h"

// An editable combo of the save page.
class CWxRefDBCobx : public IRefDBCobx {
 public:
  explicit CWxRefDBCobx(wxComboBox* pCombo) : m_pCombo(pCombo) {}
  int AddString(const std::string& text) override;
  int GetCount() const override;
  std::string GetLBText(int nIndex) const override;
  void SetItemData(int nIndex, DWORD_PTR nData) override;
  DWORD_PTR GetItemData(int nIndex) const override;
  // -1 when the edit no longer shows the chosen item (the user typed).
  int GetCurSel() const override;
  void SetCurSel(int nIndex) override;
  int GetTextWidth(const std::string& text) const override;
  int GetDroppedWidth() const override;
  void SetDroppedWidth(int) override {}
  std::string GetWindowText() const override;
  void DeleteString(int nIndex) override;

 private:
  wxComboBox* m_pCombo;
};

class CRefDBLoadPage : public CDlgChild {
 public:
  explicit CRefDBLoadPage(wxWindow* parent);
  wxChoice* GetCombo(int nKind) const { return m_choices[static_cast<size_t>(nKind - 1)]; }
  void OnOK();
  void OnCancel();

 private:
  CRefDBLoadDlg m_dlg;
  std::array<wxChoice*, CRefDBKinds::kCount> m_choices{};
  std::array<std::unique_ptr<CWxCobx>, CRefDBKinds::kCount> m_cobx;
};

class CRefDBSavePage : public CDlgChild {
 public:
  explicit CRefDBSavePage(wxWindow* parent);
  wxComboBox* GetCombo(int nKind) const { return m_combos[static_cast<size_t>(nKind - 1)]; }
  CRefDBSaveDlg& GetDlg() { return m_dlg; }

 private:
  CRefDBSaveDlg m_dlg;
  std::array<wxComboBox*, CRefDBKinds::kCount> m_combos{};
  std::array<std::unique_ptr<CWxRefDBCobx>, CRefDBKinds::kCount> m_cobx;
};

class CRefDBFindPage;

class CRefDBMainWnd : public MDlgMove {
 public:
  static constexpr UINT IDD = 398;
  static constexpr const char* kClassName = "CRefDBMainDlg";
  CRefDBMainWnd(wxWindow* parent, int nInitialTab);
  ~CRefDBMainWnd() override;
  // The dialog on the screen, null when none is.
  static CRefDBMainWnd* GetShown();
  CDlgTabCtrl* GetTabCtrl() const { return m_pTab; }
  CRefDBLoadPage* GetLoadPage() const { return m_pLoad; }
  CRefDBFindPage* GetFindPage() const { return m_pFind; }
  CRefDBSavePage* GetSavePage() const { return m_pSave; }

 private:
  CDlgTabCtrl* m_pTab = nullptr;
  CRefDBLoadPage* m_pLoad = nullptr;
  CRefDBFindPage* m_pFind = nullptr;
  CRefDBSavePage* m_pSave = nullptr;
};

// Registers the modal dialog "CRefDBMainDlg" (parameter "tab": the first tab shown).
void RegisterRefDBWindow();
