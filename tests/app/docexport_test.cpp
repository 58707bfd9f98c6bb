// The File commands for the sister programs: exports with fake writers and a recording
// starter, the import of the drawing program's result with a fake check, and Save As.
#include "src/app/docexport.h"
#include "src/app/foundationexport.h"
#include "src/app/neutralexport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>

#include "app/doccommandfixture.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/exchangetest.h"
#include "platform/base/testenv.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classllct.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classpjcf.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbcommand.h"
#include "platform/db/results/postresults.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/unitctrl.h"

namespace {

namespace fs = std::filesystem;

// The tests send these numbers through Command(), so each must equal the id the application routes
// for that command; another number would exercise another command or none.
constexpr UINT ID_EXPORT_NEUTRAL = 33121;
constexpr UINT ID_EXPORT_VQZ = 34227;
constexpr UINT ID_EXPORT_VQZ_STIFFNESS = 34258;
constexpr UINT ID_IMPORT_QJT = 34375;

// An output stream creates no folders, so the missing parents are made first. Binary mode keeps
// NUL and "\r\n" bytes as given, and the unnamed stream closes at the end of its statement, so the
// next line of a test can already read the file.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file, because the
// iterator over a failed stream is at its end from the start. Binary mode matters for the byte
// comparisons with the golden files.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's file name decides where the search starts: "calyra" in bin resolves from the
// folder above bin, while "calyra_tests" in the same bin resolves from bin itself. The third path
// has a folder called calyra as well and must still go up just one level.
TEST(SisterProgramTest, DefaultPathLiesBesideTheProgramOrItsFolder) {
  const fs::path rel = fs::path("Skellan") / "bin" / "skellan";
  EXPECT_EQ(MakeSisterProgramPath("/opt/velor/bin/calyra", rel), fs::path("/opt/velor/Skellan/bin/skellan"));
  EXPECT_EQ(MakeSisterProgramPath("/opt/velor/bin/calyra_tests", rel), fs::path("/opt/velor/bin/Skellan/bin/skellan"));
  EXPECT_EQ(MakeSisterProgramPath("/opt/calyra/bin/calyra", rel), fs::path("/opt/calyra/Skellan/bin/skellan"));
}

// The drawing program gets "-a" unless RunByDefault spells "false" in some mix of case; an empty
// or unknown text such as "x" counts as true. The model path holds a space and must stay one
// element, since the arguments travel as a vector and not as a command line.
TEST(SisterProgramTest, ArgumentVectors) {
  using V = std::vector<std::string>;
  struct Case {
    const char* runByDefault;
    V argv;
  };
  const Case cases[] = {
      {"", {"/p/skellan", "/m/a b.hqv", "-a"}},
      {"x", {"/p/skellan", "/m/a b.hqv", "-a"}},
      {"true", {"/p/skellan", "/m/a b.hqv", "-a"}},
      {"FALSE", {"/p/skellan", "/m/a b.hqv"}},
      {"False", {"/p/skellan", "/m/a b.hqv"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeDrawingProgramArgs("/p/skellan", "/m/a b.hqv", c.runByDefault), c.argv);
  // Here the switch comes before the path, the reverse of the drawing program's order.
  EXPECT_EQ(MakeFoundationProgramArgs("/p/tarvel", "/m/a.vqz"), (V{"/p/tarvel", "/startwithvqz", "/m/a.vqz"}));
}

// Replaces what the export and import commands reach outside the document with recorders: writers
// and the export dialog append to log, message boxes and file dialogs to boxes, started programs
// to starts. A test steers the answers through the members below and then compares the records, so
// the order of entries within log is part of what is checked.
class DocExportTest : public doccmd::DocCommandTest {
 protected:
  // The base set-up comes first because the document and its folder are used here. Results are put
  // in place for every test, since the commands refuse to run without them; the test that wants
  // none cancels them again.
  void SetUp() override {
    DocCommandTest::SetUp();
    CRegistry::Reload();
    RecordAllTargets();
    // The default place of a sister program is derived from the program's own path. Pointing that
    // path into the test's folder lets a test decide whether a sister program exists by writing a
    // file there.
    CProduct::SetProgramPathForTest(folder.Path() / "bin");
    // Reports success without running anything. The lambda holds this, so TearDown has to take it
    // out before the fixture is gone.
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      starts.push_back(argv);
      return true;
    });
    SetModalHandler([this](const ModalRequest& r) {
      if (r.kind == "MessageBox") {
        // The suffix makes the icon part of the recorded text, so a failure shown as a plain
        // message would not match.
        boxes.push_back(r.text + ((r.type & MB_ICONERROR) ? " (error)" : ""));
        return ModalResult{IDOK, {}, {}};
      }
      // Any other request is taken for a file dialog and must carry "defext", because at() throws
      // when the key is missing.
      boxes.push_back(r.kind + " " + r.params.at("defext"));
      fileParams = r.params;
      // An empty fileAnswer stands for a cancelled dialog, which is also the state a test begins
      // with.
      return ModalResult{fileAnswer.empty() ? IDCANCEL : IDOK, fileAnswer, {}};
    });
    CDocExportTargets& t = CDocExportTargets::Get();
    // Clears the targets first, so that one not assigned below is unset and not a leftover from an
    // earlier test.
    t.Reset();
    // Logs the path but creates no file, which is why tests can use paths such as /m/model.hqv
    // that do not exist. The result is 1 for success and 0 for failure.
    t.neutralWriter = [this](CDBDoc*, const std::string& path) {
      log.push_back("hqv " + path);
      return writerOk ? 1 : 0;
    };
    // The three numbers after the path are story key, construction stage and stiffness: "vqz
    // /m/model.vqz 7 1 1" means story 7 with both flags on.
    t.foundationWriter = [this](CDBDoc*, const std::string& path, UINT nStory, int bStage, int bStiff) {
      log.push_back("vqz " + path + " " + std::to_string(nStory) + " " + std::to_string(bStage) + " " +
                    std::to_string(bStiff));
      return writerOk ? 1 : 0;
    };
    // Answers through the structure it is handed: the path to export to and the state of the check
    // box that asks for the sister program. It returns IDOK every time, so cancelling is tried
    // with the plain file dialog instead.
    t.exportFileDlg = [this](T_EXPORT_FILE_DLG& dlg) {
      log.push_back("export dialog " + dlg.defExt + " " + dlg.checkText);
      dlg.path = exportPath;
      dlg.nCheck = nCheck;
      return IDOK;
    };
    // Overwrites the whole option record, so whatever the command filled in beforehand is replaced
    // by the test's opt.
    t.exportOptDlg = [this](CDBDoc*, T_VQZ_EXPORT_OPT& o) {
      o = opt;
      return IDOK;
    };
    // Reads the drawing file at the moment of the check, so the log shows which contents were in
    // place then, not merely that a check took place.
    t.checkDrawInfoFile = [this](CDBDoc*) {
      log.push_back("check " + ReadFile(drawInfo));
      return checkOk ? 1 : 0;
    };
    ASSERT_TRUE(postresults::GiveStaticResults(doc->GetMDBCtrl()->GetDBPost()));
    // Drops what the set-up itself recorded, so a test's first comparison sees just its own
    // commands.
    Clear();
  }
  // The lambdas refer to this fixture, so they are removed while it is still whole, and the base
  // class is taken down last.
  void TearDown() override {
    CDocExportTargets::Get().Reset();
    calyra::SetProcessStarterForTest(nullptr);
    CProduct::SetProgramPathForTest({});
    DocCommandTest::TearDown();
  }
  // The drawing program at "SkellanPath"; RunByDefault as given (null: missing).
  fs::path SetDrawingProgram(const char* runByDefault) {
    const fs::path program = folder.Path() / "skellan" / "skellan";
    // The content does not matter, because the recording starter never runs the file.
    WriteFile(program, "x");
    CRegistry::WriteProfileStringW(kDrawingProgramKey, "SkellanPath", program.string());
    // With a null argument the value is not written, but one already in the registry stays; a test
    // that needs it missing must delete the key first.
    if (runByDefault) CRegistry::WriteProfileStringW(kDrawingProgramKey, "RunByDefault", runByDefault);
    return program;
  }

  std::vector<std::vector<std::string>> starts;
  std::string fileAnswer;  // the plain file dialog's path, empty: cancelled
  std::map<std::string, std::string> fileParams;  // what the last file dialog was asked
  std::string exportPath = "/m/model.hqv";
  int nCheck = 1;
  bool writerOk = true;
  bool checkOk = true;
  T_VQZ_EXPORT_OPT opt;
  // Stays empty until the import test sets it to the file beside the model that receives the
  // imported drawing information.
  fs::path drawInfo;
};

TEST_F(DocExportTest, WithoutResultsOnlyTheMessage) {
  ASSERT_TRUE(postresults::CancelResults(doc->GetMDBCtrl()->GetDBPost()));
  // An answer is ready for the file dialog, so a command that got past the check for results would
  // leave a dialog entry in boxes and a writer entry in log.
  fileAnswer = "/m/x.vqz";
  for (UINT id : {ID_EXPORT_NEUTRAL, ID_EXPORT_VQZ, ID_EXPORT_VQZ_STIFFNESS, ID_IMPORT_QJT}) {
    Clear();
    Command(id);
    EXPECT_EQ(boxes, std::vector<std::string>{T("IDS_MAIN_ERR_NOT_EXIST_ANAL_RESULT")}) << id;
    EXPECT_TRUE(log.empty()) << id;
  }
  EXPECT_TRUE(starts.empty());
}

TEST_F(DocExportTest, TheRegisteredNeutralWriterWritesTheModelThroughThePlainFileDialog) {
  // The reset removes the fake writer and also the fake export dialog. The registered writer then
  // gets its path through the plain file dialog, which the modal handler answers with fileAnswer.
  CDocExportTargets::Get().Reset();
  RegisterNeutralFileExport();
  const fs::path target = folder.Path() / "out.hqv";
  fileAnswer = target.string();
  Clear();
  Command(ID_EXPORT_NEUTRAL);
  EXPECT_EQ(boxes, (std::vector<std::string>{"FileDialog .hqv", T("IDS_EXPORT_HQVFILE_COMPLETE")}));
  const std::string bytes = ReadFile(target);
  // rfind with start position 0 can match at the very beginning only, so a result of 0 means that
  // the file starts with this declaration.
  EXPECT_EQ(bytes.rfind("<?xml version = '1.0' encoding = 'euc-kr'", 0), 0u);
  EXPECT_NE(bytes.find("<Key xsi:type=\"xsd:string\">DesignCodeTable</Key>"), std::string::npos);
  EXPECT_TRUE(starts.empty());
}

// Two stories, a column group in its user group and a beam group with their design results,
// and a flat slab with its slab design, exported by the command: the bytes of the golden file,
// whatever the locale and the time zone.
TEST_F(DocExportTest, ASmallDesignedModelExportsTheGoldenNeutralFile) {
  const fs::path fixtures = fs::path(CALYRA_FIXTURES_DIR) / "neutral";
  std::string err;
  ASSERT_TRUE(CResultFixture::Load((fixtures / "small.json").string(), *doc->GetMDBCtrl(), err)) << err;
  DB_CDataBase* pDB = doc->GetMDBCtrl()->GetDB();
  {
    // The table edits below happen while this guard is alive. Its block ends before the export, so
    // the command meets a database with the step finished.
    CDBCommandGuard step(pDB, "fixture");
    T_UGRP_D user;
    user.strName = "C1";
    user.nType = 101;
    // The user group is stored under key 1 before the member groups, because the column group
    // below refers to it by that key.
    ASSERT_TRUE(pDB->GetTable<CClassUgrp>()->PrivateAdd(1, user));
    // One row for each member group. B1 has 0 as its user group key and so belongs to none, while
    // C1 points at the user group 1 added above, so the export meets both situations.
    const struct {
      UINT nKey;
      const char* name;
      int nType;
      UINT nUgrpK;
      UINT nPrel;
    } groups[] = {{10, "B1", 201, 0, 2}, {30, "C1", 101, 1, 1}};
    for (const auto& g : groups) {
      T_MGRP_D grp;
      grp.strName = g.name;
      grp.nType = g.nType;
      grp.nUgrpK = g.nUgrpK;
      grp.prels = {g.nPrel};
      ASSERT_TRUE(pDB->GetTable<CClassMgrp>()->PrivateAdd(g.nKey, grp));
    }
    // Only the fixture's stories, and none of the template's sections.
    CClassStor* pStor = pDB->GetTable<CClassStor>();
    ASSERT_TRUE(pStor->PrivateDelAll());
    for (UINT k : {1u, 2u}) {
      T_STOR_D stor;
      stor.strName = std::to_string(k) + "F";
      stor.dHeight = 3000;
      ASSERT_TRUE(pStor->PrivateAdd(k, stor));
    }
    CClassSect* pSect = pDB->GetTable<CClassSect>();
    std::vector<UINT> sects;
    // The keys are gathered into a list of their own before the deletions, so that no walk over
    // the table runs while its records disappear.
    pSect->GetKeyList(sects);
    for (UINT k : sects) ASSERT_TRUE(pSect->PrivateDel(k));
    T_CTRD_D ctrd;
    ctrd.dBeamCover = 40;
    ctrd.dColumnCover = 50;
    ctrd.dFlatSlabDo = 30;
    ASSERT_TRUE(pDB->GetTable<CClassCtrd>()->PrivateAdd(CClassCtrd::kKey, ctrd));
  }
  // From here the real writer is in use. The set-up's recorder would log the call and leave no
  // file to compare.
  CDocExportTargets::Get().Reset();
  RegisterNeutralFileExport();
  const fs::path first = folder.Path() / "small.hqv";
  fileAnswer = first.string();
  Clear();
  Command(ID_EXPORT_NEUTRAL);
  EXPECT_EQ(boxes, (std::vector<std::string>{"FileDialog .hqv", T("IDS_EXPORT_HQVFILE_COMPLETE")}));
  const std::string bytes = ReadFile(first);
  // Compares whole files byte by byte, so a change of encoding, line ends, record order or number
  // format shows up here as well as a wrong value.
  EXPECT_EQ(bytes, ReadFile(fixtures / "small.hqv"));

  const fs::path second = folder.Path() / "small-de.hqv";
  fileAnswer = second.string();
  {
    CScopedEnv lc("LC_ALL", "de_DE.UTF-8");
    CScopedEnv tz("TZ", "Asia/Seoul");
    CScopedCommaLocale comma;
    // A changed TZ variable reaches the C library's time functions for certain only after tzset().
    tzset();
    Command(ID_EXPORT_NEUTRAL);
  }
  // The guards have restored the environment at the closing brace; this call makes the C library
  // take up the old zone again, so that later tests do not run in Seoul time.
  tzset();
  EXPECT_EQ(ReadFile(second), bytes);
}

// The sister program needs both a successful export and the ticked box, and RunByDefault merely
// decides about "-a". Each row changes one of these conditions, and the two rows that must start
// nothing have RunByDefault "true", so that value cannot be the reason.
TEST_F(DocExportTest, NeutralExportStartsTheDrawingProgramOnlyAfterSuccess) {
  struct Case {
    const char* what;
    const char* runByDefault;
    bool bOk;
    int nCheck;
    std::vector<std::string> extra;  // the arguments after the path; "none": not started
  };
  const Case cases[] = {
      {"missing RunByDefault", nullptr, true, 1, {"-a"}},
      {"RunByDefault x", "x", true, 1, {"-a"}},
      {"RunByDefault FALSE", "FALSE", true, 1, {}},
      {"box not ticked", "true", true, 0, {"none"}},
      {"failed export", "true", false, 1, {"none"}},
  };
  for (const Case& c : cases) {
    // SetDrawingProgram writes no RunByDefault for a null argument, so without this deletion the
    // "missing" row could pick up a value that was there before.
    CRegistry::DeleteRegKey(kDrawingProgramKey);
    const fs::path program = SetDrawingProgram(c.runByDefault);
    writerOk = c.bOk;
    nCheck = c.nCheck;
    starts.clear();
    Clear();
    Command(ID_EXPORT_NEUTRAL);
    // The same two entries are expected in all five rows: the dialog and the writer come before
    // the point where the outcome matters.
    EXPECT_EQ(log, (doccmd::Log{"export dialog .hqv " + T("IDS_EXPORT_HXQFILE_DEFAULT_CHK_STATIC"), "hqv /m/model.hqv"}))
        << c.what;
    EXPECT_EQ(boxes, std::vector<std::string>{c.bOk ? T("IDS_EXPORT_HQVFILE_COMPLETE")
                                                    : T("IDS_EXPORT_HQVFILE_FAILED") + " (error)"})
        << c.what;
    if (c.extra == std::vector<std::string>{"none"}) {
      EXPECT_TRUE(starts.empty()) << c.what;
      continue;
    }
    // The expected call is the program, the exported path and the row's extra arguments, so
    // "FALSE" gives {program, "/m/model.hqv"} and the first two rows have "-a" added at the end.
    std::vector<std::string> argv{program.string(), "/m/model.hqv"};
    argv.insert(argv.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(starts, std::vector<std::vector<std::string>>{argv}) << c.what;
  }
}

TEST_F(DocExportTest, MissingSisterProgramIsReported) {
  // Neither "SkellanPath" nor the default path beside the program holds a program.
  Command(ID_EXPORT_NEUTRAL);
  // Looks at the last box because the export itself succeeded, and its completion message comes
  // before the search for the program.
  EXPECT_EQ(boxes.back(), T("IDS_MAIN_ERROR_NOT_EXIST_EXECUTE_FILE"));
  EXPECT_TRUE(starts.empty());
  // The default path of the foundation program is used when it is there.
  WriteFile(folder.Path() / "bin" / "Tarvel" / "tarvel", "x");
  exportPath = "/m/model.vqz";
  Command(ID_EXPORT_VQZ);
  // Nothing had been started up to here, so the single entry must come from the foundation export
  // that has just run.
  EXPECT_EQ(starts, (std::vector<std::vector<std::string>>{
                        {(folder.Path() / "bin" / "Tarvel" / "tarvel").string(), "/startwithvqz", "/m/model.vqz"}}));
}

// With the stiffness option the command goes on inside this program and starts no sister program:
// it writes the file, switches to result mode, pins and runs the stiffness command. The second
// half shows that a failed write stops the chain before the mode changes.
TEST_F(DocExportTest, FoundationExportWithStiffnessRunsInResultModeOnlyAfterSuccess) {
  opt.bStiffness = TRUE;
  opt.nStoryKey = 7;  // the story box is not ticked: key 0
  opt.bConstStage = TRUE;
  fileAnswer = "/m/model.vqz";
  Command(ID_EXPORT_VQZ);
  // A plain dialog without the check box, no completion message; result mode, pin, run.
  EXPECT_EQ(boxes, std::vector<std::string>{"FileDialog .vqz"});
  // The 0 after the path is the story key: the 7 in opt is ignored while bStoryCheck is unset. The
  // two ones are the construction stage and the stiffness flag.
  EXPECT_EQ(log, (doccmd::Log{"vqz /m/model.vqz 0 1 1", "SetModePost", "pin", "run StructureStiffness pinned"}));

  opt.bStoryCheck = TRUE;
  writerOk = false;
  Clear();
  Command(ID_EXPORT_VQZ);
  // With the box ticked the key 7 goes through. The log ends at the writer, so neither the mode
  // nor the pin has been touched.
  EXPECT_EQ(log, doccmd::Log{"vqz /m/model.vqz 7 1 1"});
  EXPECT_EQ(boxes.back(), T("IDS_EXPORT_VZQFILE_FAILED") + " (error)");
}

TEST_F(DocExportTest, FoundationExportWithoutStiffnessStartsTheProgramOnlyAfterSuccess) {
  // The foundation program is put in its default place so that an empty starts list can only be
  // due to the failed export and not to a missing program.
  WriteFile(folder.Path() / "bin" / "Tarvel" / "tarvel", "x");
  exportPath = "/m/model.vqz";
  writerOk = false;
  Command(ID_EXPORT_VQZ);
  EXPECT_EQ(log, (doccmd::Log{"export dialog .vqz " + T("IDS_EXPORT_VZQFILE_DEFAULT_CHK_STATIC"),
                              "vqz /m/model.vqz 0 0 0"}));
  EXPECT_EQ(boxes, std::vector<std::string>{T("IDS_EXPORT_VZQFILE_FAILED") + " (error)"});
  EXPECT_TRUE(starts.empty());
}

// This command passes 1 as the story argument and 0 for both flags, although the untouched options
// give "0 0 0" with the ordinary foundation export. Mode change, pin and run follow a successful
// write and are left out after a failed one.
TEST_F(DocExportTest, StiffnessExportStopsAfterAFailedExport) {
  fileAnswer = "/m/model.vqz";
  writerOk = false;
  Command(ID_EXPORT_VQZ_STIFFNESS);
  EXPECT_EQ(log, doccmd::Log{"vqz /m/model.vqz 1 0 0"});
  EXPECT_EQ(boxes.back(), T("IDS_EXPORT_VZQFILE_FAILED") + " (error)");
  writerOk = true;
  Clear();
  Command(ID_EXPORT_VQZ_STIFFNESS);
  EXPECT_EQ(log, (doccmd::Log{"vqz /m/model.vqz 1 0 0", "SetModePost", "pin", "run StructureStiffness pinned"}));
  fileAnswer.clear();  // cancelled: nothing
  Clear();
  Command(ID_EXPORT_VQZ_STIFFNESS);
  EXPECT_TRUE(log.empty());
}

// The analysed model of tests/fixtures/foundation/small.json on the base story and two stories:
// two concrete columns and a wall standing on the base, a dead-load case "D" with forces and
// design results, with its section, thickness, title data and live-load reduction.
class FoundationFileExportTest : public DocExportTest {
 protected:
  // Builds on the base fixture's recorders and results, then sets units, loads the small model and
  // replaces the tables the foundation file is made from. The units come first, because the
  // lengths written afterwards are meant in metres: 3.0 for a story, 0.5 for the column sides, 0.2
  // for the wall.
  void SetUp() override {
    DocExportTest::SetUp();
    // The combinations generated for the foundation program come from the shipped table.
    fs::create_directories(folder.Path() / "bin" / "res");
    fs::copy_file(fs::path(CALYRA_SOURCE_DIR) / "res" / "loadcombinations.json",
                  folder.Path() / "bin" / "res" / "loadcombinations.json");
    T_DOC_SETTINGS units = CUnitCtrl::GetDocSettings();
    units.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
    units.nCurLengthUnit = units.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(units));
    const fs::path fixtures = fs::path(CALYRA_FIXTURES_DIR) / "foundation";
    std::string err;
    ASSERT_TRUE(CResultFixture::Load((fixtures / "small.json").string(), *doc->GetMDBCtrl(), err)) << err;
    DB_CDataBase* pDB = doc->GetMDBCtrl()->GetDB();
    CDBCommandGuard step(pDB, "fixture");
    CClassStor* pStor = pDB->GetTable<CClassStor>();
    // The stories are replaced as a whole, so none that the document already had can collide with
    // the keys below or turn up in the golden file.
    ASSERT_TRUE(pStor->PrivateDelAll());
    const char* names[] = {"Base", "1F", "2F"};
    for (UINT i = 0; i < 3; ++i) {
      T_STOR_D stor;
      stor.strName = names[i];
      // The first story is the base and has no height; the two above it are 3 m each. The keys run
      // on from kFirstStoryKey in the same order as the names.
      stor.dHeight = i == 0 ? 0.0 : 3.0;
      ASSERT_TRUE(pStor->PrivateAdd(CClassStor::kFirstStoryKey + i, stor));
    }
    CClassSect* pSect = pDB->GetTable<CClassSect>();
    ASSERT_TRUE(pSect->PrivateDelAll());
    T_SECT_D sect;
    sect.strName = "C1";
    sect.strShape = "SB";
    sect.dSize = {0.5, 0.5, 0, 0, 0, 0};
    // The properties that follow from shape and size are computed before the record is stored;
    // adding it first would put a section without them into the table.
    ASSERT_TRUE(CSectUtil::CalcSectData(sect));
    ASSERT_TRUE(pSect->PrivateAdd(1, sect));
    CClassThik* pThik = pDB->GetTable<CClassThik>();
    ASSERT_TRUE(pThik->PrivateDelAll());
    T_THIK_D thik;
    thik.strName = "W200";
    thik.dThickness = 0.2;
    ASSERT_TRUE(pThik->PrivateAdd(1, thik));
    T_PJCF_D project;
    // Korean letters exercise the conversion to EUC-KR, and the characters & and < must be escaped
    // for the XML to stay readable.
    project.strText[0] = "기초 연계 & <시험>";
    project.strText[10] = "김검토";
    ASSERT_TRUE(pDB->GetTable<CClassPjcf>()->PrivateAdd(CClassPjcf::kKey, project));
    T_LLCT_D llct;
    llct.bUse = 1;
    // Six different factors, so two exchanged places would change the exported file.
    llct.dFactor = {0.9, 0.85, 0.8, 0.75, 0.7, 0.65};
    ASSERT_TRUE(pDB->GetTable<CClassLlct>()->PrivateAdd(CClassLlct::kKey, llct));
  }
  void TearDown() override {
    // The unit settings are reached through static functions and outlive the document, so metres
    // would carry over into later tests if they were not reset.
    CUnitCtrl::ResetDocSettings();
    DocExportTest::TearDown();
  }
  // The command with the real writer and options dialog; the options answered by optAnswer.
  void Export(const fs::path& target, int optAnswer = IDOK) {
    // The order counts: the reset drops the recorders of the set-up, the registration brings in
    // the real writer, and the fake dialog goes in last so that neither step can take it away.
    CDocExportTargets::Get().Reset();
    RegisterFoundationFileExport();
    // The path is captured by value, since the function object stays in the targets after this
    // method has returned. The cleared check box keeps the sister program out of these tests.
    CDocExportTargets::Get().exportFileDlg = [this, target](T_EXPORT_FILE_DLG& dlg) {
      log.push_back("export dialog " + dlg.defExt);
      dlg.path = target.string();
      dlg.nCheck = 0;
      return IDOK;
    };
    // The options dialog arrives here as a modal request and is recorded by its kind. Message
    // boxes get IDOK whatever the test asks for, so optAnswer affects just the dialog.
    SetModalHandler([this, optAnswer](const ModalRequest& r) {
      boxes.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      return ModalResult{r.kind == "MessageBox" ? IDOK : optAnswer, {}, {}};
    });
    Clear();
    Command(ID_EXPORT_VQZ);
  }
};

TEST_F(FoundationFileExportTest, ASmallModelExportsTheGoldenFoundationFileWhateverTheLocale) {
  const fs::path first = folder.Path() / "small.vqz";
  Export(first);
  EXPECT_EQ(boxes, (std::vector<std::string>{"CZQK_ExportOptDlg", T("IDS_EXPORT_VZQFILE_COMPLETE")}));
  const std::string bytes = ReadFile(first);
  EXPECT_EQ(bytes, ReadFile(fs::path(CALYRA_FIXTURES_DIR) / "foundation" / "small.vqz"));

  const fs::path second = folder.Path() / "small-de.vqz";
  {
    CScopedEnv lc("LC_ALL", "de_DE.UTF-8");
    CScopedEnv tz("TZ", "Asia/Seoul");
    CScopedCommaLocale comma;
    tzset();
    Export(second);
  }
  tzset();
  EXPECT_EQ(ReadFile(second), bytes);

  // Read back: the tables in their order, the single records keyed 1, the load records keyed by
  // their numbers, and no brace design.
  pugi::xml_document xml;
  // The text is converted first because load_string() takes its input as UTF-8, whatever encoding
  // the declaration in the file names.
  ASSERT_TRUE(xml.load_string(EucKrToUtf8(bytes).c_str()));
  std::map<std::string, std::vector<std::string>> keys;
  std::vector<std::string> tables;
  // The file nests the same Pairs and Pair elements three deep: databases, their tables, their
  // records. The first two levels carry the name directly in Key, giving for example
  // "ModelDB.NodeTable", while a record's key lies one element deeper, in Key and then Value.
  for (const pugi::xml_node db : xml.child("DBPool").child("Pairs").children("Pair"))
    for (const pugi::xml_node table : db.child("Value").child("Pairs").children("Pair")) {
      const std::string name = db.child_value("Key") + std::string(".") + table.child_value("Key");
      // Recorded before the records are looked at, so a table without records still counts in the
      // order.
      tables.push_back(name);
      for (const pugi::xml_node rec : table.child("Value").child("Pairs").children("Pair"))
        keys[name].push_back(rec.child("Key").child_value("Value"));
    }
  const std::vector<std::string> order{
      "ModelDB.ProjectInfoTable", "ModelDB.UnitFlagTable",     "ModelDB.SectionTable",     "ModelDB.ThicknessTable",
      "ModelDB.DesignMaterialTable", "ModelDB.NodeTable",      "ModelDB.BeamTable",        "ModelDB.ColumnTable",
      "ModelDB.WallTable",        "ModelDB.LoadCaseTable",     "ModelDB.ColumnLoadTable",  "ModelDB.WallLoadTable",
      "ModelDB.CSColumnLoadTable", "ModelDB.CSWallLoadTable",  "ModelDB.LoadGroupTable",   "ModelDB.ParameterTable",
      "ModelDB.GridLineTable",    "ModelDB.DummyPointTable",   "ModelDB.CurvInfoTable",    "ModelDB.DummyLineTable",
      "DesignDB.ColumnTable",     "DesignDB.BraceTable",       "DesignDB.WallTable"};
  EXPECT_EQ(tables, order);
  using V = std::vector<std::string>;
  for (const char* single : {"ModelDB.ProjectInfoTable", "ModelDB.UnitFlagTable", "ModelDB.ParameterTable"})
    EXPECT_EQ(keys[single], V{"1"}) << single;
  EXPECT_EQ(keys["ModelDB.ColumnTable"], (V{"1", "2"}));
  EXPECT_EQ(keys["ModelDB.WallTable"], V{"3"});
  EXPECT_EQ(keys["ModelDB.LoadCaseTable"], V{"1"});
  EXPECT_EQ(keys["ModelDB.ColumnLoadTable"], (V{"1", "2"}));
  EXPECT_EQ(keys["DesignDB.ColumnTable"], (V{"1", "2"}));
  // Looking up an absent name would give an empty list too; the comparison of the order above is
  // what shows that this table is present and merely has no records.
  EXPECT_TRUE(keys["DesignDB.BraceTable"].empty());
  EXPECT_EQ(keys["DesignDB.WallTable"], V{"3"});
}

TEST_F(FoundationFileExportTest, CancellingTheOptionsEndsTheCommand) {
  const fs::path target = folder.Path() / "cancelled.vqz";
  Export(target, IDCANCEL);
  EXPECT_EQ(boxes, std::vector<std::string>{"CZQK_ExportOptDlg"});
  // An empty log means the export dialog was not reached either, so the options are asked before
  // the path.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(DocExportTest, ImportKeepsThePreviousDrawingFileUnlessTheNewOneFits) {
  // A model without a file has nowhere to keep the drawing information.
  Command(ID_IMPORT_QJT);
  EXPECT_EQ(boxes, std::vector<std::string>{T("IDS_MAIN_ERR_IMPORT_DRAWFILE_NEEDS_MODEL_FILE")});

  const fs::path model = folder.Path() / "m" / "model.tvlq";
  // Only the folder is made. The model file itself is never written, which the count at the end
  // relies on.
  fs::create_directories(model.parent_path());
  doc->SetPathName(model.string(), false);
  // The drawing information lies beside the model under the model's name, with the extension dr1.
  drawInfo = folder.Path() / "m" / "model.dr1";
  // The length is given because the text contains a NUL, at which the plain constructor would
  // stop: 3 letters, the NUL, 5 letters and 2 line end bytes make 11.
  const std::string previous("old\0bytes\r\n", 11);
  WriteFile(drawInfo, previous);
  const fs::path qjt = folder.Path() / "in" / "result.qjt";
  WriteFile(qjt, "new");
  fileAnswer = qjt.string();

  checkOk = false;
  Clear();
  Command(ID_IMPORT_QJT);
  EXPECT_EQ(log, doccmd::Log{"check new"});  // checked with the new file in place
  EXPECT_EQ(boxes, (std::vector<std::string>{"FileDialog .qjt", T("IDS_MAIN_ERR_MODEL_DIFFRENT_IMPORT_FILE")}));
  // The check saw the new contents in place, so a refusal has to bring the earlier file back, with
  // its NUL and line end bytes unchanged.
  EXPECT_EQ(ReadFile(drawInfo), previous);

  // A copy that fails changes nothing and says nothing.
  fileAnswer = (folder.Path() / "in" / "gone.qjt").string();
  Clear();
  Command(ID_IMPORT_QJT);
  EXPECT_EQ(boxes, std::vector<std::string>{"FileDialog .qjt"});
  EXPECT_EQ(ReadFile(drawInfo), previous);

  checkOk = true;
  fileAnswer = qjt.string();
  Clear();
  Command(ID_IMPORT_QJT);
  EXPECT_EQ(boxes, (std::vector<std::string>{"FileDialog .qjt", T("IDS_IMPORT_DRAWFILE_COMPLETE")}));
  EXPECT_EQ(ReadFile(drawInfo), "new");
  // Nothing is left beside it.
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(model.parent_path())) ++n;
  // The one entry is model.dr1; a copy of the previous file kept for going back would make it two.
  EXPECT_EQ(n, 1u);
}

TEST_F(DocExportTest, SaveAsCancelledStillRefreshesTheTitle) {
  struct TitleFrame : CFrameWnd {
    // The weights tell the calls apart in one number: a call with TRUE adds 1 and any other adds
    // 100, so the expected total of 1 means exactly one call, with TRUE.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override { titles += bAddToTitle ? 1 : 100; }
    int titles = 0;
  } titleFrame;
  app.m_pMainWnd = &titleFrame;
  Command(ID_FILE_SAVE_AS);  // the file dialog is cancelled
  // The local frame dies with this test, so the application gets its usual main window back before
  // the checks.
  app.m_pMainWnd = &frame;
  EXPECT_EQ(boxes, std::vector<std::string>{"FileDialog tvlq"});
  EXPECT_EQ(titleFrame.titles, 1);
}

TEST_F(DocExportTest, SaveAsStartsInTheFolderOfTheModelsFile) {
  const fs::path model = folder.Path() / "models" / "tower.tvlq";
  fs::create_directories(model.parent_path());
  fileAnswer = model.string();
  Command(ID_FILE_SAVE_AS);
  EXPECT_EQ(fileParams.count("folder"), 0u) << "a model without a file: the dialog's own choice";
  // Stops the test if the first Save As did not take the path, because the second half asks where
  // the dialog starts for precisely this file.
  ASSERT_EQ(doc->GetPathName(), model.string());

  fileAnswer.clear();  // cancelled
  Command(ID_FILE_SAVE_AS);
  // The handler replaces fileParams at every file dialog, so these values belong to the second
  // one: the model's path split into its folder and its file name.
  EXPECT_EQ(fileParams["folder"], model.parent_path().string());
  EXPECT_EQ(fileParams["filename"], "tower.tvlq");
  EXPECT_EQ(doc->GetPathName(), model.string()) << "a cancelled Save As keeps the file";
}

TEST_F(DocExportTest, UnregisteredTargetsAreNotAvailable) {
  CDocExportTargets::Get().Reset();
  // Results are present from the set-up, so the commands are not held back by the message about
  // missing results and get as far as finding that no target is registered.
  for (UINT id : {ID_EXPORT_NEUTRAL, ID_EXPORT_VQZ, ID_EXPORT_VQZ_STIFFNESS, 33827u}) {
    Clear();
    Command(id);
    EXPECT_EQ(History(), doccmd::Log{NotAvailable(id)}) << id;
    EXPECT_TRUE(boxes.empty()) << id;
  }
}

}  // namespace
