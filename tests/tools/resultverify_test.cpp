// The result-verify file: its skeleton, the cases and sections of a small model with results
// against a golden file, and what a failed write leaves behind.
#include "src/tools/resultverify.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/filebase.h"
#include "platform/base/exchangetest.h"
#include "platform/base/modal.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/unitctrl.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string FixturePath(const std::string& name) { return std::string(CALYRA_FIXTURES_DIR) + "/results/" + name; }

std::tm FixedDate() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  return t;
}

// A new model; the fixture's text loaded into it when given, with the story "1F" (key 2, 3000 high).
class VerifyModel {
 public:
  explicit VerifyModel(const std::string& fixture = {}) {
    CUnitCtrl::ResetDocSettings();
    EXPECT_TRUE(m_doc.OnNewDocument());
    T_STOR_D story;
    story.strName = "1F";
    story.dHeight = 3000.0;
    EXPECT_TRUE(m_doc.GetMDBCtrl()->GetDB()->GetTable<CClassStor>()->TR_Add(2, story));
    if (!fixture.empty()) {
      std::string error;
      EXPECT_TRUE(CResultFixture::LoadText(fixture, "verify.json", *m_doc.GetMDBCtrl(), error)) << error;
    }
    m_writer.Attach(&m_doc);
    m_writer.SetClock(FixedDate);
  }
  ~VerifyModel() { CUnitCtrl::ResetDocSettings(); }

  // The file's text as the body writes it.
  std::string Body(int nVersion, BOOL bAnal, BOOL bDesign) {
    std::ostringstream out;
    CFileBase sink;
    sink.SetFile(&out);
    EXPECT_TRUE(m_writer.WriteBody(sink, nVersion, bAnal, bDesign));
    return out.str();
  }

  CDBDoc m_doc;
  CResultVerify m_writer;
};

// Answers every modal request with OK and counts the message boxes, until the end of the scope.
class ModalRecorder {
 public:
  ModalRecorder() {
    m_old = SetModalHandler([this](const ModalRequest& req) {
      if (req.kind == "MessageBox") texts.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
  }
  ~ModalRecorder() { SetModalHandler(m_old); }
  std::vector<std::string> texts;

 private:
  ModalHandler m_old;
};

const std::string kHeader =
    "*ANAL-TIME: 0\n"
    ";---------------------------------------------------------------------------\n"
    ";  VELOR Vodoreri Result Verify Text(RVF) File.\n"
    ";  Date : 2026/3/5\n"
    ";---------------------------------------------------------------------------\n"
    "\n";
const std::string kUnits = "*UNIT\n   N    , mm\n\n";
const std::string kCommon =
    "\n"
    "----------------------------------------------------------------------------------------\n"
    "[ Common output irrespective of load case ] \n"
    "----------------------------------------------------------------------------------------\n";

}  // namespace

TEST(ResultVerify, TheFileNameJoinsThePathWithoutItsExtensionTheVersionAndXrv) {
  EXPECT_EQ(CResultVerify::GetFileName("/m/house.tvlq", 2009), "/m/house2009.xrv");
  EXPECT_EQ(CResultVerify::GetFileName("/m/plain", 0), "/m/plain0.xrv");
}

TEST(ResultVerify, AModelWithoutResultsWritesTheSkeletonOfItsWantsInTheCLocale) {
  CScopedCommaLocale comma;
  ModalRecorder modal;
  VerifyModel model;
  struct Case {
    int nVersion;
    BOOL bAnal, bDesign;
    std::string expected;
  };
  const std::string kVersion2009 = "*VERSION\n\n";
  const std::vector<Case> cases = {
      {2009, TRUE, FALSE, kHeader + kVersion2009 + kUnits + kCommon},
      {0, TRUE, FALSE, kHeader + "*VERSION\n   Ver2.0.0\n\n" + kUnits + kCommon},
      {2009, TRUE, TRUE, kHeader + kVersion2009 + kUnits + kCommon + kUnits},
      {2009, FALSE, TRUE, kHeader + kVersion2009 + kUnits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nVersion << " " << c.bAnal << c.bDesign);
    EXPECT_EQ(model.Body(c.nVersion, c.bAnal, c.bDesign), c.expected);
  }
}

TEST(ResultVerify, TheFixtureModelWritesItsCasesNodesAndMembersAsTheGoldenFile) {
  CScopedCommaLocale comma;
  ModalRecorder modal;
  VerifyModel model(ReadFile(FixturePath("verify.json")));
  // The user's units are not the file's: the values come out in N and mm all the same.
  T_DOC_SETTINGS user = CUnitCtrl::GetDocSettings();
  user.nCurForceUnit = T_DOC_SETTINGS::FORCE_TONF;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(user));

  const fs::path dir = fs::path(testing::TempDir()) / "resultverify_golden";
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_TRUE(model.m_writer.WriteFile((dir / "verify.tvlq").string(), 2009, TRUE, FALSE));
  EXPECT_TRUE(modal.texts.empty());
  const std::string text = ReadFile(dir / "verify2009.xrv");
  EXPECT_EQ(text, ReadFile(FixturePath("verify2009.xrv")));
  // Plate element 22 has no results: its number ends its line and element 23 starts the next.
  EXPECT_NE(text.find("\n        22 \n        23                    9 "), std::string::npos);
  EXPECT_EQ(CUnitCtrl::GetDocSettings(), user);
  fs::remove_all(dir);
}

TEST(ResultVerify, AStaticCaseWithoutResultNodesHasItsMemberSectionsButNoNodeSections) {
  nlohmann::json j = nlohmann::json::parse(ReadFile(FixturePath("verify.json")));
  j["tables"].erase("PNODE");
  for (auto& set : j["sets"]) {
    set["values"].erase("REAC");
    set["values"].erase("DISP");
  }
  VerifyModel model(j.dump());
  const std::string text = model.Body(2009, TRUE, FALSE);
  EXPECT_EQ(text.find("[ Global Reaction ]"), std::string::npos);
  EXPECT_EQ(text.find("[ Displacement ]"), std::string::npos);
  // The case title is followed by the beam section, whose member has its rows.
  EXPECT_NE(text.find("[ Load Case : DL ] \n"
                      "----------------------------------------------------------------------------------------\n"
                      "[ Beam Element Force ]\n"
                      "    Member            Story         Level        Length       Part       N(Axial)       V(Shear)      "
                      "M(Moment)     T(Torsion)\n"
                      "         1               1F       3000.00       6000.00          I          1.000"),
            std::string::npos);
}

TEST(ResultVerify, TimeHistoryCasesFollowTheCommonOutputWithTheirReactionsExtremesAndMembers) {
  nlohmann::json j = nlohmann::json::parse(ReadFile(FixturePath("verify.json")));
  j["run"]["families"].push_back("timeHistory");
  j["tables"]["THNL"] = nlohmann::json::parse(R"([{"key": 3}])");
  j["sets"].push_back(nlohmann::json::parse(R"({"key": 4, "kind": 29, "caseKey": 3, "stage": 0, "family": "timeHistory",
      "values": {"REAC": [{"key": 9, "setKey": 4, "entityKey": 8, "values": [0, 0, 12.5, 0, 0, 0]}]}})"));
  VerifyModel model(j.dump());
  const std::string text = model.Body(2009, TRUE, FALSE);
  const std::string rule = "----------------------------------------------------------------------------------------\n";
  const size_t nCommon = text.find("[ Common output irrespective of load case ]");
  const size_t nHistory = text.find("\n" + rule + "[ Nonlinear Time History ] \n" + rule + "\n" + rule +
                                    "[ Load Case : 3 ] \n" + rule + "[ Global Reaction ]\n");
  ASSERT_NE(nHistory, std::string::npos);
  EXPECT_LT(nCommon, nHistory);
  const std::string tail = text.substr(nHistory);
  EXPECT_NE(tail.find("         8               0.00              0.00             12.50"), std::string::npos);
  const size_t nMin = tail.find("[ Disp / Vel / Acc : Min ]\n");
  const size_t nMax = tail.find("[ Disp / Vel / Acc : Max ]\n");
  const size_t nBeams = tail.find("[ Beam Element Force ]\n");
  EXPECT_TRUE(nMin < nMax && nMax < nBeams && nBeams != std::string::npos);
  EXPECT_NE(tail.find("[\tWall-Column Element Force ]\n"), std::string::npos);
  EXPECT_EQ(tail.find("[ Detail Result"), std::string::npos);
}

TEST(ResultVerify, AFailedWriteReturnsFalseLeavesNoFileAndTheUnitsAsTheyWere) {
  ModalRecorder modal;
  VerifyModel model(ReadFile(FixturePath("verify.json")));
  T_DOC_SETTINGS user = CUnitCtrl::GetDocSettings();
  user.nCurForceUnit = T_DOC_SETTINGS::FORCE_TONF;
  user.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(user));

  // A folder the program may not write in (not for a user who may write anywhere), and a
  // "folder" that is a file.
  const fs::path dir = fs::path(testing::TempDir()) / "resultverify_failing";
  fs::remove_all(dir);
  fs::create_directories(dir / "readonly");
  std::ofstream(dir / "plain").put('x');
  fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<fs::path> targets = {dir / "plain" / "m.tvlq"};
  if (::access((dir / "readonly").c_str(), W_OK) != 0) targets.push_back(dir / "readonly" / "m.tvlq");
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.string());
    modal.texts.clear();
    EXPECT_FALSE(model.m_writer.WriteFile(target.string(), 2009, TRUE, TRUE));
    EXPECT_EQ(modal.texts.size(), 1u);
    EXPECT_EQ(CUnitCtrl::GetDocSettings(), user);
  }
  EXPECT_TRUE(fs::is_empty(dir / "readonly"));
  EXPECT_EQ(ReadFile(dir / "plain"), "x");
  fs::permissions(dir / "readonly", fs::perms::owner_all);
  fs::remove_all(dir);

  // A write that fails halfway through the results: the body stops, the user's units come back.
  for (int nFailAt : {12, 40}) {
    SCOPED_TRACE(nFailAt);
    std::ostringstream out;
    CFailingSink sink(nFailAt);
    sink.SetFile(&out);
    EXPECT_FALSE(model.m_writer.WriteBody(sink, 2009, TRUE, TRUE));
    EXPECT_EQ(CUnitCtrl::GetDocSettings(), user);
  }
}

TEST(ResultVerify, TheFileIsWrittenInTheFixedUnitsWithTheUsersOtherSettings) {
  // A sink that notes the settings in force when the unit block is written.
  struct UnitSpy : CFileBase {
    BOOL Write_String(const std::string& text) override {
      if (text == "*UNIT\n") seen.push_back(CUnitCtrl::GetDocSettings());
      return CFileBase::Write_String(text);
    }
    std::vector<T_DOC_SETTINGS> seen;
  };
  VerifyModel model;
  T_DOC_SETTINGS user = CUnitCtrl::GetDocSettings();
  user.nCurForceUnit = T_DOC_SETTINGS::FORCE_KGF;
  user.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  user.dMergeTolerance = 0.5;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(user));
  std::ostringstream out;
  UnitSpy sink;
  sink.SetFile(&out);
  ASSERT_TRUE(model.m_writer.WriteBody(sink, 2009, TRUE, FALSE));

  T_DOC_SETTINGS fixed = user;
  fixed.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
  fixed.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_MM;
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0], fixed);
  EXPECT_EQ(CUnitCtrl::GetDocSettings(), user);
}
