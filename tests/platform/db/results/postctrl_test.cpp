// The post controller: presence flags from the stored tables, case selection, and the value
// queries in the current units; the design controller's flags and strength ratios.
#include "platform/db/results/postctrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fixturetext.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelfile.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/unitctrl.h"

using namespace fixturetext;

namespace {

// Asks for each flag below POST_FLAG_COUNT, so comparing the result with an expected set also
// proves that no other flag is on.
std::set<EPostFlag> FlagsOf(const CPostCtrl& post) {
  std::set<EPostFlag> on;
  for (int f = 0; f < POST_FLAG_COUNT; ++f)
    if (post.IsFlag(static_cast<EPostFlag>(f))) on.insert(static_cast<EPostFlag>(f));
  return on;
}

const std::string kThreeModes = R"({"PEIGV": )" + ModeRecords(3) + "}";

TEST(PostCtrlFlags, FollowTheLatestRunRecordAndTheCountsAndSurviveSaveAndReopen) {
  struct Case {
    const char* name;
    std::string fixture;  // empty: nothing loaded
    std::set<EPostFlag> on;
    int nEigv;
  };
  // One family can raise several flags: "rcBeam" sets the general design flag, the concrete flag
  // and the beam flag, "steelColumn" only the first two levels. Eigen needs both the family and at
  // least one mode. A failed run raises nothing, yet its three modes are still counted, because
  // GetNumEigv looks at the table and not at the state of the run.
  const std::vector<Case> cases = {
      {"empty result database", "", {}, 0},
      {"static", Fixture(R"(["static"])"), {POST_FLAG_STATIC}, 0},
      {"eigen with three modes", Fixture(R"(["eigen"])", kThreeModes), {POST_FLAG_EIGEN}, 3},
      {"eigen family without a mode record", Fixture(R"(["eigen"])"), {}, 0},
      {"concrete beam design",
       Fixture(R"(["rcBeam"])"),
       {POST_FLAG_DESIGN, POST_FLAG_RC_DESIGN, POST_FLAG_RC_BEAM},
       0},
      {"steel column design", Fixture(R"(["steelColumn"])"), {POST_FLAG_DESIGN, POST_FLAG_STEEL_DESIGN}, 0},
      {"SRC design", Fixture(R"(["srcOther"])"), {POST_FLAG_DESIGN, POST_FLAG_SRC_DESIGN}, 0},
      {"pushover and time history",
       Fixture(R"(["pushover", "timeHistory"])"),
       {POST_FLAG_PUSHOVER, POST_FLAG_TIME_HISTORY},
       0},
      {"drawing information and checker",
       Fixture(R"(["drawingInfo", "checker"])"),
       {POST_FLAG_DRAWING_INFO, POST_FLAG_CHECKER},
       0},
      {"failed run", Fixture(R"(["static", "eigen"])", kThreeModes, "[]", "failed"), {}, 3},
      {"cancelled run", Fixture(R"(["static", "rcBeam"])", "{}", "[]", "cancelled"), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMDBCtrl mdb;
    if (!c.fixture.empty()) Load(mdb, c.fixture);
    CPostCtrl post(mdb.GetDBPost());
    EXPECT_EQ(FlagsOf(post), c.on);
    EXPECT_EQ(post.GetNumEigv(), c.nEigv);

    // The model file keeps what the flags read.
    const std::vector<unsigned char> bytes = CModelFile::Encode(*mdb.GetDB(), *mdb.GetDBPost());
    CMDBCtrl reopened;
    ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), *reopened.GetDB(), *reopened.GetDBPost()),
              EModelFileStatus::Ok);
    // A new controller over the reopened database, so the flags can only come from what the file
    // stored.
    CPostCtrl after(reopened.GetDBPost());
    EXPECT_EQ(FlagsOf(after), c.on);
    EXPECT_EQ(after.GetNumEigv(), c.nEigv);
  }
}

TEST(PostCtrlFlags, TheDesignAndDrawingControllersAnswerFromTheSameTable) {
  CMDBCtrl mdb;
  Load(mdb, Fixture(R"(["rcBeam", "drawingInfo"])"));
  // Both controllers live through the later loads without being attached again, so their answers
  // have to follow the database and cannot be fixed when they are set up.
  CPostCtrl4Dgn dgn;
  dgn.SetDBPost(mdb.GetDBPost());
  EXPECT_TRUE(dgn.IsDesignResultEnable());
  EXPECT_TRUE(dgn.IsConcreteDesignResultEnable());
  EXPECT_TRUE(dgn.IsConcreteDesignResultEnableBeam());
  EXPECT_FALSE(dgn.IsConcreteDesignResultEnableColumn());
  EXPECT_FALSE(dgn.IsConcreteDesignResultEnableWall());
  EXPECT_FALSE(dgn.IsSteelDesignResultEnable());
  EXPECT_FALSE(dgn.IsSrcDesignResultEnable());
  CPostCtrl post(mdb.GetDBPost());
  EXPECT_TRUE(post.GetPostCtrl4DrawInfo()->IsDrawInfoEnable());

  // A later run of other families leaves them: the design results stay readable.
  Load(mdb, Fixture(R"(["static"])"));
  // Each family keeps the outcome of its own latest run: static is now on from this load, and the
  // beam design is still on from the first.
  EXPECT_TRUE(post.IsPostEnable());
  EXPECT_TRUE(dgn.IsConcreteDesignResultEnableBeam());
  // A failed run of a family takes that family's flag away, and only it.
  Load(mdb, Fixture(R"(["rcBeam"])", "{}", "[]", "failed"));
  EXPECT_FALSE(dgn.IsConcreteDesignResultEnableBeam());
  EXPECT_TRUE(post.IsPostEnable());
}

TEST(PostCtrlChecker, NoGoodResultsAndAvailability) {
  CMDBCtrl mdb;
  CPostCtrl post(mdb.GetDBPost());
  EXPECT_FALSE(post.ExistNoGoodResult());
  Load(mdb, Fixture(R"(["checker"])", R"({"PCHKR": [{"key": 3, "available": true, "noGood": false},
                                                  {"key": 9, "available": true, "noGood": true}]})"));
  // Key 3 is available and good, key 9 is available and not good, and key 4 has no record, which
  // counts as not available. One bad record among the two is enough for ExistNoGoodResult.
  EXPECT_TRUE(post.IsCheckAvailable(3));
  EXPECT_FALSE(post.IsCheckNoGood(3));
  EXPECT_TRUE(post.IsCheckNoGood(9));
  EXPECT_FALSE(post.IsCheckAvailable(4));
  EXPECT_TRUE(post.ExistNoGoodResult());
}

class PostCtrlQueryTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(mdb, ReadFixtureFile("static.json")); }
  void TearDown() override { CUnitCtrl::ResetDocSettings(); }
  // Changes a copy of the current settings, so the ones not named here keep their values. The
  // model's length unit moves together with the display unit. A failing ASSERT leaves only this
  // helper, not the test that called it.
  static void SetUnits(int nForce, int nLength) {
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurForceUnit = nForce;
    s.nCurLengthUnit = nLength;
    s.nModelLengthUnit = nLength;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  }
  // The two steps behind every query: MakeLoadComb describes the case, SelectLoadComb makes it the
  // one that is read.
  void SelectStaticCase1() {
    T_PLCOM_D lc;
    ASSERT_TRUE(post.MakeLoadComb(CASE_KIND_STATIC, 1, lc));
    ASSERT_TRUE(post.SelectLoadComb(lc, 0, 0));
  }
  // Has to stay declared before post, which is initialised from it.
  CMDBCtrl mdb;
  CPostCtrl post{mdb.GetDBPost()};
};

TEST_F(PostCtrlQueryTest, ValuesLeaveInTheCurrentForceAndLengthUnits) {
  struct Case {
    int nForce, nLength;
    // Expected values after conversion. The stored axial force is 1 N, so it reads 0.001 in both
    // kN rows whatever the length unit, while the moment depends on both units.
    double dx, rx, moment, axial;
  };
  const Case cases[] = {
      // 0.001 m is 1 mm; 2000 N·m is 2 kN·m, that is 2000 kN·mm; rotations stay radians.
      {T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_MM, 1.0, 0.0001, 2000.0, 0.001},
      {T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_M, 0.001, 0.0001, 2.0, 0.001},
      {T_DOC_SETTINGS::FORCE_N, T_DOC_SETTINGS::LENGTH_M, 0.001, 0.0001, 2000.0, 1.0},
  };
  // The case is selected once, before the units change. The loop therefore shows that values are
  // converted when they are queried, not when the case is selected.
  SelectStaticCase1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nLength);
    SetUnits(c.nForce, c.nLength);
    T_DISP_D d;
    ASSERT_TRUE(post.GetDisp(7, &d, nullptr, nullptr, 0));
    EXPECT_DOUBLE_EQ(d.dVal[0], c.dx);
    // The stored z displacement is -0.0025 m, or -2.5 mm in the first row. Writing it as a
    // multiple of dx holds in each unit.
    EXPECT_DOUBLE_EQ(d.dVal[2], -2.5 * c.dx);
    EXPECT_DOUBLE_EQ(d.dVal[3], c.rx);
    T_STRG_D g;
    ASSERT_TRUE(post.GetMbgd(1, &g, nullptr, nullptr, 0));
    EXPECT_DOUBLE_EQ(g.dVal[T_STRG_D::Index(0, false, FORCE_MOMENT_Y)], c.moment);
    T_MBCL_D col;
    ASSERT_TRUE(post.GetMbcl(2, &col, nullptr, nullptr, 0));
    EXPECT_DOUBLE_EQ(col.dVal[T_MBCL_D::Index(T_MBCL_D::STATION_I, FORCE_AXIAL)], c.axial);
  }
}

TEST_F(PostCtrlQueryTest, SelectionDecidesWhatAQueryReads) {
  SetUnits(T_DOC_SETTINGS::FORCE_N, T_DOC_SETTINGS::LENGTH_M);
  T_PLCOM_D lc;
  lc.strName = "untouched";
  EXPECT_FALSE(post.MakeLoadComb(CASE_KIND_STATIC, 99, lc)) << "no such case";
  EXPECT_EQ(lc.strName, "untouched");

  // Nothing selected yet: no answer, the record as it was.
  T_DISP_D d;
  // A marker that has to survive each failed query below, until the first successful GetDisp
  // overwrites it.
  d.dVal[0] = 42.0;
  EXPECT_FALSE(post.GetDisp(7, &d, nullptr, nullptr, 0));
  EXPECT_EQ(d.dVal[0], 42.0);

  ASSERT_TRUE(post.MakeLoadComb(CASE_KIND_STATIC, 1, lc));
  EXPECT_EQ(lc.strName, "DL");
  EXPECT_EQ(lc.GetComponentCount(), 1u);
  ASSERT_TRUE(post.SelectLoadComb(lc, 0, 0));
  EXPECT_FALSE(post.GetDisp(8, &d, nullptr, nullptr, 0)) << "node 8 has no row";
  EXPECT_EQ(d.dVal[0], 42.0);
  EXPECT_FALSE(post.GetDisp(12345, &d, nullptr, nullptr, 0));

  // The four column stations in the stored order: I, J, first, second intermediate point.
  T_MBCL_D col;
  ASSERT_TRUE(post.GetMbcl(2, &col, nullptr, nullptr, 0));
  // The fixture numbers the slots from 1, so slot 0 holds 1 and slot 1 holds 2. Two stations or
  // components swapped on the way would show at their index.
  for (size_t i = 0; i < col.dVal.size(); ++i) EXPECT_EQ(col.dVal[i], static_cast<double>(i + 1)) << i;

  // Another stage of the case has no set: nothing is selected afterwards.
  EXPECT_FALSE(post.SelectLoadComb(lc, 3, 0));
  // The same query succeeded a moment ago, so the failed selection must have dropped the earlier
  // one and not left it in force.
  EXPECT_FALSE(post.GetMbcl(2, &col, nullptr, nullptr, 0));

  // A combination reads its own record; without a stored set of its own the queries add up its
  // cases' sets.
  ASSERT_TRUE(post.SelectLoadComb(lc, 0, 0));
  ASSERT_TRUE(post.GetDisp(7, &d, nullptr, nullptr, 0));
  // Kept as a copy, because the query for the combination writes into d again.
  const T_DISP_D dl = d;
  T_PLCOM_D comb;
  ASSERT_TRUE(post.MakeLoadComb(CASE_KIND_COMBINATION, 1, comb));
  EXPECT_EQ(comb.strName, "1.4D");
  ASSERT_EQ(comb.GetComponentCount(), 1u);
  EXPECT_EQ(comb.factors[0], 1.4);
  ASSERT_TRUE(post.SelectLoadComb(comb, 0, 0));
  // The selection succeeded, yet no stored set stands behind it: 0 here means that the values are
  // added up from the component cases.
  EXPECT_EQ(post.GetSelectedSet(), 0u);
  ASSERT_TRUE(post.GetDisp(7, &d, nullptr, nullptr, 0));
  // With one component the sum is just the factor times the case: 0.001 m in x becomes 0.0014 m.
  // The rotations are scaled in the same way.
  for (size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(d.dVal[i], 1.4 * dl.dVal[i]) << i;
  EXPECT_FALSE(post.GetDisp(8, &d, nullptr, nullptr, 0)) << "node 8 has no row";
  EXPECT_FALSE(post.SelectLoadComb(comb, 3, 0)) << "its case has no set at that stage";
  EXPECT_FALSE(post.MakeLoadComb(CASE_KIND_COMBINATION, 2, comb));
  EXPECT_FALSE(post.MakeLoadComb(5, 1, comb)) << "not a case kind";
}

TEST_F(PostCtrlQueryTest, ACombinationWithAStoredSetIsRead) {
  SetUnits(T_DOC_SETTINGS::FORCE_N, T_DOC_SETTINGS::LENGTH_M);
  // Loaded on top of the static fixture from SetUp. This text has a set for combination 1 but no
  // record of the combination itself, so MakeLoadComb below relies on the record from static.json
  // still being there.
  Load(mdb, Fixture(R"(["combination"])", "{}", R"([{"key": 1, "kind": 2, "caseKey": 1, "stage": 0,
      "family": "combination", "values": {"DISP": [{"key": 1, "setKey": 1, "entityKey": 7,
      "values": [0.0014, 0, 0, 0, 0, 0]}]}}])"));
  T_PLCOM_D comb;
  ASSERT_TRUE(post.MakeLoadComb(CASE_KIND_COMBINATION, 1, comb));
  ASSERT_TRUE(post.SelectLoadComb(comb, 0, 0));
  T_DISP_D d;
  ASSERT_TRUE(post.GetDisp(7, &d, nullptr, nullptr, 0));
  EXPECT_DOUBLE_EQ(d.dVal[0], 0.0014);
}

TEST(PostCtrl4Dgn, AStrengthRatioOfZeroIsNotANoResult) {
  CMDBCtrl mdb;
  Load(mdb, Fixture(R"(["rcBeam"])", R"({"PRSTR": [
      {"key": 1, "ratio0": 0.0, "ratio1": 0.5, "governingCombinationKey": 1, "checkKind": 0, "simplified": false},
      {"key": 2, "ratio0": 0.85, "ratio1": 0.0, "governingCombinationKey": 1, "checkKind": 0, "simplified": true}]})"));
  CPostCtrl4Dgn dgn;
  dgn.SetDBPost(mdb.GetDBPost());
  // The second argument picks ratio0 or ratio1. A stored 0.0 has to come back as 0.0; key 3 has no
  // record at all and gives NO_RESULT instead.
  EXPECT_EQ(dgn.GetResult4StrengthRatio(1, 0), 0.0);
  EXPECT_EQ(dgn.GetResult4StrengthRatio(1, 1), 0.5);
  EXPECT_EQ(dgn.GetResult4StrengthRatio(2, 0), 0.85);
  EXPECT_EQ(dgn.GetResult4StrengthRatio(3, 0), CPostCtrl4Dgn::NO_RESULT);
  EXPECT_EQ(dgn.GetResult4StrengthRatio(1, 2), CPostCtrl4Dgn::NO_RESULT) << "no ratio of kind 2";
  EXPECT_LT(CPostCtrl4Dgn::NO_RESULT, 0.0) << "below every ratio, so the largest answer is a real one";
}

}  // namespace
