// The docked detail tables: the tabs of each table in the modelling and the result mode, the grid
// of a tab over a model table, and the document's table views reaching the table's window.
#include "src/app/docktables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "src/app/gridtableviews.h"

namespace {

// Tab numbers are identifiers and not positions: the member table in modelling mode goes from 12
// to 14. Each row lists the tabs in order and then the ones among them that have a grid, which may
// be none.
TEST(DockTables, TabsHaveTheNumbersTheAttrTableCommandsSwitchTo) {
  struct Case {
    UINT nDock;
    bool bPre;
    std::vector<int> tabs;
    std::vector<int> withGrid;
  };
  const Case cases[] = {
      {CDockTables::ID_POINT_DETAIL, true, {0, 1, 2, 3, 4}, {0, 1, 3}},
      {CDockTables::ID_POINT_DETAIL, false, {0, 1, 2, 3, 4}, {0, 1, 3}},
      {CDockTables::ID_MEMBER_DETAIL, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20}, {0, 2}},
      {CDockTables::ID_MEMBER_DETAIL, false, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
      {CDockTables::ID_CHECK_MODE, true, {0}, {}},
  };
  CMDBCtrl mdb;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nDock) + (c.bPre ? " modelling" : " results"));
    std::vector<int> tabs, withGrid;
    for (const T_DOCK_TAB& t : CDockTables::GetTabs(c.nDock, c.bPre)) {
      tabs.push_back(t.nTab);
      // A tab without a grid gives a null pointer. The flag in the tab list must agree, as it
      // announces what MakeGrid() will return.
      const bool bGrid = CDockTables::MakeGrid(mdb.GetDB(), c.nDock, c.bPre, t.nTab) != nullptr;
      EXPECT_EQ(bGrid, t.bGrid) << t.nTab;
      if (bGrid) withGrid.push_back(t.nTab);
    }
    EXPECT_EQ(tabs, c.tabs);
    EXPECT_EQ(withGrid, c.withGrid);
  }
  // The support tab edits the support table: its first column after the key is writable.
  std::unique_ptr<IRecordGrid> g = CDockTables::MakeGrid(mdb.GetDB(), CDockTables::ID_POINT_DETAIL, true, 1);
  ASSERT_TRUE(g);
  EXPECT_FALSE(g->IsReadOnly());
}

// Stands in for a table's window. It keeps its own shown state because ShowHideDockView() has to
// find out from IsShown() whether to show or to hide.
class FakeHost : public IDockTableHost {
 public:
  bool IsShown() const override { return bShown; }
  bool ShowTable() override {
    log.push_back("show");
    bShown = true;
    return true;
  }
  void HideTable() override {
    log.push_back("hide");
    bShown = false;
  }
  void SwitchTab(int nTab) override { log.push_back("tab " + std::to_string(nTab)); }
  void Refresh() override { log.push_back("refresh"); }
  bool bShown = false;
  std::vector<std::string> log;
};

TEST(DockTables, TheTableViewsReachADockedTableThroughItsWindow) {
  CGridTableViews views;
  EXPECT_FALSE(views.HasDockView(CDockTables::ID_POINT_DETAIL)) << "no window, no table";
  EXPECT_FALSE(views.ShowDockView(CDockTables::ID_POINT_DETAIL));

  FakeHost host;
  // The host is registered as a plain pointer to this local object, under one table's id, so the
  // member table still has none.
  CDockTables::SetHost(CDockTables::ID_POINT_DETAIL, &host);
  EXPECT_TRUE(views.HasDockView(CDockTables::ID_POINT_DETAIL));
  EXPECT_FALSE(views.HasDockView(CDockTables::ID_MEMBER_DETAIL));
  // Two calls in a row go both ways: the hidden table is shown, then the shown one is hidden.
  views.ShowHideDockView(CDockTables::ID_POINT_DETAIL);
  EXPECT_TRUE(views.IsDockViewVisible(CDockTables::ID_POINT_DETAIL));
  views.ShowHideDockView(CDockTables::ID_POINT_DETAIL);
  EXPECT_FALSE(views.IsDockViewVisible(CDockTables::ID_POINT_DETAIL));
  EXPECT_TRUE(views.ShowDockView(CDockTables::ID_POINT_DETAIL));
  views.SwitchDockTab(CDockTables::ID_POINT_DETAIL, 3);
  views.UpdateDockChecks(CDockTables::ID_POINT_DETAIL);
  // The queries leave no trace, and UpdateDockChecks() arrives at the window as a refresh.
  EXPECT_EQ(host.log, (std::vector<std::string>{"show", "hide", "show", "tab 3", "refresh"}));
  // Taken out before the host goes out of scope; otherwise the registration would keep a pointer
  // to a dead object.
  CDockTables::SetHost(CDockTables::ID_POINT_DETAIL, nullptr);
  EXPECT_FALSE(views.HasDockView(CDockTables::ID_POINT_DETAIL));
}

}  // namespace
