/*
 * Edits the reference titles on a copy of the record and writes them back only on OK. OnInitDialog
 * loads the record into the grid and MakeRows derives the row texts from it. A typed text waits in
 * m_strEdit until CommitEdit passes it to OnModifyCell, which updates row and record together.
 * Moving to another cell and OnOK both commit the open edit.
 */
#include "figurereftitledlg.h"

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"

void CFigureRefTitleGrid::SetRecord(const T_FTLT_D& rec) {
  m_rec = rec;
  MakeRows();
}

void CFigureRefTitleGrid::MakeRows() {
  m_rows.assign(kRowCount, {});
  const auto& rows = CClassFtlt::GetRows();
  // Row order and slot order are separate: nSlot picks the title a row shows, and OnModifyCell
  // writes back through the same mapping.
  for (int r = 0; r < kRowCount; ++r)
    m_rows[r] = {CMsgDll::pfuncLoadStr(rows[r].szFirstKey), CMsgDll::pfuncLoadStr(rows[r].szSecondKey),
                 m_rec.titles[rows[r].nSlot]};
}

std::string CFigureRefTitleGrid::GetCellText(int nRow, int nCol) const {
  if (nRow < 1 || nRow > kRowCount) return {};
  const T_FREC_D& row = m_rows[nRow - 1];
  switch (nCol) {
    case COL_FIRST:
      return row.strFirst;
    case COL_SECOND:
      return row.strSecond;
    case COL_TITLE:
      return row.strTitle;
    default:
      return {};
  }
}

const std::vector<T_GRID_SPAN>& CFigureRefTitleGrid::GetMergedCells() {
  // A span is column, first row, last row: {COL_FIRST, 3, 5} joins rows 3 to 5 of the first-item
  // column.
  static const std::vector<T_GRID_SPAN> spans = {
      {COL_FIRST, 3, 5},    {COL_FIRST, 8, 9},    {COL_FIRST, 10, 14},  {COL_FIRST, 15, 16},  {COL_FIRST, 17, 29},
      {COL_FIRST, 30, 45},  {COL_SECOND, 10, 11}, {COL_SECOND, 12, 14}, {COL_SECOND, 20, 21}, {COL_SECOND, 22, 23},
      {COL_SECOND, 25, 26}, {COL_SECOND, 28, 29}, {COL_SECOND, 36, 37}, {COL_SECOND, 38, 39}, {COL_SECOND, 41, 42},
      {COL_SECOND, 44, 45}, {COL_ID, 1, 7},
  };
  return spans;
}

void CFigureRefTitleGrid::OnModifyCell(int nRow, int nCol, const std::string& text) {
  if (nCol != COL_TITLE || nRow < 1 || nRow > kRowCount) return;
  m_rows[nRow - 1].strTitle = text;
  m_rec.titles[CClassFtlt::GetRows()[nRow - 1].nSlot] = text;
}

void CFigureRefTitleGrid::SetDefault() {
  // Drops the open edit, which a later CommitEdit would otherwise write over a default title.
  m_bEditing = false;
  m_rec.Initialize();
  MakeRows();
}

void CFigureRefTitleGrid::SetCurrentCell(int nRow, int nCol) {
  if (nRow < 1 || nRow > kRowCount || nCol < COL_ID || nCol > COL_TITLE) return;
  // Must run before the position changes, since CommitEdit writes to m_nRow and m_nCol.
  CommitEdit();
  m_nRow = nRow;
  m_nCol = nCol;
}

BOOL CFigureRefTitleGrid::BeginEdit() {
  if (m_nCol != COL_TITLE) return FALSE;
  m_bEditing = true;
  m_strEdit = GetCellText(m_nRow, m_nCol);
  return TRUE;
}

void CFigureRefTitleGrid::CommitEdit() {
  if (!m_bEditing) return;
  m_bEditing = false;
  OnModifyCell(m_nRow, m_nCol, m_strEdit);
}

BOOL CFigureRefTitleGrid::OnKeyDown(UINT nKey, bool bCellControlActive) {
  switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_TAB:
      return TRUE;
    case VK_RETURN:
    case VK_DOWN:
      // On the last row the key is taken without moving, so an open edit stays open.
      if (m_nRow >= kRowCount) return TRUE;
      if (m_nCol != COL_TITLE) return FALSE;
      SetCurrentCell(m_nRow + 1, m_nCol);
      return TRUE;
    case VK_UP:
      if (m_nRow <= 1) return TRUE;
      if (m_nCol != COL_TITLE) return FALSE;
      SetCurrentCell(m_nRow - 1, m_nCol);
      return TRUE;
    case VK_ESCAPE:
      // An active cell editor gets Escape itself; otherwise the key cancels the open edit, or
      // clears the selection if there is none.
      if (bCellControlActive) return FALSE;
      if (m_bEditing)
        CancelEdit();
      else
        m_bSelection = false;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CFigureRefTitleDlg::OnInitDialog() {
  m_bConnected = false;
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  const CClassFtlt* pTable = pDoc ? pDoc->GetMDBCtrl()->GetDB()->GetTable<CClassFtlt>() : nullptr;
  if (!pTable) return FALSE;
  m_bConnected = true;
  pTable->GetOrInitial(m_rec);
  m_grid.SetRecord(m_rec);
  return TRUE;
}

int CFigureRefTitleDlg::OnOK() {
  // A title still being edited belongs to what OK stores.
  m_grid.CommitEdit();
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  // Nothing is stored unless OnInitDialog found the table; the document pointer is read again
  // here.
  CClassFtlt* pTable = (m_bConnected && pDoc) ? pDoc->GetMDBCtrl()->GetDB()->GetTable<CClassFtlt>() : nullptr;
  if (pTable) pTable->TR_Replace(CClassFtlt::kRecordKey, m_grid.GetRecord());
  return IDOK;
}
