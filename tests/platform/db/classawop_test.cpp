// Wall openings and opening types: shared types, and a wall's openings in left-edge order.
#include "platform/db/classawop.h"

#include <gtest/gtest.h>

#include "dbtesthelpers.h"
#include "platform/db/classtwop.h"

// Exercises two tables that work together: one keeps the values of opening types, the other keeps
// each wall's openings, which refer to a type by key. Asking for values already stored, within a
// tolerance, gives the existing key, and reading a wall's openings joins each with its type's
// values.
TEST(OpeningType, EqualValuesShareOneTypeAndOthersGetANewOneInTheOpenStep) {
  DB_CDataBase db;
  auto* twop = db.GetTable<CClassTwop>();
  const UINT door = twop->GetOrCreateOpeningType(0, 900, 2100);
  ASSERT_NE(door, 0u);
  EXPECT_EQ(*twop->Find(door), (T_TWOP_D{0, 900, 2100}));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1) << "a step of its own outside a step";
  EXPECT_EQ(twop->GetOrCreateOpeningType(0.05, 900, 2099.95), door) << "within the coordinate tolerance";
  EXPECT_EQ(twop->GetOrCreateOpeningType(T_TWOP_D{0, 900, 2100}), door);

  {
    // The guard closes with this block, so two new types add one undo entry and the count goes
    // from 1 to 2.
    CDBCommandGuard step(&db, "openings");
    const UINT window = twop->GetOrCreateOpeningType(900, 1200, 1200);
    EXPECT_NE(window, door);
    EXPECT_NE(twop->GetOrCreateOpeningType(900, 1200, 1500), window);
  }
  EXPECT_EQ(twop->GetCount(), 3u);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 2) << "both joined the open step";

  // Values that make no opening give key 0 and store nothing.
  EXPECT_EQ(twop->GetOrCreateOpeningType(0, 0, 2100), 0u);
  EXPECT_EQ(twop->GetOrCreateOpeningType(-10, 900, 2100), 0u);
  EXPECT_EQ(twop->GetCount(), 3u);
}

TEST(WallOpenings, InfoListsTheOpeningsByTheirLeftEdgeWithTheSizesOfTheirTypes) {
  DB_CDataBase db;
  auto* twop = db.GetTable<CClassTwop>();
  auto* awop = db.GetTable<CClassAwop>();
  ASSERT_TRUE(twop->TR_Add(1, {0, 900, 2100}));
  ASSERT_TRUE(twop->TR_Add(2, {900, 1200, 1200}));
  T_AWOP_D wall;
  // Neither the keys nor the listing order match the positions 3000, 500, 1800, so the expected
  // order 32, 33, 31 needs a sort.
  wall.items = {{31, 3000, 2}, {32, 500, 1}, {33, 1800, 2}};
  ASSERT_TRUE(awop->TR_Add(10, wall));

  std::vector<T_AWOP_INFO> infos;
  ASSERT_TRUE(awop->GetWallOpeningInfo(10, infos));
  EXPECT_EQ(infos, (std::vector<T_AWOP_INFO>{
                       {32, 1, 500, 0, 900, 2100}, {33, 2, 1800, 900, 1200, 1200}, {31, 2, 3000, 900, 1200, 1200}}));
  std::vector<T_AWOP_INFO> fromRecord;
  ASSERT_TRUE(awop->GetWallOpeningInfo(wall, fromRecord));
  EXPECT_EQ(fromRecord, infos);

  EXPECT_FALSE(awop->GetWallOpeningInfo(11, infos)) << "a wall without openings";
  EXPECT_TRUE(infos.empty());
  wall.items.push_back({34, 4000, 9});
  // One missing type fails the whole wall; the three openings that could be resolved are not
  // returned.
  EXPECT_FALSE(awop->GetWallOpeningInfo(wall, infos)) << "an opening whose type is missing";
  EXPECT_TRUE(infos.empty());
}
