// The result writer: one step without an undo entry, one broadcast, all or nothing, and the
// replacement rules of generations, analyses and designs.
#include "platform/db/results/resultwriter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/db/classpont.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "resultwriterfixture.h"

using namespace resultfixture;

namespace {

// A step marked "no undo entry" empties both undo lists and still broadcasts once; the mark of
// a command that joins an open step does not count.
TEST(DBCommandNoUndoEntry, CommitEmptiesTheUndoAndRedoListsAndBroadcastsOnce) {
  DB_CDataBase db;
  CClassPont* pont = db.GetClassPont();
  ASSERT_TRUE(pont->TR_Add(1, {0, 0, 0}));
  ASSERT_TRUE(pont->TR_Add(2, {1, 0, 0}));
  // Leaves one entry in each list, so the commit below has both an undo and a redo entry to clear.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  ASSERT_EQ(db.GetUndoCtrl()->GetRedoCount(), 1);

  // Connected after the preparing edits, so the broadcasts of those edits are not counted.
  DBChangeListener bus;
  CDBCommand cmd(&db);
  cmd.SetCmd("no undo", 0, 0, 0, 0);
  // The mark has to be set before Begin; once the step is open a change is refused.
  ASSERT_TRUE(cmd.SetNoUndoEntry(true));
  ASSERT_TRUE(cmd.Begin());
  EXPECT_FALSE(cmd.SetNoUndoEntry(false)) << "the mark is fixed while the step is open";
  ASSERT_TRUE(pont->PrivateAdd(3, {2, 0, 0}));
  ASSERT_TRUE(cmd.Commit());
  EXPECT_TRUE(pont->Exist(3));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 0);
  EXPECT_EQ(db.GetUndoCtrl()->GetRedoCount(), 0);
  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].code, UPDATE_RECORDS_COMMITTED);
  EXPECT_EQ(bus.heard[0].pDB, &db);

  // The outer guard carries no mark. The inner command joins its step, so the inner commit does
  // not end it and the inner mark has no effect: the outer commit leaves one undo entry under the
  // outer name.
  CDBCommandGuard outer(&db, "outer");
  CDBCommand inner(&db);
  inner.SetNoUndoEntry(true);
  ASSERT_TRUE(inner.Begin());
  ASSERT_TRUE(pont->PrivateAdd(4, {3, 0, 0}));
  ASSERT_TRUE(inner.Commit());
  ASSERT_TRUE(outer.Commit());
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), "outer");
}

// Gives each test its own pair of databases, the model and the results, both reached through one
// CMDBCtrl. The tests can thus check that a write to the results leaves the model's undo list
// alone, and can count on set and run keys starting at 1.
class ResultWriterTest : public ::testing::Test {
 protected:
  DB_CDataBase* Post() { return mdb.GetDBPost(); }
  DB_CDataBase* Model() { return mdb.GetDB(); }
  CMDBCtrl mdb;
};

TEST_F(ResultWriterTest, CommitBroadcastsOnceNamingTheResultDatabaseAndLeavesNoUndoEntry) {
  // Gives the model an undo entry of its own, which the write to the result database must leave
  // standing.
  ASSERT_TRUE(Model()->GetClassPont()->TR_Add(1, {0, 0, 0}));
  // An edit of the result database made outside the writer has an undo entry until a write.
  ASSERT_TRUE(Post()->GetTable<CClassPChkr>()->TR_Add(7, {true, false}));
  ASSERT_EQ(Post()->GetUndoCtrl()->GetUndoCount(), 1);

  DBChangeListener bus;
  const UINT set = WriteStaticCase(Post(), 1.0);
  ASSERT_NE(set, 0u);

  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].code, UPDATE_RECORDS_COMMITTED);
  EXPECT_EQ(bus.heard[0].pDB, Post());
  // The run, the set and the three rows.
  ASSERT_EQ(bus.heard[0].items.size(), 5u);
  // The run record closes the list of changes, behind the set and its rows.
  EXPECT_EQ(bus.heard[0].items.back().nClassID, RCID_PRUN);
  EXPECT_EQ(Post()->GetUndoCtrl()->GetUndoCount(), 0);
  EXPECT_EQ(Post()->GetUndoCtrl()->GetRedoCount(), 0);
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_FALSE(Post()->IsCmdOpen());

  // The first run of a new database gets key 1.
  const T_PRUN_D* run = Post()->GetTable<CClassPRun>()->Find(1);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(*run, RunRecord(RUN_KIND_ANALYSIS, RESULT_FAMILY_STATIC));
  // WriteStaticCase starts node 2 at its base plus 100 and the beam row at its base plus 200,
  // hence 101 and 201 for a base of 1.
  EXPECT_EQ(*Post()->GetTable<CClassDisp>()->Find(set, 2), (Row<T_DISP_D>(set, 2, 101.0)));
  EXPECT_EQ(*Post()->GetTable<CClassStrg>()->Find(set, 1), (Row<T_STRG_D>(set, 1, 201.0)));
}

TEST_F(ResultWriterTest, AnAbortedWriteChangesNothingAndBroadcastsNothing) {
  ASSERT_NE(WriteStaticCase(Post(), 1.0), 0u);
  // Made after the write, because a commit of the writer empties the undo list. The entry must
  // still be there after both aborted writes.
  ASSERT_TRUE(Post()->GetTable<CClassPChkr>()->TR_Add(7, {true, false}));
  const ResultSnapshot before = SnapResults(*Post());

  DBChangeListener bus;
  // The first pass calls Abort, the second leaves the open writer to its destructor at the end of
  // the loop body. Both must roll back to the same snapshot.
  for (bool bByScope : {false, true}) {
    SCOPED_TRACE(bByScope ? "writer went out of scope" : "Abort");
    CResultWriter w(Post());
    // A generation would drop everything; then a new static set with a row.
    ASSERT_TRUE(w.Begin(RunRecord(RUN_KIND_GENERATION, 0)));
    const UINT set = w.AddSet({CASE_KIND_STATIC, 1, 0, RESULT_FAMILY_STATIC});
    ASSERT_NE(w.AddValue<CClassDisp>(Row<T_DISP_D>(set, 1, 5.0)), 0u);
    if (!bByScope) {
      w.Abort();
      EXPECT_FALSE(w.IsOpen());
    }
  }
  // Compares the records of eleven tables, so the generation's deletions and the new run, set and
  // row must all have been taken back.
  EXPECT_EQ(SnapResults(*Post()), before);
  EXPECT_TRUE(bus.heard.empty());
  EXPECT_EQ(Post()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_FALSE(Post()->IsCmdOpen());
  // The index is back too.
  EXPECT_NE(Post()->GetTable<CClassDisp>()->Find(1, 2), nullptr);
}

// A value row that names a set without a directory entry, or repeats a (set, entity), makes the
// commit fail with nothing written.
TEST_F(ResultWriterTest, ARefusedValueRowMakesTheCommitFailWithNothingWritten) {
  // The captureless lambdas convert to plain function pointers. Each gets the open writer and the
  // key of its new set, and makes the one call that must be refused.
  struct Case {
    const char* what;
    UINT (*add)(CResultWriter& w, UINT set);
  };
  const Case cases[] = {
      {"row of a set with no directory entry",
       [](CResultWriter& w, UINT set) { return w.AddValue<CClassMbcl>(Row<T_MBCL_D>(set + 50, 3, 0.0)); }},
      {"second displacement row of node 2",
       [](CResultWriter& w, UINT set) { return w.AddValue<CClassDisp>(Row<T_DISP_D>(set, 2, 9.0)); }},
      {"row of the old static set, dropped by this write",
       [](CResultWriter& w, UINT) { return w.AddValue<CClassReac>(Row<T_REAC_D>(1, 1, 0.0)); }},
  };
  // Fixes the old static set as key 1, which the third case names. The analysis below declares the
  // static family, so that set is gone by the time the row is offered.
  ASSERT_EQ(WriteStaticCase(Post(), 1.0), 1u);
  const ResultSnapshot before = SnapResults(*Post());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DBChangeListener bus;
    CResultWriter w(Post());
    ASSERT_TRUE(w.Begin(RunRecord(RUN_KIND_ANALYSIS, RESULT_FAMILY_STATIC)));
    const UINT set = w.AddSet({CASE_KIND_STATIC, 1, 0, RESULT_FAMILY_STATIC});
    ASSERT_NE(set, 0u);
    // A good row first: it gives the second case its duplicate of node 2, and shows that rows
    // already accepted are withdrawn with the rest.
    ASSERT_NE(w.AddValue<CClassDisp>(Row<T_DISP_D>(set, 2, 3.0)), 0u);
    // AddValue answers 0 for a refused row, and the failure sticks to the writer, so even the
    // valid row for node 4 is turned down afterwards.
    EXPECT_EQ(c.add(w, set), 0u);
    EXPECT_TRUE(w.IsFailed());
    // Later calls are refused too.
    EXPECT_EQ(w.AddValue<CClassDisp>(Row<T_DISP_D>(set, 4, 3.0)), 0u);
    // A failed commit also closes the step, which lets the next case begin a writer on the same
    // database.
    EXPECT_FALSE(w.Commit());
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(SnapResults(*Post()), before);
    EXPECT_TRUE(bus.heard.empty());
  }
}

TEST_F(ResultWriterTest, BeginIsRefusedOutsideAResultDatabaseOrWhileAStepIsOpen) {
  // Refused for the database alone, as no step is open on the model.
  CResultWriter onModel(Model());
  EXPECT_FALSE(onModel.Begin(RunRecord(RUN_KIND_ANALYSIS, 0)));

  // Stays open to the end of the test. Unlike a nested CDBCommand, a writer does not join a step
  // that is already open.
  CDBCommandGuard open(Post(), "open");
  CResultWriter w(Post());
  EXPECT_FALSE(w.Begin(RunRecord(RUN_KIND_ANALYSIS, 0)));
  EXPECT_FALSE(w.IsOpen());
}

TEST_F(ResultWriterTest, SetsTablesAndRunRecordFollowTheWritersRules) {
  CResultWriter w(Post());
  // Declares just the beam family; the steel column family gets into the run record through the
  // set added below.
  ASSERT_TRUE(w.Begin(RunRecord(RUN_KIND_DESIGN, RESULT_FAMILY_RC_BEAM)));
  // A checker table of valid check codes is written whole; the run and value tables are not
  // the engine's to replace.
  ASSERT_TRUE(w.ReplaceTable<CClassPChkr>({{1, {true, false}}, {140, {true, true}}}));
  // The first ratio is 0.0 on purpose: a zero has to be stored as a value, not taken for a missing
  // one.
  ASSERT_TRUE(w.ReplaceTable<CClassPRstr>({{12, {0.0, 0.5, 3, 1, true}}}));
  ASSERT_NE(w.AddSet({CASE_KIND_STATIC, 2, 0, RESULT_FAMILY_STEEL_COLUMN}), 0u);
  ASSERT_TRUE(w.Commit());
  // The run key can still be asked for after the commit.
  const T_PRUN_D* run = Post()->GetTable<CClassPRun>()->Find(w.GetRunKey());
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->nFamilies, RESULT_FAMILY_RC_BEAM | RESULT_FAMILY_STEEL_COLUMN)
      << "the run names what it declared and every family it wrote";
  EXPECT_EQ(Post()->GetTable<CClassPChkr>()->GetCount(), 2u);
  ASSERT_NE(Post()->GetTable<CClassPRstr>()->Find(12), nullptr);
  EXPECT_EQ(Post()->GetTable<CClassPRstr>()->Find(12)->dRatio0, 0.0);

  struct Refused {
    const char* what;
    BOOL (*call)(CResultWriter& w);
  };
  // Codes 1 and 140 were accepted above, so 0 and 141 sit just outside the two ends of the range.
  // The AddSet cases return a set key, where 0 for a refusal turns into FALSE.
  const Refused refused[] = {
      {"check code 141",
       [](CResultWriter& w) {
         return w.ReplaceTable<CClassPChkr>({{141, {true, false}}});
       }},
      {"check code 0",
       [](CResultWriter& w) {
         return w.ReplaceTable<CClassPChkr>({{0, {true, false}}});
       }},
      {"the run table", [](CResultWriter& w) { return w.ReplaceTable<CClassPRun>({}); }},
      {"the set table", [](CResultWriter& w) { return w.ReplaceTable<CClassPRset>({}); }},
      {"a value table", [](CResultWriter& w) { return w.ReplaceTable<CClassDisp>({}); }},
      {"a set of two families",
       [](CResultWriter& w) {
         return static_cast<BOOL>(w.AddSet({CASE_KIND_STATIC, 3, 0, RESULT_FAMILY_STATIC | RESULT_FAMILY_EIGEN}));
       }},
      {"a set of no family",
       [](CResultWriter& w) {
         return static_cast<BOOL>(w.AddSet({CASE_KIND_STATIC, 3, 0, 0}));
       }},
      {"the same address and family twice",
       [](CResultWriter& w) {
         // The first call takes the address; the second repeats kind, case and family and must be
         // refused. The same address under another family is allowed, as the design case of
         // ReplacementByRunKind shows.
         w.AddSet({CASE_KIND_SPECTRUM, 3, 0, RESULT_FAMILY_SPECTRUM});
         return static_cast<BOOL>(w.AddSet({CASE_KIND_SPECTRUM, 3, 0, RESULT_FAMILY_SPECTRUM}));
       }},
  };
  // Taken after the first writer's commit, so its run, set and tables are part of what each
  // refused write must leave as it was.
  const ResultSnapshot before = SnapResults(*Post());
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    CResultWriter w2(Post());
    ASSERT_TRUE(w2.Begin(RunRecord(RUN_KIND_ANALYSIS, 0)));
    EXPECT_FALSE(r.call(w2));
    // One refused call is enough to fail the whole write, so not even the run record of w2
    // remains.
    EXPECT_FALSE(w2.Commit());
    EXPECT_EQ(SnapResults(*Post()), before);
  }
}

// What a second write leaves of a first one, by the kind of the second run.
TEST_F(ResultWriterTest, ReplacementByRunKind) {
  // One row per kind of second run: what that run declares and writes, then what must be left once
  // it has committed.
  struct Case {
    const char* what;
    int nKind;
    UINT nFamilies;      // declared by the second run
    bool bWritesStatic;  // the second run writes a static set of case 1
    bool bFirstStatic;   // the first static set and its rows are left
    bool bSpectrum;      // the first write's spectrum set is left
    bool bModelKept;     // the analysis model and the strength and checker records are left
    size_t nSets;
  };
  // The set counts start from two sets, one static and one spectrum. A static analysis swaps the
  // first static set for its own, 2; without a new set 1 is left; a generation leaves 0; a design
  // adds its beam set to both, 3; the fixture run drops the spectrum set it declares, 1.
  const Case cases[] = {
      {"second analysis, static only", RUN_KIND_ANALYSIS, RESULT_FAMILY_STATIC, true, false, true, true, 2},
      {"second analysis declares static but writes none", RUN_KIND_ANALYSIS, RESULT_FAMILY_STATIC, false, false, true,
       true, 1},
      {"generation", RUN_KIND_GENERATION, 0, false, false, false, false, 0},
      {"design", RUN_KIND_DESIGN, RESULT_FAMILY_RC_BEAM | RESULT_FAMILY_RC_COLUMN, false, true, true, true, 3},
      {"fixture writing spectrum results", RUN_KIND_FIXTURE, RESULT_FAMILY_SPECTRUM, false, true, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new database for each case, since every case needs the same two writes in front of it.
    CMDBCtrl fresh;
    DB_CDataBase* post = fresh.GetDBPost();
    const UINT first = WriteStaticCase(post, 1.0);
    ASSERT_NE(first, 0u);
    UINT spectrum = 0;
    {
      CResultWriter w(post);
      // Declares the spectrum family alone, so the static set of the first write survives and both
      // are there for the run under test.
      ASSERT_TRUE(w.Begin(RunRecord(RUN_KIND_ANALYSIS, RESULT_FAMILY_SPECTRUM)));
      spectrum = w.AddSet({CASE_KIND_SPECTRUM, 1, 0, RESULT_FAMILY_SPECTRUM});
      ASSERT_NE(w.AddValue<CClassDisp>(Row<T_DISP_D>(spectrum, 2, 7.0)), 0u);
      // One strength row, one checker row, two nodes and one load case give the counts below
      // something to lose.
      ASSERT_TRUE(w.ReplaceTable<CClassPRstr>({{1, {0.9, 0.4, 2, 0, false}}}));
      ASSERT_TRUE(w.ReplaceTable<CClassPChkr>({{5, {true, true}}}));
      ASSERT_TRUE(w.ReplaceTable<CClassPNode>({{1, {0.0, 0.0, 0.0, 200000}}, {2, {0.0, 0.0, 3.5, 200001}}}));
      ASSERT_TRUE(w.ReplaceTable<CClassPStld>({{1, {"D", "Dead"}}}));
      ASSERT_TRUE(w.Commit());
    }

    CResultWriter w(post);
    ASSERT_TRUE(w.Begin(RunRecord(c.nKind, c.nFamilies)));
    UINT second = 0;
    if (c.bWritesStatic) {
      second = w.AddSet({CASE_KIND_STATIC, 1, 0, RESULT_FAMILY_STATIC});
      ASSERT_NE(w.AddValue<CClassDisp>(Row<T_DISP_D>(second, 2, 500.0)), 0u);
    }
    if (c.nKind == RUN_KIND_DESIGN) {
      // Same kind and case as the first static set, but another family, so the address does not
      // clash and the old set stays.
      ASSERT_NE(w.AddSet({CASE_KIND_STATIC, 1, 0, RESULT_FAMILY_RC_BEAM}), 0u);
    }
    ASSERT_TRUE(w.Commit());

    const CClassPRset* sets = post->GetTable<CClassPRset>();
    const CClassDisp* disp = post->GetTable<CClassDisp>();
    EXPECT_EQ(sets->GetCount(), c.nSets);
    // Exist answers a BOOL, so it is compared with FALSE to get a bool that matches the expected
    // column.
    EXPECT_EQ(sets->Exist(first) != FALSE, c.bFirstStatic);
    EXPECT_EQ(disp->Find(first, 1) != nullptr, c.bFirstStatic);
    EXPECT_EQ(post->GetTable<CClassStrg>()->Find(first, 1) != nullptr, c.bFirstStatic);
    EXPECT_EQ(sets->Exist(spectrum) != FALSE, c.bSpectrum);
    EXPECT_EQ(disp->Find(spectrum, 2) != nullptr, c.bSpectrum);
    // Of the second runs here, the generation is the one that empties the strength, checker and
    // node tables. The load case table keeps its row even then.
    EXPECT_EQ(post->GetTable<CClassPRstr>()->GetCount(), c.bModelKept ? 1u : 0u);
    EXPECT_EQ(post->GetTable<CClassPChkr>()->GetCount(), c.bModelKept ? 1u : 0u);
    EXPECT_EQ(post->GetTable<CClassPNode>()->GetCount(), c.bModelKept ? 2u : 0u);
    EXPECT_EQ(post->GetTable<CClassPStld>()->GetCount(), 1u) << "cases are the engine's to replace";
    // No row outlives its set.
    for (const auto& [k, row] : disp->GetRecords()) EXPECT_TRUE(sets->Exist(row.nSetK)) << "row " << k;
    if (c.bWritesStatic) {
      // The spectrum set's row of node 2 and the new static row of node 2; both rows of the first
      // static set are gone.
      EXPECT_EQ(disp->GetCount(), 2u);
      ASSERT_NE(disp->Find(second, 2), nullptr);
      EXPECT_EQ(disp->Find(second, 2)->dVal[0], 500.0);
      EXPECT_EQ(disp->Find(second, 1), nullptr) << "the first write's row of node 1 went with its set";
    }
    // Every run stays on record.
    EXPECT_EQ(post->GetTable<CClassPRun>()->GetCount(), 3u);
  }
}

}  // namespace
