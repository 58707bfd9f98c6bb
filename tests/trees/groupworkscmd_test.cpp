// The group commands of the group tree on an in-memory tree: creating, renaming, deleting,
// resetting and fixing the grouping, with the input strips and boxes answered by the test.
#include "tests/trees/grouptreefixture.h"

namespace {

using namespace grouptreetest;
using GroupTreeCmdTest = GroupTreeFixture;

// A lone group keeps the typed name, and the further ones append a number to it: "B" with a count
// of 3 gives B, B1 and B2. Beam groups also get a user group of their own name each.
TEST_F(GroupTreeCmdTest, CreatingSeveralGroupsNamesThemOnAndGivesEachItsOwnUserGroupInOneStep) {
  const HTREEITEM hBeams = FindCode(GroupCode::BEAMS);
  Select({hBeams});
  AnswerStrip("B", "3");
  const int nUndos = Undos();
  // Read before the command runs, because creating groups changes the rows. The strip has to open
  // one row below the selected one: row index 4 gives five row heights plus 1.
  const int nRow = kit.GetRowIndex(hBeams);
  tree.CreateGroup();
  ASSERT_EQ(requests.size(), 1u);
  const ModalRequest& req = requests[0];
  EXPECT_EQ(req.kind, "CMainGeneralDoubleInputDlg");
  EXPECT_EQ(GetModalParam(req, "posX"), "0");
  EXPECT_EQ(GetModalParam(req, "posY"), std::to_string((nRow + 1) * CMemTreeKit::kRowHeight + 1));
  EXPECT_EQ(GetModalParam(req, "1.label"), CMsgDll::pfuncLoadStr("IDS_TW_INPUT_GROUP_NAME"));
  EXPECT_EQ(GetModalParam(req, "2.label"), "복수 개수를 입력하세요.");
  EXPECT_EQ(GetModalParam(req, "2.min") + "-" + GetModalParam(req, "2.max"), "1-100");
  EXPECT_EQ(Groups(), (Strings{"B|271|B|1", "B1|271|B1|1", "B2|271|B2|1"}));
  EXPECT_EQ(Undos(), nUndos + 1);
  // The tree shows them from the update.
  EXPECT_NE(Find("B(0)"), 0u);

  // A used name is skipped by the name maker; a digit at the end starts it there.
  {
    // C10 must exist beforehand, so that counting on from the typed C9 meets a used name.
    CDBCommandGuard step(db, "taken");
    AddGroup("C10", 101, 0);
  }
  Select({FindCode(GroupCode::COLUMNS)});
  AnswerStrip("C9", "3");
  tree.CreateGroup();
  Strings names;
  // The beam groups made above are still in the table, so the type picks out the columns.
  for (const auto& [k, r] : Mgrp()->GetRecords())
    if (r.nType == 101) names.push_back(r.strName + "|" + std::to_string(r.nUgrpK));
  // From C9 the next number is 10, which is taken, so 11 and 12 follow and the count of three is
  // still met. Unlike beams, columns get no user group and hold key 0.
  EXPECT_EQ(names, (Strings{"C10|0", "C9|0", "C11|0", "C12|0"}));
}

TEST_F(GroupTreeCmdTest, CreatingRefusesATakenNameAndLeavesNothingWhenAnAddFails) {
  {
    CDBCommandGuard step(db, "fixture");
    AddGroup("G", 101, 0);
    AddUgrp("U", 271);
  }
  const Strings before = Groups();
  // "G" is the name of a group and "U" that of a user group without groups. Both block the new
  // name, with the same message.
  for (const char* name : {"G", "U"}) {
    printer.lines.clear();
    Select({FindCode(GroupCode::BEAMS)});
    AnswerStrip(name, "1");
    tree.CreateGroup();
    EXPECT_EQ(Groups(), before) << name;
    EXPECT_EQ(UserGroups(), Strings{"U"}) << name;
    EXPECT_EQ(printer.lines, Strings{"[오류] '" + std::string(name) + "' 이름의 그룹이 이미 있습니다."});
  }
  // The third add fails after two have gone through. The count staying at 3 shows that no further
  // add is tried, and the unchanged tables and undo count show that the first two were taken back.
  tree.nFailAtAdd = 3;
  Select({FindCode(GroupCode::BEAMS)});
  AnswerStrip("B", "3");
  const int nUndos = Undos();
  tree.CreateGroup();
  EXPECT_EQ(tree.nAdds, 3);
  EXPECT_EQ(Groups(), before);
  EXPECT_EQ(UserGroups(), Strings{"U"});
  EXPECT_EQ(Undos(), nUndos);

  // Cancel, and a code outside the table, make nothing.
  tree.nFailAtAdd = 0;
  // The earlier strip answer is not used twice, so the strip now counts as cancelled. Adds work
  // again at this point, so a group made by mistake would show up in the check below.
  tree.CreateGroup();
  Select({FindCode(GroupCode::PRECISION)});
  AnswerStrip("P", "1");
  tree.CreateGroup();
  EXPECT_EQ(Groups(), before);
}

TEST_F(GroupTreeCmdTest, UnderATrussUserGroupOnlyTheFirstGroupJoinsIt) {
  {
    CDBCommandGuard step(db, "fixture");
    AddGroup("T_1", 251, AddUgrp("T", 251));
  }
  // User group items carry the code of their branch plus 2, so beams have 203 and trusses 1103.
  const HTREEITEM hUgrp = FindCode(GroupCode::TRUSS + 2);
  ASSERT_NE(hUgrp, 0u);
  Select({hUgrp});
  AnswerStrip("N", "2");
  tree.CreateGroup();
  // N joins T, while N1 stays without a user group ("-") and none is created for it. The existing
  // T_1 keeps its flag 0.
  EXPECT_EQ(Groups(), (Strings{"T_1|251|T|0", "N|251|T|1", "N1|251|-|1"}));
  EXPECT_EQ(UserGroups(), Strings{"T"});
}

TEST_F(GroupTreeCmdTest, ASubGroupTakesTheUserGroupsNameOrTheFirstFreeNumberedOne) {
  UINT nUgrpK = 0;
  {
    CDBCommandGuard step(db, "fixture");
    nUgrpK = AddUgrp("W", 271);
    // The group bears the user group's own name, so that name is used up and the new one has to
    // become W_1.
    AddGroup("W", 271, nUgrpK, {1});
  }
  const HTREEITEM hUgrp = FindCode(GroupCode::BEAMS + 2);
  ASSERT_NE(hUgrp, 0u);
  Select({hUgrp});
  tree.CreateSubGroup();
  // W was added with flag 0 and now has 1: adding a sub group also fixes the groups already there.
  EXPECT_EQ(Groups(), (Strings{"W|271|W|1", "W_1|271|W|1"}));

  // A user group that cannot be read leaves the flags as they were.
  {
    CDBCommandGuard step(db, "fixture");
    T_MGRP_D rec = *Mgrp()->Find(1);
    // Back to 0, as a flag left at 1 by the first half would hide an unwanted change.
    rec.nFixGroup = 0;
    Mgrp()->PrivateModify(1, rec);
  }
  Select({FindCode(GroupCode::BEAMS + 2)});
  // The item is selected before its record is deleted, so the tree still offers a user group that
  // can no longer be read. The open command is cancelled at the end, as the deletion serves only
  // this check.
  CDBCommand outer(db);
  ASSERT_TRUE(outer.Begin());
  Ugrp()->PrivateDel(nUgrpK);
  tree.CreateSubGroup();
  EXPECT_EQ(Mgrp()->Find(1)->nFixGroup, 0);
  EXPECT_EQ(Mgrp()->GetCount(), 2u);
  outer.Cancel();
}

TEST_F(GroupTreeCmdTest, RenamingKeepsUserGroupsAndTheirGroupsInStepAndRefusesTakenNames) {
  UINT stair = 0, found = 0, beam = 0;
  {
    CDBCommandGuard step(db, "fixture");
    stair = AddUgrp("S", 316);
    AddGroup("S:1", 316, stair, {1});
    AddGroup("Landing", 316, stair, {2});
    found = AddGroup("F", 103, AddUgrp("F", 103), {3});
    beam = AddGroup("B", 271, AddUgrp("B", 271), {4});
    AddGroup("Other", 101, 0);
  }
  auto rename = [&](HTREEITEM h, const std::string& name) {
    Select({h});
    AnswerStrip(name);
    tree.OnGroupRename();
  };
  // Only names built from the user group's name follow it: S:1 becomes ST:1, while Landing stays
  // as it is.
  rename(FindCode(1403), "ST");
  EXPECT_EQ(Groups()[0], "ST:1|316|ST|1");
  EXPECT_EQ(Groups()[1], "Landing|316|ST|1");
  // For a stair group the strip takes just the part after the colon, so "2" turns ST:1 into ST:2.
  rename(ItemOf(Mgrp()->GetKey("ST:1")), "2");
  EXPECT_EQ(Groups()[0], "ST:2|316|ST|1");
  // A foundation alone in its user group renames it too.
  rename(ItemOf(found), "F2");
  EXPECT_EQ(Groups()[2], "F2|103|F2|1");

  // Names of other groups and user groups are refused; the record's own name is not.
  for (const char* taken : {"Other", "F2", "ST"}) {
    printer.lines.clear();
    const int nUndos = Undos();
    rename(ItemOf(beam), taken);
    EXPECT_EQ(Mgrp()->Find(beam)->strName, "B") << taken;
    EXPECT_EQ(Undos(), nUndos) << taken;
    EXPECT_EQ(printer.lines.size(), 1u) << taken;
  }
  rename(FindCode(1403), "Other");
  EXPECT_EQ(UserGroups()[0], "ST");
  // One line is left from the last pass of the loop, and the refused user group name adds the
  // second.
  EXPECT_EQ(printer.lines.size(), 2u);
  rename(ItemOf(beam), "B");
  // The name is unchanged, so the flag going from 0 to 1 is what shows that the rename was
  // accepted.
  EXPECT_EQ(Mgrp()->Find(beam)->nFixGroup, 1);
}

TEST_F(GroupTreeCmdTest, DeletingWidensBasementWallsAndUserGroupItemsTakeTheirGroupsOnly) {
  UINT walls[3] = {}, keep = 0;
  {
    CDBCommandGuard step(db, "fixture");
    T_MBTP_D t;
    t.nKind = T_MBTP_D::KIND_WALL;
    t.nBasement = 1;
    db->GetTable<CClassMbtp>()->PrivateAdd(1, t);
    T_MEMB_D wall;
    wall.nMembType = 202;
    wall.nMbtpK = 1;
    db->GetClassMemb()->PrivateAdd(20, wall);
    db->GetClassMemb()->PrivateAdd(21, wall);
    const UINT u = AddUgrp("BW", 202);
    walls[0] = AddGroup("BW1", 202, u, {20});
    walls[1] = AddGroup("BW2", 202, u, {21});
    // A wall group of the same type but without basement members, which must survive the widened
    // deletion.
    walls[2] = AddGroup("Free", 202, 0, {});
    keep = AddUgrp("Keep", 271);  // its key equals a member group key of the user group below
    AddGroup("K", 271, keep, {1});
  }
  tree.OnGroupDelete();
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, "선택된 그룹이 없습니다. 그룹을 선택하세요.!!");

  HTREEITEM hWall = 0;
  for (const auto& [h, k] : tree.GetGroupMap())
    if (k == walls[0]) hWall = h;
  // Only BW1 is selected, yet BW2 goes with it.
  Select({hWall});
  tree.OnGroupDelete();
  EXPECT_EQ(Groups(), (Strings{"Free|202|-|0", "K|271|Keep|0"}));

  // The column user group's member-group keys are keys of unrelated user groups too.
  {
    CDBCommandGuard step(db, "fixture");
    for (const char* name : {"X3", "X4", "X5", "X6"}) AddUgrp(name, 271);
    const UINT u = AddUgrp("D", 101);
    AddGroup("D", 101, u, {2});
    AddGroup("D_1", 101, u, {3});
  }
  // Guards the setup: groups and user groups number their keys separately, and here the same key
  // means group D and user group X5. Taking one for the other would delete X5.
  ASSERT_EQ(Mgrp()->GetKey("D"), Ugrp()->GetKey("X5"));
  Select({FindCode(GroupCode::COLUMNS + 2)});
  const int nUndos = Undos();
  tree.OnKeyDown(45);
  // Key 45 must leave the four groups Free, K, D and D_1 alone; key 46 then deletes.
  EXPECT_EQ(Groups().size(), 4u);
  tree.OnKeyDown(46);
  EXPECT_EQ(Groups(), (Strings{"Free|202|-|0", "K|271|Keep|0"}));
  EXPECT_EQ(UserGroups(), (Strings{"BW", "Keep", "X3", "X4", "X5", "X6"}));
  EXPECT_EQ(Undos(), nUndos + 1);
}

TEST_F(GroupTreeCmdTest, ResettingEndsTheTypedCommandFirstAndFixingAllKeepsTheFlagsAside) {
  {
    RecFrame frame;
    tree.OnGroupResetAll();
    // The running command has to end before the reset command is sent, so the order of the two
    // entries matters.
    EXPECT_EQ(frame.calls, (Strings{"end 1,0", "GRD"}));
  }
  const int nUndos = Undos();
  EXPECT_TRUE(tree.FixAllGroups());
  // With no groups there is nothing to fix, which counts as success and leaves no undo step.
  EXPECT_EQ(Undos(), nUndos);
  UINT a = 0, b = 0;
  {
    CDBCommandGuard step(db, "fixture");
    a = AddGroup("A", 101, 0, {}, 0);
    b = AddGroup("B", 101, 0, {}, 1);
  }
  EXPECT_TRUE(tree.FixAllGroups());
  // One step comes from the fixture block and one from the fixing, however many groups it changes.
  EXPECT_EQ(Undos(), nUndos + 2);
  for (const auto& [k, nSaved] : {std::pair{a, 0}, std::pair{b, 1}}) {
    EXPECT_EQ(Mgrp()->Find(k)->nFixGroup, 1);
    EXPECT_EQ(Mgrp()->Find(k)->nSavedFixGroup, nSaved);
  }
  // The next command cannot begin, and the failure has to reach the caller as FALSE.
  CDBCommand::RefuseNextBeginsForTest(1);
  EXPECT_FALSE(tree.FixAllGroups());
}

}  // namespace
