// The report's output options (952 "출력 옵션 설정"): the font face, the page number switches,
// and the contents as a tree list with check boxes for what is printed and a first page number
// per entry. It works on copies and hands them to the builder only when confirmed.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "src/reports/reportoptdata.h"
#include "src/reports/reportoptresult.h"

class CStructCalcReporter2;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxTextCtrl;
class wxTreeListCtrl;
class wxTreeListItem;

class CReportOptDlg : public wxDialog {
 public:
  enum : int {
    IDD = 952,
    IDC_FONT = 1236,
    IDC_PAPER = 1237,
    IDC_SHOW_PAGE = 1589,
    IDC_SHOW_TOTAL = 1590,
    IDC_CONTENTS = 1869,
    IDC_FIRST_PAGE = 1870,
    IDC_LAST_PAGE = 1871,
    IDC_CHANGE_PAGE = 1873,
  };
  static constexpr const char* kKind = "CReportOptDlg";

  CReportOptDlg(wxWindow* pParent, CStructCalcReporter2& builder);

  // Runs the dialog on the builder; true when it was confirmed (the builder then holds the
  // choices).
  static bool RunOn(wxWindow* pParent, CStructCalcReporter2& builder);

  // The choices as they stand.
  CReportOptResult GetResult() const;
  CReportOptData& GetData() { return m_data; }
  wxTreeListCtrl* GetContentsList() { return m_pList; }

  // A check box of the contents set to bState by the user.
  void OnChecked(int nIndex, int bState);
  void OnSelected(int nIndex);
  void OnFirstPageEdited();
  void OnChangePage();
  void OnShowPageClicked();

 private:
  void FillList();
  void RefreshRows();

  CStructCalcReporter2& m_builder;
  CReportOptData m_data;
  std::vector<std::string> m_faces;
  std::vector<wxTreeListItem> m_rows;  // by entry index; unset for entries without a row
  int m_nSelected = -1;
  wxComboBox* m_pFont = nullptr;
  wxCheckBox* m_pShowPage = nullptr;
  wxCheckBox* m_pShowTotal = nullptr;
  wxTreeListCtrl* m_pList = nullptr;
  wxTextCtrl* m_pFirst = nullptr;
  wxTextCtrl* m_pLast = nullptr;
  wxButton* m_pChange = nullptr;
  bool m_bFilling = false;
};

void RegisterReportOptDlgWindow();
