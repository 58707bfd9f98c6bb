// The figure options page of the batch figure print (template 7348): a check box per figure kind
// that turns it on or off, beside it a button that shows the kind's option page in the
// placeholder, and the empty page "None Selected" when no kind is on. Exactly one option page is
// shown at a time. The window copies the kind check boxes into m_sw before an operation and shows
// the state after it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/print/batchprintctrlpagefigure.h"

class CBatchPrintFigureDlg;

class CBatchPrintFigureGraphic {
 public:
  static constexpr UINT IDD = 7348;
  static constexpr int IDC_PLACEHOLDER = 1469;
  static constexpr int PAGE_COUNT = 12;
  static constexpr int PAGE_EMPTY = 11;
  struct T_KIND_ROW {
    int nCheckID;   // 0 for the empty page
    int nButtonID;
    const char* szCaption;  // "\n" between two lines
  };
  static const std::array<T_KIND_ROW, PAGE_COUNT>& KindRows();

  explicit CBatchPrintFigureGraphic(CBatchPrintFigureDlg* pDlg);
  ~CBatchPrintFigureGraphic();

  CBatchPrintFigureDlg* GetDlg() const { return m_pDlg; }
  CBatchPrintCtrlPageFigure* GetPage(int nIndex) const { return m_pages[nIndex].get(); }
  CBatchPrintCtrlPageFigure* GetShownPage() const { return m_pages[m_nCurPage].get(); }
  int GetCurPage() const { return m_nCurPage; }

  void OnInitDialog();
  void LoadOptions();
  // FALSE, nothing stored, while the empty page is shown.
  BOOL CommitOptions();
  void ApplyCurrentPage();
  void ShowPage(int nIndex);
  void ShowFirstCheckedPage();
  void OnKindCheck(int nIndex);
  void SelectAllFigures(int nState);

  // What the controls show.
  std::array<int, 11> m_sw{};
  std::array<bool, 11> m_checkEnabled{};
  std::array<bool, PAGE_COUNT> m_buttonEnabled{};
  int m_nPressed = 0;

 private:
  void SwitchesFromDlg();
  void SwitchesToDlg();

  CBatchPrintFigureDlg* m_pDlg;
  std::array<std::unique_ptr<CBatchPrintCtrlPageFigure>, PAGE_COUNT> m_pages;
  int m_nCurPage = 0;
  bool m_bShownOnce = false;
};
