// Runs with the synchronous executor and scripted engines: the end signals and their order,
// runs without an engine, modes, staleness and the group design runs.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/classmgrp.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultfixture.h"
#include "runfixture.h"

using namespace runtest;

namespace {

// The tests start runs through the document or a group table, let CMsgQueue::Pump deliver what was
// posted, and compare the shared event log with the expected signals. The fixture's frame, printer
// and connector fill that log; a test that wants the "finished" entries adds a RecRegression
// itself. For the queued runs starting and pumping are separate steps, so a check between the two
// sees a run still in progress. Loops clear the log in each round, because the counts cover
// everything since the last clear.
class RunCtrlTest : public RunFixture {};

// Static results of a fixture file (a run record of the fixture kind, no digest).
bool LoadStaticFixture(CDBDoc& d) {
  // A run record in the state "done" is enough for SetModePost to succeed in the Modes test, even
  // with no tables and no sets, so no engine has to run first.
  const char* text = R"({"format": "calyra-results", "version": 1, "units": {"force": "N", "length": "m"},
    "run": {"engineId": "linear", "state": "done", "families": ["static"]}, "tables": {}, "sets": []})";
  std::string err;
  const bool bOk = CResultFixture::LoadText(text, "static.json", *d.GetMDBCtrl(), err);
  // The result is returned so that the caller can stop with ASSERT_TRUE; an ASSERT here would not
  // compile, since gtest allows it only in functions that return void.
  EXPECT_TRUE(bOk) << err;
  return bOk;
}

TEST_F(RunCtrlTest, AnalysisReturnsAtOnceAndEndsInOrderAtThePump) {
  // The recorder is the regression instance for this scope only; without it the log would hold no
  // "finished 0".
  RecRegression reg(log);
  ASSERT_TRUE(doc.IsPreMode());
  doc.RunAnalysis();
  EXPECT_TRUE(doc.IsExcuted());
  EXPECT_TRUE(log.empty()) << "nothing is delivered before the pump";
  ASSERT_GE(CMsgQueue::GetPendingCount(), 1u);
  // The start command is at the front of the queue, so the frame hears of the run before any of
  // its results.
  EXPECT_EQ(CMsgQueue::GetPending().front().wParam, 34687u);

  CMsgQueue::Pump();
  // The whole log is compared, so an extra, missing or swapped signal fails. The write of the
  // result database (3) precedes the switch to result mode (8), and the frame's end command comes
  // last, after the regression link was told.
  const Log expected = {"cmd 34687", "code 3 post", "code 8", "code 21", "code 10", "finished 0", "cmd 34688"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(doc.IsExcuted());
  EXPECT_TRUE(doc.IsPostMode());
  EXPECT_TRUE(doc.IsAnalStop());
  EXPECT_TRUE(doc.GetPostCtrl()->IsPostEnable());
  EXPECT_EQ(doc.GetMDBCtrl()->GetCurrentDB(), doc.GetMDBCtrl()->GetDBPost());
  // The run left no undo entry and the modelling history alone.
  EXPECT_EQ(doc.GetMDBCtrl()->GetDBPost()->GetUndoCtrl()->GetUndoCount(), 0);
  ASSERT_EQ(analysis->GetCalls().size(), 1u);
  // The digest handed to the engine must be the one the run controller still holds after the run.
  EXPECT_EQ(analysis->GetCalls()[0].strModelDigest, doc.GetRunCtrl()->GetDigest().GetText());
}

TEST_F(RunCtrlTest, AnalysisWithAFixturePackageWritesItsSets) {
  const char* text = R"({"format": "calyra-results", "version": 1, "units": {"force": "N", "length": "m"},
    "run": {"engineId": "linear", "state": "done", "families": ["static"]},
    "tables": {"PSTLD": [{"key": 1, "type": "D", "name": "DL"}]},
    "sets": [{"key": 4, "kind": 1, "caseKey": 1, "stage": 0, "family": "static",
              "values": {"DISP": [{"key": 1, "setKey": 4, "entityKey": 7, "values": [0.25, 0, 0, 0, 0, 0]}]}}]})";
  std::string err;
  analysis->SetPackage(CScriptedEngine::MakeFixturePackage(text, err));
  // A bad fixture text stops the test here and not later at a missing displacement.
  ASSERT_EQ(err, "");
  log.clear();
  doc.RunAnalysis();
  CMsgQueue::Pump();
  EXPECT_EQ(Count(log, "cmd 34688"), 1u);
  const CClassDisp* pDisp = doc.GetMDBCtrl()->GetDBPost()->GetTable<CClassDisp>();
  ASSERT_EQ(pDisp->GetCount(), 1u);
  // The first of the six components and the entity key must come through the run unchanged: 0.25
  // at entity 7.
  EXPECT_EQ(pDisp->GetRecords().begin()->second.dVal[0], 0.25);
  EXPECT_EQ(pDisp->GetRecords().begin()->second.nEntityK, 7u);
}

TEST_F(RunCtrlTest, AnalysisAndDesignSendsTenOnceAfterTheDesignEnd) {
  doc.RunAnalysisAndDesign();
  CMsgQueue::Pump();
  EXPECT_EQ(Count(log, "code 10"), 1u);
  EXPECT_EQ(Count(log, "code 36"), 1u);
  // The analysis and the design each write the result database, hence two commits but a single 10
  // for the whole start.
  EXPECT_EQ(Count(log, "code 3 post"), 2u);
  EXPECT_LT(IndexOf(log, "code 21"), IndexOf(log, "code 36"));
  EXPECT_LT(IndexOf(log, "code 36"), IndexOf(log, "code 10"));
  EXPECT_LT(IndexOf(log, "cmd 34688"), IndexOf(log, "cmd 34690"));
  EXPECT_EQ(Count(log, "cmd 34689"), 0u);
  EXPECT_TRUE(CPostCtrl4Dgn(doc.GetMDBCtrl()->GetDBPost()).IsDesignResultEnable());
}

TEST_F(RunCtrlTest, FailingAnalysisChangesNoResultAndStillEnds) {
  // Earlier results must survive the failed run byte for byte.
  doc.RunAnalysis();
  CMsgQueue::Pump();
  // Back to modelling mode, so that the IsPreMode check in the loop shows that a failed run does
  // not switch to the results.
  doc.SetModePre();
  const std::vector<unsigned char> before = PostBytes();
  analysis->SetAction(CScriptedEngine::EAction::Fail);
  analysis->SetFailText("matrix singular");

  for (bool bWithDesign : {false, true}) {
    SCOPED_TRACE(bWithDesign ? "analysis and design" : "analysis");
    log.clear();
    RecRegression reg(log);
    bWithDesign ? doc.RunAnalysisAndDesign() : doc.RunAnalysis();
    CMsgQueue::Pump();
    // One error line for each start, also for the combined run, which loses both of its parts.
    EXPECT_EQ(CountPrefix(log, "line [오류] "), 1u);
    EXPECT_EQ(PostBytes(), before);
    EXPECT_TRUE(doc.IsPreMode());
    EXPECT_EQ(Count(log, "code 8"), 0u);
    // The design end is still sent when a design was asked for, although the design engine is
    // never called.
    EXPECT_EQ(Count(log, "code 36"), bWithDesign ? 1u : 0u);
    EXPECT_EQ(Count(log, "code 10"), 1u);
    EXPECT_EQ(Count(log, "cmd 34689"), 1u);
    EXPECT_EQ(Count(log, "finished 0"), 1u);
    EXPECT_LT(IndexOf(log, "code 10"), IndexOf(log, "finished 0"));
  }
  // Checked after the loop, so it covers both failed rounds; the first run above was an analysis
  // alone.
  EXPECT_TRUE(design->GetCalls().empty()) << "no design part after a failed analysis";
}

// Every run ends with its signals whatever its outcome; a failed design posts 34689.
TEST_F(RunCtrlTest, RunsWithoutEngineAndDesignOutcomes) {
  struct Case {
    const char* name;
    std::function<void(CDBDoc&)> start;
    bool bDesignEngine;
    CScriptedEngine::EAction designAction;
    // Each flag says whether its signal is expected once or not at all. The b34689 flag also
    // decides the error lines: a run ending in 34689 prints exactly one.
    bool b36, b34689, b34690;
  };
  using A = CScriptedEngine::EAction;
  // The first six rows end in 34689 without a design end, even with a design engine installed. The
  // pre-design ends in 34689 too but does send 36, as the designs do.
  const Case cases[] = {
      {"pushover", [](CDBDoc& d) { d.RunPushoverAnalysis(); }, true, A::Succeed, false, true, false},
      {"time history", [](CDBDoc& d) { d.RunNLTMHistAnalysis(); }, true, A::Succeed, false, true, false},
      {"slab detail", [](CDBDoc& d) { d.RunSlabDetailAnalysis(); }, true, A::Succeed, false, true, false},
      {"slab detail ldsp", [](CDBDoc& d) { d.RunSlabDetailLdspAnalysis(); }, true, A::Succeed, false, true, false},
      {"pile", [](CDBDoc& d) { d.RunFoundationPileAnalysis(); }, true, A::Succeed, false, true, false},
      {"stiffness", [](CDBDoc& d) { d.RunStructureStiffnessAnalysis(); }, true, A::Succeed, false, true, false},
      {"pre-design", [](CDBDoc& d) { d.RunPreDesign(); }, true, A::Succeed, true, true, false},
      {"design without engine", [](CDBDoc& d) { d.RunDesign(); }, false, A::Succeed, true, true, false},
      {"design that fails", [](CDBDoc& d) { d.RunDesign(); }, true, A::Fail, true, true, false},
      {"design that writes", [](CDBDoc& d) { d.RunDesign(); }, true, A::Succeed, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    RecRegression reg(log);
    // A nullptr empties the slot; the engine lives on in the fixture's shared pointer, so the next
    // round can install it again.
    doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_DESIGN, c.bDesignEngine ? design : nullptr);
    // The action stays on the shared engine from round to round, so each round sets it anew;
    // otherwise the last row would inherit Fail.
    design->SetAction(c.designAction);
    c.start(doc);
    EXPECT_TRUE(doc.IsExcuted());
    EXPECT_EQ(CountPrefix(log, "line "), 0u) << "the end arrives at the pump";
    CMsgQueue::Pump();
    const bool bFails = c.b34689;
    EXPECT_EQ(CountPrefix(log, "line [오류] "), bFails ? 1u : 0u);
    EXPECT_EQ(Count(log, "code 36"), c.b36 ? 1u : 0u);
    EXPECT_EQ(Count(log, "cmd 34689"), c.b34689 ? 1u : 0u);
    EXPECT_EQ(Count(log, "cmd 34690"), c.b34690 ? 1u : 0u);
    EXPECT_EQ(Count(log, "code 10"), 1u);
    EXPECT_EQ(Count(log, "finished 0"), 1u);
    // IndexOf gives -1 for a missing entry, so the order is compared only where both signals are
    // expected.
    if (c.b36 && c.b34690) {
      EXPECT_LT(IndexOf(log, "code 36"), IndexOf(log, "cmd 34690"));
    }
    EXPECT_FALSE(doc.IsExcuted());
    EXPECT_TRUE(doc.IsAnalStop());
  }
  // The analysis engine is installed through the whole loop, and none of these starts may fall
  // back on it.
  EXPECT_TRUE(analysis->GetCalls().empty());
}

TEST_F(RunCtrlTest, ModelCheckAndGroupDesignsSendNoTenAndNoFrameCommand) {
  // The model check runs at once on the UI thread, without an engine: its lines are printed
  // before it returns (the fixture's member has no node, so it finds errors).
  RecRegression reg(log);
  EXPECT_FALSE(doc.CheckAnalysisModel());
  EXPECT_FALSE(doc.IsExcuted());
  EXPECT_GE(CountPrefix(log, "line [오류] "), 1u);
  EXPECT_EQ(Count(log, "finished 0"), 1u);
  // The pump shows that the check left no command for the frame in the queue.
  CMsgQueue::Pump();
  EXPECT_EQ(CountPrefix(log, "cmd "), 0u);
  EXPECT_EQ(Count(log, "code 10"), 0u);
  EXPECT_TRUE(analysis->GetCalls().empty());
  EXPECT_TRUE(doc.IsPreMode());

  CClassMgrp* pMgrp = doc.GetMDBCtrl()->GetDB()->GetTable<CClassMgrp>();
  log.clear();
  EXPECT_TRUE(pMgrp->RunSelectedGroupDesign({3, 4}));
  // The engine has its call recorded before any pump, with the group keys in the order they were
  // given.
  ASSERT_EQ(design->GetCalls().size(), 1u);
  EXPECT_EQ(design->GetCalls()[0].groupKeys, (std::vector<UINT>{3, 4}));
  doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_DESIGN, nullptr);
  EXPECT_FALSE(pMgrp->RunSelectedGroupDesign({3}));
  EXPECT_FALSE(pMgrp->RunSelectedBasePlateGroupDesign({3}));
  // With the slot empty both calls return false and print one error line each; the successful
  // design before them printed none, so the total is two.
  EXPECT_EQ(CountPrefix(log, "line [오류] "), 2u);
  CMsgQueue::Pump();
  // The log was last cleared before the first group design, so these zero counts hold for all
  // three calls.
  EXPECT_EQ(CountPrefix(log, "cmd "), 0u);
  EXPECT_EQ(Count(log, "code 10"), 0u);
  EXPECT_EQ(Count(log, "code 36"), 0u);
}

TEST_F(RunCtrlTest, SecondStartIsRefusedWithOneLineAndStillEnds) {
  // Not pumped yet, so this run still counts as executing when the second start comes.
  doc.RunAnalysis();
  EXPECT_FALSE(doc.AllowAnalysis());
  doc.RunAnalysisAndDesign();
  // The refusal is printed at once, while its end signals are counted after the pump.
  EXPECT_EQ(CountPrefix(log, "line [오류] "), 1u);
  CMsgQueue::Pump();
  // Two starts but one engine call: the refused start gets its end signals without reaching the
  // engine.
  EXPECT_EQ(analysis->GetCalls().size(), 1u);
  EXPECT_EQ(Count(log, "cmd 34688"), 1u);
  EXPECT_EQ(Count(log, "cmd 34689"), 1u) << "the refused start";
  EXPECT_EQ(Count(log, "code 36"), 1u) << "the refused start had a design part";
  EXPECT_TRUE(doc.AllowAnalysis());
}

TEST_F(RunCtrlTest, AllowAnalysisNeedsAMember) {
  // The fixture gives the document one member, so the first answer is yes; after DeleteContents
  // there is none left.
  EXPECT_TRUE(doc.AllowAnalysis());
  doc.DeleteContents();
  EXPECT_FALSE(doc.AllowAnalysis());
}

TEST_F(RunCtrlTest, Modes) {
  // Without results the switch is refused silently: no code is sent and the mode stays.
  EXPECT_FALSE(doc.SetModePost());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(doc.IsPreMode());

  ASSERT_TRUE(LoadStaticFixture(doc));
  // Cleared so that the comparison below sees the mode switch alone.
  log.clear();
  EXPECT_TRUE(doc.SetModePost());
  EXPECT_EQ(log, (Log{"code 8"}));
  EXPECT_TRUE(doc.IsPostMode());
  EXPECT_TRUE(doc.IsPost3DMode());
  // The current database follows the mode: the result database here, the model database after
  // SetModePre.
  EXPECT_EQ(doc.GetMDBCtrl()->GetCurrentDB(), doc.GetMDBCtrl()->GetDBPost());

  log.clear();
  EXPECT_TRUE(doc.SetModePre());
  EXPECT_EQ(log, (Log{"code 7"}));
  EXPECT_FALSE(doc.IsPost3DMode());
  EXPECT_EQ(doc.GetMDBCtrl()->GetCurrentDB(), doc.GetMDBCtrl()->GetDB());
}

TEST_F(RunCtrlTest, StalenessFollowsAnalysisRelevantChanges) {
  doc.RunAnalysis();
  CMsgQueue::Pump();
  doc.SetModePre();
  EXPECT_FALSE(doc.IsResultStale());

  // The fixture's member has section 1, so 2 is a real change.
  ChangeMember(2);
  EXPECT_TRUE(doc.IsResultStale());
  EXPECT_TRUE(doc.GetPostCtrl()->IsPostEnable()) << "stale results stay readable";
  ASSERT_TRUE(doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->Undo());
  // Undo restores the model the run saw, and the results count as current again; redo makes them
  // stale once more. Staleness follows the content of the model, not the number of edits.
  EXPECT_FALSE(doc.IsResultStale());
  ASSERT_TRUE(doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->Redo());
  EXPECT_TRUE(doc.IsResultStale());
  // Back to the analysed model, so that the next check depends on the group alone.
  ASSERT_TRUE(doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->Undo());

  {
    DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
    // The inner block ends this step before staleness is asked for.
    CDBCommandGuard step(db, "group");
    T_MGRP_D g;
    g.strName = "G1";
    g.membs = {1};
    db->GetTable<CClassMgrp>()->PrivateAdd(1, g);
  }
  EXPECT_FALSE(doc.IsResultStale()) << "a member group is not analysis-relevant";

  ChangeMember(3);
  log.clear();
  EXPECT_TRUE(doc.SetModePost());
  // Stale results can still be opened: the switch succeeds, but prints one line before it sends
  // its code 8.
  EXPECT_EQ(CountPrefix(log, "line "), 1u);
  EXPECT_EQ(log.back(), "code 8");
}

}  // namespace
