// Design results and group design records: they load from fixtures and live in the model file,
// answer the design queries by owner in the current units, make group records without storing
// them, and are replaced by the runs of their families only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixturetext.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelfile.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultwriter.h"
#include "platform/db/unitctrl.h"

using namespace fixturetext;

namespace {

// The class ids of every design table.
std::vector<UINT> DesignClassIds() {
  // Relies on the design class ids being consecutive, with both ends included. A design table with
  // an id outside this range would be missed by the byte comparison, the record count and the
  // check that a generation empties the tables.
  std::vector<UINT> ids;
  for (UINT id = RCID_RBEM; id <= RCID_CLMD; ++id) ids.push_back(id);
  return ids;
}

// The records of every design table as the model file writes them.
std::vector<std::vector<unsigned char>> DesignBytes(const DB_CDataBase& post) {
  // Comparing written bytes covers all tables of the range without naming their record types. A
  // missing class fails the test but is then skipped, so the remaining tables are still collected.
  std::vector<std::vector<unsigned char>> all;
  for (UINT id : DesignClassIds()) {
    const CClassBase* p = post.GetClass(id);
    EXPECT_NE(p, nullptr) << id;
    if (!p) continue;
    std::vector<unsigned char> bytes;
    CDBArchive ar(bytes);
    p->WriteRecords(ar);
    all.push_back(std::move(bytes));
  }
  return all;
}

// Uses the result of GetClass directly, so each id of the range must have a table in post.
size_t DesignRecordCount(const DB_CDataBase& post) {
  size_t n = 0;
  for (UINT id : DesignClassIds()) n += post.GetClass(id)->GetCount();
  return n;
}

// The unit settings are reached through static calls and shared by all tests of the process.
// TearDown resets them, otherwise a test that switched to millimetres would change the numbers the
// next one reads.
class DesignResultsTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(mdb, ReadFixtureFile("design.json")); }
  void TearDown() override { CUnitCtrl::ResetDocSettings(); }
  static void SetLengthUnit(int nLength) {
    // Starts from the settings in force and changes only the force and length units. The current
    // and the model length unit are set together, so the two never differ in these tests.
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
    s.nCurLengthUnit = nLength;
    s.nModelLengthUnit = nLength;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  }
  CMDBCtrl mdb;
};

}  // namespace

TEST_F(DesignResultsTest, RecordsSurviveTheModelFileAndAFixtureSavedAgain) {
  const DB_CDataBase& post = *mdb.GetDBPost();
  EXPECT_EQ(post.GetTable<CClassRbem>()->GetCount(), 1u);
  EXPECT_EQ(post.GetTable<CClassRcol>()->GetCount(), 2u);
  EXPECT_EQ(post.GetTable<CClassRcolElse>()->GetCount(), 1u);
  EXPECT_EQ(post.GetTable<CClassRslb>()->GetCount(), 3u);
  EXPECT_EQ(post.GetTable<CClassGdsl>()->GetCount(), 1u);

  // Encodes to memory and decodes from it, so the model file format is tested without a file on
  // disk. The typed comparisons below name the table that differs; the byte comparison then covers
  // the rest of the design tables.
  const std::vector<unsigned char> bytes = CModelFile::Encode(*mdb.GetDB(), post);
  CMDBCtrl reopened;
  ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), *reopened.GetDB(), *reopened.GetDBPost()),
            EModelFileStatus::Ok);
  EXPECT_EQ(reopened.GetDBPost()->GetTable<CClassRbem>()->GetRecords(), post.GetTable<CClassRbem>()->GetRecords());
  EXPECT_EQ(reopened.GetDBPost()->GetTable<CClassRcol>()->GetRecords(), post.GetTable<CClassRcol>()->GetRecords());
  EXPECT_EQ(reopened.GetDBPost()->GetTable<CClassGdsl>()->GetRecords(), post.GetTable<CClassGdsl>()->GetRecords());
  EXPECT_EQ(DesignBytes(*reopened.GetDBPost()), DesignBytes(post));
  // The owner index is rebuilt on reading.
  T_RSLB_D slab;
  // Equal records do not prove this lookup works: it finds the slab by its owner, element 701, and
  // not by its record key.
  EXPECT_TRUE(CPostCtrl4Dgn(reopened.GetDBPost()).ReadConcreteDesignResultClmd(701, slab));

  // Saved as a fixture, the reopened model loads into a new one with equal tables.
  CMDBCtrl copy;
  // The text is made from the reopened model, not from the first one. The records have thus passed
  // through both formats in turn before they are compared with the originals.
  Load(copy, CResultFixture::SaveText(reopened));
  EXPECT_EQ(DesignBytes(*copy.GetDBPost()), DesignBytes(post));
}

TEST_F(DesignResultsTest, AFaultyDesignRecordIsRefusedWithItsPathAndNothingChanges) {
  const std::string before = CResultFixture::SaveText(mdb);
  // The fields shared by the cases, without the braces, key and ownerKind, which each case puts in
  // front. Each record therefore has a single fault, and the expected message can name the exact
  // path.
  const std::string rbem = R"("ownerKey": 11, "hasResult": true, "wallBeam": false,
    "topBarSize": [22, 22, 22], "topCount1": [4, 2, 4], "topCount2": [0, 0, 0],
    "bottomBarSize": [22, 22, 22], "bottomCount1": [3, 3, 3], "bottomCount2": [0, 0, 0],
    "stirrupSize": [10, 10, 10], "stirrupLegs": [2, 2, 2], "stirrupCount": [5, 4, 5],
    "stirrupSpacing": [0.15, 0.2, 0.15], "sideBarSize": 13, "sideCount": [1, 1, 1],
    "legValues": [0, 0, 0, 0, 0, 0], "trailingValues": [0, 0, 0], "ratio": 0.5, "governingCombinationKey": 1)";
  struct Case {
    const char* name;
    std::string record;
    std::string message;
  };
  const Case cases[] = {
      {"an unknown field", R"({"key": 1, "ownerKind": 1, "bogus": 1, )" + rbem + "}",
       "test.json: tables.RBEM[0].bogus: unknown field"},
      {"owner kind 4", R"({"key": 1, "ownerKind": 4, )" + rbem + "}",
       "test.json: tables.RBEM[0].ownerKind: not an owner kind (1 group, 2 analysis member, 3 analysis element)"},
      {"two locations", R"({"key": 1, "ownerKind": 1, )" + std::string(rbem).replace(rbem.find("[4, 2, 4]"), 9, "[4, 2]") + "}",
       "test.json: tables.RBEM[0].topCount1: not a list of 3 values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(CResultFixture::LoadText(Fixture(R"(["rcBeam"])", R"({"RBEM": [)" + c.record + "]}"), "test.json",
                                          mdb, error));
    EXPECT_EQ(error, c.message);
    // The whole model is saved as text again and compared, so a partly applied load would show in
    // any table the text holds. The next case also depends on this, as it loads into the same mdb.
    EXPECT_EQ(CResultFixture::SaveText(mdb), before);
  }
}

TEST_F(DesignResultsTest, FlagsFollowTheRunOfTheDesignFamilies) {
  CPostCtrl4Dgn dgn(mdb.GetDBPost());
  EXPECT_TRUE(dgn.IsConcreteDesignResultEnable());
  EXPECT_TRUE(dgn.IsConcreteDesignResultEnableBeam());
  EXPECT_TRUE(dgn.IsConcreteDesignResultEnableColumn());
  // The beam and column flags are set while this one is not, so the flags are kept per design
  // family and do not follow from one finished design run.
  EXPECT_FALSE(dgn.IsConcreteDesignResultEnableWall());
  EXPECT_FALSE(dgn.IsSrcDesignResultEnable());

  std::string failed = ReadFixtureFile("design.json");
  // Replaces exactly the 15 characters of "state": "done". The records still load, as the beam
  // count below shows, but the flags turn off: they depend on the state of the run and not on
  // records being present.
  failed.replace(failed.find(R"("state": "done")"), 15, R"("state": "failed")");
  CMDBCtrl other;
  Load(other, failed);
  EXPECT_EQ(other.GetDBPost()->GetTable<CClassRbem>()->GetCount(), 1u);
  CPostCtrl4Dgn dgnFailed(other.GetDBPost());
  EXPECT_FALSE(dgnFailed.IsConcreteDesignResultEnable());
  EXPECT_FALSE(dgnFailed.IsConcreteDesignResultEnableBeam());
  EXPECT_FALSE(dgnFailed.IsConcreteDesignResultEnableColumn());
}

TEST_F(DesignResultsTest, QueriesAnswerByOwnerInTheCurrentUnitsAndNoRecordIsNoResult) {
  struct Case {
    const char* name;
    // Each query checks the fields of its record itself and returns the answer, which the loop at
    // the end compares with the expected one.
    std::function<BOOL(CPostCtrl4Dgn&)> query;
    bool answer;
  };
  const std::vector<Case> cases = {
      {"beam group with a record: I, middle and J bars",
       [](CPostCtrl4Dgn& d) {
         T_RBEM_D r;
         const BOOL b = d.GetBeamMaxResultByGroup(10, r);
         EXPECT_EQ(r.topBarSize, (std::vector<UINT>{22, 22, 25}));
         EXPECT_EQ(r.topCount1, (std::vector<UINT>{4, 2, 5}));
         EXPECT_EQ(r.bottomCount2, (std::vector<UINT>{0, 1, 0}));
         EXPECT_EQ(r.stirrupCount, (std::vector<UINT>{5, 4, 6}));
         // A length, so this number holds only with the millimetres set before the loop; in metres
         // it would be 0.125.
         EXPECT_DOUBLE_EQ(r.dStirrupSpacing[2], 125.0);
         return b;
       },
       true},
      {"beam group without a record",
       [](CPostCtrl4Dgn& d) {
         T_RBEM_D r;
         // A marker value: a query that finds nothing must leave the caller's record as it was, so
         // 42 has to survive.
         r.dRatio = 42.0;
         const BOOL b = d.GetBeamMaxResultByGroup(11, r);
         EXPECT_EQ(r.dRatio, 42.0) << "untouched";
         return b;
       },
       false},
      {"wall-beam query of a beam group",
       [](CPostCtrl4Dgn& d) {
         T_RBEM_D r;
         // Group 10 does have a beam record, as the first case shows. The wall-beam query must not
         // hand it out.
         return d.GetWbemMaxResultByGroup(10, r);
       },
       false},
      {"lower mat of the mat element",
       [](CPostCtrl4Dgn& d) {
         T_RSLB_D r;
         const BOOL b = d.ReadConcreteDesignResultClmd(701, r);
         EXPECT_EQ(r.nKind, T_RSLB_D::KIND_MAT);
         EXPECT_EQ(r.barSize, (std::vector<UINT>{19, 19, 16, 16}));
         return b;
       },
       true},
      {"lower mat of another element",
       [](CPostCtrl4Dgn& d) {
         T_RSLB_D r;
         return d.ReadConcreteDesignResultClmd(702, r);
       },
       false},
      {"the flat slab's group",
       [](CPostCtrl4Dgn& d) {
         T_RSLB_D r;
         const BOOL b = d.GetSlabMaxResultByGroup(50, r);
         EXPECT_EQ(r.nKind, T_RSLB_D::KIND_FLAT_SLAB);
         return b;
       },
       true},
      {"a group's slab result is not an analysis member's",
       [](CPostCtrl4Dgn& d) {
         T_RSLB_D r;
         // Number 50 finds a slab result as a group in the case above and none as an analysis
         // member here: the kind of owner is part of the lookup, so equal numbers do not mix.
         return d.ReadConcreteDesignResultSlab(50, 0, 1, r);
       },
       false},
      {"wall of a group without a record",
       [](CPostCtrl4Dgn& d) {
         T_RWAL_D r;
         return d.GetWallMaxResultByGroup(10, r);
       },
       false},
  };
  SetLengthUnit(T_DOC_SETTINGS::LENGTH_MM);
  CPostCtrl4Dgn dgn(mdb.GetDBPost());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // BOOL is an integer type, so comparing with FALSE turns any nonzero answer into true before
    // it meets the bool.
    EXPECT_EQ(c.query(dgn) != FALSE, c.answer);
  }
}

TEST_F(DesignResultsTest, ColumnAreasAndCoversLeaveInTheCurrentLengthUnit) {
  struct Case {
    int nLength;
    double area0, area13, cover0, axial, moment;
  };
  // From millimetres to metres an area shrinks by a million (1200 to 0.0012), a cover by a
  // thousand (40 to 0.04) and a moment by a thousand (50000000 to 50000). The axial force has no
  // length in it and stays at 1500000.
  const Case cases[] = {
      {T_DOC_SETTINGS::LENGTH_MM, 1200.0, 200.0, 40.0, 1500000.0, 50000000.0},
      {T_DOC_SETTINGS::LENGTH_M, 0.0012, 0.0002, 0.04, 1500000.0, 50000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nLength);
    SetLengthUnit(c.nLength);
    CPostCtrl4Dgn dgn(mdb.GetDBPost());
    T_RCOL_D col;
    ASSERT_TRUE(dgn.GetColmMaxResult(301, 0, col));
    // The tolerance is relative, because the same check has to serve values near 1000 and near
    // 0.0001.
    EXPECT_NEAR(col.dRequiredArea[0], c.area0, c.area0 * 1e-12);
    EXPECT_NEAR(col.dRequiredArea[13], c.area13, c.area13 * 1e-12);
    EXPECT_DOUBLE_EQ(col.dForces[0], c.axial);
    EXPECT_NEAR(col.dForces[4], c.moment, c.moment * 1e-12);
    EXPECT_EQ(col.nMainBarCount, 12u);
    T_RCOL_ELSE other;
    ASSERT_TRUE(dgn.GetMaxColmElseFactors(301, nullptr, nullptr, nullptr, other, 0));
    EXPECT_NEAR(other.dCover[0], c.cover0, c.cover0 * 1e-12);
    EXPECT_EQ(other.factors, (std::vector<double>{1.25}));
    T_RCOL_D group;
    ASSERT_TRUE(dgn.GetColmMaxResultByGroup(30, group));
    // Group 30 and member 301 are separate queries that must give the same areas. They are
    // compared exactly, since equal stored values converted to the same unit give equal results.
    EXPECT_EQ(group.dRequiredArea, col.dRequiredArea);
    EXPECT_FALSE(dgn.GetMaxColmElseFactors(30, nullptr, nullptr, nullptr, other, 0)) << "a group is no member";
  }
}

TEST_F(DesignResultsTest, GetOrMakeAnswersTheStoredRecordElseOneMadeFromTheGroupResultAndStoresNothing) {
  CDBDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  Load(*doc.GetMDBCtrl(), ReadFixtureFile("design.json"));
  // Clears the flag after the load, so that IsModified at the end speaks only of the queries in
  // between. The record and undo counts are taken at this point for the same reason.
  doc.SetModifiedFlag(false);
  DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  const size_t nRecords = DesignRecordCount(*post);
  // Adds up the steps of the result database and the model database, so a step recorded in either
  // one shows.
  const int nUndo = post->GetUndoCtrl()->GetUndoCount() + doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount();
  const int nRedo = post->GetUndoCtrl()->GetRedoCount() + doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetRedoCount();
  SetLengthUnit(T_DOC_SETTINGS::LENGTH_MM);

  const CClassGdsl* gdsl = post->GetTable<CClassGdsl>();
  T_GDSL_D made;
  T_RSLB_D res;
  // Makes the group record from the slab result of group 51 and hands that result back in res as
  // well. A position without bars gets an empty name and a spacing of 0, as the fourth one does.
  ASSERT_TRUE(gdsl->GetOrMake(51, made, res, 0));
  EXPECT_EQ(made.bars, (std::vector<std::string>{"D10", "D10", "D13", ""}));
  EXPECT_EQ(made.dSpacing, (std::array<double, 4>{200.0, 300.0, 250.0, 0.0}));
  EXPECT_EQ(res.nKind, 1);
  EXPECT_DOUBLE_EQ(res.dSpacing[1], 300.0);

  T_GDSL_D stored;
  // Group 50 has a slab result too, so a record could be made for it. The stored one takes
  // precedence, seen by its own bar names (HD13) and its grade, and this overload gives back no
  // result record.
  ASSERT_TRUE(gdsl->GetOrMake(50, stored, 0));
  EXPECT_EQ(stored.bars, (std::vector<std::string>{"HD13", "HD13", "HD10", "HD10"}));
  EXPECT_EQ(stored.strGrade, "SD400");
  EXPECT_DOUBLE_EQ(stored.dSpacing[1], 250.0);

  T_GDSL_D none;
  none.strGrade = "untouched";
  EXPECT_FALSE(gdsl->GetOrMake(10, none, 0)) << "a beam group has no slab result";
  EXPECT_EQ(none.strGrade, "untouched");
  T_GDCO_D column;
  ASSERT_TRUE(post->GetTable<CClassGdco>()->GetOrMake(30, column, 0));
  EXPECT_EQ(column.strBarA, "D22");
  EXPECT_EQ(column.countsA, (std::vector<UINT>{12, 3}));
  T_GDBE_D beam;
  T_RBEM_D beamRes;
  ASSERT_TRUE(post->GetTable<CClassGdbe>()->GetOrMake(10, beam, beamRes, 2));
  EXPECT_EQ(beam.bars, (std::vector<std::string>{"D22", "D19", "D10", "D13"}));
  EXPECT_EQ(beamRes.dTrailing, (std::array<double, 3>{0.5, 1.5, 2.5}));

  EXPECT_EQ(DesignRecordCount(*post), nRecords);
  EXPECT_EQ(post->GetUndoCtrl()->GetUndoCount() + doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount(), nUndo);
  EXPECT_EQ(post->GetUndoCtrl()->GetRedoCount() + doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetRedoCount(), nRedo);
  EXPECT_FALSE(doc.IsModified());
}

TEST(DesignResultsReplacement, DesignWritesReplaceTheirFamilyGenerationsDropEveryTableAnalysisKeepsThem) {
  CMDBCtrl mdb;
  Load(mdb, ReadFixtureFile("static.json"));
  Load(mdb, ReadFixtureFile("design.json"));
  DB_CDataBase* post = mdb.GetDBPost();
  // Copies, not references, so the comparisons below are with the state before the first write.
  const auto sets = post->GetTable<CClassPRset>()->GetRecords();
  const auto cols = post->GetTable<CClassRcol>()->GetRecords();
  ASSERT_FALSE(sets.empty());

  // Carries out one whole run: Begin, the optional writes, Commit. An empty fn stands for a run
  // that finishes without records, which still has its effect on the tables of its families.
  auto write = [&](int nKind, UINT nFamilies, const std::function<void(CResultWriter&)>& fn) {
    CResultWriter w(post);
    T_PRUN_D run;
    run.nRunKind = nKind;
    run.nFamilies = nFamilies;
    ASSERT_TRUE(w.Begin(run));
    if (fn) fn(w);
    ASSERT_TRUE(w.Commit());
  };

  // A concrete beam design: its table holds what the design wrote; the columns and sets stay.
  T_RBEM_D beam;
  beam.nOwnerK = 12;
  beam.bResult = true;
  // The new record belongs to group 12. The table must then equal this one record, so the earlier
  // beam result is replaced and not added to.
  write(RUN_KIND_DESIGN, RESULT_FAMILY_RC_BEAM,
        [&](CResultWriter& w) { EXPECT_TRUE(w.ReplaceTable<CClassRbem>(CClassRbem::RecordMap{{1, beam}})); });
  EXPECT_EQ(post->GetTable<CClassRbem>()->GetRecords(), (CClassRbem::RecordMap{{1, beam}}));
  EXPECT_EQ(post->GetTable<CClassRcol>()->GetRecords(), cols);
  EXPECT_EQ(post->GetTable<CClassGdsl>()->GetCount(), 1u);
  EXPECT_EQ(post->GetTable<CClassPRset>()->GetRecords(), sets);

  // A design of the slab family without records empties its tables only.
  write(RUN_KIND_DESIGN, RESULT_FAMILY_RC_OTHER, nullptr);
  EXPECT_EQ(post->GetTable<CClassRslb>()->GetCount(), 0u);
  // The group slab record outlived the beam design above and goes here: it is replaced with the
  // slab results it belongs to, not by just any design run.
  EXPECT_EQ(post->GetTable<CClassGdsl>()->GetCount(), 0u);
  EXPECT_EQ(post->GetTable<CClassRbem>()->GetCount(), 1u);

  // An analysis keeps them (stale results stay readable); a generation drops every design table.
  const size_t nDesign = DesignRecordCount(*post);
  write(RUN_KIND_ANALYSIS, RESULT_FAMILY_STATIC, nullptr);
  EXPECT_EQ(DesignRecordCount(*post), nDesign);
  // The family mask is 0, so dropping the design tables follows from the kind of run alone.
  write(RUN_KIND_GENERATION, 0, nullptr);
  for (UINT id : DesignClassIds()) EXPECT_EQ(post->GetClass(id)->GetCount(), 0u) << post->GetClass(id)->GetTableName();
}
