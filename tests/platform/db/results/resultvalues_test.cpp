// Value tables: the layouts of the member-force records, and the (set, entity) index through
// every kind of change, a save and a reopen.
#include "platform/db/results/resultvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/base/scopedenv.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbtesthelpers.h"
#include "platform/db/mdbctrl.h"
#include "resultwriterfixture.h"

using namespace resultfixture;

namespace {

// Checks value records at three levels: their serialized bytes, the (set, entity) lookup of a live
// table, and the whole result database after a save and reopen. The layout helpers write a record
// with Bytes, read it back and compare field descriptions, size and last value. The index test
// drives one table through transactions and undo, asking FindKey after each change. The reopen
// test builds its data with three writer runs, whose order fixes the set keys it later looks up.
template <class T_REC>
std::vector<unsigned char> Bytes(T_REC rec) {
  std::vector<unsigned char> out;
  CDBArchive ar(out);
  // The same Serialize writes here and reads in ExpectValuesInArrayOrder; the archive's
  // constructor decides the direction.
  rec.Serialize(ar);
  return out;
}

// The stored position of every value: set key, entity key, then the values in array order.
template <class T_REC>
void ExpectValuesInArrayOrder(size_t nCount) {
  const std::vector<T_FIELD_DESC>& f = T_REC::Fields().Describe();
  // Guards the three subscripts below. A failed ASSERT leaves just this helper, so the calling
  // test goes on with the next record type.
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], (T_FIELD_DESC{"setKey", EFieldType::UInt, 1}));
  EXPECT_EQ(f[1], (T_FIELD_DESC{"entityKey", EFieldType::UInt, 1}));
  EXPECT_EQ(f[2], (T_FIELD_DESC{"values", EFieldType::RealArray, nCount}));
  // Row counts up from 1.0, so value i holds i + 1 and a value out of place shows.
  T_REC r = Row<T_REC>(7, 9, 1.0);
  const std::vector<unsigned char> bytes = Bytes(r);
  // Two 4-byte keys, then 8 bytes for each real, with no padding or length prefix: 24 values give
  // 200 bytes.
  ASSERT_EQ(bytes.size(), 8 + 8 * nCount);
  T_REC back;
  CDBArchive in(bytes.data(), bytes.size());
  back.Serialize(in);
  EXPECT_FALSE(in.IsFailed());
  EXPECT_EQ(back, r);
  // Value i is the i-th real after the two keys.
  double d = 0.0;
  // Copied out because the byte buffer gives no alignment for a double. With 6 values the offset
  // is 8 + 40 = 48, where 6.0 must stand.
  std::memcpy(&d, bytes.data() + 8 + 8 * (nCount - 1), 8);
  EXPECT_EQ(d, static_cast<double>(nCount));
}

TEST(ResultValueLayouts, BeamsHold96RealsAndColumns24InTheOrderIJFirstSecond) {
  ExpectValuesInArrayOrder<T_DISP_D>(6);
  ExpectValuesInArrayOrder<T_REAC_D>(6);
  // 96 is 8 segments times 2 ends times 6 components; the 24 of a column is 4 stations times 6,
  // and the 12 below is 2 stations times 6.
  ExpectValuesInArrayOrder<T_STRG_D>(96);
  ExpectValuesInArrayOrder<T_MBCL_D>(24);
  ExpectValuesInArrayOrder<T_MBBR_D>(12);
  ExpectValuesInArrayOrder<T_MBWC_D>(24);
  ExpectValuesInArrayOrder<T_MBWG_D>(96);

  // Beams: segment s starts at 12 s, its end at 12 s + 6; components 1..6 in order.
  EXPECT_EQ(T_STRG_D::Index(0, false, FORCE_AXIAL), 0u);
  EXPECT_EQ(T_STRG_D::Index(0, true, FORCE_AXIAL), 6u);
  // 12 * 1 for the segment, 0 for its start, plus 2 because the components count from 1 and this
  // is the third: 14.
  EXPECT_EQ(T_STRG_D::Index(1, false, FORCE_SHEAR_Z), 14u);
  EXPECT_EQ(T_STRG_D::Index(7, true, FORCE_MOMENT_Z), 95u);
  // Columns: I end, J end, first intermediate, second intermediate.
  EXPECT_EQ(T_MBCL_D::Index(T_MBCL_D::STATION_I, FORCE_AXIAL), 0u);
  EXPECT_EQ(T_MBCL_D::Index(T_MBCL_D::STATION_J, FORCE_AXIAL), 6u);
  // The station is third in storage order, so 2 * 6 = 12, plus 4 for the fifth component gives 16.
  EXPECT_EQ(T_MBCL_D::Index(T_MBCL_D::STATION_MID1, FORCE_MOMENT_Y), 16u);
  EXPECT_EQ(T_MBCL_D::Index(T_MBCL_D::STATION_MID2, FORCE_MOMENT_Z), 23u);
  EXPECT_EQ(T_MBBR_D::Index(T_MBBR_D::STATION_J, FORCE_TORSION), 9u);
}

TEST(ResultValueIndex, FollowsAddModifyDeleteUndoRedoAndCancel) {
  CMDBCtrl mdb;
  DB_CDataBase* post = mdb.GetDBPost();
  CClassMbcl* mbcl = post->GetTable<CClassMbcl>();
  ASSERT_NE(mbcl, nullptr);
  CUndoCtrl* undo = post->GetUndoCtrl();

  // The row key is independent of the (set, entity) pair. Rows 10 and 11 share set 3, rows 10 and
  // 12 share entity 40, so a lookup that ignored either half would give a wrong key.
  ASSERT_TRUE(mbcl->TR_Add(10, Row<T_MBCL_D>(3, 40, 1.0)));
  ASSERT_TRUE(mbcl->TR_Add(11, Row<T_MBCL_D>(3, 41, 2.0)));
  ASSERT_TRUE(mbcl->TR_Add(12, Row<T_MBCL_D>(4, 40, 3.0)));
  EXPECT_EQ(mbcl->FindKey(3, 40), 10u);
  EXPECT_EQ(mbcl->FindKey(4, 40), 12u);
  // Both halves exist, but not together; FindKey answers 0 when no row has the pair.
  EXPECT_EQ(mbcl->FindKey(4, 41), 0u);
  std::vector<UINT> rows;
  mbcl->GetRowsOfSet(3, rows);
  EXPECT_EQ(rows, (std::vector<UINT>{10, 11}));

  // A modify that moves a row to another entity.
  ASSERT_TRUE(mbcl->TR_Modify(11, Row<T_MBCL_D>(3, 42, 2.0)));
  // The old pair must leave the index as the new one enters, or row 11 would be found under two
  // entities.
  EXPECT_EQ(mbcl->FindKey(3, 41), 0u);
  EXPECT_EQ(mbcl->FindKey(3, 42), 11u);
  ASSERT_TRUE(mbcl->TR_Del(10));
  EXPECT_EQ(mbcl->Find(3, 40), nullptr);

  // Takes back the delete and then the modify, leaving the three adds in place.
  ASSERT_TRUE(undo->Undo(2));
  EXPECT_EQ(mbcl->FindKey(3, 40), 10u);
  EXPECT_EQ(mbcl->FindKey(3, 41), 11u);
  EXPECT_EQ(mbcl->FindKey(3, 42), 0u);
  ASSERT_TRUE(undo->Redo(2));
  EXPECT_EQ(mbcl->FindKey(3, 40), 0u);
  EXPECT_EQ(mbcl->FindKey(3, 42), 11u);

  {
    // Changes inside an open step reach the index at once, as the lookup of row 20 shows, so
    // Cancel has to put back the index along with the records.
    CDBCommandGuard step(post, "cancelled");
    ASSERT_TRUE(mbcl->PrivateAdd(20, Row<T_MBCL_D>(5, 1, 0.0)));
    ASSERT_TRUE(mbcl->PrivateDel(12));
    EXPECT_EQ(mbcl->FindKey(5, 1), 20u);
    step.Cancel();
  }
  EXPECT_EQ(mbcl->FindKey(5, 1), 0u);
  EXPECT_EQ(mbcl->FindKey(4, 40), 12u);

  T_MBCL_D got;
  ASSERT_TRUE(mbcl->Get(4, 40, got));
  EXPECT_EQ(got, (Row<T_MBCL_D>(4, 40, 3.0)));
  EXPECT_FALSE(mbcl->Get(4, 41, got));
}

TEST(ResultValueIndex, AnswersAfterASaveAndReopen) {
  CTempFolder tmp;
  RecordingModal modal;
  const std::string file = (tmp.Path() / "results.tvlq").string();
  CDBDoc saved;
  ASSERT_TRUE(saved.OnNewDocument());
  DB_CDataBase* post = saved.GetMDBCtrl()->GetDBPost();
  // A first write whose set a second one replaces: the index must hold the rows, not the keys.
  ASSERT_NE(WriteStaticCase(post, 1.0), 0u);
  // The second write drops set 1 but does not reuse its key, so this set is number 2.
  const UINT set = WriteStaticCase(post, 0.25);
  ASSERT_EQ(set, 2u);
  {
    CResultWriter w(post);
    // Declares no family, so static set 2 stays and the spectrum set becomes number 3.
    ASSERT_TRUE(w.Begin(RunRecord(RUN_KIND_ANALYSIS, 0)));
    const UINT spectrum = w.AddSet({CASE_KIND_SPECTRUM, 1, 2, RESULT_FAMILY_SPECTRUM});
    // Very small and very large magnitudes: the snapshots are compared exactly, so any rounding in
    // the file would show.
    ASSERT_NE(w.AddValue<CClassMbwc>(Row<T_MBWC_D>(spectrum, 8, 1e-300)), 0u);
    ASSERT_NE(w.AddValue<CClassReac>(Row<T_REAC_D>(spectrum, 2, -1.5e300)), 0u);
    ASSERT_TRUE(w.Commit());
  }
  const ResultSnapshot before = SnapResults(*post);
  ASSERT_TRUE(saved.OnSaveDocument(file));

  CDBDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(file));
  const DB_CDataBase* back = reopened.GetMDBCtrl()->GetDBPost();
  EXPECT_EQ(SnapResults(*back), before);
  const T_DISP_D* node2 = back->GetTable<CClassDisp>()->Find(set, 2);
  ASSERT_NE(node2, nullptr);
  // Node 2 starts at 0.25 + 100, a sum that a double holds exactly.
  EXPECT_EQ(*node2, (Row<T_DISP_D>(set, 2, 100.25)));
  EXPECT_EQ(back->GetTable<CClassDisp>()->Find(1, 2), nullptr) << "the replaced set's row is gone";
  EXPECT_NE(back->GetTable<CClassMbwc>()->Find(3, 8), nullptr);
  EXPECT_TRUE(modal.requests.empty());

  // The reopened database lists each of these tables with its code, its name and its count.
  struct Listed {
    UINT id;
    const char* code;
    UINT count;
  };
  // Three writes leave three runs, but just sets 2 and 3. The two displacement rows belong to set
  // 2, the reaction and the MBWC row to set 3.
  const Listed listed[] = {{RCID_PRUN, "PRUN", 3},   {RCID_PRSET, "PRSET", 2}, {RCID_DISP, "DISP", 2},
                           {RCID_REAC, "REAC", 1},   {RCID_STRG, "STRG", 1},   {RCID_MBCL, "MBCL", 0},
                           {RCID_MBBR, "MBBR", 0},   {RCID_MBWC, "MBWC", 1},   {RCID_MBWG, "MBWG", 0},
                           {RCID_PRSTR, "PRSTR", 0}, {RCID_PCHKR, "PCHKR", 0}};
  std::set<std::string> names;
  const std::vector<CClassBase*>& list = back->GetClassList();
  for (const Listed& l : listed) {
    SCOPED_TRACE(l.code);
    const CClassBase* p = back->GetClass(l.id);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(std::find(list.begin(), list.end(), p), list.end());
    EXPECT_STREQ(p->GetTableName(), l.code);
    EXPECT_EQ(p->GetCount(), l.count);
    EXPECT_NE(p->GetDataName(), p->GetTableName());
    // insert reports false for a name already seen, so two tables sharing a data name fail here.
    EXPECT_TRUE(names.insert(p->GetDataName()).second) << p->GetDataName();
  }
}

}  // namespace
