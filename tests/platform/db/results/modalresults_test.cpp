// Modes, eigen-analysis cases and spectrum cases: they travel through the model file and the
// JSON fixtures unchanged, answer the eigen queries as stored, and are replaced with their family.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fixturetext.h"
#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelfile.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultwriter.h"
#include "platform/db/unitctrl.h"
#include "resultwriterfixture.h"

using namespace fixturetext;
using namespace resultfixture;
using json = nlohmann::ordered_json;

namespace {

// Every record the modal results touch.
struct ModalTables {
  DBRecordMap<T_PEIGV_D> modes;
  DBRecordMap<T_PECLC_D> eigenCases;
  DBRecordMap<T_PSPLC_D> spectrumCases;
  DBRecordMap<T_PRSET_D> sets;
  DBRecordMap<T_DISP_D> disp;
  // Compares the five maps member by member, so a difference in one of them is enough to make two
  // snapshots unequal.
  bool operator==(const ModalTables&) const = default;
};

// The braces fill ModalTables by position, so the order here has to follow the order in which its
// members are declared.
ModalTables TablesOf(const DB_CDataBase& post) {
  return {post.GetTable<CClassPEigv>()->GetRecords(), post.GetTable<CClassPEclc>()->GetRecords(),
          post.GetTable<CClassPSplc>()->GetRecords(), post.GetTable<CClassPRset>()->GetRecords(),
          post.GetTable<CClassDisp>()->GetRecords()};
}

// Counts by kind alone, whatever case or family a set belongs to. Of the fixture's four sets two
// are mode shapes and one belongs to the spectrum case, which is what the static row of the last
// test expects to find untouched.
size_t SetsOfKind(const DB_CDataBase& post, int nKind) {
  size_t n = 0;
  for (const auto& [k, s] : post.GetTable<CClassPRset>()->GetRecords()) n += s.nKind == nKind ? 1 : 0;
  return n;
}

std::string ModalFixture() { return ReadFixtureFile("modal.json"); }

TEST(ModalResults, TheFixtureRoundTripsThroughTheModelFileAndAFixtureAndAFaultyModeIsRefused) {
  CMDBCtrl mdb;
  Load(mdb, ModalFixture());
  const ModalTables loaded = TablesOf(*mdb.GetDBPost());
  // These spot checks come before the round trips because the comparisons below only show that a
  // copy equals what was loaded. A field lost while loading the fixture would be missing on both
  // sides and go unnoticed there.
  ASSERT_EQ(loaded.modes.size(), 3u);
  EXPECT_EQ(loaded.modes.at(1).dMassRatio[T_MPAM_D::ROTN_Z], 0.10);
  EXPECT_EQ(loaded.eigenCases.at(2).nDir, T_PECLC_D::DIR_Y);
  EXPECT_EQ(loaded.spectrumCases.at(1).nModalComb, T_PSPLC_D::MODAL_CQC);
  EXPECT_EQ(loaded.sets.size(), 4u);

  // Saved as a model file and reopened: every record equal field by field.
  const std::vector<unsigned char> bytes = CModelFile::Encode(*mdb.GetDB(), *mdb.GetDBPost());
  // An empty controller takes the decoded data, so whatever its tables hold afterwards came out of
  // the bytes.
  CMDBCtrl reopened;
  ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), *reopened.GetDB(), *reopened.GetDBPost()),
            EModelFileStatus::Ok);
  EXPECT_EQ(TablesOf(*reopened.GetDBPost()), loaded);

  // Saved as a fixture and loaded into a new model: equal tables.
  CMDBCtrl copy;
  // The text is written from mdb, not taken from the file, so this passes through the writer and
  // the loader as a pair. Tables are compared rather than text, which leaves the layout of the
  // file free to differ.
  Load(copy, CResultFixture::SaveText(mdb));
  EXPECT_EQ(TablesOf(*copy.GetDBPost()), loaded);

  // A mode without its period is refused by name and path; nothing changes.
  json broken = json::parse(ModalFixture());
  // The index is the position in the JSON array, counted from 0, and not the mode's key. The
  // expected message repeats it as PEIGV[1].
  broken["tables"]["PEIGV"][1].erase("period");
  // The faulty text is loaded into the model that is already filled. Comparing the whole saved
  // text before and after shows a partial replacement in other tables too, not just in the five of
  // ModalTables.
  const std::string before = CResultFixture::SaveText(mdb);
  std::string error;
  EXPECT_FALSE(CResultFixture::LoadText(broken.dump(), "modal.json", mdb, error));
  EXPECT_EQ(error, "modal.json: tables.PEIGV[1].period: missing field");
  EXPECT_EQ(CResultFixture::SaveText(mdb), before);
}

TEST(ModalResults, TheEigenFlagAndTheModeCountsFollowTheRunAndTheModes) {
  struct Case {
    const char* what;
    std::vector<std::string> families;
    // Expected flag only; the mode count is 3 in both rows, because the flag needs the eigen
    // family in the run while the count comes from the stored modes.
    BOOL bEigen;
  };
  const Case cases[] = {
      {"static and eigen", {"static", "eigen"}, TRUE},
      {"the same file without the eigen family", {"static"}, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json fixture = json::parse(ModalFixture());
    // Replaces just the list of families. The PEIGV table stays in the text, so the second row
    // loads three modes under a run that names only "static".
    fixture["run"]["families"] = c.families;
    CMDBCtrl mdb;
    Load(mdb, fixture.dump());
    CPostCtrl post(mdb.GetDBPost());
    EXPECT_EQ(post.IsPostEnableEigen(), c.bEigen);
    EXPECT_EQ(post.GetNumEigv(), 3);
    const CClassPEigv* modes = mdb.GetDBPost()->GetTable<CClassPEigv>();
    T_PEIGV_D first;
    // This overload takes no key: it returns the count and fills the record with a stored mode.
    // The period of 0.8 checked next is the one mode 1 has in the query test below.
    EXPECT_EQ(modes->Get(first), 3) << "without a mode: the number of modes";
    EXPECT_EQ(first.dPeriod, 0.8);
    EXPECT_TRUE(modes->Exist());
  }
  CMDBCtrl empty;
  T_PEIGV_D untouched;
  // A marker value. On an empty table Get returns 0 and has to leave the caller's record alone, so
  // 9.0 must still be there.
  untouched.dPeriod = 9.0;
  EXPECT_EQ(empty.GetDBPost()->GetTable<CClassPEigv>()->Get(untouched), 0);
  EXPECT_EQ(untouched.dPeriod, 9.0);
  EXPECT_FALSE(empty.GetDBPost()->GetTable<CClassPEigv>()->Exist());
}

// Holds a model loaded with the modal fixture and a post controller over it. The controller is
// built while the result database is still empty and SetUp loads afterwards, so the queries rely
// on it seeing records that arrive later.
class ModalQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Load(mdb, ModalFixture());
    // Query results are converted to the document's current units. Fixing N and m here lets the
    // tests compare displacements exactly with the stored numbers, whatever settings were in force
    // before.
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
    s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  }
  // The settings are reached through static functions and outlive this object, so they are reset
  // for the tests that follow.
  void TearDown() override { CUnitCtrl::ResetDocSettings(); }
  CMDBCtrl mdb;
  // Initialised from mdb, so it has to stay declared after it; members are constructed in the
  // order of declaration.
  CPostCtrl post{mdb.GetDBPost()};
};

TEST_F(ModalQueryTest, FrequenciesParticipationAndCaseRecordsAnswerAsStored) {
  T_FREQ_D freq;
  ASSERT_TRUE(post.GetEiFreq(1, freq));
  // The numbers agree with each other: 2π · 1.25 is 7.85398… and 1 / 1.25 is 0.8. The comparison
  // is exact, so a value that picked up rounding on the way would fail.
  EXPECT_EQ(freq, (T_FREQ_D{7.853981633974483, 1.25, 0.8, 1e-9})) << "circular frequency, frequency, period, tolerance";
  T_MPAM_D mpam;
  ASSERT_TRUE(post.GetEiMpam(1, mpam));
  EXPECT_EQ(mpam.dRatio[T_MPAM_D::TRAN_X], 0.72);
  EXPECT_EQ(mpam.dSum[T_MPAM_D::TRAN_X], 0.72);
  ASSERT_TRUE(post.GetEiMpam(2, mpam));
  // In mode 1 ratio and sum are both 0.72 and cannot be told apart. Mode 2's sum of 0.80 also
  // shows that the second call overwrote the record.
  EXPECT_EQ(mpam.dSum[T_MPAM_D::TRAN_X], 0.80);

  // A mode that is not stored: FALSE, the record as it was.
  for (int nMode : {4, 0, -1}) {
    // The modes have keys 1 to 3, so 4 is one past the end, while 0 and -1 check that a number
    // below the first key is turned down and not taken for another mode.
    SCOPED_TRACE(nMode);
    const T_FREQ_D freqBefore{1.0, 2.0, 3.0, 4.0};
    T_FREQ_D f = freqBefore;
    EXPECT_FALSE(post.GetEiFreq(nMode, f));
    EXPECT_EQ(f, freqBefore);
    T_MPAM_D m = mpam;
    EXPECT_FALSE(post.GetEiMpam(nMode, m));
    EXPECT_EQ(m, mpam);
  }
  // The fixture's only spectrum case has key 1, so the answer 0 names no stored case.
  EXPECT_EQ(mdb.GetDBPost()->GetTable<CClassPSplc>()->GetVerticalKey(), 0u);

  struct Comb {
    int nKind;
    UINT nCaseK;
    bool bExists;
    std::string name;
  };
  // The expected mode names use the same message string as the program, so the test does not
  // depend on its wording. Mode 3 has a record but no shape and still gets a combination:
  // MakeLoadComb needs the mode, and only SelectLoadComb needs its set.
  const Comb combs[] = {
      {CASE_KIND_SPECTRUM, 1, true, "RX"},
      {CASE_KIND_SPECTRUM, 99, false, ""},
      {CASE_KIND_EIGEN, 2, true, CMsgDll::pfuncLoadStr("IDS_MAIN_Mode_Colon") + "2"},
      {CASE_KIND_EIGEN, 3, true, CMsgDll::pfuncLoadStr("IDS_MAIN_Mode_Colon") + "3"},  // a mode without a shape
      {CASE_KIND_EIGEN, 4, false, ""},
  };
  for (const Comb& c : combs) {
    SCOPED_TRACE(std::to_string(c.nKind) + "/" + std::to_string(c.nCaseK));
    T_PLCOM_D lc;
    lc.strName = "untouched";
    ASSERT_EQ(post.MakeLoadComb(c.nKind, c.nCaseK, lc) != FALSE, c.bExists);
    if (!c.bExists) {
      EXPECT_EQ(lc.strName, "untouched");
      continue;
    }
    EXPECT_EQ(lc.strName, c.name);
    // A single case becomes a combination of one component: the three lists run in parallel with
    // one entry each, and the factor 1.0 leaves the stored values unscaled.
    EXPECT_EQ(lc.kinds, (std::vector<UINT>{static_cast<UINT>(c.nKind)}));
    EXPECT_EQ(lc.caseKeys, (std::vector<UINT>{c.nCaseK}));
    EXPECT_EQ(lc.factors, (std::vector<double>{1.0}));
  }
}

TEST_F(ModalQueryTest, SelectingAModeOrASpectrumCaseReadsItsStoredValues) {
  struct Sel {
    int nKind;
    UINT nCaseK;
    UINT nNodeK;
    double dx, dy;
  };
  // The rows share one controller, so each selection has to replace the one before. Node 1 answers
  // 0.4 in y under mode 2 and then 0.45 in x under mode 1; a selection that stuck would fail
  // there.
  const Sel sels[] = {
      {CASE_KIND_EIGEN, 2, 2, 0.0, 1.0},
      {CASE_KIND_EIGEN, 2, 1, 0.0, 0.4},
      {CASE_KIND_EIGEN, 1, 1, 0.45, 0.0},
      {CASE_KIND_SPECTRUM, 1, 2, 0.012, 0.001},
  };
  for (const Sel& s : sels) {
    SCOPED_TRACE(std::to_string(s.nKind) + "/" + std::to_string(s.nCaseK) + " node " + std::to_string(s.nNodeK));
    T_PLCOM_D lc;
    ASSERT_TRUE(post.MakeLoadComb(s.nKind, s.nCaseK, lc));
    ASSERT_TRUE(post.SelectLoadComb(lc, 0, 0));
    T_DISP_D d;
    ASSERT_TRUE(post.GetDisp(s.nNodeK, &d, nullptr, nullptr, 0));
    EXPECT_EQ(d.dVal[0], s.dx);
    EXPECT_EQ(d.dVal[1], s.dy);
  }
  // Mode 3 is stored without a shape: there is nothing to select.
  T_PLCOM_D lc;
  ASSERT_TRUE(post.MakeLoadComb(CASE_KIND_EIGEN, 3, lc));
  EXPECT_FALSE(post.SelectLoadComb(lc, 0, 0));
}

// What a later write leaves of the fixture's modes, eigen cases and spectrum case.
TEST(ModalResults, AWriteReplacesTheModalTablesWithTheirFamily) {
  // The period differs from the 0.8 of the fixture's mode 1, because the new mode is written under
  // the same key 1 and the key alone would not show that it was replaced.
  T_PEIGV_D mode;
  mode.dPeriod = 0.5;
  mode.dFreq = 2.0;
  struct Case {
    const char* what;
    int nRunKind;
    UINT nDeclared;
    bool bWritesModes;     // one mode with its shape, the mode table before the shape's set
    bool bWritesSpectrum;  // spectrum case 2
    // The keys expected in each table after the commit. The fixture starts with modes 1 to 3,
    // eigen cases 1 and 2, and spectrum case 1.
    std::vector<UINT> modes, eigenCases, spectrumCases;
    size_t nModeShapes, nSpectrumSets;
    BOOL bEigenFlag;
  };
  // A family is replaced as a whole: the eigen rows write no eigen case, yet cases 1 and 2 go with
  // the old modes, while the spectrum case stays. The spectrum row does the reverse and keeps the
  // eigen flag, since that family's results were not touched. Generation clears everything
  // although it declares no family.
  const Case cases[] = {
      {"eigen analysis", RUN_KIND_ANALYSIS, RESULT_FAMILY_EIGEN, true, false, {1}, {}, {1}, 1, 1, TRUE},
      {"eigen results written by a run that declared nothing",
       RUN_KIND_ANALYSIS,
       0,
       true,
       false,
       {1},
       {},
       {1},
       1,
       1,
       TRUE},
      {"static analysis", RUN_KIND_ANALYSIS, RESULT_FAMILY_STATIC, false, false, {1, 2, 3}, {1, 2}, {1}, 2, 1, TRUE},
      {"spectrum analysis", RUN_KIND_ANALYSIS, RESULT_FAMILY_SPECTRUM, false, true, {1, 2, 3}, {1, 2}, {2}, 2, 0, TRUE},
      {"generation", RUN_KIND_GENERATION, 0, false, false, {}, {}, {}, 0, 0, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMDBCtrl mdb;
    Load(mdb, ModalFixture());
    DB_CDataBase* post = mdb.GetDBPost();
    CResultWriter w(post);
    ASSERT_TRUE(w.Begin(RunRecord(c.nRunKind, c.nDeclared)));
    if (c.bWritesModes) {
      // In the row that declared nothing, this is the first sign that eigen results are coming.
      // Removing the old shapes must not take the new mode along, whether it happens here or at
      // AddSet.
      ASSERT_TRUE(w.ReplaceTable<CClassPEigv>({{1, mode}}));
      // Case key 1 ties the shape to the mode just written. The returned set key is needed for the
      // row added next, so the set has to come first.
      const UINT set = w.AddSet({CASE_KIND_EIGEN, 1, 0, RESULT_FAMILY_EIGEN});
      ASSERT_NE(w.AddValue<CClassDisp>(Row<T_DISP_D>(set, 2, 1.0)), 0u);
    }
    if (c.bWritesSpectrum) {
      T_PSPLC_D ry;
      ry.strName = "RY";
      ry.dAngle = 90.0;
      // Key 2 is used because the fixture has key 1: had the tables been merged, the list would
      // read {1, 2}.
      ASSERT_TRUE(w.ReplaceTable<CClassPSplc>({{2, ry}}));
    }
    ASSERT_TRUE(w.Commit());

    // Reused for three tables, so the checks rely on GetKeyList dropping earlier contents. In the
    // first row {1} has to become an empty list.
    std::vector<UINT> keys;
    post->GetTable<CClassPEigv>()->GetKeyList(keys);
    EXPECT_EQ(keys, c.modes);
    post->GetTable<CClassPEclc>()->GetKeyList(keys);
    EXPECT_EQ(keys, c.eigenCases);
    post->GetTable<CClassPSplc>()->GetKeyList(keys);
    EXPECT_EQ(keys, c.spectrumCases);
    EXPECT_EQ(SetsOfKind(*post, CASE_KIND_EIGEN), c.nModeShapes);
    EXPECT_EQ(SetsOfKind(*post, CASE_KIND_SPECTRUM), c.nSpectrumSets);
    if (c.bWritesModes) {
      EXPECT_EQ(post->GetTable<CClassPEigv>()->Find(1)->dPeriod, 0.5);
    }
    EXPECT_EQ(CPostCtrl(post).IsPostEnableEigen(), c.bEigenFlag);
  }
}

}  // namespace
