// The customisation dialog (425, "사용자설정") with its toolbars page (421) and tooltips page
// (968), and the toolbar name dialog (422). The logic lives in src/frame/customize.*; these
// windows show it and pass the user's actions on.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <wx/panel.h>

#include "src/frame/customize.h"

class wxCheckListBox;
class wxCheckBox;
class wxButton;
class wxNotebook;

class CStdToolBarDlg;
class CStdToolTipDlg;

class CRibbonCustomizedTBarDlg : public wxDialog {
 public:
  // Records itself as the live customisation dialog and turns customisation mode on.
  explicit CRibbonCustomizedTBarDlg(wxWindow* pParent);
  // Turns customisation mode off, stores the tooltip options and clears the live record.
  ~CRibbonCustomizedTBarDlg() override;

  CStdToolBarDlg* GetToolBarPage() const { return m_pToolBarPage; }
  CStdToolTipDlg* GetToolTipPage() const { return m_pToolTipPage; }
  wxNotebook* GetTabCtrl() const { return m_pTab; }

 private:
  wxNotebook* m_pTab = nullptr;
  CStdToolBarDlg* m_pToolBarPage = nullptr;
  CStdToolTipDlg* m_pToolTipPage = nullptr;
  std::unique_ptr<ICustomizeFrame> m_pFrame;
};

// Page 421: the toolbar list and its buttons.
class CStdToolBarDlg : public wxPanel {
 public:
  CStdToolBarDlg(wxWindow* pParent, IToolBarSet* pSet);

  const CStdToolBarPage& GetLogic() const { return m_page; }

 private:
  CStdToolBarPage m_page;
  wxCheckListBox* m_pList = nullptr;
  wxCheckBox* m_pTextLabels = nullptr;

  void FillList();
  void ShowButtons();
};

// Page 968: the tooltip options.
class CStdToolTipDlg : public wxPanel {
 public:
  explicit CStdToolTipDlg(wxWindow* pParent);
  // Stores the options; answers whether the ribbon shows its tooltips.
  bool StoreOptions() { return m_page.OnDestroy(); }

 private:
  CStdToolTipPage m_page;
  wxCheckBox* m_pShow = nullptr;
  wxCheckBox* m_pRibbon = nullptr;
  wxCheckBox* m_pTerms = nullptr;

  void ShowState();
};

// The windows of "CRibbonCustomizedTBarDlg" (modeless, one at a time) and "CToolbarNameDlg".
void RegisterCustomizeDialogs();
