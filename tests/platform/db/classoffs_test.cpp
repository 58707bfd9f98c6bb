// Member offsets: their defaults, the add that replaces, and the records that go with their
// member when it is deleted.
#include "platform/db/classoffs.h"

#include <gtest/gtest.h>

#include "dbtesthelpers.h"
#include "platform/db/classawop.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmems.h"

namespace {

// Covers the offset table from a single record up to its ties with the member table. This helper
// builds records that differ from a fresh one only in type and first eccentricity, so whole
// records can be compared with one equality check. The table tests write through either the
// self-contained add or the private calls inside a guarded step, then undo and compare again. Each
// relies on one step making one undo entry.
T_OFFS_D Offs(int type, double ecc1) {
  T_OFFS_D r;
  r.nOffsType = type;
  r.dEcc1 = ecc1;
  return r;
}

}  // namespace

TEST(OffsRecord, InitializeMeansNoOffsetAndNoLevelShift) {
  T_OFFS_D r = Offs(1, 150);
  // Fields beyond the type and eccentricity are filled first, so that a field Initialize leaves
  // out would show up below.
  r.nLevelType = T_OFFS_D::LEVEL_LINKED;
  r.nLinkSlabK = 9;
  r.dLevelVecZ = 1;
  r.Initialize();
  // No offset is -1 and not 0, because 0 is a type that real records use, as in the next test.
  EXPECT_EQ(r.nOffsType, -1);
  EXPECT_EQ(r.nLevelType, 0);
  T_OFFS_D zero;
  zero.nOffsType = -1;
  EXPECT_EQ(r, zero) << "every other field 0";
  EXPECT_EQ(T_OFFS_D{}, r);
}

TEST(OffsTable, AddReplacesTheRecordsMembersHaveAsOneUndoableStep) {
  DB_CDataBase db;
  auto* offs = db.GetTable<CClassOffs>();
  // Member 1 already has an offset and member 2 has none, so the list add must replace one record
  // and create the other.
  ASSERT_TRUE(offs->TR_Add(1, Offs(0, 100)));

  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(offs->TR_Add({1, 2}, {Offs(1, 250), Offs(1, -80)}, mode));
    EXPECT_EQ(*offs->Find(1), Offs(1, 250));
    EXPECT_EQ(*offs->Find(2), Offs(1, -80));
    // The first add and this one make two entries. The undo below takes the count back to 1, so
    // the second mode also arrives at 2.
    EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 2);
    ASSERT_TRUE(db.GetUndoCtrl()->Undo());
    EXPECT_EQ(*offs->Find(1), Offs(0, 100));
    EXPECT_FALSE(offs->Exist(2));
  }

  // One record for every key.
  ASSERT_TRUE(offs->TR_Add({1, 3}, {Offs(1, 40)}, 1));
  EXPECT_EQ(*offs->Find(1), Offs(1, 40));
  EXPECT_EQ(*offs->Find(3), Offs(1, 40));

  // All or nothing: a repeated key, a key 0 or lists that do not match change nothing.
  const auto before = offs->GetRecords();
  const int entries = db.GetUndoCtrl()->GetUndoCount();
  // Keys 4 to 7 have no records yet, so even a partial write would change the snapshot taken
  // above.
  EXPECT_FALSE(offs->TR_Add({4, 4}, {Offs(1, 1), Offs(1, 2)}, 1));
  EXPECT_FALSE(offs->TR_Add({5, 0}, {Offs(1, 1), Offs(1, 2)}, 1));
  // A single record is spread over all keys, but two records for three keys are refused.
  EXPECT_FALSE(offs->TR_Add({5, 6, 7}, {Offs(1, 1), Offs(1, 2)}, 1));
  EXPECT_EQ(offs->GetRecords(), before);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), entries);
}

TEST(OffsTable, DeletingAMemberDeletesItsOffsetOpeningsStoryAndTypeRecordsAndUndoBringsThemBack) {
  DB_CDataBase db;
  auto* memb = db.GetClassMemb();
  auto* offs = db.GetTable<CClassOffs>();
  auto* awop = db.GetTable<CClassAwop>();
  auto* mems = db.GetTable<CClassMems>();
  auto* mbtp = db.GetTable<CClassMbtp>();
  {
    CDBCommandGuard step(&db, "build");
    T_MEMB_D wall = Memb(202, 1, 2, 0, 0, 0, 0);
    // The wall points to its type record by key 7, while its offset, openings and story records
    // share the member's own key 10.
    wall.nMbtpK = 7;
    ASSERT_TRUE(mbtp->PrivateAdd(7, {T_MBTP_D::KIND_WALL}));
    ASSERT_TRUE(memb->PrivateAdd(10, wall));
    ASSERT_TRUE(memb->PrivateAdd(11, Memb(201, 2, 3, 0, 0, 0, 0)));
    ASSERT_TRUE(offs->PrivateAdd(10, Offs(1, 50)));
    ASSERT_TRUE(offs->PrivateAdd(11, Offs(1, 60)));
    ASSERT_TRUE(awop->PrivateAdd(10, {{{12, 500, 1}}}));
    ASSERT_TRUE(mems->PrivateAdd(10, {T_MEMS_D::STORY_BY_NAME, 200000}));
  }
  {
    // Deleting in a separate step lets one undo bring back the member's records without also
    // undoing the build.
    CDBCommandGuard step(&db, "delete");
    ASSERT_TRUE(memb->PrivateDelWithAttached(10));
  }
  EXPECT_FALSE(memb->Exist(10));
  EXPECT_FALSE(offs->Exist(10));
  EXPECT_FALSE(awop->Exist(10));
  EXPECT_FALSE(mems->Exist(10));
  // This record can only be found through the wall's nMbtpK, so the delete has to follow that link
  // as well as the member key.
  EXPECT_FALSE(mbtp->Exist(7));
  EXPECT_TRUE(offs->Exist(11)) << "another member's offset stays";

  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(*offs->Find(10), Offs(1, 50));
  EXPECT_TRUE(awop->Exist(10));
  EXPECT_TRUE(mems->Exist(10));
  EXPECT_TRUE(mbtp->Exist(7));
}
