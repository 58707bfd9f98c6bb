// The table windows on screen: a grid over a record grid (recordgrid.h). The grid is virtual: it
// asks for the cells of the rows it shows and keeps no copy of the records. A typed value goes to
// the record grid, which writes it as one undo step or refuses it with a message in the message
// window. A click on a column's title sorts by it; Ctrl+C copies the selected block as
// tab-separated text; the right button offers the copy and the export of the table as CSV. Any
// change of the model shows in the open windows at once. A grid with cases (a result table) has
// its case chosen in a list above the rows, and a line there that says why it has no rows.
#pragma once

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/base/docview.h"
#include "platform/base/updatebus.h"
#include "platform/db/recordgrid.h"
#include "platform/db/storyresultgrid.h"
#include "src/app/gridtableviews.h"

class CGridTablePanel : public wxPanel {
 public:
  explicit CGridTablePanel(wxWindow* pParent);
  ~CGridTablePanel() override;

  // Shows the grid of the document's model (null: an empty table). The grid is dropped when the
  // document is no longer the current model.
  void SetGrid(CDocument* pDoc, std::unique_ptr<IRecordGrid> pGrid);
  // The grid while its model is open, else null.
  IRecordGrid* GetRecordGrid() const;
  wxGrid* GetGridCtrl() const { return m_pGrid; }
  const wxStaticText* GetNote() const { return m_pNote; }
  wxChoice* GetCaseChoice() const { return m_pCases; }

  // Writes a typed cell as the grid's editor does; the refusal's message, empty when written.
  std::string EnterCell(int nRow, int nCol, const std::string& text);
  // The rows again from the table (after a change of the model), in the chosen order.
  void Reload();
  // Sorts by the column (the title click).
  void SortBy(int nCol, bool bAscending);
  // The selected block (or the current cell) as tab-separated text.
  std::string SelectedText() const;
  // Writes the table as CSV; false when the file could not be written.
  bool ExportCsv(const std::string& path) const;

 private:
  class CListener;
  void CopySelection();
  void ShowCaseAndNote();
  void AskExportCsv();
  void ShowMenu();

  CDocument* m_pDoc = nullptr;
  std::unique_ptr<IRecordGrid> m_pRecords;
  std::unique_ptr<CListener> m_pListener;
  wxChoice* m_pCases;
  wxStaticText* m_pNote;
  wxGrid* m_pGrid;
  int m_nSortCol = -1;
  bool m_bSortAscending = true;
  bool m_bReloadPosted = false;
};

// A table view whose window is a grid panel.
template <class ViewBase>
class TGridTableWnd : public ViewBase, public IGridTableHost {
 public:
  explicit TGridTableWnd(wxWindow* pParent) : m_pPanel(new CGridTablePanel(pParent)) {}
  wxWindow* GetWnd() const { return m_pPanel; }
  CGridTablePanel* GetPanel() const { return m_pPanel; }
  void SetGrid(std::unique_ptr<IRecordGrid> pGrid) override { m_pPanel->SetGrid(this->GetDocument(), std::move(pGrid)); }
  IRecordGrid* GetGrid() override { return m_pPanel->GetRecordGrid(); }

 private:
  CGridTablePanel* m_pPanel;
};

// Registers the grid windows of the table view classes and the table views of the document.
void RegisterGridTableWindows();
