// The property tables (sections to member stories) are blocks of the model file: saved and
// opened again, every record and every table's largest key come back.
#include <gtest/gtest.h>

#include "dbtesthelpers.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classawop.h"
#include "platform/db/classclwz.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemg.h"
#include "platform/db/classmems.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/classtwop.h"
#include "platform/db/modelfile.h"

namespace {

// Compares the records and also the next free key. The key has to be checked separately because
// the largest key ever used may belong to a deleted record, which the records alone cannot show.
template <class T>
void ExpectSameTable(const DB_CDataBase& a, const DB_CDataBase& b) {
  SCOPED_TRACE(a.GetTable<T>()->GetTableName());
  EXPECT_EQ(a.GetTable<T>()->GetRecords(), b.GetTable<T>()->GetRecords());
  EXPECT_EQ(a.GetTable<T>()->GetNewKey(), b.GetTable<T>()->GetNewKey());
}

}  // namespace

TEST(PropertyTablesFile, EveryRecordComesBackFromTheModelFile) {
  DB_CDataBase db, post(DBKIND_POST);
  {
    // The braces around this block end the command before the file is written, so the save sees
    // the finished tables.
    CDBCommandGuard step(&db, "build");
    T_SECT_D gen;
    gen.nID = 3;
    gen.nDataType = T_SECT_D::DATA_POLYGON;
    gen.nMembType = 101;
    gen.strName = "◇ 120 비정형";
    gen.strShape = "GEN";
    gen.lines.resize(3);
    // A chord of 400, a half circle back over (200,200), and a last edge whose two ends coincide.
    // The file has to keep the curve's data and the edge without length alike.
    gen.lines[0].SetLine({0, 0, 0}, {400, 0, 0});
    gen.lines[1].SetArcBy3Points({400, 0, 0}, {200, 200, 0}, {0, 0, 0});
    gen.lines[2].SetLine({0, 0, 0}, {0, 0, 0});
    // Runs before the add, so whatever it fills in on gen belongs to the record that is saved and
    // compared.
    ASSERT_TRUE(CSectUtil::CalcSectData(gen));
    // Keys such as 7 here, and 5, 9 and 4 below, leave gaps on purpose of the check: a reader that
    // numbered the records from 1 would fail the comparison.
    ASSERT_TRUE(db.GetTable<CClassSect>()->PrivateAdd(7, gen));
    ASSERT_TRUE(db.GetTable<CClassThik>()->PrivateAdd(2, {1, "W200", 200, 202}));
    ASSERT_TRUE(db.GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000, 0.2, 2.4e-5}));
    T_OFFS_D offs;
    offs.nOffsType = 1;
    offs.dEcc1 = -0.0;
    // Too small for a float, where it would become 0, so the field has to travel as a full double.
    offs.dLevelVecZ = 1e-300;
    ASSERT_TRUE(db.GetTable<CClassOffs>()->PrivateAdd(5, offs));
    T_MBTP_D mbtp{T_MBTP_D::KIND_SLAB, 2};
    mbtp.nStepped = 1;
    ASSERT_TRUE(db.GetTable<CClassMbtp>()->PrivateAdd(9, mbtp));
    ASSERT_TRUE(db.GetTable<CClassTrln>()->PrivateAdd(1, {"기준층", 3, 1, {1, 0, 1, 0, 1}}));
    ASSERT_TRUE(db.GetTable<CClassDmpt>()->PrivateAdd(1, {1.5, -2.25, 0}));
    ASSERT_TRUE(db.GetTable<CClassDmpt>()->PrivateAdd(2, {1e9, 3, 0}));
    ASSERT_TRUE(db.GetTable<CClassDmln>()->PrivateAdd(4, {1, 0, 1, 1, 2}));
    ASSERT_TRUE(db.GetTable<CClassAwop>()->PrivateAdd(5, {{{30, 450.5, 1}, {31, 2000, 1}}}));
    ASSERT_TRUE(db.GetTable<CClassTwop>()->PrivateAdd(1, {900, 1200, 1500}));
    ASSERT_TRUE(db.GetTable<CClassClwz>()->PrivateAdd(1, {"10t", 100, {60, 55.5}, {5, 6}}));
    ASSERT_TRUE(db.GetTable<CClassMemg>()->PrivateAdd(3, {1, "Truss_3", {5, 6, 8}, 3}));
    ASSERT_TRUE(db.GetTable<CClassMems>()->PrivateAdd(5, {1, 200000}));
    // A deleted record leaves its key taken.
    ASSERT_TRUE(db.GetTable<CClassTwop>()->PrivateAdd(8, {0, 900, 2100}));
    // Only record 1 remains in this table. A next key worked out from the remaining records would
    // be 2, while the deleted key 8 makes it 9.
    ASSERT_TRUE(db.GetTable<CClassTwop>()->PrivateDel(8));
  }

  CTempFolder tmp;
  const auto file = tmp.Path() / "props.tvlq";
  ASSERT_EQ(CModelFile::Write(file, db, post), EModelFileStatus::Ok);
  // Reading goes into fresh databases, so nothing found in them below can be left over from the
  // build step.
  DB_CDataBase back, backPost(DBKIND_POST);
  ASSERT_EQ(CModelFile::Read(file, back, backPost), EModelFileStatus::Ok);

  ExpectSameTable<CClassSect>(db, back);
  ExpectSameTable<CClassThik>(db, back);
  ExpectSameTable<CClassMatl>(db, back);
  ExpectSameTable<CClassOffs>(db, back);
  ExpectSameTable<CClassMbtp>(db, back);
  ExpectSameTable<CClassTrln>(db, back);
  ExpectSameTable<CClassDmpt>(db, back);
  ExpectSameTable<CClassDmln>(db, back);
  ExpectSameTable<CClassAwop>(db, back);
  ExpectSameTable<CClassTwop>(db, back);
  ExpectSameTable<CClassClwz>(db, back);
  ExpectSameTable<CClassMemg>(db, back);
  ExpectSameTable<CClassMems>(db, back);
  // A fixed number, because the comparison above would also pass if both databases had forgotten
  // key 8.
  EXPECT_EQ(back.GetTable<CClassTwop>()->GetNewKey(), 9u);
  // Member 8 is in the list of group 3. This lookup goes from member to group and is not part of
  // the records compared above, so it needs its own check.
  EXPECT_EQ(back.GetTable<CClassMemg>()->GetKeyByMembK(8), 3u) << "the member index is rebuilt";
}
