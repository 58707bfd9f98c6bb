// The combo and control helpers over fakes of the two control interfaces.
#include "platform/base/dlgutil.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A combo box held in memory. An index is a position in items and is used unchecked, so a helper
// must pass one below GetCount(). A selection of -1 means none, and adding items does not change
// it.
class CFakeCobx : public ICobx {
 public:
  struct Item {
    std::string text;
    DWORD_PTR data = 0;
  };
  std::vector<Item> items;
  int sel = -1;
  // Lies between the two widths the list test needs: "ab" measures 20 and must not shrink it, the
  // long item measures 180 and must widen it.
  int dropped = 50;

  int AddString(const std::string& text) override {
    items.push_back({text});
    return static_cast<int>(items.size()) - 1;
  }
  int GetCount() const override { return static_cast<int>(items.size()); }
  std::string GetLBText(int i) const override { return items[static_cast<size_t>(i)].text; }
  void SetItemData(int i, DWORD_PTR d) override { items[static_cast<size_t>(i)].data = d; }
  DWORD_PTR GetItemData(int i) const override { return items[static_cast<size_t>(i)].data; }
  int GetCurSel() const override { return sel; }
  void SetCurSel(int i) override { sel = i; }
  int GetTextWidth(const std::string& text) const override { return 10 * static_cast<int>(text.size()); }
  int GetDroppedWidth() const override { return dropped; }
  void SetDroppedWidth(int w) override { dropped = w; }
};

// Keeps the last state set for each id, so a later call for the same control replaces the earlier
// one.
class CFakeDlg : public IDlgCtrlHost {
 public:
  std::map<int, BOOL> enabled;
  std::set<int> checked;
  void EnableCtrl(int id, BOOL b) override { enabled[id] = b; }
  BOOL IsCtrlChecked(int id) const override { return checked.count(id) ? TRUE : FALSE; }
};

TEST(DlgUtil, ComboItemsCarryTheirDataAndNoSelectionGivesZero) {
  CFakeCobx cobx;
  EXPECT_EQ(CDlgUtil::CobxAddItem(cobx, "(선택)", 0), 0);
  EXPECT_EQ(CDlgUtil::CobxAddItem(cobx, "Concrete", 11), 1);
  EXPECT_EQ(CDlgUtil::CobxAddItem(cobx, "Steel", 12), 2);

  // Starts at 99 so that the 0 read afterwards shows the helper writes its output even when it
  // returns FALSE.
  DWORD_PTR data = 99;
  EXPECT_FALSE(CDlgUtil::CobxGetItemDataByCurSel(cobx, data));
  EXPECT_EQ(data, 0u);

  EXPECT_TRUE(CDlgUtil::CobxSetCurSelItemData(cobx, 12));
  EXPECT_EQ(cobx.sel, 2);
  EXPECT_TRUE(CDlgUtil::CobxGetItemDataByCurSel(cobx, data));
  EXPECT_EQ(data, 12u);
  // Data no item carries leaves the selection alone.
  EXPECT_FALSE(CDlgUtil::CobxSetCurSelItemData(cobx, 13));
  EXPECT_EQ(cobx.sel, 2);
}

TEST(DlgUtil, DroppedListWidensToItsLongestItemOnly) {
  CFakeCobx cobx;
  CDlgUtil::CobxAddItem(cobx, "ab", 1);
  CDlgUtil::CobxAdjustListBoxWidth(cobx);
  EXPECT_EQ(cobx.dropped, 50);
  CDlgUtil::CobxAddItem(cobx, "a rather long item", 2);
  CDlgUtil::CobxAdjustListBoxWidth(cobx);
  // The item has 18 characters at 10 each, 180 in all. The bound is strict because the list must
  // be wider than the bare text; how much wider is left open.
  EXPECT_GT(cobx.dropped, 180);
}

TEST(DlgUtil, EnablesGroupsAndFindsTheCheckedRadio) {
  CFakeDlg dlg;
  // The list form switches all three off, then the single form switches 1761 back on without
  // touching its neighbours.
  CDlgUtil::CtrlEnableDisable(dlg, {1760, 1761, 1762}, FALSE);
  CDlgUtil::CtrlEnableDisable(dlg, 1761, TRUE);
  EXPECT_EQ(dlg.enabled, (std::map<int, BOOL>{{1760, FALSE}, {1761, TRUE}, {1762, FALSE}}));

  // The result is a position in this list, not a control id: 1003 gives 2, and no checked button
  // gives -1.
  const std::vector<int> radios{1001, 1002, 1003};
  EXPECT_EQ(CDlgUtil::CtrlRadioGetCheck(dlg, radios), -1);
  dlg.checked = {1003};
  EXPECT_EQ(CDlgUtil::CtrlRadioGetCheck(dlg, radios), 2);
}

}  // namespace
