// The popups of the group tree on an in-memory tree, trimmed for each kind of item in both
// modes, the command a popup runs, and the double-click.
#include "platform/db/classprel.h"
#include "tests/trees/grouptreefixture.h"

namespace {

using namespace grouptreetest;

class GroupTreeMenuTest : public GroupTreeFixture {
 protected:
  void SetUp() override {
    GroupTreeFixture::SetUp();
    CDBCommandGuard step(db, "groups");
    // Walls 20 and 21 go into two groups of one user group below, which the basement case of the
    // double-click test relies on.
    for (auto [k, t] : {std::pair<UINT, int>{11, 101}, {12, 101}, {30, 215}, {32, 310}, {20, 202}, {21, 202}}) {
      T_MEMB_D m;
      m.nMembType = t;
      m.nSectK = 1;
      db->GetClassMemb()->PrivateAdd(k, m);
    }
    locked = AddGroup("CL", 101, AddUgrp("CL", 101), {11});
    T_MGRP_D r = *Mgrp()->Find(locked);
    r.nLockResult = 1;
    Mgrp()->PrivateModify(locked, r);
    steel = AddGroup("CS", 101, AddUgrp("CS", 101), {12});
    // The whole record is replaced by the steel group's, so the lock set on the previous copy is
    // not carried over.
    r = *Mgrp()->Find(steel);
    r.bNonRC = 1;
    Mgrp()->PrivateModify(steel, r);
    empty = AddGroup("CE", 101, AddUgrp("CE", 101), {}, 1);
    line = AddGroup("L", 215, 0, {30});
    mat = AddGroup("M", 310, 0, {32});
    const UINT w = AddUgrp("W", 202);
    wall = AddGroup("W_1", 202, w, {20});
    AddGroup("W_2", 202, w, {21});
    AddGroup("T_1", 251, AddUgrp("T", 251), {1});
    const UINT st = AddUgrp("ST", 316);
    AddGroup("ST:1", 316, st, {2});
  }
  // The popup of the item: "popup: text, text*" (a star for a greyed entry), "none" for none.
  std::string Menu(HTREEITEM hItem) const {
    int nPopup = -1;
    std::vector<T_GROUP_MENU_ENTRY> entries;
    // "none" means that no popup opens at all; a popup left without entries reads "0:" instead, as
    // code 1403 gives in modelling mode.
    if (!tree.GetContextMenu(hItem, nPopup, entries)) return "none";
    std::string out = std::to_string(nPopup) + ":";
    // Entries are joined by a single space, and some texts contain spaces themselves, so the
    // expected strings depend on the exact order of the entries.
    for (const T_GROUP_MENU_ENTRY& e : entries) out += std::string(" ") + e.szText + (e.bGrayed ? "*" : "");
    return out;
  }
  struct MenuCase {
    HTREEITEM hItem;
    std::string menu;
  };
  void ExpectMenus(const std::vector<MenuCase>& cases) const {
    for (const MenuCase& c : cases)
      EXPECT_EQ(Menu(c.hItem), c.menu) << kit.GetItemData(c.hItem) << " " << kit.GetItemText(c.hItem);
  }

  UINT locked = 0, steel = 0, empty = 0, line = 0, mat = 0, wall = 0;
};

TEST_F(GroupTreeMenuTest, InModellingModeTheItemsOfferTheirGroupingEdits) {
  // Only the locked group offers to release its result here; the unlocked steel group lacks that
  // entry, and the wall group cannot be renamed.
  ExpectMenus({
      {FindCode(GroupCode::BEAMS), "0: 삭제 생성..."},
      {FindCode(GroupCode::TRUSS + 2), "0: 삭제 생성..."},
      {FindCode(GroupCode::BY_MEMBER), "1: 그룹핑 초기화"},
      {ItemOf(locked), "0: 삭제 이름 바꾸기 설계결과 고정 해제"},
      {ItemOf(steel), "0: 삭제 이름 바꾸기"},
      {ItemOf(wall), "0: 삭제"},
      {FindCode(GroupCode::COLUMNS + 2), "0: 삭제 이름 바꾸기 하부 그룹 생성"},
      {FindCode(1402), "0: 이름 바꾸기"},
      {FindCode(1403), "0:"},
      {FindCode(GroupCode::PRECISION), "none"},
      {kit.GetRootItem(), "none"},
  });
}

TEST_F(GroupTreeMenuTest, InResultModeTheItemsOfferDesignCommandsByTheirGroups) {
  tree.basePlates = {steel};
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.BuildGroupTree(1);
  // Fixing and releasing are both offered whether or not the group is locked. The empty group
  // keeps redesign and ratio selection but greyed, the steel column swaps redesign for the
  // base-plate one, and only the mat foundation offers the shear-reinforcement deletion.
  ExpectMenus({
      {FindCode(GroupCode::BY_MEMBER), "1: 그룹핑 초기화"},
      {FindCode(GroupCode::COLUMNS), "0: 재설계 삭제 생성... 설계결과 고정 설계결과 고정 해제"},
      {FindCode(GroupCode::TRUSS), "0: 재설계 삭제 설계결과 고정 설계결과 고정 해제"},
      {ItemOf(locked), "0: 재설계 삭제 강도비 영역별 선택... 설계결과 고정 설계결과 고정 해제"},
      {ItemOf(empty), "0: 재설계* 삭제 강도비 영역별 선택...* 설계결과 고정 설계결과 고정 해제"},
      {ItemOf(steel), "0: 베이스 플레이트 재설계 삭제 강도비 영역별 선택... 설계결과 고정 설계결과 고정 해제"},
      {ItemOf(mat),
       "0: 재설계 삭제 전단보강 설계결과 삭제 강도비 영역별 선택... 이름 바꾸기 설계결과 고정 설계결과 고정 해제"},
      {ItemOf(line), "0: 재설계 삭제 강도비 영역별 선택... 이름 바꾸기 설계결과 고정 설계결과 고정 해제"},
      {FindCode(GroupCode::WALLS + 2), "0: 삭제 이름 바꾸기 하부 그룹 생성"},
      {FindCode(1403), "0: 강도비 영역별 선택... 이름 바꾸기"},
      {FindCode(GroupCode::FOUNDATIONS + 2), "none"},
  });
  // Without a base plate a steel column group offers neither redesign.
  tree.basePlates.clear();
  // The tree is not rebuilt after the list is cleared, so the menu is worked out at the moment it
  // is asked for.
  EXPECT_EQ(Menu(ItemOf(steel)), "0: 삭제 강도비 영역별 선택... 설계결과 고정 설계결과 고정 해제");
}

TEST_F(GroupTreeMenuTest, APopupRunsTheCommandChosenAndNotAGreyedOne) {
  RecFrame frame;
  std::vector<int> popups;
  UINT nAnswer = 35080;
  // The handler stands in for the popup and returns the chosen command. It captures nAnswer by
  // reference, so each later assignment changes the next choice.
  tree.SetPopupHandler([&](int nPopup, const std::vector<T_GROUP_MENU_ENTRY>&, int, int) {
    popups.push_back(nPopup);
    return nAnswer;
  });
  Select({FindCode(GroupCode::BY_MEMBER)});
  tree.OnContextMenu(10, 10);
  EXPECT_EQ(frame.calls, (Strings{"end 1,0", "GRD"}));
  // A greyed command does not run.
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.BuildGroupTree(1);
  Select({ItemOf(empty)});
  nAnswer = 34963;
  tree.OnContextMenu(10, 10);
  // The handler returns the greyed command all the same, so the tree itself must check the entry
  // before running it.
  EXPECT_TRUE(requests.empty()) << "the greyed redesign";
  nAnswer = 34964;
  tree.OnContextMenu(10, 10);
  EXPECT_FALSE(Mgrp()->Exist(empty));
  kit.DeselectAllItems();
  tree.OnContextMenu(10, 10);
  // Four context menus were requested but only three popups opened: with nothing selected the
  // handler is not called.
  EXPECT_EQ(popups, (std::vector<int>{1, 0, 0}));
}

TEST_F(GroupTreeMenuTest, ADoubleClickSelectsTheGroupsMembersOrOpensThePrecisionSettings) {
  CWinApp app;
  CommandFrame frame;
  app.m_pMainWnd = &frame;
  Select({FindCode(GroupCode::PRECISION)});
  EXPECT_TRUE(tree.OnDblclk());
  EXPECT_EQ(frame.commands, std::vector<UINT>{34959});

  std::vector<UINT> sel;
  Select({ItemOf(locked)});
  // Member 1 is selected first, so finding 11 alone afterwards tells replacing from adding.
  db->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, 1);
  EXPECT_TRUE(tree.OnDblclk());
  db->GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, sel);
  EXPECT_EQ(sel, std::vector<UINT>{11}) << "the selection is replaced";

  // A basement wall stands for its whole set.
  {
    CDBCommandGuard step(db, "basement");
    T_MBTP_D t;
    t.nKind = T_MBTP_D::KIND_WALL;
    t.nBasement = 1;
    db->GetTable<CClassMbtp>()->PrivateAdd(1, t);
    T_MEMB_D m = *db->GetClassMemb()->Find(20);
    // Only member 20 is tied to the basement record. Member 21 is in the other group of the same
    // user group, and the double-click still selects it.
    m.nMbtpK = 1;
    db->GetClassMemb()->PrivateModify(20, m);
  }
  Select({ItemOf(wall)});
  tree.OnDblclk();
  db->GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, sel);
  EXPECT_EQ(sel, (std::vector<UINT>{20, 21}));

  // Items with children are left to the tree's own handling.
  Select({FindCode(GroupCode::COLUMNS + 2)});
  EXPECT_FALSE(tree.OnDblclk());

  // In result mode the analysis members go to the result database's selection.
  {
    CDBCommandGuard step(db, "relations");
    T_PREL_D rel;
    rel.nMembK = 11;
    // Member 11 is given analysis piece 111; the two numbers differ so that the check below can
    // tell a member key from a piece key.
    rel.nPMembK = 111;
    db->GetTable<CClassPrel>()->PrivateAdd(111, rel);
  }
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.BuildGroupTree(1);
  Select({ItemOf(locked)});
  tree.OnDblclk();
  doc.GetMDBCtrl()->GetDBPost()->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, sel);
  EXPECT_EQ(sel, std::vector<UINT>{111});
  // The frame is local to this test, so the application must let go of it before it goes out of
  // scope.
  app.m_pMainWnd = nullptr;
}

}  // namespace
