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
#include "src/tools/storyqueries.h"

namespace fs = std::filesystem;

namespace {

// Reads bytes unchanged, so the comparison with the golden file also covers line ends. A missing
// file gives an empty string, which then shows up as a failed comparison or a JSON parse error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string FixturePath(const std::string& name) { return std::string(CALYRA_FIXTURES_DIR) + "/results/" + name; }

// std::tm counts years from 1900 and months from 0, so month 2 is March and the header reads
// 2026/3/5. A fixed clock keeps the expected header the same on any day.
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
  // Unit settings are static and outlive a document, so they are reset before the model is made
  // and again in the destructor. The story is added before the fixture is loaded, and the writer
  // is attached once the model is complete.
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
    // The sink writes into a string stream, so no file is involved. The call also expects
    // WriteBody to succeed, which means that a test using Body to look at a shortened table shows
    // at the same time that the writer did not report a failure.
    std::ostringstream out;
    CFileBase sink;
    sink.SetFile(&out);
    EXPECT_TRUE(m_writer.WriteBody(sink, nVersion, bAnal, bDesign));
    return out.str();
  }

  // Declared before the writer, which is given its address. Members are destroyed in reverse
  // order, so the document outlives the writer.
  CDBDoc m_doc;
  CResultVerify m_writer;
};

// Answers every modal request with OK and counts the message boxes, until the end of the scope.
class ModalRecorder {
 public:
  // SetModalHandler hands back the handler it replaces, and the destructor puts that one back. The
  // lambda holds the address of this object, so the recorder must stay where it is until the end
  // of its scope.
  ModalRecorder() {
    m_old = SetModalHandler([this](const ModalRequest& req) {
      // Other kinds of request are answered with OK too but leave no text, so the size of texts is
      // the number of message boxes.
      if (req.kind == "MessageBox") texts.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
  }
  ~ModalRecorder() { SetModalHandler(m_old); }
  std::vector<std::string> texts;

 private:
  ModalHandler m_old;
};

// The expected pieces are compared character by character, including column widths and trailing
// blanks. The date here must agree with FixedDate.
const std::string kHeader =
    "*ANAL-TIME: 0\n"
    ";---------------------------------------------------------------------------\n"
    ";  VELOR Vodoreri Result Verify Text(RVF) File.\n"
    ";  Date : 2026/3/5\n"
    ";---------------------------------------------------------------------------\n"
    "\n";
const std::string kUnits = "*UNIT\n   N    , mm\n\n";
// Opens the part that belongs to no load case. The leading empty line is part of this piece, so a
// section written before it need not end with one.
const std::string kCommon =
    "\n"
    "----------------------------------------------------------------------------------------\n"
    "[ Common output irrespective of load case ] \n"
    "----------------------------------------------------------------------------------------\n";
// The three story titles are written even when there are no rows. Each table is then closed by one
// empty line, which the tests add themselves because rows would stand in between.
const std::string kLoadTitle =
    "* Tools/Story Table\n"
    "[ Story Load ]\n"
    "            Load           Module            Story          X-Dir          Y-Dir          Z-Dir\n";
const std::string kMassTitle =
    "* Tools/Story Table\n"
    "[ Story Mass ]\n"
    "          Module            Story       Trans Mass(X)        Trans Mass(Y)        Trans Mass(Z)           Rot Mass"
    "      Mass Center(X)     Mass Center(Y)\n";
const std::string kWeightTitle =
    "* Tools/Story Table\n"
    "[ Story Weight ]\n"
    "          Module            Story           Column             Beam            Brace             Wall            "
    " Slab              Sum\n";
// The story tables of a model without story rows.
const std::string kStoryTables = kLoadTitle + "\n" + kMassTitle + "\n" + kWeightTitle + "\n";

}  // namespace

TEST(ResultVerify, TheFileNameJoinsThePathWithoutItsExtensionTheVersionAndXrv) {
  // The extension is dropped and the version is appended as plain digits without a separator:
  // house.tvlq with 2009 becomes house2009.xrv. A name without an extension is kept whole, and
  // version 0 still adds its digit.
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
  // Version 2009 leaves the block with only its heading, while version 0 puts the line "Ver2.0.0"
  // into it.
  const std::string kVersion2009 = "*VERSION\n\n";
  // The two wants are independent. Analysis brings the common output and the story tables, design
  // brings a unit block of its own, and with both the unit block appears twice. Design alone has
  // neither the common heading nor the story tables.
  const std::vector<Case> cases = {
      {2009, TRUE, FALSE, kHeader + kVersion2009 + kUnits + kCommon + kStoryTables},
      {0, TRUE, FALSE, kHeader + "*VERSION\n   Ver2.0.0\n\n" + kUnits + kCommon + kStoryTables},
      {2009, TRUE, TRUE, kHeader + kVersion2009 + kUnits + kCommon + kStoryTables + kUnits},
      {2009, FALSE, TRUE, kHeader + kVersion2009 + kUnits},
  };
  for (const Case& c : cases) {
    // Names the version and both flags in a failure message, since the cases share one comparison.
    // The same model and writer serve all four, so nothing of one body may carry over into the
    // next.
    SCOPED_TRACE(testing::Message() << c.nVersion << " " << c.bAnal << c.bDesign);
    EXPECT_EQ(model.Body(c.nVersion, c.bAnal, c.bDesign), c.expected);
  }
}

TEST(ResultVerify, TheFixtureModelWritesItsCasesNodesAndMembersAsTheGoldenFile) {
  // A number formatted with the global locale would come out as 3000,00 instead of 3000.00 and
  // break the match with the golden file.
  CScopedCommaLocale comma;
  ModalRecorder modal;
  VerifyModel model(ReadFile(FixturePath("verify.json")));
  // The user's units are not the file's: the values come out in N and mm all the same.
  T_DOC_SETTINGS user = CUnitCtrl::GetDocSettings();
  // Tonne-force makes a missing unit switch visible, because forces would then differ from the
  // golden values by a large factor.
  user.nCurForceUnit = T_DOC_SETTINGS::FORCE_TONF;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(user));

  const fs::path dir = fs::path(testing::TempDir()) / "resultverify_golden";
  // A file left by an earlier run could otherwise satisfy the comparison even if nothing was
  // written this time.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // WriteFile takes the model's path and derives the output name from it, so verify.tvlq with 2009
  // is read back below as verify2009.xrv. A successful write must not raise a message box.
  ASSERT_TRUE(model.m_writer.WriteFile((dir / "verify.tvlq").string(), 2009, TRUE, FALSE));
  EXPECT_TRUE(modal.texts.empty());
  const std::string text = ReadFile(dir / "verify2009.xrv");
  EXPECT_EQ(text, ReadFile(FixturePath("verify2009.xrv")));
  // Plate element 22 has no results: its number ends its line and element 23 starts the next.
  EXPECT_NE(text.find("\n        22 \n        23                    9 "), std::string::npos);
  // Writing switches the static settings for a while, so the user's own must be in force again
  // afterwards.
  EXPECT_EQ(CUnitCtrl::GetDocSettings(), user);
  fs::remove_all(dir);
}

TEST(ResultVerify, AStaticCaseWithoutResultNodesHasItsMemberSectionsButNoNodeSections) {
  nlohmann::json j = nlohmann::json::parse(ReadFile(FixturePath("verify.json")));
  // Result nodes are removed at both places that know them: the node table itself, and the
  // reactions and displacements held by each result set. The loop takes each set by reference, so
  // the changes land in the document that is dumped below.
  j["tables"].erase("PNODE");
  for (auto& set : j["sets"]) {
    set["values"].erase("REAC");
    set["values"].erase("DISP");
  }
  VerifyModel model(j.dump());
  // The two node sections must be missing altogether, titles included. The beam title then follows
  // the rule under the case heading directly, which the long expected text below checks as one
  // piece.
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
  // A time history case needs three matching entries: its family in the run, its record in THNL,
  // and a result set whose caseKey is that record's key, here 3.
  j["run"]["families"].push_back("timeHistory");
  j["tables"]["THNL"] = nlohmann::json::parse(R"([{"key": 3, "name": "TH3", "method": 0, "direction_kind": 0,
      "damping": 0, "ground_names": [], "ground_direction": [], "ground_on_x": [], "ground_on_y": [], "ground_on_z": [],
      "ground_function_x": [], "ground_function_y": [], "ground_function_z": [], "ground_value1": [],
      "ground_value2": []}])");
  // The reaction of node 8 has only its third value set. It comes out as 12.50 in the third column
  // of the row looked for below, with zeros before it.
  j["sets"].push_back(nlohmann::json::parse(R"({"key": 4, "kind": 29, "caseKey": 3, "stage": 0, "family": "timeHistory",
      "values": {"REAC": [{"key": 9, "setKey": 4, "entityKey": 8, "values": [0, 0, 12.5, 0, 0, 0]}]}})"));
  VerifyModel model(j.dump());
  const std::string text = model.Body(2009, TRUE, FALSE);
  const std::string rule = "----------------------------------------------------------------------------------------\n";
  const size_t nCommon = text.find("[ Common output irrespective of load case ]");
  // The heading carries the case key 3 and not the name TH3. Searching for the rules and titles as
  // one string also proves that the reactions are the first section of the case.
  const size_t nHistory = text.find("\n" + rule + "[ Nonlinear Time History ] \n" + rule + "\n" + rule +
                                    "[ Load Case : 3 ] \n" + rule + "[ Global Reaction ]\n");
  ASSERT_NE(nHistory, std::string::npos);
  EXPECT_LT(nCommon, nHistory);
  // Cases before this point have sections with the same titles, so the remaining searches must
  // start at the time history heading.
  const std::string tail = text.substr(nHistory);
  EXPECT_NE(tail.find("         8               0.00              0.00             12.50"), std::string::npos);
  const size_t nMin = tail.find("[ Disp / Vel / Acc : Min ]\n");
  const size_t nMax = tail.find("[ Disp / Vel / Acc : Max ]\n");
  const size_t nBeams = tail.find("[ Beam Element Force ]\n");
  // npos is the largest size_t, so a missing minimum or maximum title already fails the strict
  // comparisons. A missing beam title would pass as "greater" and needs its own check.
  EXPECT_TRUE(nMin < nMax && nMax < nBeams && nBeams != std::string::npos);
  EXPECT_NE(tail.find("[\tWall-Column Element Force ]\n"), std::string::npos);
  EXPECT_EQ(tail.find("[ Detail Result"), std::string::npos);
}

TEST(ResultVerify, AFailedWriteReturnsFalseLeavesNoFileAndTheUnitsAsTheyWere) {
  ModalRecorder modal;
  VerifyModel model(ReadFile(FixturePath("verify.json")));
  T_DOC_SETTINGS user = CUnitCtrl::GetDocSettings();
  // Both settings differ from the newton and millimetre of the file, so a restore that was skipped
  // on a failing path would show in the comparison.
  user.nCurForceUnit = T_DOC_SETTINGS::FORCE_TONF;
  user.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(user));

  // A folder the program may not write in (not for a user who may write anywhere), and a
  // "folder" that is a file.
  const fs::path dir = fs::path(testing::TempDir()) / "resultverify_failing";
  fs::remove_all(dir);
  fs::create_directories(dir / "readonly");
  // The temporary stream closes at the end of the statement, so the file holds its one character
  // before it is used as a folder.
  std::ofstream(dir / "plain").put('x');
  fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  // A path below a plain file cannot be created by any user, so the loop has at least this target.
  // The read-only folder joins only when the access check confirms that writing is really refused,
  // which it is not for a superuser.
  std::vector<fs::path> targets = {dir / "plain" / "m.tvlq"};
  if (::access((dir / "readonly").c_str(), W_OK) != 0) targets.push_back(dir / "readonly" / "m.tvlq");
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.string());
    // Cleared for each target, so the count of one below means one message per failed write and
    // not a total.
    modal.texts.clear();
    EXPECT_FALSE(model.m_writer.WriteFile(target.string(), 2009, TRUE, TRUE));
    EXPECT_EQ(modal.texts.size(), 1u);
    EXPECT_EQ(CUnitCtrl::GetDocSettings(), user);
  }
  // No partial output may remain in the read-only folder, and the file standing in for a folder
  // must keep its content.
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
    // Runs before the text goes out, so it catches the settings as they are at that moment. It
    // relies on the unit heading being written in a call of its own. Passing the text on keeps the
    // body running as with an ordinary sink.
    BOOL Write_String(const std::string& text) override {
      if (text == "*UNIT\n") seen.push_back(CUnitCtrl::GetDocSettings());
      return CFileBase::Write_String(text);
    }
    std::vector<T_DOC_SETTINGS> seen;
  };
  VerifyModel model;
  T_DOC_SETTINGS user = CUnitCtrl::GetDocSettings();
  // Each changed setting has a part: the force unit must be replaced during the write, while the
  // model length unit and the merge tolerance must come through untouched.
  user.nCurForceUnit = T_DOC_SETTINGS::FORCE_KGF;
  user.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  user.dMergeTolerance = 0.5;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(user));
  std::ostringstream out;
  UnitSpy sink;
  sink.SetFile(&out);
  ASSERT_TRUE(model.m_writer.WriteBody(sink, 2009, TRUE, FALSE));

  // Starts from the user's settings and changes only the current force and length units. Comparing
  // whole structures then proves that nothing else was reset, for example that the merge tolerance
  // is still 0.5 while writing.
  T_DOC_SETTINGS fixed = user;
  fixed.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
  fixed.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_MM;
  // One block is expected because design is not wanted; a body with both wants writes the unit
  // block twice.
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0], fixed);
  EXPECT_EQ(CUnitCtrl::GetDocSettings(), user);
}

namespace {

// Story queries that give the writer the rows of checks and spectrum cases no engine makes, and
// fail where a test asks; the rest from the result database.
class FakeStoryQueries : public CStoryQueries {
 public:
  // The base class gets the result database, so queries that are not overridden still answer from
  // it. That lets a test mix prepared rows with the fixture's own results.
  explicit FakeStoryQueries(const DB_CDataBase* pDB) : CStoryQueries(pDB) {}

  // A negative count reports a failure, as opposed to 0 for no rows. Cases other than the failing
  // one take the normal path, so their rows are real.
  int GetSLD(UINT nCaseK, const T_PLCOM_D& lc, std::vector<T_TSLD_D>& rows) override {
    if (nCaseK == nFailingLoadCase) return -1;
    return CStoryQueries::GetSLD(nCaseK, lc, rows);
  }
  // The return value says whether a ratio was found, and without one dRatio is left as it was. The
  // ratio 0.5 differs on purpose from the 0.04 in the prepared rows, so the output shows which of
  // the two is printed.
  int GetAllowShearWeightRatio(double& dRatio, int, void*, int, int) override {
    if (bAllow) dRatio = 0.5;
    return bAllow ? 1 : 0;
  }
  int GetSFC(const T_PLCOM_D&, StoryRows& rows) override { return Rows(sfc, rows); }
  // Notes each request before answering, so a test can check which spectrum cases were asked for
  // and how often.
  int GetTIC(int nKind, UINT nCaseK, StoryRows& rows) override {
    ticAsked.emplace_back(nKind, nCaseK);
    return Rows(tic, rows);
  }
  // The stiffness settings are members of the base class. They are copied at the moment of the
  // call, which shows what was in force when the writer asked.
  int GetSIC(const T_PLCOM_D&, StoryRows& rows, int, void*, int) override {
    sicSettings = {m_nStiffness1, m_nStiffness2};
    return Rows(sic, rows);
  }
  int GetSIG(const T_PLCOM_D&, StoryRows& rows, int) override { return Rows(sig, rows); }
  int GetSFR(int, UINT, std::vector<T_PSSFR_D>& rows) override {
    rows = sfr;
    return static_cast<int>(rows.size());
  }
  int GetDFT(int, UINT, std::vector<T_PDFT_D>& rows) override {
    rows = dft;
    return static_cast<int>(rows.size());
  }

  // Holds the key of the static case whose loads are to fail, and stays 0 while no failure is
  // wanted.
  UINT nFailingLoadCase = 0;
  bool bAllow = false;
  StoryRows sfc, tic, sic, sig;
  std::vector<T_PSSFR_D> sfr;
  std::vector<T_PDFT_D> dft;
  std::vector<std::pair<int, UINT>> ticAsked;
  // Starts with a pair that differs from the expected one, so a query that was not called cannot
  // pass.
  std::pair<int, int> sicSettings{-1, -1};

 private:
  // Copies the prepared rows, so a test can write several bodies from one set, and returns their
  // number as the queries do.
  static int Rows(const StoryRows& from, StoryRows& rows) {
    rows = from;
    return static_cast<int>(rows.size());
  }
};

// The fixture with the module of its story named.
nlohmann::json StoryFixture() {
  // Module key 1 gets the name M1, which the story tables print in their first column. Rows that
  // refer to a module by key, such as the shears and drifts, find it through this entry.
  nlohmann::json j = nlohmann::json::parse(ReadFile(FixturePath("verify.json")));
  j["tables"]["PMDUL"] = nlohmann::json::parse(R"([{"key": 1, "name": "M1", "startLevel": 0}])");
  return j;
}

// The text from the first line that starts with title up to the next "[ " title line.
std::string Section(const std::string& text, const std::string& title, size_t nFrom = 0) {
  // The search for the next title starts one character later and the result keeps the line break
  // before it. From "[ A ]\nx\n[ B ]" the title "[ A ]" gives "[ A ]\nx\n". The last section runs
  // to the end of the text, and a missing title gives a readable note instead of an empty string.
  const size_t a = text.find(title, nFrom);
  if (a == std::string::npos) return "(no " + title + ")";
  const size_t b = text.find("\n[ ", a + 1);
  return text.substr(a, b == std::string::npos ? std::string::npos : b + 1 - a);
}

}  // namespace

TEST(ResultVerify, TheStoryTablesListLoadsPerStaticCaseMassesAndWeightsInTheirColumnOrder) {
  nlohmann::json j = StoryFixture();
  j["run"]["families"].push_back("story");
  // Story loads belong to the result set of their case and are printed with the case name DL.
  // Masses and weights hold for the whole model and therefore sit among the tables.
  j["sets"][0]["values"]["TSLD"] = nlohmann::json::parse(
      R"([{"key": 1, "setKey": 1, "entityKey": 2, "module": "M1", "story": "P1", "x": 1.5, "y": -2, "z": 0.25}])");
  // The units change on the way out: 1000 becomes 1.000000 in the first mass column, the
  // rotational mass 4 becomes 4000.000000, and the mass centre 1.5 becomes 1500.000000 in mm.
  j["tables"]["TSMS"] = nlohmann::json::parse(
      R"([{"key": 2, "module": "M1", "story": "P1", "values": [1000, 2000, 3000, 4, 1.5, 2.5]}])");
  // Distinct values make a swapped column visible: held as 1, 2, 3, 4, 5, 6 they are written as 1,
  // 2, 5, 3, 4, 6, because the brace moves ahead of wall and slab.
  j["tables"]["TSWT"] = nlohmann::json::parse(
      R"([{"key": 2, "module": "M1", "story": "P1", "values": [1, 2, 3, 4, 5, 6]}])");
  VerifyModel model(j.dump());
  const std::string text = model.Body(2009, TRUE, FALSE);
  // Weights are held column, beam, wall, slab, brace, sum and written column, beam, brace, wall,
  // slab, sum; masses leave in N/(mm/s²), N·mm·s² and mm.
  const std::string expected =
      kLoadTitle +
      "              DL               M1               P1          1.500         -2.000          0.250\n"
      "\n" +
      kMassTitle +
      "              M1               P1            1.000000             2.000000             3.000000        "
      "4000.000000         1500.000000        2500.000000\n"
      "\n" +
      kWeightTitle +
      "              M1               P1         1.000000         2.000000         5.000000         3.000000     "
      "    4.000000         6.000000\n"
      "\n";
  const size_t nAt = text.find(kLoadTitle);
  ASSERT_NE(nAt, std::string::npos);
  // Compares up to the end of the text, so the weight table with its empty line must be the last
  // thing in an analysis body.
  EXPECT_EQ(text.substr(nAt), expected);
}

TEST(ResultVerify, AStoryLoadThatCannotBeComputedEndsTheStoryTablesAfterTheEarlierCases) {
  nlohmann::json j = StoryFixture();
  // The second static case has a set of its own, with one row.
  j["sets"].push_back(nlohmann::json::parse(R"({"key": 7, "kind": 1, "caseKey": 2, "stage": 0, "family": "static",
      "values": {"TSLD": [{"key": 1, "setKey": 7, "entityKey": 2, "module": "M1", "story": "P1", "x": 3, "y": 0,
      "z": 0}]}})"));
  // The first case gets x = 1 and the second x = 3, so the rows can be told apart by value as well
  // as by name.
  j["sets"][0]["values"]["TSLD"] = nlohmann::json::parse(
      R"([{"key": 2, "setKey": 1, "entityKey": 2, "module": "M1", "story": "P1", "x": 1, "y": 0, "z": 0}])");
  VerifyModel model(j.dump());
  // The test keeps its share of the queries, so it can change their behaviour between two bodies
  // of the same writer.
  auto queries = std::make_shared<FakeStoryQueries>(model.m_doc.GetMDBCtrl()->GetDBPost());
  model.m_writer.SetStoryQueries(queries);
  const std::string dl = "              DL               M1               P1          1.000          0.000          0.000\n";
  const std::string ll = "              LL               M1               P1          3.000          0.000          0.000\n";
  // The first body shows both cases in one table, followed by the mass and weight titles. It is
  // the reference for what the failure below cuts off.
  std::string text = model.Body(2009, TRUE, FALSE);
  EXPECT_EQ(text.substr(text.find(kLoadTitle)), kLoadTitle + dl + ll + "\n" + kMassTitle + "\n" + kWeightTitle + "\n");

  // With case 2 failing, the text ends right after the DL row: no closing empty line and no mass
  // or weight table. The body still returns success, which Body checks, so such a stop does not
  // count as a failed write.
  queries->nFailingLoadCase = 2;
  text = model.Body(2009, TRUE, FALSE);
  EXPECT_EQ(text.substr(text.find(kLoadTitle)), kLoadTitle + dl);
}

TEST(ResultVerify, SpectrumCasesButTheVerticalOneListStoryShearsDriftsAndChecksAfterTheirSections) {
  VerifyModel model(StoryFixture().dump());
  auto queries = std::make_shared<FakeStoryQueries>(model.m_doc.GetMDBCtrl()->GetDBPost());
  model.m_writer.SetStoryQueries(queries);
  // The row holds keys, not names: story 2 and module 1 must be looked up to give P1 and M1. The
  // ratios and the force are printed with three decimals, so 1234.5 becomes 1234.500.
  T_PSSFR_D shear;
  shear.nEntityK = 2;
  shear.nMdulK = 1;
  shear.dFrameRatio = 0.75;
  shear.dWallRatio = 0.25;
  shear.dShear = 1234.5;
  queries->sfr = {shear};
  T_PDFT_D drift;
  drift.nEntityK = 2;
  drift.nMdulK = 1;
  drift.dPairRatio1 = 0.0025;
  // Only the exceeded mark differs from the first row, so the change of the remark from OK to NG
  // can come from nothing else.
  T_PDFT_D exceeded = drift;
  exceeded.nExceed = 1;
  T_PDFT_D unnamed = drift;
  unnamed.nEntityK = 99;  // no such story: the table ends there
  // The last row is valid by itself. It is there to show that the unnamed story before it ends the
  // table instead of being skipped.
  queries->dft = {drift, exceeded, unnamed, drift};

  const std::string text = model.Body(2009, TRUE, FALSE);
  const size_t nRX = text.find("[ Load Case : RX ]");
  const size_t nRZ = text.find("[ Load Case : RZ ]");
  ASSERT_TRUE(nRX != std::string::npos && nRZ != std::string::npos);
  // The slice runs from the RX heading to the RZ heading, so titles found in it belong to RX
  // alone. The RZ part must have neither story shears nor checks.
  const std::string rx = text.substr(nRX, nRZ - nRX);
  const std::string rz = text.substr(nRZ);
  EXPECT_EQ(rz.find("[ Story Shear Force"), std::string::npos);
  EXPECT_EQ(rz.find("[ Shear Weight Ratio ]"), std::string::npos);
  // After the plate stresses: shear, drift, then the checks.
  const size_t nStress = rx.find("[ Detail Result : Stress ]");
  const size_t nShear = rx.find("[ Story Shear Force(Response Spectrum Analysis) ]");
  EXPECT_TRUE(nStress < nShear && nShear != std::string::npos);
  EXPECT_EQ(Section(rx, "[ Story Shear Force"),
            "[ Story Shear Force(Response Spectrum Analysis) ]\n"
            "          Module            Story    Frame Ratio     Wall Ratio    Shear Force\n"
            "              M1               P1          0.750          0.250       1234.500\n"
            "\n");
  // The drift table stops at the unnamed story: neither its later row nor its empty line.
  EXPECT_EQ(Section(rx, "[ Story Drift ]"),
            "[ Story Drift ]\n"
            "          Module            Story    Drift Angle     Remark\n"
            "              M1               P1     0.00250000         OK\n"
            "              M1               P1     0.00250000         NG\n");
  // As the drift table gives up its closing empty line at the unnamed story, the next title stands
  // directly below the NG row.
  EXPECT_NE(rx.find("NG\n[ Shear Weight Ratio ]\n"), std::string::npos);
  // One request means that the vertical case did not ask for the torsion check at all, which is
  // more than leaving its table out.
  ASSERT_EQ(queries->ticAsked.size(), 1u);
  EXPECT_EQ(queries->ticAsked[0], std::make_pair(4, 1u));
}

TEST(ResultVerify, TheStoryChecksWriteTheirCodesAndRatiosAsTables) {
  VerifyModel model(StoryFixture().dump());
  auto queries = std::make_shared<FakeStoryQueries>(model.m_doc.GetMDBCtrl()->GetDBPost());
  model.m_writer.SetStoryQueries(queries);
  // Shear force, weight sum, ratio, allowed ratio, control coefficient, handling.
  for (double dHandling : {0.0, 1.0, 2.0}) queries->sfc.push_back({2, {100, 2000, 0.05, 0.04, 1.2, dHandling}});
  // Drifts, displacements, their ratios, state.
  for (double dState : {0.0, 1.0, 2.0}) queries->tic.push_back({2, {0.001, 2.5, 0.002, 3.5, 1.1, 1.2, dState}});
  // Drift, shear, stiffness, 0.7Ku1, 0.8Ku123, both ratios, coefficient, irregular, three flags.
  queries->sic = {{2, {0.001, 100, 5, 6, 7, 0.8, 0.9, 1, 0, 0, 0, 0}},
                  {2, {0.001, 100, 5, 6, 7, 0.8, 0.9, 1, 1, 0, 1, 0}},
                  {2, {0.001, 100, 5, 6, 7, 0.8, 0.9, 1, 0, 1, 0, 0}}};
  // Drift angle, 1.3Tu, 1.2Tu123, both ratios, coefficient, irregular, three flags.
  queries->sig = {{2, {0.003, 1.3, 1.2, 0.5, 0.6, 1, 0, 0, 0, 1}}};

  // The tab after the average drift heading is part of the expected text, although the other
  // columns are padded with blanks.
  const std::string kTorsionHeader =
      "[ Torsional Irregularity ]\n"
      "          Module            Story      Avrg.Drft\t         Avrg.Dsp       Max Drft           Max Dsp  "
      "Max/Avrg Drft   Max/Avrg Dsp     Remark\n";
  const std::string kTorsionRow =
      "              M1               P1     0.00100000          2.500000     0.00200000          3.500000          "
      "1.100          1.200";
  const std::string kShearHeader =
      "[ Shear Weight Ratio ]\n"
      "          Module            Story    Shear Force    Weight Sum          Ratio    Allow Ratio  SHR CtrlCoef"
      "     Remark\n";
  const std::string kShearRow = "              M1               P1        100.000       2000.00          0.050";
  struct Case {
    bool bAllow;
    std::string shear;
  };
  // The allowed ratio column depends on whether the query finds one. Without it the column is
  // 0.000. With it the row's own 0.04 is printed as 0.040, not the 0.5 that the query handed back.
  const std::vector<Case> cases = {
      {false, kShearHeader + kShearRow + "          0.000        1.2000     Ignore\n" + kShearRow +
                  "          0.000        1.2000   Consider\n" + kShearRow + "          0.000        1.2000       None\n\n"},
      {true, kShearHeader + kShearRow + "          0.040        1.2000     Ignore\n" + kShearRow +
                 "          0.040        1.2000   Consider\n" + kShearRow + "          0.040        1.2000       None\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bAllow);
    queries->bAllow = c.bAllow;
    const std::string text = model.Body(2009, TRUE, FALSE);
    // The title is given with its closing bracket where a longer title starts with the same words.
    // "[ Stiffness Irregularity ]" therefore cannot match the second stiffness table further down.
    EXPECT_EQ(Section(text, "[ Shear Weight Ratio ]"), c.shear);
    EXPECT_EQ(Section(text, "[ Torsional Irregularity ]"),
              kTorsionHeader + kTorsionRow + "    Regular\n" + kTorsionRow + "  Irregular\n" + kTorsionRow +
                  "         NG\n\n");
    // K/0.7Ku1 needs flags 1 and 2 clear, K/0.8Ku123 flags 1 and 3.
    EXPECT_EQ(Section(text, "[ Stiffness Irregularity ]"),
              "[ Stiffness Irregularity ]\n"
              "          Module            Story    Story Drift    Shear Force     Stiffness        0.7Ku1      "
              "0.8Ku123      K/0.7Ku1    K/0.8Ku123  SHR CtrlCoef     Remark\n"
              "              M1               P1     0.00100000        100.000        5.0000        6.0000        "
              "7.0000        0.8000        0.9000        1.0000    Regular\n"
              "              M1               P1     0.00100000        100.000        5.0000        6.0000        "
              "7.0000        0.0000        0.9000        1.0000  Irregular\n"
              "              M1               P1     0.00100000        100.000        5.0000        6.0000        "
              "7.0000        0.0000        0.0000        1.0000    Regular\n"
              "\n");
    // The writer has to choose these stiffness settings before it asks for the rows; the fake
    // recorded them during the call.
    EXPECT_EQ(queries->sicSettings, std::make_pair(2, 1));
    EXPECT_EQ(Section(text, "[ Stiffness Irregularity(광동) ]"),
              "[ Stiffness Irregularity(광동) ]\n"
              "          Module            Story    DriftAngleT         1.3Tu       .2Tu123       T/1.3Tu    "
              "T/1.2Tu123  SHR CtrlCoef     Remark\n"
              "              M1               P1     0.00300000        1.3000        1.2000        0.5000        "
              "0.0000        1.0000    Regular\n"
              "\n");
    // The capacity check cannot be computed: its table ends after its header.
    EXPECT_NE(text.find("[ Capacity Irregularity ]\n"
                        "          Module            Story Shear Strength   Upper Strength     Ratio     Remark\n"
                        "\n----"),
              std::string::npos);
  }
}

namespace {

// A hinge list entry of the fixture: per-component lists of six, all zero unless given.
nlohmann::json HingeEntry(UINT nKey, int nListKind, UINT nItemK, const std::string& name) {
  // The six places are the components, with FX at 0, MX at 3, MY at 4 and MZ at 5. List kind 0 is
  // used for frame members and 1 for walls. A fresh entry uses no component, so a test sets only
  // what it is about.
  const std::vector<UINT> zeros(6, 0);
  nlohmann::json h = {{"key", nKey},     {"listKind", nListKind}, {"itemKey", nItemK}, {"name", name},
                      {"hingeKind", 0},  {"noJEnd", 0},           {"form", 0},         {"yieldSurfaceKey", 0}};
  for (const char* f : {"used", "ends", "curveType", "excluded", "excludedJ", "multiLinearI", "femaI", "multiLinearJ",
                        "femaJ"})
    h[f] = zeros;
  return h;
}

// The model of verify.json with hinge tables and sets added.
std::string HingeFixture(const std::function<void(nlohmann::json&)>& fill) {
  // The caller edits the parsed fixture in place, and the result goes back to text because
  // VerifyModel loads text.
  nlohmann::json j = nlohmann::json::parse(ReadFile(FixturePath("verify.json")));
  fill(j);
  return j.dump();
}

// The text from a title on (empty when it is not there).
std::string From(const std::string& text, const std::string& title, size_t nStart = 0) {
  // Unlike Section this does not stop at the next title, so the caller can also check what follows
  // a section and how the text ends.
  const size_t a = text.find(title, nStart);
  if (a == std::string::npos) return {};
  return text.substr(a);
}

}  // namespace

TEST(ResultVerify, PushoverHingePropertiesWriteTheTypesRowsWithTrussTypesApartAndYieldSurfacesWithoutKeys) {
  const std::string text = VerifyModel(HingeFixture([](nlohmann::json& j) {
                             j["run"]["families"].push_back("pushover");
                             auto& t = j["tables"];
                             // A truss type first in the list.
                             nlohmann::json truss = HingeEntry(1, 0, 7, "TR");
                             // Hinge kind 2 sends the entry to the separate truss section. It is
                             // first in the list but is expected last in the text, so list order
                             // alone does not decide the place.
                             truss["hingeKind"] = 2;
                             truss["used"][0] = 1;
                             truss["curveType"][0] = 1;
                             truss["multiLinearI"][0] = 1;
                             // FX on a FEMA curve; MX, MY, MZ on multi-linear curves, MY with both ends.
                             nlohmann::json beam = HingeEntry(2, 0, 8, "B1");
                             // FX is drawn from the FEMA table and the three moments from
                             // multi-linear curves, with curve types 1, 2 and 3 printed as STBL,
                             // STTL and SLBL. MY and MZ are expected with a J row from curve 2,
                             // even though only MY has its ends entry set. MX has a J curve as
                             // well but gets no J row.
                             beam["used"] = {1, 0, 0, 1, 1, 1};
                             beam["curveType"] = {0, 0, 0, 1, 2, 3};
                             beam["ends"] = {0, 0, 0, 0, 2, 0};
                             beam["femaI"][0] = 1;
                             beam["multiLinearI"] = {0, 0, 0, 1, 1, 1};
                             beam["multiLinearJ"] = {0, 0, 0, 2, 2, 2};
                             // Only MX, with both ends: never a J row.
                             nlohmann::json mx = HingeEntry(3, 0, 9, "MXONLY");
                             // With MX as the single component, the J row stays away even though
                             // its ends entry asks for both.
                             mx["used"][3] = 1;
                             mx["ends"][3] = 2;
                             mx["curveType"][3] = 1;
                             mx["multiLinearI"][3] = 1;
                             // Every component unused or excluded: nothing at all.
                             nlohmann::json none = HingeEntry(4, 0, 10, "NONE");
                             // FY is in use but also excluded, which leaves nothing to write. Not
                             // even the member key line may appear for it.
                             none["used"] = {0, 1, 0, 0, 0, 0};
                             none["excluded"] = {0, 1, 0, 0, 0, 0};
                             // A yield surface shared by both ends, without Z-axis curves.
                             nlohmann::json surface = HingeEntry(5, 0, 11, "YS");
                             // This entry is written through its yield surface and not as
                             // component rows. The expected text has no member key line for it and
                             // one common heading for both ends.
                             surface["form"] = 1;
                             surface["used"][4] = 1;
                             surface["ends"][4] = 2;
                             surface["yieldSurfaceKey"] = 1;
                             // A wall entry is no hinge type.
                             nlohmann::json wall = HingeEntry(6, 1, 5, "W");
                             wall["used"][0] = 1;
                             t["PPHGT"] = {truss, beam, mx, none, surface, wall};
                             t["PPMLT"] = nlohmann::json::parse(R"([
                               {"key": 1, "translation": [1, 2, 3, -1, -2, -3], "rotation": [4, 5, 6, -4, -5, -6]},
                               {"key": 2, "translation": [0, 0, 0, 0, 0, 0], "rotation": [7, 8, 9, -7, -8, -9]}])");
                             // The FX row prints the two translation yields first, then the nine
                             // displacement ratios, then the nine force ratios, in the order held
                             // here.
                             t["PFEMA"] = nlohmann::json::parse(R"([{"key": 1,
                               "displacementRatios": [-10, -2, -1, -0.5, 0, 0.5, 1, 2, 3],
                               "forceRatios": [0.2, 0.2, 1, 1, 0, 1, 1, 0.2, 0.2],
                               "yieldTranslation": [100, -90], "yieldRotation": [0, 0]}])");
                             nlohmann::json ys = {{"key", 1}, {"state", 0}, {"separate", 1}, {"noZAxisI", 1},
                                                  {"noZAxisJ", 0}};
                             // The numbers 1 to 10 reveal the column order. The strengths are
                             // written as 1, 2, 3, 5, 4, 6, 7, 9, 8, 10, so within each axis the
                             // second and third values change places.
                             ys["yieldI"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
                             ys["yieldJ"] = std::vector<double>(10, 0.0);
                             // The 176 values are sixteen arrays of 11 points. The first four
                             // belong to the first Y-axis curve and start at 0, 11, 22 and 33.
                             // Their first points 1, 2, 3, 4 are printed as 1, 3, 2, 4, so the
                             // middle two arrays are swapped in the columns.
                             std::vector<double> curves(176, 0.0);
                             // Point 1 of the Y-axis first curve's four arrays.
                             for (int a = 0; a < 4; ++a) curves[a * 11] = a + 1;
                             ys["curvesI"] = curves;
                             ys["curvesJ"] = std::vector<double>(176, 0.0);
                             t["PYLDS"] = {ys};
                           }))
                               .Body(2009, TRUE, FALSE);
  const std::string head =
      "*UNIT\n   N    , mm\n\n"
      "[ Pushover Hinge Properties - Beam/Column/Brace(Bending) ]\n"
      "- FEMA가 아닌 경우DOF SKCV LOC                     (+)                                    (-)\n"
      "                   P1           P2           P3           P1           P2           P3\n"
      "- FEMA인 경우DOF SKCV LOC           Yield P                                       Displacement Ratio      "
      "                                                             Force Ratio\n"
      "                   (+)           (-)       -E        -D      -C       -B       A        B        C        D   "
      "     E        -E        -D      -C       -B       A        B        C        D        E    \n";
  const std::string beam =
      "@ Member Key: 8 (B1)\n"
      " FX FEMA        100.00000    -90.00000 -10.00000-2.00000-1.00000-0.50000 0.00000 0.50000 1.00000 2.00000 "
      "3.00000 0.20000 0.20000 1.00000 1.00000 0.00000 1.00000 1.00000 0.20000 0.20000\n"
      " MX STBL          4.00000      5.00000      6.00000     -4.00000     -5.00000     -6.00000 \n"
      " MY STTL          4.00000      5.00000      6.00000     -4.00000     -5.00000     -6.00000 \n"
      " MY STTL   J      7.00000      8.00000      9.00000     -7.00000     -8.00000     -9.00000 \n"
      " MZ SLBL          4.00000      5.00000      6.00000     -4.00000     -5.00000     -6.00000 \n"
      " MZ SLBL   J      7.00000      8.00000      9.00000     -7.00000     -8.00000     -9.00000 \n"
      "@ Member Key: 9 (MXONLY)\n"
      " MX STBL          4.00000      5.00000      6.00000     -4.00000     -5.00000     -6.00000 \n";
  std::string surface =
      "- I-end / J-end Properties  ------------------------------------------------------------------------------------"
      "--------------------\n"
      "- Yield Strength -----------------------------------------------------------------------------------------------"
      "-----------------\n"
      "    PC(t)       Pmax(c)       MCy(+)       MCy(-)    MYy,max(+)   MYy,max(-)     MCz(+)       MCz(-)     "
      "MYz,max(+)   MYz,max(-) \n"
      "     1.00000      2.00000      3.00000      5.00000      4.00000      6.00000      7.00000      9.00000      "
      "8.00000     10.00000 \n"
      "- Interaction Curve (Y-Axis) / 1st Curve -----------\n"
      "    1.000000     3.000000     2.000000     4.000000 \n";
  // The first curve has its marked point above and ten rows of zeros here; the second curve has
  // all eleven rows zero. No Z-axis curves follow, because noZAxisI is set.
  for (int k = 1; k < 11; ++k) surface += "    0.000000     0.000000     0.000000     0.000000 \n";
  surface += "- Interaction Curve (Y-Axis) / 2nd Curve -----------\n";
  for (int k = 0; k < 11; ++k) surface += "    0.000000     0.000000     0.000000     0.000000 \n";
  const std::string truss =
      "[ Pushover Hinge Properties - Brace(Truss) ]\n"
      "@ Member Key: 7 (TR)\n"
      " FX STBL          1.00000      2.00000      3.00000     -1.00000     -2.00000     -3.00000 \n";
  // The section ends without an empty line: the time-independent part follows at once.
  EXPECT_EQ(text.substr(text.find("*UNIT")), head + beam + surface + truss + text.substr(text.find("\n-----")));
}

TEST(ResultVerify, TimeHistoryHingeResultsWriteFrameBlocksAndTheWallsOfTwoTimeSteps) {
  const std::string text =
      VerifyModel(HingeFixture([](nlohmann::json& j) {
        j["run"]["families"].push_back("timeHistory");
        auto& t = j["tables"];
        t["THNL"] = nlohmann::json::parse(R"([{"key": 3, "name": "TH3", "method": 0, "direction_kind": 0,
      "damping": 0, "ground_names": [], "ground_direction": [], "ground_on_x": [], "ground_on_y": [], "ground_on_z": [],
      "ground_function_x": [], "ground_function_y": [], "ground_function_z": [], "ground_value1": [],
      "ground_value2": []}])");
        // One frame member and three wall entries. Key 99 has no results behind it and must be
        // passed over without stopping the walls.
        t["PIEHP"] = {HingeEntry(1, 0, 4, "H"), HingeEntry(2, 1, 5, "W5"), HingeEntry(3, 1, 6, "W6"),
                      HingeEntry(4, 1, 99, "gone")};
        // Values 1 to 94 are their own positions, so a printed number tells which value landed in
        // which column. Four groups of 22 fill 88 of them and the six yield times take 89 to 94.
        std::vector<double> hinge(94);
        for (size_t i = 0; i < hinge.size(); ++i) hinge[i] = static_cast<double>(i + 1);
        // Only the first and the last of the 54 values are marked. The expected rows hold nine
        // values each, so 1.5 opens the first row and -2.5 closes the last.
        std::vector<double> wall(54, 0.0);
        wall[0] = 1.5;
        wall[53] = -2.5;
        // The sets differ in key and stage but share case 3, so they are the time steps of one
        // history. Frame results are put in stage 0, wall rows in stages 2 and 3.
        auto set = [](int nKey, int nStage) {
          return nlohmann::json{{"key", nKey}, {"kind", 29},          {"caseKey", 3},
                                {"stage", nStage}, {"family", "timeHistory"}, {"values", nlohmann::json::object()}};
        };
        nlohmann::json s0 = set(4, 0), s2 = set(5, 2), s3 = set(6, 3);
        s0["values"]["HGSM"] = {{{"key", 1}, {"setKey", 4}, {"entityKey", 4}, {"values", hinge}}};
        // Member 5 has rows at time steps 2 and 3; member 6 only at step 3: it is passed over.
        s2["values"]["WHSV"] = {{{"key", 1}, {"setKey", 5}, {"entityKey", 24}, {"memberKey", 5}, {"values", wall}}};
        s3["values"]["WHSV"] = {{{"key", 2}, {"setKey", 6}, {"entityKey", 24}, {"memberKey", 5}, {"values", wall}},
                                {{"key", 3}, {"setKey", 6}, {"entityKey", 23}, {"memberKey", 6}, {"values", wall}}};
        t["PSEMAP"].push_back(nlohmann::json::parse(
            R"({"key": 23, "subElems": [], "subElemRecords": [], "subNodes": [1], "modelNodes": [7]})"));
        j["sets"].push_back(s0);
        j["sets"].push_back(s2);
        j["sets"].push_back(s3);
      }))
          .Body(2009, TRUE, FALSE);
  const std::string rule = "----------------------------------------------------------------------------------------\n";
  const std::string frame = From(text, "[ Frame Hinge Result ]\n");
  ASSERT_FALSE(frame.empty());
  EXPECT_NE(text.find("\n" + rule + "[ Frame Hinge Result ]\n" + rule + "    Member "), std::string::npos);
  // One hinge row: four groups of heading, force, status and points, then the yield times.
  const std::string block = frame.substr(rule.size() + frame.find('\n') + 1);
  std::vector<std::string> lines;
  std::istringstream in(block);
  // The count is tested before another line is read, so reading stops at exactly 27: four groups
  // of three headings and three value rows make 24, then come the yield time heading, its values
  // and the empty line.
  for (std::string line; lines.size() < 27 && std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[1], "         4          1.000          2.000          3.000          4.000          5.000"
                      "          6.000          7.000          8.000");
  EXPECT_EQ(lines[3], "                    9.000         10.000         11.000         12.000         13.000"
                      "         14.000         15.000         16.000");
  EXPECT_EQ(lines[5], "                   17.000         18.000         19.000         20.000         21.000"
                      "         22.000");
  EXPECT_EQ(lines[6].substr(0, 29), "                    FORCE    ");
  EXPECT_EQ(lines[7].substr(0, 26), "                   23.000 ");
  EXPECT_EQ(lines[24], "             YIELDTIME(1)   YIELDTIME(2)   YIELDTIME(3)   YIELDTIME(4)   YIELDTIME(5)   "
                       "YIELDTIME(6)");
  EXPECT_EQ(lines[25], "                   89.000         90.000         91.000         92.000         93.000"
                       "         94.000");
  EXPECT_EQ(lines[26], "");

  const std::string wallText = From(text, "[ Wall Hinge Result ]\n");
  const std::string firstRow =
      "         5         24          1.500          0.000          0.000          0.000          0.000          0.000"
      "          0.000          0.000          0.000\n";
  // Member 5: its rows of steps 2 and 3, then an empty line; member 6 and the unreadable 99: nothing.
  const size_t a = wallText.find(firstRow);
  ASSERT_NE(a, std::string::npos);
  const size_t b = wallText.find(firstRow, a + 1);
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(wallText.find("         6         23"), std::string::npos);
  const std::string lastRow =
      "                               0.000          0.000          0.000          0.000          0.000          0.000"
      "          0.000          0.000         -2.500\n";
  const std::string tail = wallText.substr(b);
  // The distance from the last value row to the end equals that row plus one line break. A single
  // empty line is thus the end of the text, with nothing written for members 6 and 99.
  EXPECT_EQ(tail.size() - tail.rfind(lastRow + "\n"), lastRow.size() + 1);
}

TEST(ResultVerify, PushoverStepHingeResultsWriteTheNarrowFrameHeadingAndTheWallsWithTheirStates) {
  VerifyModel model(HingeFixture([](nlohmann::json& j) {
    j["run"]["families"].push_back("pushover");
    auto& t = j["tables"];
    // The case key 2 and the stage 3 of the set below are the two numbers passed to the writer's
    // pushover functions.
    t["POLC"] = nlohmann::json::parse(R"([{"key": 2, "name": "PO2", "load_kind": 0, "control": 0, "increment": 0}])");
    t["PPHGT"] = {HingeEntry(1, 0, 4, "H"), HingeEntry(2, 1, 5, "W5")};
    // The wall is tied to the results through its analysis member key 5, which is also the item
    // key of the wall hinge entry and the memberKey of the rows.
    t["PWALL"] = nlohmann::json::parse(R"([{"key": 1, "analysisMemberKey": 5, "thickness": 200, "length": 3000,
                                             "height": 3000}])");
    // A pushover step holds 22 values for a frame hinge, printed as rows of 8, 8 and 6. This is
    // the size of one of the four groups in a time history block.
    std::vector<double> hinge(22);
    for (size_t i = 0; i < hinge.size(); ++i) hinge[i] = static_cast<double>(i + 1);
    nlohmann::json s = {{"key", 4}, {"kind", 17}, {"caseKey", 2}, {"stage", 3}, {"family", "pushover"}};
    s["values"]["HGST"] = {{{"key", 1}, {"setKey", 4}, {"entityKey", 4}, {"values", hinge}}};
    s["values"]["WHSV"] = {{{"key", 1}, {"setKey", 4}, {"entityKey", 24}, {"memberKey", 5},
                            {"values", std::vector<double>(54, 0.0)}}};
    s["values"]["WHST"] = {{{"key", 1}, {"setKey", 4}, {"entityKey", 24}, {"memberKey", 5}, {"x", 1}, {"y", 2}, {"s", 3}}};
    j["sets"].push_back(s);
  }));
  // WritePart gives the writer this sink while the function runs, so one section can be checked
  // without the rest of the body.
  auto part = [&](const std::function<void()>& fn) {
    std::ostringstream out;
    CFileBase sink;
    sink.SetFile(&out);
    EXPECT_TRUE(model.m_writer.WritePart(sink, fn));
    return out.str();
  };
  const std::string rule = "----------------------------------------------------------------------------------------\n";
  EXPECT_EQ(part([&] { model.m_writer.WriteFrameHingeResultsPO(2, 3); }),
            "\n" + rule + "[ Frame Hinge Result ]\n" + rule +
                "    Member          FORCE         DEFORM       D/D1:(+)       D/D1:(-)       D/D2:(+)       D/D2:(-)"
                "       P-Deform        I-Stiff\n"
                "         4          1.000          2.000          3.000          4.000          5.000          6.000"
                "          7.000          8.000\n"
                "               Status:(+)     Status:(+)         D1:(+)         D1:(-)         D2:(+)         D2:(-)"
                "         D3:(+)         D3:(-)\n"
                "                    9.000         10.000         11.000         12.000         13.000         14.000"
                "         15.000         16.000\n"
                "                   P1:(+)         P1:(-)         P2:(+)         P2:(-)         P3:(+)         P3:(-)\n"
                "                   17.000         18.000         19.000         20.000         21.000         22.000\n"
                "\n");
  const std::string walls = part([&] { model.m_writer.WriteWallHingeResultsPO(2, 3); });
  // The wall's row with its empty line, then its state row with the member key and the row's words.
  const std::string tail =
      "          0.000\n\n"
      "    Member    Element          X          Y          S\n"
      "         5         24          1          2          3\n"
      "\n";
  ASSERT_GE(walls.size(), tail.size());
  EXPECT_EQ(walls.substr(walls.size() - tail.size()), tail);
  // The column heading must start right after the titles. One leading line break and the 22
  // characters of the title line make 23, and the two rules are added to that.
  EXPECT_EQ(walls.find("    Member    Element    Capa-Pos[1]"), rule.size() * 2 + 23);
  // Another step has no rows: only the titles.
  EXPECT_EQ(part([&] { model.m_writer.WriteWallHingeResultsPO(2, 4); }), "\n" + rule + "[ Wall Hinge Result ]\n" + rule);
}
