// A record table seen as a grid of texts, for the table windows: one row per record (in key order
// until sorted), one column per described field. The grid asks the table for each cell it shows
// and keeps only the row keys, so a window over a large table draws only its visible rows.
//
// Columns come from a description of the record (CRecordColumns): a name (a catalogue key), how
// the field is written as text and how a typed text is read back into it. Numbers are written in
// the C locale as the shortest text that reads back to the same value, so every field round-trips.
// The first column is the record's key; it and the columns described read-only cannot be edited.
//
// An edit is one named step of the table's database (one Undo takes it back). A text the field
// cannot hold, or an edit of a read-only column, is refused with a message and writes nothing.
// A read-only grid (result tables) refuses every edit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/dbcommand.h"

class DB_CDataBase;

struct T_GRID_COLUMN {
  std::string strTitleKey;  // catalogue key of the column's title
  bool bReadOnly = false;
};

class IRecordGrid {
 public:
  virtual ~IRecordGrid() = default;

  virtual const std::vector<T_GRID_COLUMN>& GetColumns() const = 0;
  size_t GetRowCount() const { return m_keys.size(); }
  UINT GetRowKey(size_t nRow) const { return nRow < m_keys.size() ? m_keys[nRow] : 0; }
  // The text of a cell; empty outside the grid or for a record that is gone.
  virtual std::string GetCell(size_t nRow, size_t nCol) const = 0;
  // Writes the cell in one step named after the grid. Empty when written (or unchanged), else
  // the message that says why nothing was written.
  virtual std::string SetCell(size_t nRow, size_t nCol, const std::string& text) = 0;
  // The keys of the table again, in key order (after a change of the table).
  virtual void Reload() = 0;
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetReadOnly(bool b) { m_bReadOnly = b; }

  // Rows ordered by the column, numerically where both texts are numbers; ties keep their order.
  void SortBy(size_t nCol, bool bAscending);
  // The block of cells as tab-separated text, one line a row (rows and columns inclusive).
  std::string CopyBlock(size_t nRow1, size_t nCol1, size_t nRow2, size_t nCol2) const;
  // Every row with a title line, as CSV (fields with a comma, quote or line break quoted).
  std::string ToCsv() const;

 protected:
  std::vector<UINT> m_keys;
  bool m_bReadOnly = false;
};

// How the fields of a record read and write as text.
template <class T_REC>
struct CRecordColumns {
  struct Column {
    T_GRID_COLUMN col;
    std::function<std::string(const T_REC&)> get;
    std::function<bool(T_REC&, const std::string&)> set;  // false: the text does not fit the field
  };
  std::vector<Column> columns;
};

// Numbers and texts of the cells.
namespace recordgridtext {
std::string Real(double v);
std::string Int(long long v);
bool ReadReal(const std::string& text, double& v);
bool ReadInt(const std::string& text, long long& v, long long lo, long long hi);
}  // namespace recordgridtext

// The grid of a record table of the database.
template <class TABLE, class T_REC>
class CRecordGrid : public IRecordGrid {
 public:
  CRecordGrid(DB_CDataBase* pDB, TABLE* pTable, const CRecordColumns<T_REC>& desc, std::string strStepName)
      : m_pDB(pDB), m_pTable(pTable), m_desc(desc), m_strStepName(std::move(strStepName)) {
    m_cols.push_back({"IDS_RECORDGRID_COL_KEY", true});
    for (const auto& c : m_desc.columns) m_cols.push_back(c.col);
    Reload();
  }
  const std::vector<T_GRID_COLUMN>& GetColumns() const override { return m_cols; }
  void Reload() override {
    m_keys.clear();
    if (m_pTable) m_pTable->GetKeyList(m_keys);
  }
  std::string GetCell(size_t nRow, size_t nCol) const override {
    if (nRow >= m_keys.size() || nCol >= m_cols.size() || !m_pTable) return {};
    const T_REC* pRec = m_pTable->Find(m_keys[nRow]);
    if (!pRec) return {};
    return nCol == 0 ? recordgridtext::Int(m_keys[nRow]) : m_desc.columns[nCol - 1].get(*pRec);
  }
  std::string SetCell(size_t nRow, size_t nCol, const std::string& text) override;

 private:
  DB_CDataBase* m_pDB;
  TABLE* m_pTable;
  const CRecordColumns<T_REC>& m_desc;
  std::string m_strStepName;
  std::vector<T_GRID_COLUMN> m_cols;
};

// The messages of a refused edit.
std::string RecordGridReadOnlyMessage();
std::string RecordGridBadValueMessage(const std::string& strTitleKey, const std::string& text);

template <class TABLE, class T_REC>
std::string CRecordGrid<TABLE, T_REC>::SetCell(size_t nRow, size_t nCol, const std::string& text) {
  if (nRow >= m_keys.size() || nCol >= m_cols.size() || !m_pTable) return RecordGridReadOnlyMessage();
  if (m_bReadOnly || m_cols[nCol].bReadOnly || !m_desc.columns[nCol - 1].set) return RecordGridReadOnlyMessage();
  const T_REC* pRec = m_pTable->Find(m_keys[nRow]);
  if (!pRec) return RecordGridReadOnlyMessage();
  T_REC rec = *pRec;
  if (!m_desc.columns[nCol - 1].set(rec, text)) return RecordGridBadValueMessage(m_cols[nCol].strTitleKey, text);
  if (rec == *pRec) return {};
  CDBCommandGuard step(m_pDB, m_strStepName);
  if (!m_pTable->TR_Modify(m_keys[nRow], rec)) {
    step.Cancel();
    return RecordGridBadValueMessage(m_cols[nCol].strTitleKey, text);
  }
  return {};
}
