/*
 * Drives the figure title editor through its dialog and its grid, then reads the result back from
 * the table that keeps the titles under CClassFtlt::kRecordKey. Dialog tests open with
 * OnInitDialog, which fills the grid from the stored record or from the defaults, edit through the
 * grid and end with OnOK or OnCancel. An edit stays in the grid's own record until OnOK stores it.
 * Grid row numbers and title slots follow different orders, so an edit at one row is looked for at
 * another index. The last test writes the table to bytes and reads them into a second table.
 */
#include "src/trees/figurereftitledlg.h"

#include "platform/db/dbarchive.h"
#include "platform/db/undoctrl.h"
#include "tests/trees/figuretreefixture.h"

namespace figuretreetest {
namespace {

class TitleEditorTest : public FigureTreeFixture {
 protected:
  CClassFtlt* Table() { return db->GetTable<CClassFtlt>(); }
  T_FTLT_D Defaults() {
    T_FTLT_D rec;
    rec.Initialize();
    return rec;
  }
  // Tests compare this count with an earlier reading, so steps recorded during setup do not
  // matter.
  int Undos() { return db->GetUndoCtrl()->GetUndoCount(); }
};

TEST_F(TitleEditorTest, EachSlotAppearsInOneRowAndTheDefaultsAreTheRowsFigureTexts) {
  // Counts the rows that name each slot. A slot left out would give 0 and one listed twice would
  // give 2, so comparing with all ones catches both.
  std::vector<int> seen(T_FTLT_D::kTitleCount, 0);
  for (const T_FTLT_ROW& row : CClassFtlt::GetRows()) ++seen[row.nSlot];
  EXPECT_EQ(seen, std::vector<int>(T_FTLT_D::kTitleCount, 1));
  const T_FTLT_D rec = Defaults();
  EXPECT_EQ(rec.titles[30], T("IDS_OV_WQM_Figure_Soil_Force_Check"));
  EXPECT_EQ(rec.titles[26], T("IDS_OV_WQM_Figure_Slab_Deflection"));
}

TEST_F(TitleEditorTest, AModelWithoutARecordShowsTheDefaultsAndOkStoresThem) {
  CFigureRefTitleDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  const CFigureRefTitleGrid& grid = dlg.GetGrid();
  // The list index is not the grid's row number: grid row 2 edits slot 30, whose default is the
  // soil force check text, which is none of these three.
  EXPECT_EQ(grid.GetRows()[2], (T_FREC_D{T("IDS_OV_WQM_Figure_Load_Brief_Diagram"),
                                         T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab"),
                                         T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab")}));
  EXPECT_EQ(dlg.OnOK(), IDOK);
  T_FTLT_D stored;
  ASSERT_TRUE(Table()->Get(CClassFtlt::kRecordKey, stored));
  EXPECT_EQ(stored, Defaults());
}

TEST_F(TitleEditorTest, EditingRowTwoAndOkChangesSlotThirtyOnlyInOneUndoStep) {
  CFigureRefTitleDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  CFigureRefTitleGrid& grid = dlg.GetGrid();
  grid.SetCurrentCell(2, CFigureRefTitleGrid::COL_TITLE);
  ASSERT_TRUE(grid.BeginEdit());
  // This changes only the text in the open editor. The record gets it when OnOK ends the edit.
  grid.SetEditText("지반 반력 검토");
  // OK while the cell is still being edited: the typed title is kept.
  const int nUndos = Undos();
  dlg.OnOK();
  // The whole record is compared, so a change to any title other than slot 30 fails too.
  T_FTLT_D expected = Defaults();
  expected.titles[30] = "지반 반력 검토";
  T_FTLT_D stored;
  ASSERT_TRUE(Table()->Get(CClassFtlt::kRecordKey, stored));
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(Undos(), nUndos + 1);

  // A second edit modifies the record, again as one step, and undo brings the first back.
  CFigureRefTitleDlg again;
  ASSERT_TRUE(again.OnInitDialog());
  // Goes straight to the grid's modify step without opening a cell editor.
  again.GetGrid().OnModifyCell(7, CFigureRefTitleGrid::COL_TITLE, "구조 평면");
  again.OnOK();
  EXPECT_EQ(Undos(), nUndos + 2);
  ASSERT_TRUE(db->GetUndoCtrl()->Undo());
  // The record has to be read again after the undo, because stored still holds the first edit and
  // would match without proving anything.
  ASSERT_TRUE(Table()->Get(CClassFtlt::kRecordKey, stored));
  EXPECT_EQ(stored, expected);
}

TEST_F(TitleEditorTest, SetDefaultThenCancelLeavesTheStoredRecord) {
  T_FTLT_D mine = Defaults();
  mine.titles[0] = "슬래브";
  ASSERT_TRUE(Table()->TR_Add(CClassFtlt::kRecordKey, mine));
  // Read after TR_Add, so that storing the record is not mistaken for a step made by the dialog.
  const int nUndos = Undos();
  CFigureRefTitleDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  // Grid row 3 shows slot 0.
  EXPECT_EQ(dlg.GetGrid().GetCellText(3, CFigureRefTitleGrid::COL_TITLE), "슬래브");
  dlg.OnSetDefault();
  // Set Default replaces the titles in the grid alone. The table keeps the user's record, which
  // the Cancel below must leave in place.
  EXPECT_EQ(dlg.GetGrid().GetRecord(), Defaults());
  EXPECT_EQ(dlg.OnCancel(), IDCANCEL);
  T_FTLT_D stored;
  ASSERT_TRUE(Table()->Get(CClassFtlt::kRecordKey, stored));
  EXPECT_EQ(stored, mine);
  EXPECT_EQ(Undos(), nUndos);
}

TEST_F(TitleEditorTest, KeysMoveOnlyDownAndUpInTheTitleColumnWithinTheRows) {
  using G = CFigureRefTitleGrid;
  // bTaken is the expected return of OnKeyDown. Down at row 45 and Up at row 1 are taken although
  // the row stays, and Tab, Left and Right are taken without moving. In the second column Down and
  // Up are refused.
  struct Case {
    int nRow, nCol;
    UINT nKey;
    BOOL bTaken;
    int nRowAfter;
  } cases[] = {
      {45, G::COL_TITLE, G::VK_DOWN, TRUE, 45},  {45, G::COL_TITLE, G::VK_RETURN, TRUE, 45},
      {1, G::COL_TITLE, G::VK_UP, TRUE, 1},      {5, G::COL_TITLE, G::VK_DOWN, TRUE, 6},
      {5, G::COL_TITLE, G::VK_RETURN, TRUE, 6},  {5, G::COL_TITLE, G::VK_UP, TRUE, 4},
      {5, G::COL_SECOND, G::VK_DOWN, FALSE, 5},  {5, G::COL_SECOND, G::VK_UP, FALSE, 5},
      {5, G::COL_TITLE, G::VK_TAB, TRUE, 5},     {5, G::COL_TITLE, G::VK_LEFT, TRUE, 5},
      {5, G::COL_TITLE, G::VK_RIGHT, TRUE, 5},   {5, G::COL_TITLE, 'A', FALSE, 5},
  };
  for (const Case& c : cases) {
    // A new grid for each case keeps the current cell of one case from reaching the next.
    G grid;
    grid.SetCurrentCell(c.nRow, c.nCol);
    EXPECT_EQ(grid.OnKeyDown(c.nKey, false), c.bTaken) << c.nRow << " key " << c.nKey;
    EXPECT_EQ(grid.GetCurrentRow(), c.nRowAfter) << c.nRow << " key " << c.nKey;
    EXPECT_EQ(grid.GetCurrentCol(), c.nCol) << c.nRow << " key " << c.nKey;
  }
}

TEST_F(TitleEditorTest, EscapeCancelsTheEditThenClearsTheSelectionUnlessTheCellEditorHasIt) {
  CFigureRefTitleGrid grid;
  grid.SetSelection(true);
  ASSERT_TRUE(grid.BeginEdit());
  grid.SetEditText("x");
  // With true as the second argument the key belongs to the cell editor, so the grid refuses it
  // and the edit stays open. With false, the first Escape ends the edit and keeps the selection,
  // and the next one clears the selection.
  EXPECT_FALSE(grid.OnKeyDown(CFigureRefTitleGrid::VK_ESCAPE, true));
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_TRUE(grid.OnKeyDown(CFigureRefTitleGrid::VK_ESCAPE, false));
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_TRUE(grid.HasSelection());
  EXPECT_TRUE(grid.OnKeyDown(CFigureRefTitleGrid::VK_ESCAPE, false));
  EXPECT_FALSE(grid.HasSelection());
  EXPECT_EQ(grid.GetRecord(), T_FTLT_D{}) << "a cancelled edit writes nothing";
}

TEST_F(TitleEditorTest, OnlyTheTitleColumnOfRowsOneToFortyFiveWritesASlot) {
  CFigureRefTitleGrid grid;
  grid.SetRecord(Defaults());
  // Rows 0 and 46 lie just outside the range 1 to 45, and the third call uses a valid row with the
  // wrong column.
  grid.OnModifyCell(0, CFigureRefTitleGrid::COL_TITLE, "x");
  grid.OnModifyCell(46, CFigureRefTitleGrid::COL_TITLE, "x");
  grid.OnModifyCell(2, CFigureRefTitleGrid::COL_SECOND, "x");
  EXPECT_EQ(grid.GetRecord(), Defaults());
  grid.OnModifyCell(21, CFigureRefTitleGrid::COL_TITLE, "상하단 축력 2");
  // Row 21 maps to slot 15. The neighbouring slot 14 is checked as well, to catch an index that is
  // off by one.
  EXPECT_EQ(grid.GetRecord().titles[15], "상하단 축력 2");
  EXPECT_EQ(grid.GetRecord().titles[14], Defaults().titles[14]);
}

TEST_F(TitleEditorTest, TheRecordTravelsThroughTheModelFile) {
  T_FTLT_D mine = Defaults();
  // One title differs from the defaults, so a reader that merely filled in defaults would fail the
  // comparison.
  mine.titles[44] = "페데스탈";
  ASSERT_TRUE(Table()->TR_Add(CClassFtlt::kRecordKey, mine));
  std::vector<unsigned char> bytes;
  CDBArchive out(bytes);
  Table()->WriteRecords(out);
  // A separate table, not the one in the database, so the record can come only from the bytes.
  CClassFtlt copy;
  CDBArchive in(bytes.data(), bytes.size());
  ASSERT_TRUE(copy.ReadRecords(in, 1));
  EXPECT_FALSE(in.IsFailed());
  T_FTLT_D read;
  ASSERT_TRUE(copy.Get(CClassFtlt::kRecordKey, read));
  EXPECT_EQ(read, mine);
}

}  // namespace
}  // namespace figuretreetest
