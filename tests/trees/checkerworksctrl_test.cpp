// The model-check tree on an in-memory tree: the categories and items the check settings list,
// their colours by the checker results, the double-click (mode switch, check-mode table, read
// items), the right button and the update handling.
#include "tests/trees/checkertreefixture.h"

#include <fstream>
#include <tuple>

namespace {

using namespace checktreetest;

using CheckTree = CheckTreeFixture;

TEST_F(CheckTree, ListsTheSwitchedOnItemsByCategoryAndPilotiOnlyWithResultsAndTheGuideline) {
  Reload();
  const Strings withoutResults = {"1101: 1102 1103", "1202: 28 29", "1203: 39", "1204: 70", "1205: 71 72"};
  EXPECT_EQ(Outline(), withoutResults);
  EXPECT_EQ(kit.GetItemText(kit.GetRootItem()), CMsgDll::pfuncLoadStr("IDS_CHK_CHECK_MODE"));
  EXPECT_EQ(kit.GetItemText(FindCode(28)), CCheckerCtrl::GetCheckItemTitle(28));
  EXPECT_EQ(kit.GetItemImage(FindCode(CheckCode::MATL)), 5);

  // Results alone, then the guideline too: the piloti items come last.
  LoadResults();
  EXPECT_EQ(Outline(), withoutResults);
  CCheckerCtrl::GetChekCtrl(&doc)->SetUsePilotisGuideLine(TRUE);
  tree.OnUpdate(nullptr, UPDATE_STEP_FINISHED, nullptr);
  Strings withPiloti = withoutResults;
  withPiloti.push_back("1210: 134 135 136 137 138 139");
  EXPECT_EQ(Outline(), withPiloti);
  EXPECT_EQ(kit.GetItemText(FindCode(CheckCode::PILOTI)), CMsgDll::pfuncLoadStr("IDS_CHK_PILOTI_CHECKING"));
  // The window's first build names it otherwise.
  tree.BuildTree(TRUE);
  EXPECT_EQ(kit.GetItemText(FindCode(CheckCode::PILOTI)), CMsgDll::pfuncLoadStr("IDS_CHK_PILOTI_CHECK"));

  // A category whose switches are all off is listed empty, and grey.
  T_CHEK_D none;
  ASSERT_TRUE(db->GetTable<CClassChek>()->TR_Modify(CClassChek::kRecordKey, none));
  Reload();
  EXPECT_EQ(Outline()[1], "1202:");
  EXPECT_EQ(tree.GetItemTextColor(FindCode(CheckCode::MATL)), CCheckerWorksCtrl::kUnavailableColor);

  // Without a document the tree is empty.
  tree.AttachDocument(0);
  tree.BuildTree(FALSE);
  EXPECT_EQ(kit.GetRootItem(), 0u);
}

TEST_F(CheckTree, ColoursItemsAndCategoriesByTheirResults) {
  LoadResults();
  const DWORD text = tree.GetTextColor();
  const DWORD grey = CCheckerWorksCtrl::kUnavailableColor, red = CCheckerWorksCtrl::kNoGoodColor;
  const std::vector<std::pair<UINT, DWORD>> cases = {
      {28, text},                  // passed
      {29, red},                   // failed
      {72, grey},                  // no results
      {CheckCode::MATL, red},      // the scan stops at 29
      {CheckCode::SECT, grey},     // 39 has no results
      {CheckCode::ANALTYPE, grey}, // 70 has no results
      {CheckCode::ANALDGN, text},  // 71 passed, 72 grey
      {CheckCode::PRINT, text},
      {CheckCode::ROOT, text},
  };
  for (const auto& [nCode, cr] : cases) {
    SCOPED_TRACE(nCode);
    EXPECT_EQ(tree.GetItemTextColor(FindCode(nCode)), cr);
  }
  // The drawing applies them, with the title background on the categories.
  const std::string looks = kit.DumpWithLooks();
  EXPECT_NE(looks.find("1202|" + CMsgDll::pfuncLoadStr("IDS_CHK_MATL") + "|5|0|FF2400|D0D4DD"), std::string::npos)
      << looks;
  EXPECT_NE(looks.find("72|" + CCheckerCtrl::GetCheckItemTitle(72) + "|-1|0|7F7F7F|EFF1F4"), std::string::npos)
      << looks;
}

TEST_F(CheckTree, DoubleClickSwitchesModeAsTheItemNeedsAndOpensTheCheckModeTable) {
  LoadResults();
  CCheckerCtrl* pChek = CCheckerCtrl::GetChekCtrl(&doc);
  ASSERT_TRUE(doc.IsPreMode());
  bars.clear();

  // A failed materials item stays in modelling mode.
  DoubleClick(29);
  EXPECT_TRUE(doc.IsPreMode());
  EXPECT_EQ(frame.commands, (std::vector<UINT>{34551, 34568}));
  EXPECT_EQ(pChek->GetCurrentSelectedCheckType(), 29);
  EXPECT_TRUE(bars.empty());

  // An analysis item goes to result mode and shows the bar forced.
  frame.commands.clear();
  DoubleClick(71);
  EXPECT_TRUE(doc.IsPostMode());
  EXPECT_EQ(frame.commands, (std::vector<UINT>{34551, 34568}));
  EXPECT_EQ(bars.back(), "1,1");

  // An item without results does nothing.
  frame.commands.clear();
  DoubleClick(72);
  EXPECT_TRUE(doc.IsPostMode());
  EXPECT_TRUE(frame.commands.empty());
  EXPECT_EQ(pChek->GetCurrentSelectedCheckType(), 71);

  // With the guideline, 135 goes to modelling mode from result mode and back.
  CCheckerCtrl::GetChekCtrl(&doc)->SetUsePilotisGuideLine(TRUE);
  Reload();
  DoubleClick(135);
  EXPECT_TRUE(doc.IsPreMode());
  DoubleClick(135);
  EXPECT_TRUE(doc.IsPostMode());
}

TEST_F(CheckTree, TheFirstDoubleClickMarksTheItemReadAndRebuildsOnceKeepingTheFirstVisibleRow) {
  LoadResults();
  kit.SetFirstVisibleRow(3);
  const HTREEITEM hRootBefore = kit.GetRootItem();
  DoubleClick(28);
  EXPECT_NE(kit.GetRootItem(), hRootBefore);
  EXPECT_EQ(kit.GetFirstVisibleRow(), 3);
  EXPECT_EQ(tree.GetReadFlags()[28], 1);
  CCheckerCtrl::ReadFlags flags{};
  CCheckerCtrl::GetChekCtrl(&doc)->GetReadResultFlag(flags);
  EXPECT_EQ(flags[28], 1);

  const HTREEITEM hRootAfter = kit.GetRootItem();
  DoubleClick(28);
  EXPECT_EQ(kit.GetRootItem(), hRootAfter);
  EXPECT_EQ(frame.commands.size(), 4u);
}

TEST_F(CheckTree, RightButtonPicksAnAvailableItemOrACategoryWhoseItemsAllHaveResults) {
  LoadResults();
  CCheckerCtrl* pChek = CCheckerCtrl::GetChekCtrl(&doc);
  const std::vector<std::tuple<UINT, int, int>> cases = {
      // item or category clicked, current type and group afterwards
      {72, -1, -1},               // no results
      {28, 28, -1},               // an item with results
      {CheckCode::ANALDGN, 28, -1},  // 72 has none
      {CheckCode::MATL, 28, 1},   // 28 and 29 have results
      {CheckCode::ROOT, 28, 1},
  };
  for (const auto& [nCode, nType, nGroup] : cases) {
    SCOPED_TRACE(nCode);
    Select(nCode);
    tree.OnRButtonDown();
    EXPECT_EQ(pChek->GetCurrentSelectedCheckType(), nType);
    EXPECT_EQ(pChek->GetCurSelCheckTypeGroup(), nGroup);
  }
}

TEST_F(CheckTree, FullReloadShowsTheBarByTheCheckRecordAndRemovesAResultFileLeftWithoutOne) {
  SaveAs(m_dir / "F", "Tower");
  const fs::path result = m_dir / "F" / "Tower.bcr";
  std::ofstream(result) << "old";
  bars.clear();
  Reload();
  EXPECT_EQ(bars, Strings{"0,0"});
  EXPECT_FALSE(fs::exists(result));

  std::ofstream(m_dir / "F" / "Tower.bck") << "check";
  std::ofstream(result) << "kept";
  Reload();
  EXPECT_EQ(bars.back(), "1,0");
  EXPECT_TRUE(fs::exists(result));
}

TEST_F(CheckTree, FinishedCheckingCopiesTheReadItemsAndShowsTheBarForcedAnotherStepOnlyRebuilds) {
  LoadResults();
  CCheckerCtrl::GetChekCtrl(&doc)->SetReadResultFlag(1, 71);
  bars.clear();

  T_UPDATE_HINT other;
  other.strHint = "FINISH_MBTB_TABLE";
  HTREEITEM hRoot = kit.GetRootItem();
  tree.OnUpdate(nullptr, UPDATE_STEP_FINISHED, &other);
  EXPECT_NE(kit.GetRootItem(), hRoot);
  EXPECT_EQ(tree.GetReadFlags()[71], 0);
  EXPECT_TRUE(bars.empty());

  T_UPDATE_HINT finished;
  finished.strHint = CCheckerWorksCtrl::kFinishChecking;
  tree.OnUpdate(nullptr, UPDATE_STEP_FINISHED, &finished);
  EXPECT_EQ(tree.GetReadFlags()[71], 1);
  EXPECT_EQ(bars, Strings{"1,1"});
}

TEST_F(CheckTree, FollowsModesAndChangedSettingsWithoutRebuildingOnACommit) {
  LoadResults();
  EXPECT_EQ(tree.GetPreModeFlag(), 1);
  EXPECT_EQ(tree.GetPostEnableFlag(), 1);
  ASSERT_TRUE(doc.SetModePost());
  EXPECT_EQ(tree.GetPreModeFlag(), 0);
  ASSERT_TRUE(doc.SetModePre());
  EXPECT_EQ(tree.GetPreModeFlag(), 1);

  // A committed change of the settings is read at once; the items change at the next rebuild.
  T_CHEK_D settings = tree.GetCheckSettings();
  settings.SetSwitch(30, 1);
  const HTREEITEM hRoot = kit.GetRootItem();
  ASSERT_TRUE(db->GetTable<CClassChek>()->TR_Modify(CClassChek::kRecordKey, settings));
  EXPECT_EQ(tree.GetCheckSettings().GetSwitch(30), 1);
  EXPECT_EQ(kit.GetRootItem(), hRoot);
}

}  // namespace
