// Member-type attributes: the kind of a new member's record, the flag numbers the works tree
// reads, and the basement designation with its pressure direction.
#include "platform/db/classmbtp.h"

#include <gtest/gtest.h>

#include "dbtesthelpers.h"
#include "platform/base/msgdll.h"

// Covers the attribute record kept beside a member: which kind a member type gets, which field a
// flag number reads for that type, and how basement designation and pressure direction change
// through the table. The first two are plain lookups without a database. The basement tests share
// a fixture of members and follow the records through edits, undo and refused calls.
TEST(MbtpRecord, KindFollowsTheMemberFamily) {
  const std::pair<int, int> cases[] = {{101, 1}, {102, 0}, {201, 2}, {205, 2}, {251, 2}, {202, 3}, {218, 3},
                                       {301, 4}, {315, 4}, {306, 4}, {206, 5}, {233, 5}, {200, 0}, {310, 0}};
  for (const auto& [type, kind] : cases) EXPECT_EQ(CClassMbtp::GetKindByMembType(type), kind) << type;
}

TEST(MbtpRecord, FlagNumbersReadTheNamedFieldsOfTheMemberType) {
  T_MBTP_D r;
  // Each field holds its own number, so reading a wrong field shows at once. The same flag differs
  // by type: flag 1 gives 13 (nCantilever) for 201 but 12 (nBasement) for 301. A 0 means the type
  // has no such flag.
  r.nValue = 11;
  r.nBasement = 12;
  r.nCantilever = 13;
  r.nRoof = 14;
  r.nTransfer = 15;
  r.nHoriSupportBeam = 16;
  r.nCoreWall = 17;
  r.nTwoLine = 18;
  r.nGroundBeam = 19;
  r.nSlabOnGround = 20;
  r.nTapered = 21;
  struct Case {
    int type, flag, value;
  } cases[] = {
      {201, 1, 13}, {205, 3, 15}, {201, 4, 18}, {201, 6, 19}, {201, 7, 16}, {201, 8, 21}, {201, 2, 0},
      {101, 5, 11}, {101, 1, 0},  {301, 1, 12}, {301, 2, 20}, {301, 3, 13}, {301, 4, 14}, {301, 5, 15},
      {315, 4, 14}, {314, 4, 14}, {316, 4, 14}, {315, 5, 0},  {202, 6, 17}, {202, 1, 0},  {206, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(r.GetFlag(c.type, c.flag), c.value) << c.type << " flag " << c.flag;
}

namespace {

// Members 1 to 4 are a wall, a slab, a beam and a column with records 101 to 104; member 5 is a
// wall whose record is absent.
class BasementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDBCommandGuard step(&db, "build");
    int k = 1;
    for (int type : {202, 301, 201, 101}) {
      T_MEMB_D m = Memb(type, 1, type == 101 ? 0 : 2, 0, 0, 0, 0);
      m.nMbtpK = 100 + k;
      EXPECT_TRUE(mbtp->PrivateAdd(m.nMbtpK, {CClassMbtp::GetKindByMembType(type)}));
      EXPECT_TRUE(db.GetClassMemb()->PrivateAdd(k++, m));
    }
    EXPECT_TRUE(db.GetClassMemb()->PrivateAdd(5, Memb(202, 1, 2, 0, 0, 0, 0)));  // no record
  }
  // Valid for members 1 to 4 only, since the result of Find is used without a check.
  const T_MBTP_D& Of(UINT membK) { return *mbtp->Find(100 + membK); }

  DB_CDataBase db;
  CClassMbtp* mbtp = db.GetTable<CClassMbtp>();
};

}  // namespace

TEST_F(BasementTest, WallsAndSlabsAreDesignatedAndTheirDirectionReversedInStepsOfTheirOwn) {
  const std::vector<UINT> all{1, 2, 3, 4, 5};
  // The second argument 0 designates and 1 takes the designation away. The list may mix in members
  // that cannot be designated, and the call still succeeds.
  ASSERT_TRUE(mbtp->TR_AssignBasementMember(all, 0));
  EXPECT_EQ(Of(1).nBasement, 1);
  EXPECT_EQ(Of(2).nBasement, 1);
  EXPECT_EQ(Of(3), T_MBTP_D{T_MBTP_D::KIND_BEAM}) << "other kinds stay as they are";
  EXPECT_EQ(Of(4), T_MBTP_D{T_MBTP_D::KIND_COLUMN});
  // One entry is the build step, the other covers the whole list of members.
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 2);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + "부재 속성");

  // A member listed twice is reversed once.
  ASSERT_TRUE(mbtp->TR_ReverseBasementMemberPresDir({1, 1, 3}));
  EXPECT_EQ(Of(1).nBasementDir, 1);
  EXPECT_EQ(Of(2).nBasementDir, 0);
  EXPECT_EQ(Of(3).nBasementDir, 0);
  // Each member turns from its own state: 1 goes back from 1 to 0 while 2 goes from 0 to 1.
  ASSERT_TRUE(mbtp->TR_ReverseBasementMemberPresDir({1, 2}));
  EXPECT_EQ(Of(1).nBasementDir, 0);
  EXPECT_EQ(Of(2).nBasementDir, 1);

  // Taking the designation away takes the reversed direction along.
  ASSERT_TRUE(mbtp->TR_AssignBasementMember({2}, 1));
  EXPECT_EQ(Of(2).nBasement, 0);
  EXPECT_EQ(Of(2).nBasementDir, 0);
  ASSERT_TRUE(mbtp->TR_ReverseBasementMemberPresDir({2}));
  EXPECT_EQ(Of(2).nBasementDir, 0) << "an undesignated member has no direction to reverse";

  // Goes back over everything but the build step, so the records hold only their kind again.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(db.GetUndoCtrl()->GetUndoCount() - 1));
  EXPECT_EQ(Of(1), T_MBTP_D{T_MBTP_D::KIND_WALL});
  EXPECT_EQ(Of(2), T_MBTP_D{T_MBTP_D::KIND_SLAB});
}

TEST_F(BasementTest, AKeyThatIsNoMemberChangesNothing) {
  // Member 1 is valid, but the unknown 99 refuses the whole list, so no undo entry is added
  // either.
  EXPECT_FALSE(mbtp->TR_AssignBasementMember({1, 99}, 0));
  EXPECT_FALSE(mbtp->TR_ReverseBasementMemberPresDir({99}));
  EXPECT_EQ(Of(1).nBasement, 0);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);

  // Inside a step whose other changes stay.
  CDBCommand cmd(&db);
  cmd.SetCmd("outer", 2, 0, 1, CClassMbtp::UR_MBTP_CMD);
  ASSERT_TRUE(cmd.Begin());
  ASSERT_TRUE(mbtp->TR_AssignBasementMember({1}, 0));
  // Member 2 stands before the bad key and must still be unchanged, while the earlier change to
  // member 1 is kept by the commit.
  EXPECT_FALSE(mbtp->TR_AssignBasementMember({2, 99}, 0));
  ASSERT_TRUE(cmd.Commit());
  EXPECT_EQ(Of(1).nBasement, 1);
  EXPECT_EQ(Of(2).nBasement, 0);
}
