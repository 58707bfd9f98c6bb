// The table windows of the document: one grid window over a record table, named after the kind
// it shows. A command opens the window of a kind by its name (doctablehandlers.cpp); this class
// answers the names and hands a new window its grid.
//
// The model tables that have a grid (modeltablegrids.h) open as editable windows: points,
// supports, point loads, member end releases, members, and the material, section and thickness
// tables; the story result tables (storyresultgrid.h) and the result tables of nodes and members
// (resulttablegrid.h) open read-only. Every other kind has no
// name here, so its command still says that it is not available.
// The docked detail tables show the same grids inside their panes (docktables.h).
#pragma once

#include <memory>
#include <string>

#include "platform/base/docview.h"
#include "platform/db/recordgrid.h"
#include "src/app/doctargets.h"

// The window of a table view: it shows the grid it is given (it owns it), with the case choice
// and the line of a grid that has them (IGridCaseChoice).
class IGridTableHost {
 public:
  virtual ~IGridTableHost() = default;
  virtual void SetGrid(std::unique_ptr<IRecordGrid> pGrid) = 0;
  virtual IRecordGrid* GetGrid() = 0;
};

class CGridTableViews : public ITableViews {
 public:
  // The catalogue key of the kind's name; null for a kind without a window.
  static const char* GetTableNameKey(ETableFamily family, int nKind);
  // The grid of the kind over the document's model; null for a kind without a window.
  static std::unique_ptr<IRecordGrid> MakeGrid(CDocument* pDoc, ETableFamily family, int nKind);

  std::string GetTableName(ETableFamily family, int nKind) override;
  void SetTable(CView* pView, ETableFamily family, int nKind, const T_TB_HINGE_PARAM* pParam) override;
  void SwitchTab(CView* /*pView*/, int /*nTab*/) override {}
  // A new result window is titled before its sheet is added: the title names the kind whose
  // grid the window gets (once).
  void AddSheet(CView* pView, const std::string& op, int nArg) override;
  void ActivateSheet(CView* /*pView*/, const std::string& /*op*/, int /*nArg*/) override {}
  int RunHingeParamDialog(int /*nKind*/, T_TB_HINGE_PARAM& /*param*/) override { return IDCANCEL; }

  int GetCheckMode() override { return 0; }
  int GetCheckerItemValue() override { return 0; }
  void StartTracerMode() override {}
  void SetCheckerTableFlag() override {}

  // The docked tables (docktables.h), through the windows registered for them.
  BOOL HasDockView(UINT nDockID) override;
  BOOL IsDockViewVisible(UINT nDockID) override;
  void ShowHideDockView(UINT nDockID) override;
  BOOL ShowDockView(UINT nDockID) override;
  void SwitchDockTab(UINT nDockID, int nTab) override;
  void UpdateDockChecks(UINT nDockID) override;

  // Registers the one object of the process as the document's table views.
  static void Register();
};
