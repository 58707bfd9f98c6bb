// The window of the batch figure print (7361): one notebook tab holding the figure options page
// (7348) with its kind check boxes, page buttons and the placeholder (1469) in which the option
// page of the pressed kind is shown, and the dialog's buttons. The logic is CBatchPrintFigureDlg,
// CBatchPrintFigureGraphic and the option pages; the window copies its controls into them before
// each operation and shows their state after it.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <array>
#include <functional>
#include <vector>

class CBatchPrintCtrlPageFigure;
class CBatchPrintFigureDlg;
class wxCheckBox;
class wxCheckListBox;
class wxNotebook;
class wxToggleButton;

// One option page's panel.
class CBatchPrintPageWnd : public wxPanel {
 public:
  CBatchPrintPageWnd(wxWindow* parent, CBatchPrintCtrlPageFigure& page);

  void ToPage();
  void FromPage();
  CBatchPrintCtrlPageFigure& GetPage() const { return m_page; }
  wxCheckListBox* GetList(size_t n) const { return n < m_lists.size() ? m_lists[n] : nullptr; }
  wxCheckBox* GetCheck(int nID) const;
  wxCheckBox* GetSelectAll() const { return m_pSelectAll; }

  // Set by the dialog window: what runs around a page operation.
  std::function<void()> m_before, m_after;

 private:
  CBatchPrintCtrlPageFigure& m_page;
  std::vector<wxCheckListBox*> m_lists;
  std::vector<wxCheckBox*> m_checks;
  wxCheckBox* m_pSelectAll = nullptr;
};

class CBatchPrintFigureDlgWnd : public wxDialog {
 public:
  CBatchPrintFigureDlgWnd(wxWindow* parent, CBatchPrintFigureDlg& dlg);
  ~CBatchPrintFigureDlgWnd() override;

  // The window while it is shown, for the tests.
  static CBatchPrintFigureDlgWnd* GetShown();
  CBatchPrintFigureDlg& GetDlg() const { return m_dlg; }
  wxNotebook* GetTabs() const { return m_pTabs; }
  wxCheckBox* GetKindCheck(int nIndex) const { return m_kindChecks[nIndex]; }
  wxToggleButton* GetPageButton(int nIndex) const { return m_pageButtons[nIndex]; }
  CBatchPrintPageWnd* GetPageWnd(int nIndex) const { return m_pages[nIndex]; }
  // The option page shown in the placeholder.
  int GetShownPage() const;

  // Controls into the logic, and the logic's state onto the controls.
  void ToLogic();
  void FromLogic();

 private:
  void Close();

  CBatchPrintFigureDlg& m_dlg;
  wxNotebook* m_pTabs = nullptr;
  std::array<wxCheckBox*, 11> m_kindChecks{};
  std::array<wxToggleButton*, 12> m_pageButtons{};
  std::array<CBatchPrintPageWnd*, 12> m_pages{};
};

void RegisterBatchPrintFigureWindow();
