// The group-table queries of the group tree: the analysis members of a group, the groups of its
// user group, and fixing design results in one step.
#include "platform/db/classmgrp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modelfile.h"

namespace {

// Exercises the group table against a small in-memory model that is rebuilt for each test. SetUp
// writes its links, user group and three groups within one guarded step, so the fixture is a
// single undo entry and the tests count from there. The tests then read groups through the
// queries, or change them through calls that open their own step, and check the records and the
// undo count together. Group 1 has both members and pieces, group 2 only a piece and group 3 only
// a member and no user group; the expected lists depend on exactly that mix.
class MgrpQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDBCommandGuard step(&db, "fixture");
    // Member 1 became analysis members 1 and 5; member 2 became 2.
    for (auto [k, m] : {std::pair<UINT, UINT>{1, 1}, {5, 1}, {2, 2}}) {
      T_PREL_D r;
      r.nMembK = m;
      r.nPMembK = k;
      db.GetTable<CClassPrel>()->PrivateAdd(k, r);
    }
    T_UGRP_D u;
    u.strName = "B";
    u.nType = 271;
    db.GetTable<CClassUgrp>()->PrivateAdd(1, u);
    auto add = [this](UINT k, UINT ugrp, std::vector<UINT> membs, std::vector<UINT> prels) {
      T_MGRP_D g;
      g.strName = "G" + std::to_string(k);
      g.nType = 271;
      g.nUgrpK = ugrp;
      g.membs = std::move(membs);
      g.prels = std::move(prels);
      mgrp()->PrivateAdd(k, g);
    };
    // Piece 5 is also reached through member 1, so this group shows whether a repeated key is
    // dropped.
    add(1, 1, {1, 2}, {9, 5});
    add(2, 1, {}, {7});
    add(3, 0, {2}, {});
  }
  CClassMgrp* mgrp() { return db.GetTable<CClassMgrp>(); }

  DB_CDataBase db{DBKIND_MODEL};
};

TEST_F(MgrpQueryTest, AGroupsAnalysisMembersComeThroughItsMembersThenItsPiecesEachOnce) {
  // Group 1 is traced as member 1 giving 1 and 5, member 2 giving 2, then pieces 9 and 5. The
  // second 5 is already listed, which leaves 1, 5, 2, 9 in order of discovery, not sorted.
  const struct {
    UINT nGroup;
    BOOL bOk;
    std::vector<UINT> pmembs;
  } cases[] = {{1, TRUE, {1, 5, 2, 9}}, {2, TRUE, {7}}, {3, TRUE, {2}}, {4, FALSE, {}}};
  for (const auto& c : cases) {
    // The leftover 42 must disappear even for the missing group 4, so the call has to clear the
    // list before it fails.
    std::vector<UINT> keys{42};
    EXPECT_EQ(mgrp()->GetPMemberKeyList(c.nGroup, keys), c.bOk) << c.nGroup;
    EXPECT_EQ(keys, c.pmembs) << c.nGroup;
  }
}

TEST_F(MgrpQueryTest, TheSameGroupSetIsTheUserGroupsGroupsOrTheGroupAlone) {
  std::vector<UINT> keys;
  EXPECT_EQ(mgrp()->GetKeyList_SameGrup(2, keys), 2);
  EXPECT_EQ(keys, (std::vector<UINT>{1, 2}));
  // Group 3 has user group key 0, which means none, so it stands alone instead of being matched
  // with other groups of key 0.
  EXPECT_EQ(mgrp()->GetKeyList_SameGrup(3, keys), 1);
  EXPECT_EQ(keys, (std::vector<UINT>{3}));
  EXPECT_EQ(mgrp()->GetKeyList_SameGrup(4, keys), 0);
  EXPECT_EQ(mgrp()->GetGrupName4GroupTree(3), "G3");
  EXPECT_EQ(mgrp()->GetGrupName4GroupTree(4), "");
}

TEST_F(MgrpQueryTest, FixingDesignResultsIsOneUndoStep) {
  const int nBefore = db.GetUndoCtrl()->GetUndoCount();
  EXPECT_TRUE(mgrp()->SetLockGroupResult({1, 3}, 1));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), nBefore + 1);
  EXPECT_TRUE(mgrp()->IsLockedGroup(1));
  EXPECT_FALSE(mgrp()->IsLockedGroup(2));
  EXPECT_TRUE(mgrp()->IsLockedGroup(3));
  // A missing group changes nothing.
  EXPECT_FALSE(mgrp()->SetLockGroupResult({2, 4}, 1));
  // Group 2 exists and comes first in the list, yet it stays unlocked because group 4 does not
  // exist.
  EXPECT_FALSE(mgrp()->IsLockedGroup(2));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), nBefore + 1);
  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_FALSE(mgrp()->IsLockedGroup(1));
  EXPECT_FALSE(mgrp()->IsLockedGroup(3));
}

TEST_F(MgrpQueryTest, TheGroupFlagsAreSavedWithTheModel) {
  T_MGRP_D g = *mgrp()->Find(3);
  // Four different values make sure that two flags swapped on writing or reading would show in the
  // comparison.
  g.nFixGroup = 1;
  g.nGroupDesign = 2;
  g.nLockResult = 3;
  g.nSavedFixGroup = 4;
  ASSERT_TRUE(mgrp()->TR_Modify(3, g));
  // The process ID in the name keeps test runs going on at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("calyra-mgrp-test-" + std::to_string(getpid()) + ".model");
  DB_CDataBase post{DBKIND_POST};
  ASSERT_EQ(CModelFile::Write(file, db, post), EModelFileStatus::Ok);
  DB_CDataBase read{DBKIND_MODEL}, readPost{DBKIND_POST};
  ASSERT_EQ(CModelFile::Read(file, read, readPost), EModelFileStatus::Ok);
  std::filesystem::remove(file);
  const T_MGRP_D* p = read.GetTable<CClassMgrp>()->Find(3);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, g);
}

TEST_F(MgrpQueryTest, MembersGoToGroupsOfTheirTypeAndAGroupLeftEmptyGoesUnlessItIsFixed) {
  {
    CDBCommandGuard step(&db, "members");
    for (auto [k, t] : {std::pair<UINT, int>{1, 201}, {2, 201}, {3, 101}}) {
      T_MEMB_D m;
      m.nMembType = t;
      db.GetClassMemb()->PrivateAdd(k, m);
    }
    T_AMEM_D a;
    a.nMembType = 201;
    db.GetTable<CClassAmem>()->PrivateAdd(1, a);
    a.nMembType = 101;
    db.GetTable<CClassAmem>()->PrivateAdd(2, a);
  }
  // The two checks read the same key from different tables. Key 2 is a member of type 201, which a
  // group of type 271 takes, but an analysis member of type 101, which it refuses. Keys 3 and 8
  // have no analysis member, and group 9 does not exist.
  const struct {
    UINT nGroup, nKey;
    BOOL bPre, bPost;
  } cases[] = {
      {1, 1, TRUE, TRUE}, {1, 3, FALSE, FALSE}, {1, 2, TRUE, FALSE}, {1, 8, FALSE, FALSE}, {9, 1, FALSE, FALSE}};
  for (const auto& c : cases) {
    EXPECT_EQ(mgrp()->IsPossibleUerGrouping_Pre(c.nGroup, c.nKey), c.bPre) << c.nGroup << "/" << c.nKey;
    EXPECT_EQ(mgrp()->IsPossibleUerGrouping_Post(c.nGroup, c.nKey, 0), c.bPost) << c.nGroup << "/" << c.nKey;
  }

  // Group 3 loses its only member to group 2 and goes in the same step; fixed, it stays.
  for (int nFix : {0, 1}) {
    {
      // The flag is set in a step of its own, before the undo count is taken, so the move below is
      // measured alone.
      CDBCommandGuard step(&db, "fix");
      T_MGRP_D g3 = *mgrp()->Find(3);
      g3.nFixGroup = nFix;
      mgrp()->PrivateModify(3, g3);
    }
    const int nUndos = db.GetUndoCtrl()->GetUndoCount();
    // Member 2 starts in groups 1 and 3. Moving it to group 2 cuts group 1 from {1, 2} to {1} and
    // empties group 3.
    ASSERT_TRUE(mgrp()->TR_ModifyByMembK(2, *mgrp()->Find(2), {2}));
    EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), nUndos + 1);
    EXPECT_EQ(mgrp()->Exist(3), nFix ? TRUE : FALSE) << nFix;
    EXPECT_EQ(mgrp()->Find(1)->membs, std::vector<UINT>{1});
    // Undoing the move gives member 2 back to its old groups, so the second round starts from the
    // same lists as the first.
    db.GetUndoCtrl()->Undo();
    EXPECT_TRUE(mgrp()->Exist(3));
  }
}

}  // namespace
