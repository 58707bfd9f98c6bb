// The docked detail tables of the main frame: point detail (32990), member detail (32991) and
// check mode (34551). Each is a grid window inside its pane with a tab per table; the tab
// numbers are those the document's Attr Table commands switch to (the member detail table has
// other tabs in the result mode). A tab over a model table that has a grid (modeltablegrids.h)
// shows it, editable as the table windows are; the other tabs show no rows and a line that the
// table is not available yet.
//
// The panes' windows register as hosts here; the document's table views (gridtableviews.h) find
// a docked table by its id through them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/recordgrid.h"

class DB_CDataBase;

// The window of a docked table.
class IDockTableHost {
 public:
  virtual ~IDockTableHost() = default;
  virtual bool IsShown() const = 0;
  // Docks (the first time) and shows the pane; false when it cannot be shown.
  virtual bool ShowTable() = 0;
  virtual void HideTable() = 0;
  virtual void SwitchTab(int nTab) = 0;
  // Reads the table of the tab again.
  virtual void Refresh() = 0;
};

struct T_DOCK_TAB {
  int nTab = 0;
  const char* strNameKey = "";
  bool bGrid = false;
  int nGrid = 0;  // EModelGrid when bGrid
};

class CDockTables {
 public:
  static constexpr UINT ID_POINT_DETAIL = 32990;
  static constexpr UINT ID_MEMBER_DETAIL = 32991;
  static constexpr UINT ID_CHECK_MODE = 34551;

  // The tabs of a docked table in the modelling mode (bPreMode) or the result mode, in order.
  static std::vector<T_DOCK_TAB> GetTabs(UINT nDockID, bool bPreMode);
  // The grid of a tab over the model, or null for a tab without one.
  static std::unique_ptr<IRecordGrid> MakeGrid(DB_CDataBase* pDB, UINT nDockID, bool bPreMode, int nTab);

  // The host of a docked table's window (null: it has none).
  static void SetHost(UINT nDockID, IDockTableHost* pHost);
  static IDockTableHost* GetHost(UINT nDockID);
};
