// The report options table and the report flag of member groups: the options read back as
// stored (or none), the member groups of each report type, and groups of older models printed.
#include "platform/db/classimdr.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"

namespace {

// Checks that report options survive both an archive and the table, that member groups are
// gathered by report type, and that the report flag of a group depends on the record version it is
// read with. The archive tests write to a byte vector and read the same bytes back.
TEST(ReportOptionsTest, OptionsReadBackAsStoredAndNoneWhenAbsent) {
  DB_CDataBase db{DBKIND_MODEL};
  CClassImdr* imdr = db.GetTable<CClassImdr>();
  ASSERT_NE(imdr, nullptr);
  T_IMDR_D read;
  EXPECT_FALSE(imdr->Get(read));

  T_IMDR_D options;
  options.bIncludeType[7] = 0;
  options.bIncludeType[12] = 0;
  options.bMatResult = 1;
  std::vector<unsigned char> bytes;
  CDBArchive store(bytes);
  options.Serialize(store);
  CDBArchive load(bytes.data(), bytes.size());
  read.Initialize();
  read.Serialize(load);
  EXPECT_FALSE(load.IsFailed());
  EXPECT_EQ(read, options);

  ASSERT_TRUE(imdr->TR_Add(1, options));
  // The reset matters because read already equals options here; without it a Get that wrote
  // nothing would pass.
  read.Initialize();
  ASSERT_TRUE(imdr->Get(read));
  EXPECT_EQ(read, options);
}

TEST(ReportOptionsTest, EachReportTypeGathersItsMemberGroupTypes) {
  DB_CDataBase db{DBKIND_MODEL};
  {
    CDBCommandGuard step(&db, "groups");
    UINT key = 1;
    // Keys follow the listing order: 301 gets 1, 271 and 272 get 2 and 3, so report type 1 expects
    // {2, 3}. The last one, 306 with key 15, belongs to no report type.
    for (int type : {301, 271, 272, 101, 206, 202, 226, 316, 103, 310, 251, 261, 262, 231, 306}) {
      T_MGRP_D g;
      g.nType = type;
      db.GetTable<CClassMgrp>()->PrivateAdd(key++, g);
    }
  }
  const std::vector<std::vector<UINT>> expected = {
      {1}, {2, 3}, {4}, {5}, {}, {}, {}, {6, 7}, {8}, {9, 10}, {11}, {12, 13}, {14}};
  for (int type = 0; type < T_IMDR_D::TYPE_COUNT; ++type) {
    // The stray 99 shows that the list is replaced, also for types 4 to 6, which have no groups.
    std::vector<UINT> keys{99};
    EXPECT_EQ(db.GetTable<CClassImdr>()->GetMgrpKeyListByImdrType(type, keys), static_cast<int>(expected[type].size()));
    EXPECT_EQ(keys, expected[type]) << type;
  }
}

TEST(ReportOptionsTest, GroupsOfOlderRecordsArePrintedAndTheFlagIsKept) {
  T_MGRP_D g;
  g.strName = "G1";
  g.nType = 101;
  g.bReport = 0;
  std::vector<unsigned char> bytes;
  CDBArchive store(bytes);
  g.Serialize(store);

  CDBArchive now(bytes.data(), bytes.size());
  now.SetRecordVersion(T_MGRP_D::kVersion);
  T_MGRP_D read;
  read.Serialize(now);
  EXPECT_EQ(read, g);

  CDBArchive old(bytes.data(), bytes.size());
  // The same bytes read as version 2 give the flag 1 although 0 was stored.
  old.SetRecordVersion(2);
  T_MGRP_D older;
  older.Serialize(old);
  EXPECT_FALSE(old.IsFailed());
  EXPECT_EQ(older.bReport, 1);
  EXPECT_EQ(older.strName, "G1");
}

}  // namespace
