// The safety report's gathering: general information, zone and location, stories and soil, the
// modes, the drift check, the system names, the designer and date, the transfer flags.
#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classbdgn.h"
#include "platform/db/classbdif.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classseis.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/unitctrl.h"
#include "src/reports/structsafetyreportdata.h"

namespace {

// Gives each test a fresh model with settings of its own. A test then replaces the records it
// cares about, loads results if it needs them, and calls Gather, which can be repeated after
// further changes.
class SafetyReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registry and unit settings are reset before the model is built, so leftovers from an earlier
    // test cannot affect the lengths stored below.
    CRegistry::Reload();
    CUnitCtrl::ResetDocSettings();
    DB_CDataBase* db = m_mdb.GetDB();
    db->InitNewModel();
    // Module from -9000: the base story (1000), two basements of 4000, ten stories.
    ASSERT_TRUE(db->GetTable<CClassMdul>()->TR_Replace(1, T_MDUL_D{"Module 1", -9000.0}));
    // The levels run -9000 + 1000 = -8000, then two stories of 4000 up to 0, so exactly those two
    // lie underground. The ten above are 4500 each, 45000 in total.
    for (UINT k = 1; k <= 12; ++k) {
      T_STOR_D s;
      s.dHeight = k <= 2 ? 4000.0 : 4500.0;
      ASSERT_TRUE(db->GetTable<CClassStor>()->TR_Add(CClassStor::kFirstStoryKey + k, s));
    }
    T_STND_D stnd;
    // The code the tests start from unless they store another; under it the soil class prints as S
    // and a number.
    stnd.nStandardKind = 3;
    ASSERT_TRUE(db->GetTable<CClassStnd>()->TR_Replace(1, stnd));
    SetLoadControl(1, 1);
  }
  // The unit settings are reached through static functions and outlive the fixture, so a test that
  // switches to metres or tonnes-force would otherwise change the ones after it.
  void TearDown() override {
    CUnitCtrl::ResetDocSettings();
    CRegistry::Reload();
  }

  // Replaces the whole record, so flags not named here, such as the wind load, return to their
  // defaults. Like the other setters it uses ASSERT inside a helper, which leaves only the helper:
  // the test records the failure but runs on.
  void SetLoadControl(int bSeismic, int bSpectrum) {
    T_LDCT_D ldct;
    ldct.bSeismicLoad = bSeismic;
    ldct.bSpectrumLoad = bSpectrum;
    ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassLdct>()->TR_Replace(1, ldct));
  }
  void SetBuilding(const T_BDIF_D& bdif) {
    ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassBdif>()->TR_Replace(CClassBdif::kKey, bdif));
  }
  void SetGeneral(const T_BDGN_D& bdgn) {
    ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassBdgn>()->TR_Replace(CClassBdgn::kKey, bdgn));
  }
  T_SAFETY_REPORT Gather() {
    CStructSafetyReportData gather(m_mdb.GetDB(), m_mdb.GetDBPost());
    // The current day is supplied as a fixed date, so the tests of the fallback date give the same
    // result whenever they run.
    gather.SetTodayFunc([] { return CStructSafetyReportData::T_DATE{2026, 12, 16}; });
    // Starts from a reset structure on each call, so values from an earlier gathering cannot hide
    // a field that was not filled.
    T_SAFETY_REPORT data;
    EXPECT_TRUE(gather.GatherReportData(data));
    return data;
  }
  void LoadResults(const std::string& tables, const std::string& sets) {
    // Wraps the given tables and sets in a finished run whose units are newton and metre. Numbers
    // in the tests' fragments must be written in those units: a story height is 4.0, not 4000.
    const std::string text = R"({"format": "calyra-results", "version": 1, "units": {"force": "N", "length": "m"},
      "run": {"engineId": "test", "state": "done", "families": ["static", "eigen", "story"]}, "tables": )" +
                             tables + R"(, "sets": )" + sets + "}";
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(text, "test.json", m_mdb, error)) << error;
  }

  // Members are built in this order and destroyed in reverse: the folder exists before the
  // variable points to it, and the model is gone before the variable is restored.
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
  CMDBCtrl m_mdb;
};

TEST_F(SafetyReportTest, WithoutBuildingInformationTheGeneralFieldsKeepTheirResetValues) {
  const T_SAFETY_REPORT data = Gather();
  // The expected values come from a default structure instead of being spelled out, so the test
  // follows a change of the reset values; only the dash of the code name is pinned below.
  const T_SAFETY_REPORT reset;
  EXPECT_EQ(data.bGeneral, 0);
  for (const auto& [got, want] : {std::pair{data.strProject, reset.strProject}, {data.strLocation, reset.strLocation},
                                  {data.strPurpose, reset.strPurpose}, {data.strImportance, reset.strImportance},
                                  {data.strStory, reset.strStory}, {data.strCode, reset.strCode},
                                  {data.strStructType, reset.strStructType}, {data.strSoilClass, reset.strSoilClass},
                                  {data.strAreaUnit, reset.strAreaUnit}})
    EXPECT_EQ(got, want);
  EXPECT_EQ(data.strCode, "-");
  EXPECT_EQ(data.dArea, 0.0);
  EXPECT_EQ(data.bSoilBearing, 0);
  EXPECT_EQ(data.bWaterLevel, 0);
}

TEST_F(SafetyReportTest, TheLocationEndsWithTheZoneFactorOfTheCodeAndTheSpectrum) {
  struct Case {
    int nCode, nZone, bSeismic, bSpectrum;
    const char* ending;
  };
  // Codes 3 and 4 look the factor up by zone and print the label with "(Z)". Code 2 with spectrum
  // type 0 takes the building's own factor and prints the label without it. With the seismic load
  // off the factor is 0, whatever the zone.
  const Case cases[] = {
      {3, 0, 1, 1, "/ 지역계수(Z) = 0.11"},
      {4, 2, 1, 1, "/ 지역계수(Z) = 0.07"},
      {2, 1, 1, 1, "/ 지역계수 = 0.22"},  // spectrum type 0: the building's pair
      {3, 0, 0, 1, "/ 지역계수(Z) = 0"},
  };
  T_SPKR_D spkr;
  spkr.nType = 0;
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassSpkr>()->TR_Replace(1, spkr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    T_STND_D stnd;
    stnd.nStandardKind = c.nCode;
    ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassStnd>()->TR_Replace(1, stnd));
    SetLoadControl(c.bSeismic, c.bSpectrum);
    T_BDIF_D bdif;
    bdif.strAddress = {"서울", "중구", "세종대로 1"};
    bdif.nZone = c.nZone;
    // Differs from both looked-up factors, 0.11 and 0.07, so the printed number tells which source
    // was used.
    bdif.dZoneFactor = 0.22;
    SetBuilding(bdif);
    const T_SAFETY_REPORT data = Gather();
    EXPECT_EQ(data.bGeneral, 1);
    EXPECT_EQ(data.strLocation, std::string("서울 중구 세종대로 1 ") + c.ending);
  }
}

TEST_F(SafetyReportTest, StoriesSoilClassAndProjectNameAsTheReportPrintsThem) {
  T_BDIF_D bdif;
  // The line break has to become a blank, as the name is expected on one line.
  bdif.strProject = "본관\n신축";
  bdif.nSiteClass = 6;
  SetBuilding(bdif);
  T_BDGN_D bdgn;
  bdgn.strProject = "본관\n신축";
  bdgn.dHeight = 45000.0;
  SetGeneral(bdgn);
  T_SAFETY_REPORT data = Gather();
  EXPECT_EQ(data.strStory, "10층/2층(45000mm)");
  EXPECT_EQ(data.strProject, "본관 신축");
  EXPECT_EQ(data.strCode, "건축구조기준 (KDS 41 00 00 : 2019)");

  // Without basements (the module starts at the base story's bottom).
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassMdul>()->TR_Replace(1, T_MDUL_D{"Module 1", -1000.0}));
  // With the module at -1000 the first story above the base starts at level 0, so none lies
  // underground and the part after the slash disappears. The stories now add up to 53000, yet
  // 45000 is printed: the height comes from the general record, not from the stories.
  EXPECT_EQ(Gather().strStory, "12층(45000mm)");

  struct Case {
    int nCode, nSite;
    const char* soil;
  };
  // Codes 3 and 4 print the number of the class, code 1 a letter, so 3 becomes SC. Code 2 prints a
  // dash for both 0 and 6.
  for (const Case& c : {Case{2, 6, "-"}, Case{3, 6, "S6"}, Case{1, 3, "SC"}, Case{4, 1, "S1"}, Case{2, 0, "-"}}) {
    T_STND_D stnd;
    stnd.nStandardKind = c.nCode;
    ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassStnd>()->TR_Replace(1, stnd));
    bdif.nSiteClass = c.nSite;
    SetBuilding(bdif);
    EXPECT_EQ(Gather().strSoilClass, c.soil) << c.nCode << " " << c.nSite;
  }
}

TEST_F(SafetyReportTest, ModesTakeTheLargestDirectionAndTiesFallToRotation) {
  // The direction is chosen from massRatio and the printed value taken from massRatioSum. Mode 1
  // ties at 0.3 in X and Y, falls to rotation and reports 0.11; chosen by the sums it would have
  // been Y with 0.32. In mode 2, 0.6 is the clear largest, so X reports 0.61.
  LoadResults(R"({"PEIGV": [
      {"key": 1, "circularFrequency": 0, "frequency": 1, "period": 0.9, "tolerance": 0,
       "massRatio": [0.3, 0.3, 0, 0, 0, 0.1], "massRatioSum": [0.31, 0.32, 0, 0, 0, 0.11]},
      {"key": 2, "circularFrequency": 0, "frequency": 2, "period": 0.5, "tolerance": 0,
       "massRatio": [0.6, 0.2, 0, 0, 0, 0.1], "massRatioSum": [0.61, 0.52, 0, 0, 0, 0.21]}]})",
              "[]");
  const T_SAFETY_REPORT data = Gather();
  EXPECT_EQ(data.mode.bEigen, 1);
  EXPECT_EQ(data.mode.strDirection[0], "ROTN-Z");
  EXPECT_EQ(data.mode.dMassRatio[0], 0.11);
  EXPECT_EQ(data.mode.strDirection[1], "TRAN-X");
  EXPECT_EQ(data.mode.dMassRatio[1], 0.61);
  EXPECT_EQ(data.mode.dPeriod[1], 0.5);
  EXPECT_EQ(data.mode.bMode[2], 0) << "only two modes stored";
}

// Five eigen cases (X, X, Y, Y, and a fifth whose larger drift must not count), each with drift
// rows of two stories 4 m high; pair 1 is the largest drift and its ratio.
std::string DriftSets(double dRatioX, double dRatioY) {
  // Writes one drift row as JSON text. std::to_string keeps six decimals, so ratios and drifts
  // finer than that would be rounded on the way in.
  auto row = [](int key, int set, double drift, double ratio) {
    return "{\"key\": " + std::to_string(key) + ", \"setKey\": " + std::to_string(set) +
           R"(, "entityKey": 200003, "moduleKey": 1, "height": 4.0, "drifts": [0, 0, )" + std::to_string(drift) +
           "], \"pairDrift1\": " + std::to_string(drift) + ", \"pairRatio1\": " + std::to_string(ratio) +
           R"(, "pairDrift2": 0, "pairRatio2": 0, "exceed": 0})";
  };
  std::string s = "[";
  // The larger ratio is second in X but first in Y, so taking simply the first or the last case of
  // a direction fails. The fifth, 0.5, would win in X if it were counted.
  const double ratios[] = {dRatioX / 2, dRatioX, dRatioY, dRatioY / 2, 0.5};
  for (int c = 1; c <= 5; ++c) {
    const double r = ratios[c - 1];
    // The same number serves as set key, case key and row key, which ties each row to its own
    // case. The drift is the ratio times the height of 4 m, so 0.003 gives 0.012 m.
    s += (c > 1 ? ", " : "") + std::string("{\"key\": ") + std::to_string(c) + R"(, "kind": 30, "caseKey": )" +
         std::to_string(c) + R"(, "stage": 0, "family": "eigen", "values": {"PDFT": [)" + row(c, c, r * 4.0, r) + "]}}";
  }
  return s + "]";
}

std::string EigenCases() {
  // The cases run in directions 1, 1, 2, 2, 1, matching the order of the ratios in DriftSets. The
  // single mode supplies the eigenvalue results that go with them.
  return R"({"PEIGV": [{"key": 1, "circularFrequency": 0, "frequency": 1, "period": 1, "tolerance": 0,
     "massRatio": [1, 0, 0, 0, 0, 0], "massRatioSum": [1, 0, 0, 0, 0, 0]}],
     "PECLC": [{"key": 1, "name": "E1", "kind": 0, "direction": 1}, {"key": 2, "name": "E2", "kind": 0, "direction": 1},
      {"key": 3, "name": "E3", "kind": 0, "direction": 2}, {"key": 4, "name": "E4", "kind": 1, "direction": 2},
      {"key": 5, "name": "E5", "kind": 0, "direction": 1}]})";
}

TEST_F(SafetyReportTest, TheDriftCheckTakesTheRowOfLargestRatioOfTheFirstFourEigenCases) {
  T_RSTP_D rstp;
  // The rows carry their drift in pair 1 and zeros in pair 2, so this flag has to agree with them.
  rstp.bDriftPair1 = 1;
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassRstp>()->TR_Replace(CClassRstp::kKey, rstp));
  T_BDIF_D bdif;
  bdif.nImportance = 1;  // use group I: 0.015
  SetBuilding(bdif);
  T_SPKR_D spkr;
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassSpkr>()->TR_Replace(1, spkr));
  LoadResults(EigenCases(), DriftSets(0.003, 0.002));

  T_SAFETY_REPORT data = Gather();
  ASSERT_EQ(data.seis.nUseGroup, 1);
  const T_SAFETY_REPORT_SEIS_DIR& x = data.seis.dir[0];
  // Worked through for X: case 2 has the largest ratio, 0.003, its drift of 0.012 m is reported as
  // 12 mm, and the allowance is 4000 × 0.015 = 60 mm. For Y, 0.002 × 4 m gives 8 mm.
  EXPECT_DOUBLE_EQ(x.dDriftRatio, 0.003);
  EXPECT_DOUBLE_EQ(x.dDriftMax, 12.0);
  EXPECT_DOUBLE_EQ(x.dDriftAllow, 4000.0 * 0.015);
  EXPECT_DOUBLE_EQ(data.seis.dir[1].dDriftRatio, 0.002);
  EXPECT_DOUBLE_EQ(data.seis.dir[1].dDriftMax, 8.0);

  // The same rows with the current length unit the metre: the drift still in millimetres.
  T_DOC_SETTINGS s;
  // Only the display unit changes; the results are not loaded again. A value that followed the
  // current unit would come out as 0.012 and 0.06.
  s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  data = Gather();
  EXPECT_DOUBLE_EQ(data.seis.dir[0].dDriftMax, 12.0);
  EXPECT_DOUBLE_EQ(data.seis.dir[0].dDriftAllow, 60.0);
}

TEST_F(SafetyReportTest, NoPositiveRatioLeavesTheDriftCheckAtZero) {
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassRstp>()->TR_Replace(CClassRstp::kKey, T_RSTP_D{}));
  // Rows do exist here, but with ratio 0. A maximum is taken only from a positive ratio, so the
  // found flag stays off, and that flag decides whether the form prints a value or a dash.
  LoadResults(EigenCases(), DriftSets(0.0, 0.0));
  const T_SAFETY_REPORT data = Gather();
  for (const T_SAFETY_REPORT_SEIS_DIR& d : data.seis.dir) {
    EXPECT_EQ(d.dDriftMax, 0.0);
    EXPECT_EQ(d.dDriftRatio, 0.0);
    EXPECT_EQ(d.dDriftAllow, 0.0);
    EXPECT_EQ(d.bDriftFound, 0);
  }
}

TEST_F(SafetyReportTest, BaseShearIsGatheredInKilonewtonsWhateverTheForceUnit) {
  SetLoadControl(1, 1);
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassSpkr>()->TR_Replace(1, T_SPKR_D{}));
  T_RSTP_D rstp;
  rstp.dCsFinal = {0.1, 0.2};
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassRstp>()->TR_Replace(CClassRstp::kKey, rstp));
  // The first load case keeps its default direction and the second is set to Y, so both directions
  // have a case and each uses its own coefficient.
  T_SPLC_D x, y;
  y.nDir = T_SPLC_D::DIR_Y;
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassSplc>()->TR_Add(1, x));
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassSplc>()->TR_Add(2, y));
  // The building weighs 1000 kN (stored in N).
  LoadResults(R"({"TSWT": [{"key": 200003, "module": "Module 1", "story": "1", "values": [0, 0, 0, 0, 0, 1000000]}]})",
              "[]");
  // The expected values are 0.85 × 0.1 × 1000 = 85 and 0.85 × 0.2 × 1000 = 170. They must not move
  // with the current force unit, because the report's figures are in kN throughout.
  for (int nForce : {T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::FORCE_N, T_DOC_SETTINGS::FORCE_TONF}) {
    T_DOC_SETTINGS s;
    s.nCurForceUnit = nForce;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
    const T_SAFETY_REPORT data = Gather();
    // Vb = 0.85 × Cs × W is at least the spectrum's base shear (none stored).
    EXPECT_NEAR(data.seis.dir[0].dBaseShear, 85.0, 1e-9) << nForce;
    EXPECT_NEAR(data.seis.dir[1].dBaseShear, 170.0, 1e-9) << nForce;
  }
}

TEST_F(SafetyReportTest, AWindMaximumThatNoRowReachesStaysZeroAndNotFound) {
  // Stored directly because SetLoadControl has no argument for the wind flag.
  T_LDCT_D ldct;
  ldct.bWindLoad = 1;
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassLdct>()->TR_Replace(1, ldct));
  // Two wind cases are defined, but no table holds a drift or displacement for them. The search
  // for the maximum ends without a row, and its result must be 0 with the flag off, not some
  // starting value.
  LoadResults(R"({"PSTLD": [{"key": 1, "type": "W", "name": "WX"}, {"key": 2, "type": "W", "name": "WY"}]})", "[]");
  const T_SAFETY_REPORT data = Gather();
  EXPECT_EQ(data.wind.bWindLoad, 1);
  EXPECT_EQ(data.wind.dDriftX, 0.0);
  EXPECT_EQ(data.wind.dDriftY, 0.0);
  EXPECT_EQ(data.wind.bDriftFoundX, 0);
  EXPECT_EQ(data.wind.bDriftFoundY, 0);
  EXPECT_EQ(data.wind.dTopDispX, 0.0);
  EXPECT_EQ(data.wind.bTopDispFound, 0);
}

TEST(SafetyReportSystemNames, OnlyTheFirstMatchingRuleBreaksTheName) {
  struct Case {
    const char* name;
    int nDir;
    const char* broken;
  };
  // A break replaces one blank, so the name keeps its length. "보통전단벽" is broken in direction 1
  // only. The name with "전단벽-골조" breaks before "상호작용", not after "철근콘크리트", so it must not fall to
  // a more general rule first. A name that fits no rule comes back unchanged.
  const Case cases[] = {
      {"철근콘크리트 중간모멘트골조", 0, "철근콘크리트\n중간모멘트골조"},
      {"철근콘크리트 중간모멘트골조", 1, "철근콘크리트\n중간모멘트골조"},
      {"철근콘크리트 보통전단벽", 0, "철근콘크리트 보통전단벽"},
      {"철근콘크리트 보통전단벽", 1, "철근콘크리트\n보통전단벽"},
      {"철근콘크리트 보통 전단벽-골조 상호작용 시스템", 1, "철근콘크리트 보통 전단벽-골조\n상호작용 시스템"},
      {"철골 특수모멘트골조", 1, "철골 특수모멘트골조"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStructSafetyReportData::BreakSystemName(c.name, c.nDir), c.broken) << c.name;
}

TEST(SafetyReportDiscontinuity, SkipsTheBaseKeysAndUndergroundStoriesAndTakesTheFirstIrregularStory) {
  const std::set<UINT> underground = {200001, 200002};
  struct Case {
    StoryRows rows;
    bool bIrregular;
  };
  // In turn: high values on 200000 and on an underground story do not count, and 1.0 is regular;
  // 2.0 on a story above ground is irregular; keys 1 and 250000 are passed over; a story without
  // values is skipped and the next one decides; no rows means regular.
  const Case cases[] = {
      {{{200000, {2.0}}, {200001, {2.0}}, {200003, {1.0}}}, false},
      {{{200000, {2.0}}, {200001, {2.0}}, {200003, {2.0}}}, true},
      {{{1, {2.0}}, {250000, {2.0}}, {200004, {0.0}}}, false},
      {{{200005, {}}, {200006, {2.0}}}, true},
      {{}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CStructSafetyReportData::IsSysDiscontinuity(c.rows, underground), c.bIrregular) << c.rows.size();
}

TEST_F(SafetyReportTest, TheDesignerAndTheDateOfWriting) {
  struct Case {
    const char* date;
    const char* y;
    const char* m;
    const char* d;
  };
  // Three notations give the same date, padded to two digits. Text that is no date, a day the
  // calendar does not have (30 February) and an empty string fall back to the fixed current day.
  const Case cases[] = {
      {"2019. 3. 7", "2019", "03", "07"}, {"2019-03-07", "2019", "03", "07"}, {"2019.3.7.", "2019", "03", "07"},
      {"내일", "2026", "12", "16"},        {"2019. 2. 30", "2026", "12", "16"}, {"", "2026", "12", "16"},
  };
  // A decimal-comma locale where the system has one: the reading does not depend on it.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // The locale belongs to the whole process, so it is restored after the loop. Its name was copied
  // into a string first, because the next setlocale call may overwrite the buffer it returned. If
  // the system lacks this locale, the call changes nothing and the loop runs in the old one.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  for (const Case& c : cases) {
    T_BDGN_D bdgn;
    bdgn.strDate = c.date;
    SetGeneral(bdgn);
    const T_SAFETY_REPORT data = Gather();
    EXPECT_EQ(data.user.strYear, c.y) << c.date;
    EXPECT_EQ(data.user.strMonth, c.m) << c.date;
    EXPECT_EQ(data.user.strDay, c.d) << c.date;
    EXPECT_EQ(data.user.strName, "      ") << "an empty name is six blanks";
  }
  std::setlocale(LC_ALL, before.c_str());
}

TEST_F(SafetyReportTest, WithoutATransferStoryTheTransferFlagsAreOff) {
  // The model has stories but no transfer story. The unit text for the story load is filled in all
  // the same, so the report never shows an empty unit.
  const T_SAFETY_REPORT data = Gather();
  EXPECT_EQ(data.bPiloti, 0);
  EXPECT_EQ(data.bOffset, 0);
  EXPECT_EQ(data.bElemDiscontinuity, 0);
  EXPECT_EQ(data.strStoryLoadUnit, "kN");
}

}  // namespace
