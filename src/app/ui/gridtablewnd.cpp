/*
 * Shows the records of an IRecordGrid in a wxGrid, with sorting, cell entry, copying and CSV
 * export. The grid stores no cell text: its table asks the panel for each value, and the panel
 * answers through GetRecordGrid, which gives null once the document is no longer the current one.
 * Model changes, a new grid and a new load case all end in Reload, which reads the records again,
 * restores the sort and then tells wxGrid how its row and column counts changed. Typed text goes
 * the other way, through EnterCell into the records.
 */
#include "src/app/ui/gridtablewnd.h"

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <fstream>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/childframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/frame/viewclasses.h"

namespace {

// The cells of the record grid, asked for as the grid draws them.
class CRecordGridTable : public wxGridTableBase {
 public:
  explicit CRecordGridTable(CGridTablePanel* pPanel) : m_pPanel(pPanel) {}
  int GetNumberRows() override {
    const IRecordGrid* g = m_pPanel->GetRecordGrid();
    return g ? static_cast<int>(g->GetRowCount()) : 0;
  }
  int GetNumberCols() override {
    const IRecordGrid* g = m_pPanel->GetRecordGrid();
    return g ? static_cast<int>(g->GetColumns().size()) : 0;
  }
  wxString GetValue(int row, int col) override {
    const IRecordGrid* g = m_pPanel->GetRecordGrid();
    return g && row >= 0 && col >= 0 ? ToWx(g->GetCell(static_cast<size_t>(row), static_cast<size_t>(col))) : wxString();
  }
  // Keeps no copy of the text: the cell is drawn from GetValue afterwards, so it shows what the
  // records hold, whether or not they took the entry.
  void SetValue(int row, int col, const wxString& value) override { m_pPanel->EnterCell(row, col, FromWx(value)); }
  bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
  wxString GetColLabelValue(int col) override {
    const IRecordGrid* g = m_pPanel->GetRecordGrid();
    if (!g || col < 0 || static_cast<size_t>(col) >= g->GetColumns().size()) return wxString();
    return ToWx(CMsgDll::pfuncLoadStr(g->GetColumns()[static_cast<size_t>(col)].strTitleKey));
  }
  // Numbers the position and not the record: after a sort the top row is still 1.
  wxString GetRowLabelValue(int row) override { return wxString::Format("%d", row + 1); }

 private:
  CGridTablePanel* m_pPanel;
};

}  // namespace

// Hears every change of the model and has the rows read again once the change is done.
class CGridTablePanel::CListener : public CDBUpdateConnector {
 public:
  explicit CListener(CGridTablePanel* pPanel) : m_pPanel(pPanel) {}
  void OnUpdate(CView* /*pSender*/, long /*lHint*/, CObject* /*pHint*/) override {
    // One posted reload serves a whole run of changes: 50 updates before the event loop is reached
    // again give one reload. The flag is cleared before Reload, so a change that arrives during it
    // posts another.
    if (m_pPanel->m_bReloadPosted) return;
    m_pPanel->m_bReloadPosted = true;
    m_pPanel->CallAfter([p = m_pPanel] {
      p->m_bReloadPosted = false;
      p->Reload();
    });
  }

 private:
  CGridTablePanel* m_pPanel;
};

CGridTablePanel::CGridTablePanel(wxWindow* pParent)
    : wxPanel(pParent, wxID_ANY), m_pListener(std::make_unique<CListener>(this)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_pCases = new wxChoice(this, wxID_ANY);
  m_pCases->Hide();
  m_pNote = new wxStaticText(this, wxID_ANY, wxString());
  m_pNote->Hide();
  m_pGrid = new wxGrid(this, wxID_ANY);
  // With true the grid owns the table and deletes it; the table in turn holds a plain pointer to
  // this panel.
  m_pGrid->SetTable(new CRecordGridTable(this), true, wxGrid::wxGridSelectCells);
  sizer->Add(m_pCases, 0, wxALL, 4);
  sizer->Add(m_pNote, 0, wxALL, 4);
  sizer->Add(m_pGrid, 1, wxEXPAND);
  SetSizer(sizer);

  m_pCases->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // Only record grids that also implement IGridCaseChoice have cases; for others the list stays
    // hidden.
    auto* cases = dynamic_cast<IGridCaseChoice*>(GetRecordGrid());
    if (!cases || m_pCases->GetSelection() < 0) return;
    cases->SetCase(static_cast<size_t>(m_pCases->GetSelection()));
    Reload();
  });
  m_pGrid->Bind(wxEVT_GRID_COL_SORT, [this](wxGridEvent& evt) {
    const int col = evt.GetCol();
    // A second click on the same column turns the order round, another column starts ascending:
    // column 2, 2, 0 gives ascending, descending, ascending.
    SortBy(col, m_nSortCol == col ? !m_bSortAscending : true);
  });
  m_pGrid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent&) { ShowMenu(); });
  m_pGrid->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [this](wxGridEvent&) { ShowMenu(); });
  // Bound to the inner grid window, which receives the keys. Leaving without Skip ends the copy
  // key here; other keys go on to the grid's own handling.
  m_pGrid->GetGridWindow()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& evt) {
    if (evt.ControlDown() && (evt.GetKeyCode() == 'C' || evt.GetKeyCode() == WXK_INSERT)) {
      CopySelection();
      return;
    }
    evt.Skip();
  });
}

// The listener goes first so that no model change posts another reload. Left to the base class,
// the grid would be destroyed only after m_pRecords and the other members.
CGridTablePanel::~CGridTablePanel() {
  // The grid's table asks this panel for its rows: the grid goes first.
  m_pListener.reset();
  m_pGrid->Destroy();
}

// The document pointer is only compared, not followed, so it may outlive its document. Code that
// uses m_pRecords directly checks this method first.
IRecordGrid* CGridTablePanel::GetRecordGrid() const {
  // The records belong to the model's database, which goes with its document.
  return m_pDoc && static_cast<CDocument*>(CDBDoc::m_pDBDoc) == m_pDoc ? m_pRecords.get() : nullptr;
}

void CGridTablePanel::SetGrid(CDocument* pDoc, std::unique_ptr<IRecordGrid> pGrid) {
  m_pDoc = pDoc;
  m_pRecords = std::move(pGrid);
  // A sort column belongs to the old grid's columns, so it is dropped before Reload could apply it
  // to the new ones.
  m_nSortCol = -1;
  Reload();
}

void CGridTablePanel::ShowCaseAndNote() {
  auto* cases = dynamic_cast<IGridCaseChoice*>(GetRecordGrid());
  const std::string note = cases ? cases->GetNote() : std::string();
  m_pNote->SetLabel(ToWx(note));
  m_pNote->Show(!note.empty());
  wxArrayString names;
  if (cases)
    for (const std::string& n : cases->GetCaseNames()) names.Add(ToWx(n));
  // Refilled only when the names differ. Set clears the selection, which is why the current case
  // is selected after it.
  if (names != m_pCases->GetStrings()) m_pCases->Set(names);
  if (!names.empty()) m_pCases->SetSelection(static_cast<int>(cases->GetCase()));
  m_pCases->Show(!names.empty());
  Layout();
}

// The old counts are taken from wxGrid, which keeps its own, and the new ones from the table,
// which asks the records. Records of a document that is no longer current are dropped, so both new
// counts become 0 and the grid empties.
void CGridTablePanel::Reload() {
  const int nOldRows = m_pGrid->GetNumberRows(), nOldCols = m_pGrid->GetNumberCols();
  if (!GetRecordGrid()) m_pRecords.reset();
  if (m_pRecords) {
    m_pRecords->Reload();
    // Reading again may change the order of the rows, so the user's sort is applied once more.
    if (m_nSortCol >= 0) m_pRecords->SortBy(static_cast<size_t>(m_nSortCol), m_bSortAscending);
  }
  // Tell the grid of the new counts: it keeps its own.
  wxGridTableBase* table = m_pGrid->GetTable();
  const int nRows = table->GetNumberRows(), nCols = table->GetNumberCols();
  m_pGrid->BeginBatch();
  if (nRows < nOldRows) {
    // Going from 12 rows to 9 reports 3 rows deleted at position 9; from 9 to 12 reports 3
    // appended. The message carries only the change in number, not which records went.
    wxGridTableMessage msg(table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, nRows, nOldRows - nRows);
    m_pGrid->ProcessTableMessage(msg);
  } else if (nRows > nOldRows) {
    wxGridTableMessage msg(table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, nRows - nOldRows);
    m_pGrid->ProcessTableMessage(msg);
  }
  if (nCols != nOldCols) {
    if (nCols < nOldCols) {
      wxGridTableMessage msg(table, wxGRIDTABLE_NOTIFY_COLS_DELETED, nCols, nOldCols - nCols);
      m_pGrid->ProcessTableMessage(msg);
    } else {
      wxGridTableMessage msg(table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, nCols - nOldCols);
      m_pGrid->ProcessTableMessage(msg);
    }
    // Read-only columns (the key, references, the whole of a read-only table) take no editor.
    for (int c = 0; c < nCols; ++c) {
      auto* attr = new wxGridCellAttr;
      // Without records nCols is 0 and the loop does not run, so m_pRecords is set here.
      attr->SetReadOnly(m_pRecords->IsReadOnly() || m_pRecords->GetColumns()[static_cast<size_t>(c)].bReadOnly);
      if (attr->IsReadOnly()) attr->SetBackgroundColour(wxColour(240, 240, 240));
      // The grid takes over the attribute, so it is not released here.
      m_pGrid->SetColAttr(c, attr);
    }
  }
  m_pGrid->EndBatch();
  // With unchanged counts no message was sent, yet the cell values may differ, so the cells are
  // redrawn in either case.
  m_pGrid->ForceRefresh();
  ShowCaseAndNote();
}

// Returns the message of the records after showing it to the user. An empty result means that
// there was none, or that the call was ignored for want of a grid or a valid position.
std::string CGridTablePanel::EnterCell(int nRow, int nCol, const std::string& text) {
  IRecordGrid* g = GetRecordGrid();
  if (!g || nRow < 0 || nCol < 0) return {};
  const std::string msg = g->SetCell(static_cast<size_t>(nRow), static_cast<size_t>(nCol), text);
  if (!msg.empty()) GMsgOutNF(msg);
  return msg;
}

void CGridTablePanel::SortBy(int nCol, bool bAscending) {
  if (!GetRecordGrid() || nCol < 0 || static_cast<size_t>(nCol) >= m_pRecords->GetColumns().size()) return;
  // Remembered so that Reload can repeat the sort. The number of rows stays the same, so a redraw
  // is enough and no table message is needed.
  m_nSortCol = nCol;
  m_bSortAscending = bAscending;
  m_pRecords->SortBy(static_cast<size_t>(nCol), bAscending);
  m_pGrid->SetSortingColumn(nCol, bAscending);
  m_pGrid->ForceRefresh();
}

std::string CGridTablePanel::SelectedText() const {
  if (!GetRecordGrid() || m_pRecords->GetRowCount() == 0) return {};
  // Without a selected block the cursor cell is a block of its own: row 4, column 2 gives 4, 2, 4,
  // 2, both corners included. Of several blocks the first is taken. A grid without a cursor gives
  // -1 and so an empty text.
  int r1 = m_pGrid->GetGridCursorRow(), c1 = m_pGrid->GetGridCursorCol(), r2 = r1, c2 = c1;
  const wxGridCellCoordsArray tl = m_pGrid->GetSelectionBlockTopLeft();
  const wxGridCellCoordsArray br = m_pGrid->GetSelectionBlockBottomRight();
  if (!tl.empty() && !br.empty()) {
    r1 = tl[0].GetRow(), c1 = tl[0].GetCol(), r2 = br[0].GetRow(), c2 = br[0].GetCol();
  }
  if (r1 < 0 || c1 < 0) return {};
  return m_pRecords->CopyBlock(static_cast<size_t>(r1), static_cast<size_t>(c1), static_cast<size_t>(r2),
                               static_cast<size_t>(c2));
}

void CGridTablePanel::CopySelection() {
  const std::string text = SelectedText();
  // An empty text leaves the clipboard as it was.
  if (text.empty() || !wxTheClipboard->Open()) return;
  // The clipboard takes ownership of the data object.
  wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
  wxTheClipboard->Close();
}

bool CGridTablePanel::ExportCsv(const std::string& path) const {
  if (!GetRecordGrid()) return false;
  // Binary mode writes the text as ToCsv made it, without line end translation. An existing file
  // is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << m_pRecords->ToCsv();
  // Closed before the test because closing flushes the buffer, so a write that fails only then
  // still gives false. A file that could not be opened gives false as well.
  out.close();
  return static_cast<bool>(out);
}

void CGridTablePanel::AskExportCsv() {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "0";
  req.params["defext"] = "csv";
  req.params["filter"] = "CSV (*.csv)|*.csv|All File(*.*)|*.*||";
  const ModalResult r = RunModal(req);
  if (r.code != IDOK || r.path.empty()) return;
  if (!ExportCsv(r.path))
    GMsgOutNF(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_GRIDTABLE_CSV_WRITE_FAILED_s"), {r.path}));
}

void CGridTablePanel::ShowMenu() {
  wxMenu menu;
  const int idCopy = wxWindow::NewControlId(), idCsv = wxWindow::NewControlId();
  menu.Append(idCopy, ToWx(CMsgDll::pfuncLoadStr("IDS_GRIDTABLE_COPY")));
  menu.Append(idCsv, ToWx(CMsgDll::pfuncLoadStr("IDS_GRIDTABLE_EXPORT_CSV")));
  // Waits until the menu closes. Dismissing it gives an ID that matches neither entry, so nothing
  // happens.
  const int chosen = GetPopupMenuSelectionFromUser(menu);
  if (chosen == idCopy) CopySelection();
  if (chosen == idCsv) AskExportCsv();
}

namespace {

template <class ViewBase>
void RegisterGridTableView() {
  // One new object supplies both pointers: the view itself and the window it returns from GetWnd.
  RegisterViewClass(ViewBase::GetThisClass(), [](CChildPage* p) {
    auto* v = new TGridTableWnd<ViewBase>(p);
    return std::pair<CView*, wxWindow*>(v, v->GetWnd());
  });
}

}  // namespace

void RegisterGridTableWindows() {
  RegisterGridTableView<CTablePreView>();
  RegisterGridTableView<CTablePropView>();
  RegisterGridTableView<CTablePostView>();
  CGridTableViews::Register();
}
