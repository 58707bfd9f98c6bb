// Member groups: connected beams as chains, how groups follow their members, truss members at
// the same place, and the cranes that run on girders.
#include "platform/db/classmemg.h"

#include <gtest/gtest.h>

#include "dbtesthelpers.h"
#include "platform/db/classclwz.h"

namespace {

// Four beams in a row on nodes 1-2-3-4-5 (keys 11 to 14), a column (15) on node 2, and three
// truss chords on a story: 21 from node 21 to 22, 22 from 22 back to 21, 23 from 22 to 23.
class MemgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One step for the whole setup, so a single Undo in a test takes back the test's own change
    // and not the members.
    CDBCommandGuard step(&db, "build");
    T_STOR_D s;
    s.dHeight = 3000;
    EXPECT_TRUE(db.GetClassStor()->PrivateAdd(200000, s));
    for (UINT n = 1; n <= 5; ++n) EXPECT_TRUE(db.GetClassPont()->PrivateAdd(n, {1000.0 * n, 0, 0, 1, 0, 200000, n}));
    for (UINT n = 21; n <= 23; ++n)
      EXPECT_TRUE(db.GetClassPont()->PrivateAdd(n, {1000.0 * n, 5000, 0, 1, 0, 200000, n}));
    // Beam k runs from node k - 10 to k - 9: 11 joins nodes 1 and 2, 14 joins 4 and 5. Neighbours
    // share a node, which is what makes them a chain.
    for (UINT k = 11; k <= 14; ++k) EXPECT_TRUE(memb->PrivateAdd(k, Memb(201, k - 10, k - 9, 0, 0, 200000, 0)));
    EXPECT_TRUE(memb->PrivateAdd(15, Memb(101, 2, 0, 0, 0, 200000, 0)));
    EXPECT_TRUE(memb->PrivateAdd(21, Memb(251, 21, 22, 0, 0, 200000, 0)));
    EXPECT_TRUE(memb->PrivateAdd(22, Memb(251, 22, 21, 0, 0, 200000, 0)));
    EXPECT_TRUE(memb->PrivateAdd(23, Memb(251, 22, 23, 0, 0, 200000, 0)));
  }
  std::vector<UINT> Groups(int kind) {
    std::vector<UINT> keys;
    memg->GetKeyListByType(kind, keys);
    return keys;
  }
  // The group must exist, as Find is not checked. The list is returned as a copy, so it stays
  // usable after the group changes.
  std::vector<UINT> Membs(UINT g) { return memg->Find(g)->membs; }

  DB_CDataBase db;
  CClassMemb* memb = db.GetClassMemb();
  CClassMemg* memg = db.GetTable<CClassMemg>();
};

}  // namespace

TEST_F(MemgTest, BeamsThatFormAChainBecomeOneConnectedGroupListedAlongIt) {
  // The keys come out of order and 11 comes twice; the group still lists each beam once, in the
  // order of the shared nodes.
  ASSERT_TRUE(memg->TR_AssignMemberGroup({13, 11, 12, 11}, 0));
  ASSERT_EQ(Groups(T_MEMG_D::KIND_CONNECTED_BEAM).size(), 1u);
  const UINT g = Groups(0).front();
  EXPECT_EQ(Membs(g), (std::vector<UINT>{11, 12, 13}));
  EXPECT_EQ(memg->GetKeyByMembK(12), g);
  EXPECT_EQ(memg->GetKeyByMembK(14), 0u);

  // Taken before the refused calls, which must add no undo entry. Beams 11 and 13 fail because 11
  // ends at node 2 and 13 starts at node 3, with 12 not in the list.
  const int entries = db.GetUndoCtrl()->GetUndoCount();
  EXPECT_FALSE(memg->TR_AssignMemberGroup({11, 13}, 0)) << "not joined";
  EXPECT_FALSE(memg->TR_AssignMemberGroup({14, 15}, 0)) << "a column";
  EXPECT_FALSE(memg->TR_AssignMemberGroup({14}, 0)) << "a single beam";
  EXPECT_FALSE(memg->TR_AssignMemberGroup({14, 99}, 0));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), entries);
  EXPECT_EQ(Membs(g), (std::vector<UINT>{11, 12, 13}));

  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(memg->GetCount(), 0u);
  EXPECT_EQ(memg->GetKeyByMembK(12), 0u) << "the member index follows undo";
}

TEST_F(MemgTest, MembersLeavingAGroupLeaveTheJoinedPiecesAsGroups) {
  ASSERT_TRUE(memg->TR_AssignMemberGroup({11, 12, 13, 14}, 0));
  // The key is kept to see which piece goes on as the old group and when that group disappears.
  const UINT g = Groups(0).front();

  // Taking the second beam out leaves 11 alone (no group) and 13-14 in the group.
  ASSERT_TRUE(memg->TR_AssignMemberGroup({12}, 1));
  EXPECT_EQ(Groups(0), (std::vector<UINT>{g}));
  EXPECT_EQ(Membs(g), (std::vector<UINT>{13, 14}));
  EXPECT_EQ(memg->GetKeyByMembK(11), 0u);

  // Regrouping 12-13 takes 13 from its group, which is left with one beam and goes.
  ASSERT_TRUE(memg->TR_AssignMemberGroup({12, 13}, 0));
  ASSERT_EQ(Groups(0).size(), 1u);
  // The new pair gets a group of its own rather than taking over the old key.
  EXPECT_NE(Groups(0).front(), g);
  EXPECT_EQ(Membs(Groups(0).front()), (std::vector<UINT>{12, 13}));
  EXPECT_TRUE(memg->TR_AssignMemberGroup({15}, 1)) << "a member in no group";
}

TEST_F(MemgTest, AGroupWhoseMembersChangedKeepsWhatStillJoins) {
  ASSERT_TRUE(memg->TR_AssignMemberGroup({11, 12, 13, 14}, 0));
  const UINT g = Groups(0).front();
  {
    // The member edits and the check share one step, so the groups change together with the
    // members. The check comes after the edits, since it has to see the new nodes and types, and
    // it is given deleted keys too.
    CDBCommandGuard step(&db, "edit");
    ASSERT_TRUE(memb->PrivateDel(11));
    T_MEMB_D m = *memb->Find(13);
    // Node 1 was shared with beam 11, which is gone, so it joins 13 to nothing.
    m.nodes = {3, 1};  // no longer shares node 4 with 14
    ASSERT_TRUE(memb->PrivateModify(13, m));
    ASSERT_TRUE(memg->CheckConnectBeam_DataChange({11, 13}));
  }
  // 12-13 join through node 3 and 14 is no longer joined to them: 12-13 stay, 14 leaves.
  EXPECT_EQ(Groups(0), (std::vector<UINT>{g}));
  EXPECT_EQ(Membs(g), (std::vector<UINT>{12, 13}));

  {
    CDBCommandGuard step(&db, "retype");
    T_MEMB_D m = *memb->Find(12);
    m.nMembType = 200;  // a line, no longer a beam
    ASSERT_TRUE(memb->PrivateModify(12, m));
    // Without 12, only 13 is left, and a single beam is no group.
    ASSERT_TRUE(memg->CheckConnectBeam_DataChange({12}));
  }
  EXPECT_TRUE(Groups(0).empty());
  EXPECT_TRUE(memg->CheckConnectBeam_DataChange({14})) << "a member of no group";
}

TEST_F(MemgTest, SamePositionMembersOfASetLieOnTheMembersPointsInEitherDirection) {
  T_MEMG_D set;
  set.nKind = T_MEMG_D::KIND_TRUSS_SET;
  set.strName = "Truss_1";
  set.membs = {21, 22, 23};
  set.nSetK = 1;
  ASSERT_TRUE(memg->TR_Add(1, set));
  std::vector<UINT> keys;
  // The count includes the member asked about. Member 22 has the nodes of 21 in reverse and still
  // matches.
  EXPECT_EQ(memg->GetSamePosMembKeyInSameMemgK(1, 21, keys, 0), 2);
  EXPECT_EQ(keys, (std::vector<UINT>{21, 22}));
  // Both ends must match: 23 shares only node 22 with the other two, so it finds just itself.
  EXPECT_EQ(memg->GetSamePosMembKeyInSameMemgK(1, 23, keys, 0), 1);
  EXPECT_EQ(memg->GetSamePosMembKeyInSameMemgK(1, 11, keys, 0), 0) << "nothing of the set lies there";
  EXPECT_EQ(memg->GetSamePosMembKeyInSameMemgK(2, 21, keys, 0), 0) << "no such set";
  EXPECT_EQ(Groups(T_MEMG_D::KIND_TRUSS_SET), (std::vector<UINT>{1}));
  EXPECT_EQ(memg->GetKeyByMembK(22), 1u);
}

TEST(CraneTable, AGirderFindsItsCraneAndTheCurrentCraneMustExist) {
  DB_CDataBase db;
  auto* clwz = db.GetTable<CClassClwz>();
  // The last list holds the girders. No members exist in this database, so the lookup rests on the
  // crane records alone.
  ASSERT_TRUE(clwz->TR_Add(1, {"10t", 100, {60, 60}, {11, 12}}));
  ASSERT_TRUE(clwz->TR_Add(2, {"5t", 50, {30}, {13}}));
  EXPECT_EQ(clwz->GetKeyByMembK(12), 1u);
  EXPECT_EQ(clwz->GetKeyByMembK(13), 2u);
  EXPECT_EQ(clwz->GetKeyByMembK(14), 0u);
  EXPECT_EQ(clwz->GetCurClwzK(), 0u);
  // A key without a crane is refused, and 0 stands for no current crane.
  EXPECT_FALSE(clwz->SetCurClwzK(3));
  ASSERT_TRUE(clwz->SetCurClwzK(2));
  EXPECT_EQ(clwz->GetCurClwzK(), 2u);
  // Deleting the current crane also clears the choice, so the current key does not point at a
  // record that is gone.
  ASSERT_TRUE(clwz->TR_Del(2));
  EXPECT_EQ(clwz->GetCurClwzK(), 0u);
}
