// The figure title editor (dialog 809 "제목 변경"): the model's 45 reference titles as rows of a
// grid (first item, second item, title); only the title column is edited. The grid edits its own
// copy of the record; OK writes it back to the model as one step, Cancel leaves the model, "Set
// Default" restores the default titles in the grid. The window (a wxGrid) shows what this holds
// and hands it its keys and edits.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classftlt.h"

// One row of the grid: the texts of its two items and its title.
struct T_FREC_D {
  std::string strFirst;
  std::string strSecond;
  std::string strTitle;
  bool operator==(const T_FREC_D&) const = default;
};

// A cell span of the grid (rows and columns from 1).
struct T_GRID_SPAN {
  int nCol, nFirstRow, nLastRow;
};

class CFigureRefTitleGrid {
 public:
  static constexpr int kRowCount = CClassFtlt::kRowCount;
  static constexpr int COL_ID = 1, COL_FIRST = 2, COL_SECOND = 3, COL_TITLE = 4;
  static constexpr int kColWidths[] = {0, 180, 200, 285};
  static constexpr const char* kColHeaderKeys[] = {"IDS_MAIN_FIGURE_ID", "IDS_MAIN_FIGURE_FIRST_ITEM",
                                                   "IDS_MAIN_FIGURE_SECOND_ITEM", "IDS_MAIN_FIGURE_TITLE"};
  static constexpr int kHeaderHeight = 22, kRowHeight = 20;
  // Keys of the grid.
  static constexpr UINT VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
                        VK_DOWN = 40;

  CFigureRefTitleGrid() { SetRecord(T_FTLT_D{}); }

  // The record edited (a copy); the rows are made from it.
  void SetRecord(const T_FTLT_D& rec);
  const T_FTLT_D& GetRecord() const { return m_rec; }
  // The rows, row r at index r - 1.
  const std::vector<T_FREC_D>& GetRows() const { return m_rows; }
  // A cell's text; empty for the ID column and outside the grid.
  std::string GetCellText(int nRow, int nCol) const;
  // Only rows 2 to 7 are shown.
  static bool IsRowVisible(int nRow) { return nRow >= 2 && nRow <= 7; }
  static const std::vector<T_GRID_SPAN>& GetMergedCells();

  // A title cell's new text: stored into the row's title slot (one slot per row); rows outside
  // 1 to 45 and other columns are ignored.
  void OnModifyCell(int nRow, int nCol, const std::string& text);
  // Default titles in the record and every row.
  void SetDefault();

  // The current cell and the edit of its text.
  int GetCurrentRow() const { return m_nRow; }
  int GetCurrentCol() const { return m_nCol; }
  void SetCurrentCell(int nRow, int nCol);
  bool IsEditing() const { return m_bEditing; }
  // Starts editing the current title cell with its text; FALSE outside the title column.
  BOOL BeginEdit();
  void SetEditText(const std::string& text) { m_strEdit = text; }
  const std::string& GetEditText() const { return m_strEdit; }
  // The open edit written to its cell (and slot); nothing without one.
  void CommitEdit();
  void CancelEdit() { m_bEditing = false; }
  bool HasSelection() const { return m_bSelection; }
  void SetSelection(bool bOn) { m_bSelection = bOn; }

  // A key pressed in the grid: TRUE when it was taken here (the grid must not see it), FALSE
  // when it goes to the grid. bCellControlActive: the cell's own editor has the key.
  BOOL OnKeyDown(UINT nKey, bool bCellControlActive);

 private:
  void MakeRows();

  T_FTLT_D m_rec;
  std::vector<T_FREC_D> m_rows;
  int m_nRow = 2, m_nCol = COL_TITLE;
  bool m_bEditing = false;
  bool m_bSelection = false;
  std::string m_strEdit;
};

class CFigureRefTitleDlg {
 public:
  static constexpr UINT IDD = 809;
  static constexpr UINT IDC_OK = 1627, IDC_CANCEL = 1628, IDC_GRID = 1626, IDC_SET_DEFAULT = 1659;
  static constexpr const char* kCaption = "제목 변경";

  // Reads the model's record (the defaults when there is none) into the grid; FALSE, the grid
  // left empty, without a model document or title table.
  BOOL OnInitDialog();
  // Commits the open edit, then writes the record (added or modified) as one step. IDOK.
  int OnOK();
  int OnCancel() { return IDCANCEL; }
  void OnSetDefault() { m_grid.SetDefault(); }

  CFigureRefTitleGrid& GetGrid() { return m_grid; }
  const T_FTLT_D& GetOpenedRecord() const { return m_rec; }

 private:
  T_FTLT_D m_rec;
  CFigureRefTitleGrid m_grid;
  bool m_bConnected = false;
};
