// The display options of a temporary 3-D view (dialog 156, "화면설정"): the list of layer and
// label switches, the tracing-line set shown, "모든화면적용" (write the options into every
// temporary 3-D view of the document), and two combos that act on the model at once: the current
// story ("층변경") and, in result mode, the result database ("DB 변경"). The dialog edits a copy
// of the view's options; OK and "적용" write it back, Cancel writes nothing. The switches that
// the list does not show (snaps, other label kinds, grid spacing) pass through unchanged.
//
// This is the dialog's logic; the window (ui/3dviewoptiondlgwnd) shows the controls and calls it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "src/graphic/modelscene.h"

class C3DView;

class C3DViewOptionDlg {
 public:
  static constexpr UINT IDD = 156;
  static constexpr const char* kCaption = "화면설정";
  static constexpr UINT IDC_OPTION_LIST = 170;
  static constexpr UINT IDC_COMMAND_LIST = 171;
  static constexpr UINT IDC_APPLY = 174;
  static constexpr UINT IDC_APPLY_ALL = 175;
  static constexpr UINT IDC_DMLN_SET = 178;
  static constexpr UINT IDC_STORY = 182;
  static constexpr UINT IDC_DB = 189;

  // An item of the option list: its text key, its data and the switch it shows.
  struct T_OPTION_ITEM {
    const char* key;
    int nData;
    int T_3DVIEW_DISP_OPTION::*field;
  };
  static const std::vector<T_OPTION_ITEM>& GetOptionItems();

  struct T_LIST_ITEM {
    std::string text;
    int nData = 0;
    bool bChecked = false;
  };
  // A combo's entry: its text and item data.
  using T_COMBO_ITEM = std::pair<std::string, UINT>;

  void SetView(C3DView* pView) { m_pView = pView; }
  C3DView* GetView() const { return m_pView; }

  // Copies the view's options and fills the controls' data.
  BOOL OnInitDialog();
  void FillOptionList();
  BOOL IsItemChecked(int nData) const;
  // The controls into the copy, and the copy into the view's options.
  void CollectOptions();
  // Into this view, or with "모든화면적용" into every temporary 3-D view of the document; each
  // repaints.
  void OnApply();
  void OnOK();
  // The selected story becomes the model's current story at once.
  void OnStoryChanged();
  // In result mode the selected database becomes the result database at once.
  void OnDBChanged();
  // One line a command of the model: its undo code and name.
  void PrintCommandList();

  // Runs modally through the program's dialog function ("C3DViewOptionDlg"); the running dialog
  // is GetRunning() meanwhile. IDOK after OK.
  int DoModal();
  static C3DViewOptionDlg* GetRunning();

  // The controls' data.
  std::vector<T_LIST_ITEM> m_list;
  std::vector<T_COMBO_ITEM> m_dmlnSets;
  int m_nDmlnSel = -1;
  bool m_bApplyAll = true;
  std::vector<T_COMBO_ITEM> m_stories;
  int m_nStorySel = -1;
  bool m_bStoryEnabled = true;
  std::vector<T_COMBO_ITEM> m_dbs;
  int m_nDBSel = -1;
  bool m_bDBEnabled = false;

 private:
  C3DView* m_pView = nullptr;
  T_3DVIEW_DISP_OPTION m_copy;
};
