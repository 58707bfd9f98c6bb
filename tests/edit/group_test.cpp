// GR and GRD over the real model: member groups and user groups made, resolved, renamed and
// deleted by typed answers and the selection.
#include "edit/groupfixture.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classprel.h"

#include <tuple>

namespace {

// Runs GR and GRD by typed answers, then checks the group tables, the undo list and the printed
// lines. Members are created and selected first; a name is typed next, and an empty answer takes
// the selection as it then stands. Columns become one member group under the typed name, while
// beams get a user group of that name with numbered member groups below it, one for each section.
// Settle drops the undo entries of the set-up, so later counts belong to the commands.
class GroupCmdTest : public GroupTest {
 protected:
  // A member group of columns (a type without user groups) named as given, made by GR.
  UINT ColumnGroup(const std::string& name, const std::vector<UINT>& cols) {
    Select({}, cols);
    Type("GR");
    Type(name);
    Type("");
    // Works for columns because their group keeps the typed name; beam groups carry a number, such
    // as B_3.
    return Mgrp()->GetKey(name);
  }
  // A user group of beams made by GR from beams at the given sections (one beam each).
  void BeamGroup(const std::string& name, const std::vector<UINT>& sects, double y0) {
    std::vector<UINT> beams;
    // y0 grows before it is used, so the first beam lies at y0 + 1000. With one beam for each
    // distinct section the groups are numbered _1, _2, _3.
    for (UINT s : sects) beams.push_back(BeamAt(y0 += 1000, s));
    Select({}, beams);
    Type("GR");
    Type(name);
    Type("");
  }
};

TEST_F(GroupCmdTest, AddSplitsBeamsOfOneNameIntoGroupsOfOneSectionNamedByTheRunningCount) {
  // Three beams carry the first section and two the second, interleaved. The number in a name is
  // the count of beams grouped so far: 3 gives B_3, then 3 + 2 = 5 gives B_5.
  const std::vector<UINT> b = {BeamAt(0), BeamAt(1000), BeamAt(2000, kBeamSect2), BeamAt(3000),
                               BeamAt(4000, kBeamSect2)};
  Settle();
  Select({}, b);
  Type("GR");
  Type("B");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_SELECT_GROUP_MEMBER"));
  Type("");

  ASSERT_EQ(Ugrp()->GetCount(), 1u);
  const UINT nUgrpK = Ugrp()->GetKey("B");
  ASSERT_NE(nUgrpK, 0u);
  EXPECT_EQ(Ugrp()->Find(nUgrpK)->nType, 271);
  using G = std::vector<std::pair<std::string, std::vector<UINT>>>;
  EXPECT_EQ(Groups(), (G{{"B_3", {b[0], b[1], b[3]}}, {"B_5", {b[2], b[4]}}}));
  for (const auto& [k, r] : Mgrp()->GetRecords()) EXPECT_EQ(r.nUgrpK, nUgrpK);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(LastUndoName(), "Add Member Group");
  EXPECT_TRUE(Said(Fmt("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_CREATE_s__", "B")));
  EXPECT_FALSE(h->IsCommandActive());
  EXPECT_TRUE(SelectedMembs().empty());
}

TEST_F(GroupCmdTest, NumberedNamesAlreadyInUseAreSkipped) {
  const UINT col = Column(0, 0);
  Settle();
  // A group of another member type still blocks the name. The beams' first number, 3, is raised to
  // 4, while the second group's count of 5 is free and stays.
  ColumnGroup("B_3", {col});
  const std::vector<UINT> b = {BeamAt(0), BeamAt(1000), BeamAt(2000, kBeamSect2), BeamAt(3000),
                               BeamAt(4000, kBeamSect2)};
  Select({}, b);
  TypeAll({"GR", "B", ""});
  using G = std::vector<std::pair<std::string, std::vector<UINT>>>;
  EXPECT_EQ(Groups(), (G{{"B_3", {col}}, {"B_4", {b[0], b[1], b[3]}}, {"B_5", {b[2], b[4]}}}));
}

TEST_F(GroupCmdTest, AddRefusesMixedKindsAndAnEmptySelectionButTakesStairBeamsWithStairs) {
  const UINT col = Column(0, 0);
  const UINT beam = BeamAt(0);
  Settle();

  // Nothing selected: the next answer is a group name again.
  TypeAll({"GR", "NEW", ""});
  EXPECT_TRUE(Said(T("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_NUM_ERROR")));
  // Step 2 takes a group name: the failed pick went back to it instead of ending the command, so
  // OTHER is read as a new name.
  EXPECT_EQ(h->GetStep(), 2);
  Type("OTHER");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_SELECT_GROUP_MEMBER"));
  h->EndCommand(TRUE, TRUE);

  // A column with a beam: nothing is written.
  Select({}, {col, beam});
  TypeAll({"GR", "MIX", ""});
  EXPECT_TRUE(Said(T("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_ERROR")));
  // Both tables are checked, because a refused mix must not leave a user group without member
  // groups either.
  EXPECT_EQ(Mgrp()->GetCount(), 0u);
  EXPECT_EQ(Ugrp()->GetCount(), 0u);
  EXPECT_EQ(Undos(), 0);
  h->EndCommand(TRUE, TRUE);

  // Stair beams (263) and steel stairs (316) are one kind.
  const UINT stairBeam = BeamAt(5000, kSteelBeamSect, 263);
  const UINT stair = Slab(0, 6000, 3000, 9000, 316);
  Settle();
  Select({}, {stairBeam, stair});
  TypeAll({"GR", "ST", ""});
  EXPECT_TRUE(Said(Fmt("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_CREATE_s__", "ST")));
  const UINT nUgrpK = Ugrp()->GetKey("ST");
  ASSERT_NE(nUgrpK, 0u);
  // The pair is filed under the stairs' type 316, not the beam's 263, and shares one member group
  // although one has a section and the other a thickness.
  EXPECT_EQ(Ugrp()->Find(nUgrpK)->nType, 316);
  std::vector<UINT> groups;
  ASSERT_EQ(Mgrp()->GetGroupListByUgrp(nUgrpK, groups, 316), 1);
  EXPECT_EQ(Mgrp()->Find(groups[0])->membs, (std::vector<UINT>{stairBeam, stair}));
}

TEST_F(GroupCmdTest, APickOfSeveralGroupsIsRefusedWhileCollectingSkipsMembersWithoutGroup) {
  const UINT a = Column(0, 0), loose = Column(6000, 0);
  Settle();
  const UINT nA = ColumnGroup("A", {a});
  Select({}, {a, loose});
  Type("GR");
  // An empty answer instead of a name takes the group from the selection. One column belongs to A
  // and the other to no group, which already counts as several.
  Type("");
  EXPECT_TRUE(Said("[오류] 여러 그룹이 입력되었습니다."));
  EXPECT_EQ(h->GetStep(), 2);
  // The two lookups treat this selection differently: the single one gives 0, the collecting one
  // passes over the loose column and returns the number of keys found.
  EXPECT_EQ(h->GetSingleGroupKey("", FALSE), 0u);
  std::vector<UINT> keys;
  EXPECT_EQ(h->CollectGroupKeys("", keys, TRUE), 1);
  EXPECT_EQ(keys, std::vector<UINT>{nA});
}

TEST_F(GroupCmdTest, DesignModelHasAnalysisMembersPerMemberAndResultModeGroupsThePickedRelations) {
  const UINT c1 = Column(0, 0), c2 = Column(6000, 0);
  const std::vector<UINT> b = {BeamAt(1000), BeamAt(2000, kBeamSect2), BeamAt(3000)};
  Settle();
  CClassPrel* pPrel = DB()->GetTable<CClassPrel>();
  CClassAmem* pAmem = DB()->GetTable<CClassAmem>();
  ASSERT_TRUE(C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(0, 0));
  auto relsOf = [&](UINT memb) {
    std::vector<UINT> keys;
    pPrel->GetKeyListFromMembK(memb, keys);
    return keys;
  };
  auto relOf = [&](UINT memb) {
    const std::vector<UINT> keys = relsOf(memb);
    // EXPECT is used because an ASSERT returns without a value, which a lambda returning a key
    // can't do. For a column, cut in two, the front relation is just one of its two.
    EXPECT_FALSE(keys.empty()) << memb;
    return keys.empty() ? 0u : keys.front();
  };
  // The beams are one analysis member each; the columns, standing from level 0, are cut at the
  // Base story's top.
  for (UINT m : b) EXPECT_EQ(relsOf(m).size(), 1u) << m;
  for (UINT c : {c1, c2}) EXPECT_EQ(relsOf(c).size(), 2u) << c;
  // Three beams with one relation and two columns with two make 3 + 2 * 2 = 7; the column added
  // below raises it to 9.
  ASSERT_EQ(pPrel->GetCount(), 7u);
  EXPECT_EQ(pAmem->GetCount(), pPrel->GetCount());
  for (const auto& [k, m] : DB()->GetClassMemb()->GetRecords())
    for (UINT r : relsOf(k)) {
      const T_AMEM_D* a = pAmem->Find(pPrel->GetPMembKOfPrel(r));
      ASSERT_NE(a, nullptr);
      EXPECT_EQ((std::tuple{a->nMembType, a->nSectK, a->nMatlK}), (std::tuple{m.nMembType, m.nSectK, m.nMatlK}));
    }
  // Generating again keeps the relations; a new member gets its own.
  const UINT r1 = relOf(c1);
  const UINT c3 = Column(0, 6000);
  Settle();
  ASSERT_TRUE(C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(0, 0));
  // Member groups made in result mode store relation keys, so a key must survive another
  // generation.
  EXPECT_EQ(relOf(c1), r1);
  EXPECT_EQ(pPrel->GetMembK(relOf(c3)), c3);
  EXPECT_EQ(pPrel->GetCount(), 9u);

  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  auto pick = [&](const std::vector<UINT>& membs) {
    std::vector<UINT> rels;
    for (UINT m : membs) rels.push_back(relOf(m));
    DB()->GetViewCtrl()->Select(nullptr, nullptr, nullptr, nullptr, &rels, 0, 0, TRUE);
    return rels;
  };
  pick({c1, b[0]});
  TypeAll({"GR", "X", ""});
  EXPECT_TRUE(Said(T("IDS_MAIN_CMD_SELECT_GROUP_MEMBER_ERROR")));
  EXPECT_EQ(Mgrp()->GetCount(), 0u);
  h->EndCommand(TRUE, TRUE);

  const std::vector<UINT> cols = pick({c1, c2});
  TypeAll({"GR", "C", ""});
  const T_MGRP_D* g = Mgrp()->Find(Mgrp()->GetKey("C"));
  ASSERT_NE(g, nullptr);
  // A group made in this mode fills prels and leaves membs empty, so code that reads just membs
  // would see no contents.
  EXPECT_EQ(g->prels, cols);
  EXPECT_TRUE(g->membs.empty());
  EXPECT_EQ(h->GetSingleGroupKey("", FALSE), 0u);  // the pick was cleared
  pick({c2});
  EXPECT_EQ(h->GetSingleGroupKey("", FALSE), Mgrp()->GetKey("C"));

  // Modifying shows the group's relations and keeps the picked ones of its type.
  TypeAll({"GR", "C"});
  std::vector<UINT> shown;
  DB()->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, shown);
  EXPECT_EQ(shown, cols);
  // The new pick replaces the contents: c2 drops out because it is no longer picked, and b[0] is
  // left out for its type. The same pick was refused when making a group.
  pick({c1, b[0]});
  Type("");
  EXPECT_EQ(Mgrp()->Find(Mgrp()->GetKey("C"))->prels, std::vector<UINT>{relOf(c1)});

  // Beams split by their analysis members' sections, as in modelling mode.
  const std::vector<UINT> rb = pick(b);
  TypeAll({"GR", "B", ""});
  ASSERT_NE(Ugrp()->GetKey("B"), 0u);
  // Two relations share the first section and give B_2; the one with the second section raises the
  // count to 3.
  const T_MGRP_D* b2 = Mgrp()->Find(Mgrp()->GetKey("B_2"));
  const T_MGRP_D* b3 = Mgrp()->Find(Mgrp()->GetKey("B_3"));
  ASSERT_TRUE(b2 && b3);
  EXPECT_EQ(b2->prels, (std::vector<UINT>{rb[0], rb[2]}));
  EXPECT_EQ(b3->prels, (std::vector<UINT>{rb[1]}));
  EXPECT_EQ(b2->nUgrpK, Ugrp()->GetKey("B"));
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_PRE));
}

TEST_F(GroupCmdTest, ANameOfAUserGroupAndAMemberGroupResolvesToTheUserGroupsFirstGroup) {
  const UINT col = Column(0, 0);
  Settle();
  const UINT nPlain = ColumnGroup("C", {col});
  BeamGroup("U", {kBeamSect, kBeamSect2}, 0);
  // R asks for the old name, then the new one. A member group may take a user group's name, unlike
  // another user group.
  TypeAll({"GR", "R", "C", "U"});  // the column group takes the user group's name
  ASSERT_EQ(Mgrp()->Find(nPlain)->strName, "U");
  const UINT nUgrpK = Ugrp()->GetKey("U");
  std::vector<UINT> groups;
  ASSERT_EQ(Mgrp()->GetGroupListByUgrp(nUgrpK, groups, 271), 2);
  // The user group wins over the member group of exactly that name: the result is not nPlain.
  EXPECT_EQ(h->FindGroupKeyByName("U"), groups.front());
}

TEST_F(GroupCmdTest, RenamingAUserGroupNamesItsGroupsFromTheFirstFreeNameAndRefusesALiveUserGroupsName) {
  const UINT col = Column(0, 0);
  Settle();
  ColumnGroup("TAKEN", {col});
  BeamGroup("B", {kBeamSect, kBeamSect2, kSteelBeamSect}, 0);
  BeamGroup("OTHER", {kBeamSect}, 10000);
  const UINT nUgrpK = Ugrp()->GetKey("B");
  auto namesOfB = [&] {
    std::vector<std::string> out;
    std::vector<UINT> groups;
    Mgrp()->GetGroupListByUgrp(Ugrp()->GetKey(Ugrp()->Find(nUgrpK)->strName), groups, 271);
    for (UINT g : groups) out.push_back(Mgrp()->Find(g)->strName);
    return out;
  };
  ASSERT_EQ(namesOfB(), (std::vector<std::string>{"B_1", "B_2", "B_3"}));

  struct Case {
    const char* newName;
    std::vector<std::string> names;  // the groups' names afterwards
    bool bRefused;
  };
  // The cases run in order on the same data. TAKEN belongs to the column group, so numbering
  // starts at TAKEN_1; FREE is unused, so the first group takes it bare and the others get _1 and
  // _2. OTHER is refused, so the names left by the second case are expected again.
  const Case cases[] = {
      {"TAKEN", {"TAKEN_1", "TAKEN_2", "TAKEN_3"}, false},
      {"FREE", {"FREE", "FREE_1", "FREE_2"}, false},
      {"OTHER", {"FREE", "FREE_1", "FREE_2"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newName);
    // A copy, because the command changes the record's name while TypeAll still holds the pointer
    // from c_str().
    const std::string oldName = Ugrp()->Find(nUgrpK)->strName;
    const int nUndos = Undos();
    TypeAll({"GR", "R", oldName.c_str(), c.newName});
    EXPECT_EQ(namesOfB(), c.names);
    EXPECT_EQ(Said(Fmt("IDS_MAIN_CMD_INVALID_EXIST_GROUP_NAME_s", c.newName)), c.bRefused);
    EXPECT_EQ(Ugrp()->Find(nUgrpK)->strName, c.bRefused ? oldName : std::string(c.newName));
    EXPECT_EQ(Undos(), nUndos + (c.bRefused ? 0 : 1));
    h->EndCommand(TRUE, TRUE);
  }
  // Two user groups never share a name.
  std::vector<std::string> ugrpNames;
  for (const auto& [k, r] : Ugrp()->GetRecords()) ugrpNames.push_back(r.strName);
  // adjacent_find sees only equal neighbours, so the names must be sorted first.
  std::sort(ugrpNames.begin(), ugrpNames.end());
  EXPECT_EQ(std::adjacent_find(ugrpNames.begin(), ugrpNames.end()), ugrpNames.end());
}

TEST_F(GroupCmdTest, DeletingAGroupOfAUserGroupTakesTheUserGroupAndAllItsGroupsInOneStep) {
  BeamGroup("ONE", {kBeamSect}, 0);
  BeamGroup("TWO", {kBeamSect, kBeamSect2}, 5000);
  const int nUndos = Undos();
  // ONE is the user group's name; its member group is ONE_1. Both go in one undo step.
  TypeAll({"GR", "D", "ONE"});
  EXPECT_EQ(Ugrp()->GetKey("ONE"), 0u);
  EXPECT_EQ(Undos(), nUndos + 1);
  EXPECT_EQ(LastUndoName(), "Del Member Group");
  EXPECT_TRUE(Said(T("IDS_MAIN_CMD_SELECT_GROUP_MEMBERS_DELETE")));

  // A user group that holds two member groups leaves none of them behind.
  TypeAll({"GR", "D", "TWO"});
  EXPECT_EQ(Ugrp()->GetCount(), 0u);
  EXPECT_EQ(Mgrp()->GetCount(), 0u);
  for (const auto& [k, r] : Mgrp()->GetRecords()) EXPECT_EQ(r.nUgrpK, 0u);
}

TEST_F(GroupCmdTest, DeleteAllByGrdOrOptionARemovesEveryGroupInOneStep) {
  double y = 0;
  for (const char* how : {"GRD", "GR D A"}) {
    SCOPED_TRACE(how);
    // Deleting groups leaves the beams in the model, so y moves on by 10000 to keep the second
    // round's beams clear of the first's.
    BeamGroup("B", {kBeamSect, kBeamSect2}, y);
    const UINT col = Column(20000, y);
    y += 10000;
    Settle();
    ColumnGroup("C", {col});
    const int nUndos = Undos();
    if (std::string(how) == "GRD")
      Type("GRD");
    else
      TypeAll({"GR", "D", "A"});
    EXPECT_EQ(Mgrp()->GetCount(), 0u);
    EXPECT_EQ(Ugrp()->GetCount(), 0u);
    EXPECT_EQ(Undos(), nUndos + 1);
    EXPECT_EQ(LastUndoName(), T("IDS_DB_DELETE") + Mgrp()->GetDataName());
    EXPECT_TRUE(Said(T("IDS_MAIN_CMD_SELECT_GROUP_MEMBERS_DELETE_ALL")));
    // Said searches every line kept so far; without this the second round could pass on the first
    // round's message.
    printer.lines.clear();
  }
}

}  // namespace
