// JSON result fixtures: a sound file loads into both databases (modelling tables in one undoable
// step, result tables through the writer); a faulty one is refused whole, naming the file and the
// JSON path; a save reads back equal; numbers do not depend on the locale.
#include "platform/db/results/resultfixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fixturetext.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultloads.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/unitctrl.h"

using namespace fixturetext;
using json = nlohmann::ordered_json;

namespace {

// Everything of both databases a fixture can reach, and the undo lists.
struct DBState {
  // The saved text stands for the tables, so the comparison need not name them one by one.
  std::string text;
  // Counted apart from the text, so a run record left behind by a refused load is noticed by
  // itself.
  UINT nRuns;
  // A load that wrote and then took its changes back could leave equal tables but a longer undo
  // list.
  int nModelUndo;
  bool operator==(const DBState&) const = default;
};

DBState StateOf(CMDBCtrl& mdb) {
  return {CResultFixture::SaveText(mdb), mdb.GetDBPost()->GetTable<CClassPRun>()->GetCount(),
          mdb.GetDB()->GetUndoCtrl()->GetUndoCount()};
}

TEST(ResultFixture, ASoundFileLoadsTheModelRelationsAndAStaticSet) {
  CMDBCtrl mdb;
  Load(mdb, ReadFixtureFile("static.json"));
  const DB_CDataBase& post = *mdb.GetDBPost();
  EXPECT_EQ(post.GetTable<CClassPNode>()->GetCount(), 3u);
  EXPECT_EQ(post.GetTable<CClassPElem>()->GetCount(), 2u);
  EXPECT_EQ(post.GetTable<CClassPMemb>()->GetCount(), 2u);
  const CClassPrel* prel = mdb.GetDB()->GetTable<CClassPrel>();
  // Both lookups get the same argument, 2, and must answer differently, 2 and 12, so one that
  // returned the other's key would fail.
  EXPECT_EQ(prel->GetPMembKOfPrel(2), 2u);
  EXPECT_EQ(prel->GetMembK(2), 12u);

  // The relations came in one undoable step of their own name; the result database keeps no undo.
  ASSERT_EQ(mdb.GetDB()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(mdb.GetDB()->GetUndoCtrl()->GetCmdUndo(), "Load Result Fixture");
  EXPECT_EQ(mdb.GetDBPost()->GetUndoCtrl()->GetUndoCount(), 0);

  // The records are ordered by key, so the last one is the run with the highest key.
  const T_PRUN_D& run = post.GetTable<CClassPRun>()->GetRecords().rbegin()->second;
  EXPECT_EQ(run.nRunKind, RUN_KIND_FIXTURE);
  EXPECT_EQ(run.strEngineId, "fixture");
  EXPECT_EQ(run.strEngineVersion, "linear");
  EXPECT_EQ(run.nFamilies, static_cast<UINT>(RESULT_FAMILY_STATIC));

  // The units are static state shared between tests. Setting newton and metre here makes the
  // expected numbers independent of what ran before.
  T_DOC_SETTINGS units = CUnitCtrl::GetDocSettings();
  units.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
  units.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(units));
  CPostCtrl ctrl(mdb.GetDBPost());
  T_PLCOM_D lc;
  // The order matters: MakeLoadComb fills lc for static case 1, SelectLoadComb makes it current,
  // and GetDisp, which takes no case itself, then answers for it.
  ASSERT_TRUE(ctrl.MakeLoadComb(CASE_KIND_STATIC, 1, lc));
  ASSERT_TRUE(ctrl.SelectLoadComb(lc, 0, 0));
  T_DISP_D d;
  ASSERT_TRUE(ctrl.GetDisp(7, &d, nullptr, nullptr, 0));
  EXPECT_EQ(d.dVal[0], 0.001);
  EXPECT_EQ(d.dVal[2], -0.0025);
  // Puts the shared units back for the tests that follow.
  CUnitCtrl::ResetDocSettings();
}

TEST(ResultFixture, AFaultyFileIsRefusedWholeNamingTheFileAndThePath) {
  const json base = json::parse(ReadFixtureFile("static.json"));
  // One fault per case: spoil changes a copy of the sound file, and path is the place the error
  // has to name.
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    std::string path;
  };
  // The path uses indexes from 0 and ends at the fault itself: a missing field is named although
  // it is absent, a short array is named as a whole, and a duplicate key is reported at the later
  // record, PNODE[2], not at the first holder of key 7.
  const std::vector<Case> cases = {
      {"unknown field", [](json& j) { j["tables"]["PNODE"][1]["w"] = 1; }, "tables.PNODE[1].w"},
      {"missing field", [](json& j) { j["tables"]["PNODE"][0].erase("x"); }, "tables.PNODE[0].x"},
      {"text for a key", [](json& j) { j["tables"]["PNODE"][0]["storyKey"] = "2"; }, "tables.PNODE[0].storyKey"},
      {"fraction for an integer", [](json& j) { j["tables"]["PMEMB"][0]["membType"] = 2.5; },
       "tables.PMEMB[0].membType"},
      {"negative relation key", [](json& j) { j["tables"]["PREL"][0]["memberKey"] = -1; },
       "tables.PREL[0].memberKey"},
      {"key 0", [](json& j) { j["tables"]["PELEM"][1]["key"] = 0; }, "tables.PELEM[1].key"},
      {"duplicate key", [](json& j) { j["tables"]["PNODE"][2]["key"] = 7; }, "tables.PNODE[2].key"},
      {"unknown table", [](json& j) { j["tables"]["XNODE"] = json::array(); }, "tables.XNODE"},
      {"value table outside a set", [](json& j) { j["tables"]["DISP"] = json::array(); }, "tables.DISP"},
      {"value row of a set that does not exist",
       [](json& j) { j["sets"][0]["values"]["DISP"][0]["setKey"] = 5; }, "sets[0].values.DISP[0].setKey"},
      {"short value array", [](json& j) { j["sets"][0]["values"]["STRG"][0]["values"].erase(0); },
       "sets[0].values.STRG[0].values"},
      {"unknown family", [](json& j) { j["sets"][0]["family"] = "statics"; }, "sets[0].family"},
      {"check code out of range",
       [](json& j) { j["tables"]["PCHKR"] = json::parse(R"([{"key": 141, "available": true, "noGood": false}])"); },
       "tables.PCHKR[0].key"},
      {"other units", [](json& j) { j["units"]["length"] = "mm"; }, "units.length"},
      {"other format", [](json& j) { j["format"] = "results"; }, "format"},
  };
  CMDBCtrl mdb;
  // The databases are filled first, so a refused load has something to lose; with empty ones, a
  // loader that cleared the tables before checking would go unnoticed.
  Load(mdb, ReadFixtureFile("static.json"));
  const DBState before = StateOf(mdb);
  CTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so the faults do not add up.
    json spoilt = base;
    c.spoil(spoilt);
    const std::string file = folder.Write("bad.json", spoilt.dump()).string();
    std::string error;
    EXPECT_FALSE(CResultFixture::Load(file, mdb, error));
    // rfind with position 0 tests for a prefix. The error must begin with the file, then the path,
    // as in "bad.json: tables.PNODE[1].w: " with the folder in front; the wording after that is
    // left open.
    EXPECT_EQ(error.rfind(file + ": " + c.path + ": ", 0), 0u) << error;
    // Holds for a fault in the sets too, where the tables are sound: nothing may be written before
    // the whole file has been checked.
    EXPECT_EQ(StateOf(mdb), before);
  }
}

TEST(ResultFixture, AFileOver256MiBIsNotRead) {
  CTempFolder folder;
  const std::filesystem::path file = folder.Write("big.json", "{}");
  // One byte over the limit, the smallest size that has to be refused.
  std::filesystem::resize_file(file, CResultFixture::kMaxFileSize + 1);  // sparse: no disk written
  CMDBCtrl mdb;
  std::string error;
  EXPECT_FALSE(CResultFixture::Load(file.string(), mdb, error));
  // The message is compared in full because the zero bytes after {} are not valid JSON either: a
  // plain false would not prove that the size was the reason.
  EXPECT_EQ(error, file.string() + ": larger than 256 MiB");
  EXPECT_EQ(mdb.GetDBPost()->GetTable<CClassPRun>()->GetCount(), 0u);
}

TEST(ResultFixture, ASavedFileLoadsIntoANewModelAsEqualTables) {
  CMDBCtrl a;
  Load(a, ReadFixtureFile("static.json"));
  // A second load into the same databases, so the saved file has to carry the static set together
  // with two modes and a check result. ratio0 has more digits than a double holds and ratio1 is
  // tiny; both must be written with enough digits to read back as the same double.
  Load(a, Fixture(R"(["eigen", "rcBeam"])", R"({"PEIGV": )" + ModeRecords(2) + R"(,
      "PRSTR": [{"key": 1, "ratio0": 0.1234567890123456789, "ratio1": 1e-300, "governingCombinationKey": 1,
                 "checkKind": 2, "simplified": true}]})"));
  CTempFolder folder;
  const std::string file = (folder.Path() / "saved.json").string();
  std::string error;
  ASSERT_TRUE(CResultFixture::Save(file, a, error)) << error;

  CMDBCtrl b;
  // Reads from disk into databases that have seen no other load, so whatever b holds came from the
  // saved file.
  ASSERT_TRUE(CResultFixture::Load(file, b, error)) << error;
  const DB_CDataBase& pa = *a.GetDBPost();
  const DB_CDataBase& pb = *b.GetDBPost();
  EXPECT_EQ(pb.GetTable<CClassPNode>()->GetRecords(), pa.GetTable<CClassPNode>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassPMemb>()->GetRecords(), pa.GetTable<CClassPMemb>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassPLcom>()->GetRecords(), pa.GetTable<CClassPLcom>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassPRstr>()->GetRecords(), pa.GetTable<CClassPRstr>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassPEigv>()->GetCount(), 2u);
  EXPECT_EQ(pb.GetTable<CClassPRset>()->GetRecords(), pa.GetTable<CClassPRset>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassDisp>()->GetRecords(), pa.GetTable<CClassDisp>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassStrg>()->GetRecords(), pa.GetTable<CClassStrg>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassMbcl>()->GetRecords(), pa.GetTable<CClassMbcl>()->GetRecords());
  // These two tables belong to the modelling database, hence GetDB() here and GetDBPost() above.
  EXPECT_EQ(b.GetDB()->GetTable<CClassPrel>()->GetRecords(), a.GetDB()->GetTable<CClassPrel>()->GetRecords());
  EXPECT_EQ(b.GetDB()->GetTable<CClassAmem>()->GetRecords(), a.GetDB()->GetTable<CClassAmem>()->GetRecords());
  // The same file again, but for the run: the load's run also names the static family of its set.
  const json savedA = json::parse(CResultFixture::SaveText(a));
  // The second load into a listed just eigen and rcBeam, while the saved file brings these
  // families and the static set in one load. The runs therefore differ, and the comparison is
  // limited to tables and sets.
  const json savedB = json::parse(CResultFixture::SaveText(b));
  EXPECT_EQ(savedB["tables"], savedA["tables"]);
  EXPECT_EQ(savedB["sets"], savedA["sets"]);
}

// The records the analysis-model generation copies (elastic links, stiffness factors, member
// groups) are tables of a fixture like the analysis model: they load, save and load back equal.
TEST(ResultFixture, TheRecordsCopiedOntoTheAnalysisModelLoadSaveAndLoadBack) {
  CMDBCtrl a;
  // The records mix fixed arrays of six, four and three numbers, a list of free length and a
  // Korean name, so each of these forms passes through the JSON text.
  Load(a, Fixture(R"(["static"])", R"({
      "PELNK": [{"key": 4, "type": 2, "nodeI": 1, "nodeJ": 2, "stiffness": [1e6, 2.5, 0, 0, 0, 0.125],
                 "beta": 30}],
      "PFRSF": [{"key": 1, "factors": [1, 0.5, 0.35, 1]}],
      "PWSSF": [{"key": 2, "factors": [0.7, 1, 0.25]}],
      "PMEMG": [{"key": 3, "kind": 1, "name": "트러스 1", "analysisMembers": [5, 6, 7], "setKey": 9}]})"));
  const DB_CDataBase& pa = *a.GetDBPost();
  ASSERT_EQ(pa.GetTable<CClassPElnk>()->GetCount(), 1u);
  // Find takes the key from the file, not the position: the single link is found under 4. Index 5
  // is the last of its six stiffness values, so a reader that stopped early would fail.
  EXPECT_EQ(pa.GetTable<CClassPElnk>()->Find(4)->dStiff[5], 0.125);
  EXPECT_EQ(pa.GetTable<CClassPFrsf>()->Find(1)->dFactor[2], 0.35);
  EXPECT_EQ(pa.GetTable<CClassPWssf>()->Find(2)->dFactor[0], 0.7);
  EXPECT_EQ(pa.GetTable<CClassPMemg>()->Find(3)->pmembs, (std::vector<UINT>{5, 6, 7}));

  const std::string saved = CResultFixture::SaveText(a);
  const json tables = json::parse(saved)["tables"];
  for (const char* code : {"PELNK", "PFRSF", "PWSSF", "PMEMG"}) EXPECT_EQ(tables[code].size(), 1u) << code;
  CMDBCtrl b;
  Load(b, saved);
  const DB_CDataBase& pb = *b.GetDBPost();
  EXPECT_EQ(pb.GetTable<CClassPElnk>()->GetRecords(), pa.GetTable<CClassPElnk>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassPFrsf>()->GetRecords(), pa.GetTable<CClassPFrsf>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassPWssf>()->GetRecords(), pa.GetTable<CClassPWssf>()->GetRecords());
  EXPECT_EQ(pb.GetTable<CClassPMemg>()->GetRecords(), pa.GetTable<CClassPMemg>()->GetRecords());
  // Saving once more must give the same tables. ordered_json also compares the order of names, so
  // tables and fields have to come out in the same sequence.
  EXPECT_EQ(json::parse(CResultFixture::SaveText(b))["tables"], tables);
}

// The loads of the analysis model, the spectrum cases and the erection sequence are tables of a
// fixture too: every field by name, loaded, saved and loaded back equal.
TEST(ResultFixture, TheAnalysisLoadsLoadSaveAndLoadBack) {
  CMDBCtrl a;
  // In PWLLD the values w1, w2, d1 and d2 are 1, 2, 0.25 and 0.75, all different, so two swapped
  // fields would show; PBMLD has equal w1 and w2 and could not reveal that.
  Load(a, Fixture(R"(["static"])", R"({
      "PSTLD": [{"key": 2, "type": "SB", "name": "Snow"}],
      "PSPLC": [{"key": 1, "name": "RX", "angle": 30, "vertical": false, "spectrumFunctionKey": 1,
                 "modalCombination": 0, "scaleFactor": 1}],
      "PERSQ": [{"key": 1, "count": 4}],
      "PCNLD": [{"key": 1, "loadCaseKey": 2, "loadKind": 1, "nodeKey": 7, "load": [0, 0, -10, 0, 0, 0]}],
      "PBMLD": [{"key": 1, "loadCaseKey": 2, "loadKind": 4, "elementKey": 3, "direction": 3,
                 "w1": -5, "w2": -5, "d1": 0, "d2": 1}],
      "PWLLD": [{"key": 1, "loadCaseKey": 2, "loadKind": 5, "elementKey": 4, "direction": 6,
                 "w1": 1, "w2": 2, "d1": 0.25, "d2": 0.75}],
      "PPRES": [{"key": 1, "loadCaseKey": 2, "elementKey": 9, "direction": 3, "value": -2.5}],
      "PSPRES": [{"key": 1, "loadCaseKey": 2, "elementKey": 9, "values": [1, 2, 3, 4]}],
      "PSDSP": [{"key": 1, "loadCaseKey": 2, "nodeKey": 7, "components": "001000",
                 "displacements": [0, 0, -0.01, 0, 0, 0]}]})"));
  const DB_CDataBase& pa = *a.GetDBPost();
  // The lookup finds the case by its type "SB" and returns its key, 2.
  EXPECT_EQ(pa.GetTable<CClassPStld>()->GetBalanceSnowCaseKey(), 2u);
  EXPECT_EQ(pa.GetTable<CClassPSplc>()->GetDisplayName(1), "RX");
  EXPECT_EQ(pa.GetTable<CClassPErsq>()->Find(1)->nCount, 4);
  // The arguments are the load case key and the load kind, 2 and 1 as in the PCNLD record; the
  // beam load below is counted under case 2 and kind 4.
  EXPECT_EQ(pa.GetTable<CClassPCnld>()->GetCountOfCase(2, 1), 1);
  EXPECT_EQ(pa.GetTable<CClassPBmld>()->GetCountOfCase(2, 4), 1);
  EXPECT_EQ(pa.GetTable<CClassPWlld>()->Find(1)->dD2, 0.75);
  EXPECT_EQ(pa.GetTable<CClassPSpres>()->Find(1)->dValue[3], 4.0);
  // The components are text: read as a number, "001000" would lose its leading zeros and with them
  // the positions.
  EXPECT_EQ(pa.GetTable<CClassPSdsp>()->Find(1)->strComp, "001000");

  const std::string saved = CResultFixture::SaveText(a);
  const json tables = json::parse(saved)["tables"];
  for (const char* code : {"PSPLC", "PERSQ", "PCNLD", "PBMLD", "PWLLD", "PPRES", "PSPRES", "PSDSP"})
    EXPECT_EQ(tables[code].size(), 1u) << code;
  CMDBCtrl b;
  Load(b, saved);
  EXPECT_EQ(json::parse(CResultFixture::SaveText(b))["tables"], tables);
  EXPECT_EQ(b.GetDBPost()->GetTable<CClassPWlld>()->GetRecords(), pa.GetTable<CClassPWlld>()->GetRecords());
}

TEST(ResultFixture, NumbersReadAndWriteAlikeUnderADecimalCommaLocale) {
  // Copied into a string because the buffer setlocale returns may be overwritten by the next call.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no decimal-comma locale installed";
  CMDBCtrl mdb;
  Load(mdb, ReadFixtureFile("static.json"));
  const std::string saved = CResultFixture::SaveText(mdb);
  // Load and save have both run under the comma locale by now. It is restored before the checks,
  // so a failing one cannot leave it set for later tests.
  std::setlocale(LC_ALL, old.c_str());
  const CClassDisp* disp = mdb.GetDBPost()->GetTable<CClassDisp>();
  ASSERT_EQ(disp->GetCount(), 1u);
  // A reader that followed the locale would stop at the point and take 0.001 for 0.
  EXPECT_EQ(disp->GetRecords().begin()->second.dVal[0], 0.001);
  EXPECT_NE(saved.find("0.001"), std::string::npos);
  EXPECT_EQ(saved.find("0,001"), std::string::npos);
}

}  // namespace
