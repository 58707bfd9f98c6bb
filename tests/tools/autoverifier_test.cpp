// The automatic verifier: its configuration, the folders and files it prepares, the report of
// each mode over a host that stands in for the documents, and calyra-batch verify end to end
// with scripted engines and the real compare program.
#include "src/tools/autoverifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batchfixture.h"
#include "platform/base/modal.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "src/tools/batchoutputrun.h"
#include "src/tools/cli/batchcli.h"
#include "src/tools/cli/batchsubcommands.h"
#include "src/tools/xrvcompare.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AutoVerifierConfig, KeysAtTheStartOfALineSetTheRunAndTheLastWins) {
  // The sample mixes accepted and ignored lines. A blank before the key or a lower-case key makes
  // the line count for nothing, so the second SRC line wins, with its surrounding blanks, tab and
  // carriage return trimmed.
  const CAutoVerifier::T_CONFIG c = CAutoVerifier::ParseConfig(
      " SRC=/ignored\n"
      "SRC=/first\n"
      "SRC=  /ref models \t\r\n"
      "src=/lower\n"
      "TGT=/out\n"
      "COMP= RELTOL=1e-6 \n"
      "CMD=rzt_to_rzb\n"
      "OPT=use_binary\n"
      "OPT=INCLUDE_SUBFOLDER\n"
      "OPT= ANAL_SKIP_ANAL\n"
      "# a remark\n");
  EXPECT_EQ(c.strSrc, "/ref models");
  EXPECT_EQ(c.strTgt, "/out");
  EXPECT_EQ(c.strComp, "RELTOL=1e-6");
  // The mode is turned to upper case, whereas option words keep their spelling.
  EXPECT_EQ(c.strMode, "RZT_TO_RZB");
  EXPECT_EQ(c.words, (std::vector<std::string>{"use_binary", "INCLUDE_SUBFOLDER", "ANAL_SKIP_ANAL"}));
  EXPECT_FALSE(c.bUseBinary) << "option words are matched exactly";
  EXPECT_TRUE(c.bIncludeSubfolder);
  EXPECT_EQ(CAutoVerifier::ParseConfig("OPT=USE_BINARY\n").bUseBinary, true);
}

// The documents of the conversions stand in: a new or opened model is a flag, an import fails
// for a text model that says "bad", saving and exporting write a small file.
class FakeHost : public IAutoVerifierHost {
 public:
  std::filesystem::path GetModuleFolder() override { return module; }
  // 90061 seconds after the epoch, which is 1970/01/02 01:01:01 in UTC, the time the expected
  // reports show.
  std::time_t Now() override { return 86400 + 3600 + 61; }
  bool IsModelOpen() override { return open; }
  // Assigns and returns in one step, so a refused new model also leaves the host without an open
  // one.
  bool NewModel() override { return open = canCreate; }
  bool OpenModel(const std::string& path) override { return open = Read(path).find("bad") == std::string::npos; }
  void ClearModified() override {}
  void CloseModel() override { open = false; }
  bool HasTextModelUtil() override { return true; }
  bool ImportTextModel(const std::string& path) override { return Read(path).find("bad") == std::string::npos; }
  bool ExportTextModel(const std::string& path) override { return !!(std::ofstream(path) << "text"); }
  bool SaveModelAs(const std::string& path) override { return !!(std::ofstream(path) << "model"); }
  // Keeps the arguments for the tests and appends to the report, since the verifier has already
  // written its own head there. The header lines come from the real batch output code, so the
  // expected text covers both writers.
  bool RunBatchOutput(const std::vector<std::string>& f, const std::vector<std::string>& w,
                      const std::string& report) override {
    files = f;
    words = w;
    std::ofstream out(report, std::ios::app | std::ios::binary);
    for (const std::string& l : CBatchOutputRun::MakeReportHeader(2009, f)) out << l;
    return true;
  }
  // Only records the arguments; 0 stands for a started compare, and no process runs.
  int StartCompare(const std::vector<std::string>& argv) override {
    compareArgs = argv;
    return 0;
  }
  void OpenReportViewer(const std::string& report) override { viewed.push_back(report); }
  void EndProgram(bool bFailed) override { ends.push_back(bFailed); }

  fs::path module;
  bool open = false;
  bool canCreate = true;
  std::vector<std::string> files, words, compareArgs, viewed;
  std::vector<bool> ends;
};

class AutoVerifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The TZ member is already set when SetUp runs, and tzset makes the C library take it over
    // before times are formatted.
    tzset();
    // Answers each box with OK and keeps its text, so a test can tell which message stopped a run.
    SetModalHandler([this](const ModalRequest& r) {
      boxes.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
    host.module = dir.Path() / "bin";
    // A run stops early unless the compare program exists in the module folder. An empty script
    // will do, because the fake host never starts it.
    dir.Write("bin/calyra-xrv-compare", "#!/bin/sh\n");
    src = dir.Path() / "ref";
    tgt = dir.Path() / "out";
  }
  void TearDown() override {
    SetModalHandler(nullptr);
    tzset();
  }
  // Writes the configuration into the module folder and passes just its name, which the verifier
  // looks up there. The file lists are copied out because the verifier ends with this call, while
  // the host keeps collecting across calls.
  int Run(const std::string& config) {
    dir.Write("bin/verify.cfg", config);
    CAutoVerifier v(&host);
    const int n = v.Run("verify.cfg");
    inputs = v.GetInputFiles();
    converted = v.GetConvertedFiles();
    return n;
  }
  std::string Config(const std::string& rest) const {
    return "SRC=" + src.string() + "\nTGT=" + tgt.string() + "\n" + rest;
  }
  std::string Report() const { return Read(tgt / "Verify.rpt"); }

  CScopedEnv tz{"TZ", "UTC"};
  CTempFolder dir;
  FakeHost host;
  fs::path src, tgt;
  std::vector<std::string> boxes, inputs, converted;
};

TEST_F(AutoVerifierTest, ConversionModesWriteTheirReportAndShowIt) {
  dir.Write("ref/a.kxf", "one");
  dir.Write("ref/b.KXF", "two");
  ASSERT_EQ(Run(Config("CMD=rzt_to_rzb\n")), 0) << (boxes.empty() ? "" : boxes[0]);
  // The count of 2 includes b.KXF, so the extension is matched without regard to case, and the
  // converted file gets the lower-case extension.
  EXPECT_EQ(Report(), "RzT to RzB: 1970/01/02  01:01:01\nSRC=" + src.string() + "\nTGT=" + tgt.string() +
                          "\nNumber of Text Files=2\n*RzT -> RzB : No error.\n");
  EXPECT_TRUE(fs::exists(tgt / "a.tvlq"));
  EXPECT_TRUE(fs::exists(tgt / "b.tvlq"));
  EXPECT_EQ(host.viewed, std::vector<std::string>{(tgt / "Verify.rpt").string()});
  EXPECT_EQ(host.ends, std::vector<bool>{false});

  // A text model that does not import is named and counted.
  dir.Write("ref/c.kxf", "bad");
  // The two good models convert again over their earlier output; only c.kxf fails, so the result
  // line counts 1.
  ASSERT_EQ(Run(Config("CMD=RZT_TO_RZB\n")), 1);
  EXPECT_NE(Report().find("** Error : Can't import " + (src / "c.kxf").string() + " file.\n"
                          "*RzT -> RzB : Fail to convert 1 files.\n"),
            std::string::npos)
      << Report();
  EXPECT_EQ(host.ends.back(), true);

  // The round trip: models to text models and back, both result lines.
  fs::remove_all(src);
  dir.Write("ref/m.tvlq", "model");
  dir.Write("ref/n.tvlq", "bad model");
  ASSERT_EQ(Run(Config("CMD=RZB_TO_RZT_TO_RZB\n")), 1);
  // n.tvlq can't be opened and so yields no text model. The way back then has only m to convert,
  // which is why the second line reports no error although the run as a whole returns 1.
  EXPECT_EQ(Report(), "RzB to RzT to RzB: 1970/01/02  01:01:01\nSRC=" + src.string() + "\nTGT=" + tgt.string() +
                          "\nNumber of Binary Files=2\n** Error : Can't open " + (src / "n.tvlq").string() +
                          " file.\n*RzB -> RzT : Fail to convert 1 files.\n*RzT -> RzB : No error.\n");
  EXPECT_TRUE(fs::exists(tgt / "m.kxf"));
  EXPECT_EQ(converted, std::vector<std::string>{(tgt / "m.tvlq").string()});
}

TEST_F(AutoVerifierTest, AFailingNewDocumentStopsTheConversionWithoutAnEnd) {
  dir.Write("ref/a.kxf", "one");
  host.canCreate = false;
  EXPECT_EQ(Run(Config("CMD=RZT_TO_RZB\n")), 1);
  EXPECT_NE(Report().find("** Error : Can't open empty document!\n"), std::string::npos);
  // This failure leaves early: the report holds the error, but neither the viewer nor the end of
  // the program is asked for.
  EXPECT_TRUE(host.ends.empty());
  EXPECT_TRUE(host.viewed.empty());
}

TEST_F(AutoVerifierTest, SubfoldersAreMirroredAndAReadOnlyModelOfAnEarlierRunIsReplaced) {
  dir.Write("ref/a.tvlq", "a");
  dir.Write("ref/one/b.TVLQ", "b");
  dir.Write("ref/one/two/c.tvlq", "c");
  dir.Write("ref/one/two/notes.txt", "not a model");
  const fs::path old = dir.Write("out/one/two/c.tvlq", "old");
  // Without write permission a plain overwrite of the old copy would fail, so the run has to
  // replace it or change its permissions.
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(Run(Config("OPT=USE_BINARY\nOPT=INCLUDE_SUBFOLDER\nOPT=ANAL_SKIP_ANAL\nCOMP=RELTOL=1e-6\n")), 0)
      << (boxes.empty() ? "" : boxes[0]);
  // The inputs keep the spelling of their names, and notes.txt is left out because of its
  // extension.
  EXPECT_EQ(inputs, (std::vector<std::string>{(src / "a.tvlq").string(), (src / "one/b.TVLQ").string(),
                                              (src / "one/two/c.tvlq").string()}));
  // The folders below the source reappear below the target, and b.TVLQ arrives as b.tvlq.
  EXPECT_EQ(host.files, (std::vector<std::string>{(tgt / "a.tvlq").string(), (tgt / "one/b.tvlq").string(),
                                                  (tgt / "one/two/c.tvlq").string()}));
  // The content shows that the read-only file was really replaced and not merely skipped.
  EXPECT_EQ(Read(old), "c");
  EXPECT_EQ(host.words, (std::vector<std::string>{"USE_BINARY", "INCLUDE_SUBFOLDER", "ANAL_SKIP_ANAL"}));
  // The first four lines come from the verifier and the last two from the batch output, which
  // shows that the second appends to the report of the first.
  EXPECT_NE(Report().find("COMP=RELTOL=1e-6\nOPT=USE_BINARY\nOPT=INCLUDE_SUBFOLDER\nOPT=ANAL_SKIP_ANAL\n"
                          "Number of Binary Files=3\n*Version : 2009\n*Target Files : 3\n"),
            std::string::npos)
      << Report();
  // The compare program beside the program, and the report, as two arguments.
  EXPECT_EQ(host.compareArgs, (std::vector<std::string>{(host.module / "calyra-xrv-compare").string(),
                                                        (tgt / "Verify.rpt").string()}));
  EXPECT_EQ(host.ends, std::vector<bool>{false});
}

TEST_F(AutoVerifierTest, AnEarlyStopShowsWhyAndWritesNoReport) {
  // The source has a sub-folder and a binary model but no text model. As no case sets USE_BINARY,
  // the last one finds no input.
  fs::create_directories(src / "empty");
  dir.Write("ref/model.tvlq", "a model, but text models are asked for");
  dir.Write("bin/notes.cfg", "");
  struct Case {
    std::string config;
    std::string box;
  };
  const std::vector<Case> cases{
      {"TGT=/x\n", "Error: Source folder is not specified!"},
      {"SRC=" + src.string() + "\n", "Error: Target folder is not specified!"},
      {"SRC=" + (src / "gone").string() + "\nTGT=" + tgt.string() + "\n",
       "Error: Source folder(" + (src / "gone").string() + ") does not exist!"},
      {Config(""), "Error: No input files in source folder(" + src.string() + ")!"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_EQ(Run(c.config), 1);
    EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.config;
    EXPECT_FALSE(fs::exists(tgt / "Verify.rpt")) << c.config;
  }
  boxes.clear();
  // The source still has no text model, yet the box names the compare program, so that check comes
  // before the search for inputs.
  fs::remove(host.module / "calyra-xrv-compare");
  EXPECT_EQ(Run(Config("")), 1);
  EXPECT_EQ(boxes, std::vector<std::string>{"Error: Compare program(" + (host.module / "calyra-xrv-compare").string() +
                                            ") does not exist!"});
  EXPECT_TRUE(host.ends.empty());
}

TEST_F(AutoVerifierTest, ATargetInsideTheSourceIsRefusedAndOnlyTheLeadingSourceFolderIsReplaced) {
  dir.Write("ref/a.tvlq", "a");
  // The third path leaves the source and enters it again: ref/../ref/x is ref/x once resolved, so
  // comparing the unresolved text would not be enough.
  for (const fs::path& t : {src, src / "out", src / ".." / "ref" / "x"}) {
    boxes.clear();
    EXPECT_EQ(Run("SRC=" + src.string() + "\nTGT=" + t.string() + "\nOPT=USE_BINARY\n"), 1) << t;
    ASSERT_EQ(boxes.size(), 1u) << t;
    EXPECT_NE(boxes[0].find("IDS_TOOLS_AUTOVERIFY_TARGET_IN_SOURCE_ss"), std::string::npos) << boxes[0];
  }
  // The refusal comes before anything is written: the model is intact and no target folder has
  // appeared.
  EXPECT_EQ(Read(src / "a.tvlq"), "a");
  EXPECT_FALSE(fs::exists(src / "out"));

  // A sub-folder whose path repeats the source folder's text keeps the repetition below the target.
  const fs::path inner = src / src.relative_path();
  // With a source of /t/ref the model lies in /t/ref/t/ref, and it must land in /t/out/t/ref.
  // Replacing each occurrence of the source text, not just the leading one, would give a wrong
  // path.
  dir.Write(inner / "deep.tvlq", "deep");
  ASSERT_EQ(Run(Config("OPT=USE_BINARY\nOPT=INCLUDE_SUBFOLDER\n")), 0);
  EXPECT_TRUE(fs::exists(tgt / src.relative_path() / "deep.tvlq"));
}

TEST_F(AutoVerifierTest, OnlyTheResultsOfTheInputsAreDeletedBeforeAVerify) {
  dir.Write("ref/m1.tvlq", "m1");
  // A result's name is the model's name followed by 2009, so this one belongs to m1.
  const fs::path old = dir.Write("out/m12009.xrv", "old result");
  const fs::path oldBa1 = dir.Write("out/m1.ba1", "old");
  // m1x.xrv begins like the input m1 but belongs to another model; deleting by the bare prefix
  // would remove it too.
  const std::vector<fs::path> kept{dir.Write("out/keep.xrv", "unrelated"), dir.Write("out/m1x.xrv", "unrelated"),
                                   dir.Write("out/other.ba1", "unrelated")};
  ASSERT_EQ(Run(Config("OPT=USE_BINARY\n")), 0);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_FALSE(fs::exists(oldBa1));
  for (const fs::path& k : kept) EXPECT_TRUE(fs::exists(k)) << k;
}

// The program's host over the application and its main frame.
class AutoVerifierHostTest : public batchtest::BatchFixture {};

TEST_F(AutoVerifierHostTest, TheEndOfARunFromTheMenuAsksBeforeTheProgramEnds) {
  // Counts the waiting exit commands and empties the queue, so each check sees only what was
  // posted since the one before.
  auto exits = [] {
    size_t n = 0;
    for (const CMsgQueue::Msg& m : CMsgQueue::GetPending()) n += m.message == WM_COMMAND && m.wParam == ID_APP_EXIT;
    CMsgQueue::Clear();
    return n;
  };
  // With false as the second argument nothing is asked, and the exit is posted even for a failed
  // run.
  CAutoVerifierHost(nullptr, false).EndProgram(true);
  EXPECT_EQ(exits(), 1u);
  EXPECT_TRUE(boxes.empty());
  CAutoVerifierHost asking(nullptr, true);
  asking.EndProgram(false);  // the fixture answers No
  EXPECT_EQ(exits(), 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "IDS_TOOLS_AUTOVERIFY_END_DONE");
  // Replaces the fixture's No by Yes, after which the same host posts the exit.
  SetModalHandler([](const ModalRequest&) { return ModalResult{IDYES, {}, {}}; });
  asking.EndProgram(true);
  EXPECT_EQ(exits(), 1u);
}

TEST_F(AutoVerifierHostTest, TheBatchOutputIsAskedForWithTheFilesTheWordsAndTheReport) {
  // The handler keeps the whole request, so the parameters can be examined after the call; its OK
  // is what makes the call return true.
  ModalRequest seen;
  SetModalHandler([&seen](const ModalRequest& r) {
    seen = r;
    return ModalResult{IDOK, {}, {}};
  });
  // The first path contains a blank, so splitting the list at blanks would break it in two.
  EXPECT_TRUE(CAutoVerifierHost().RunBatchOutput({"/t/a b.tvlq", "/t/c.tvlq"}, {"USE_BINARY", "ANAL_SKIP_ANAL"},
                                                 "/t/Verify.rpt"));
  EXPECT_EQ(seen.kind, "CBatchOutputDlg");
  EXPECT_EQ(GetModalParam(seen, "initPos"), "1,0,0");
  EXPECT_EQ(CAutoVerifierHost::SplitLines(GetModalParam(seen, CAutoVerifierHost::kParamFiles)),
            (std::vector<std::string>{"/t/a b.tvlq", "/t/c.tvlq"}));
  EXPECT_EQ(CAutoVerifierHost::SplitLines(GetModalParam(seen, CAutoVerifierHost::kParamWords)),
            (std::vector<std::string>{"USE_BINARY", "ANAL_SKIP_ANAL"}));
  EXPECT_EQ(GetModalParam(seen, CAutoVerifierHost::kParamReport), "/t/Verify.rpt");
}

TEST(XrvCompareLines, NumbersAgreeWithinTheRelativeToleranceAndTextExactly) {
  struct Case {
    const char* a;
    const char* b;
    double tol;
    bool agree;
  };
  // The tolerance is relative. 1000.0 and 1000.001 differ by about one millionth and agree at
  // 1e-6, while 1000.01 is ten times too far off. Zero against 1e-30 fails because the difference
  // is as large as the greater number. Column spacing and number format don't matter, but words
  // and the number of fields do.
  const Case cases[]{
      {"  1  1F   12.500  -3.25e+02", "  1  1F   12.500  -3.25e+02", 0, true},
      {"  1  1F   12.500", "1 1F 12.5", 0, true},
      {"  1  1F   12.500", "  1  1F   12.501", 0, false},
      {"  1  1F   1000.0", "  1  1F   1000.001", 1e-6, true},
      {"  1  1F   1000.0", "  1  1F   1000.01", 1e-6, false},
      {"  1  1F   0.0", "  1  1F   1e-30", 1e-6, false},
      {"*MEMBER", "*MEMBEr", 0.5, false},
      {"  1  2", "  1  2  3", 0.5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CXrvCompare::LinesAgree(c.a, c.b, c.tol), c.agree) << c.a << " | " << c.b;
  // The day a file was written is no result.
  CTempFolder dir;
  const std::string a = dir.Write("a.xrv", ";  Date : 2009/01/02\n*ANAL-TIME: 0\n").string();
  const std::string b = dir.Write("b.xrv", ";  Date : 2026/12/16\n*ANAL-TIME: 0\n").string();
  const std::string c = dir.Write("c.xrv", ";  Date : 2026/12/16\n*ANAL-TIME: 0\n1\n").string();
  EXPECT_EQ(CXrvCompare::CompareFiles(a, b, 0), "");
  EXPECT_EQ(CXrvCompare::CompareFiles(a, c, 0),
            "Different at line 3\n      reference: (end of file)\n      result   : 1");
  // Starts at 1 so that the next check proves an empty text really sets 0.
  double tol = 1;
  EXPECT_TRUE(CXrvCompare::ParseTolerance("", tol));
  EXPECT_EQ(tol, 0);
  EXPECT_TRUE(CXrvCompare::ParseTolerance("RELTOL=1e-3", tol));
  EXPECT_EQ(tol, 1e-3);
  EXPECT_FALSE(CXrvCompare::ParseTolerance("RELTOL=small", tol));
}

// calyra-batch verify over text models with scripted engines and the real compare program.
class VerifyCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tzset();
    // Takes away the settling wait for the tests; TearDown puts back 3000.
    CBatchCli::SetSettleMs(0);
    // Gives an opened document the scripted engines and a synchronous executor, so a run finishes
    // within the call and no real analysis takes place.
    CBatchCli::SetAfterOpenHook([this](CDBDoc* pDoc) {
      pDoc->GetRunCtrl()->SetExecutor(std::make_unique<CRunSyncExecutor>());
      pDoc->GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, analysis);
      pDoc->GetRunCtrl()->SetEngine(CRunCtrl::SLOT_DESIGN, design);
    });
    SetVerifyClockForTest([] { return std::time_t(1262304000); });  // 2010-01-01 00:00:00 UTC
    // The compare program is looked up beside the program, so the program path is moved to the
    // folder of the built compare program.
    CProduct::SetProgramPathForTest(fs::path(CALYRA_COMPARE_PROGRAM).parent_path());
    src = dir.Path() / "ref";
    // The blank in the folder name puts the passing of paths to the compare program to the test.
    tgt = dir.Path() / "out put";
    for (const char* name : {"beam.kxf", "frame.kxf"})
      dir.Write(fs::path("ref") / name, Read(fs::path(CALYRA_FIXTURES_DIR) / "autoverify" / name));
    // The lower-case use_binary is not recognised, so the run takes the text models, although the
    // word still appears in the report.
    config = dir.Write("verify.cfg", "SRC=" + src.string() + "\nTGT=" + tgt.string() +
                                         "\nCOMP=RELTOL=1e-6\nOPT=ANAL_SKIP_DGN_RESULT\nOPT=use_binary\n")
                 .string();
  }
  void TearDown() override {
    CProduct::SetProgramPathForTest({});
    SetVerifyClockForTest(nullptr);
    CBatchCli::SetAfterOpenHook(nullptr);
    CBatchCli::SetSettleMs(3000);
    tzset();
  }
  int Run() {
    // Emptied first, so the output shown or checked belongs to the latest run alone.
    out.str("");
    err.str("");
    CBatchCli cli(out, err);
    return cli.Main({"verify", config});
  }

  CScopedEnv tz{"TZ", "UTC"};
  CTempFolder dir;
  // Must come after dir, whose path it uses: members are set up in the order of their declaration.
  // It keeps the configuration folder inside the temporary one.
  CScopedEnv home{"XDG_CONFIG_HOME", dir.Path().string()};
  std::shared_ptr<CScriptedEngine> analysis =
      batchtest::TestHost::Engine(CScriptedEngine::MakeStaticPackage({1, 2}, 0.125));
  std::shared_ptr<CScriptedEngine> design = batchtest::TestHost::Engine(CScriptedEngine::MakeDesignPackage({1}, 0.5));
  fs::path src, tgt;
  std::string config;
  std::ostringstream out, err;
};

TEST_F(VerifyCliTest, ARunAgainstItsOwnResultsPassesAndAChangedNumberFails) {
  // No references yet: the report is complete, the results are written, and the compare fails.
  EXPECT_EQ(Run(), 1) << out.str() << err.str();
  // The target files are listed with frame before beam, and the compare report later numbers them
  // in the same way.
  EXPECT_EQ(Read(tgt / "Verify.rpt"),
            "Verify Start: 2010/01/01  00:00:00\nSRC=" + src.string() + "\nTGT=" + tgt.string() +
                "\nCOMP=RELTOL=1e-6\nOPT=ANAL_SKIP_DGN_RESULT\nOPT=use_binary\nNumber of Text Files=2\n"
                "*Version : 2009\n*Target Files : 2\n  1:" +
                (tgt / "frame.tvlq").string() + "\n  2:" + (tgt / "beam.tvlq").string() +
                "\n*End Target Files\nIDS_MAIN_BATCH_OUTPUT_SUCCESS\n");
  ASSERT_TRUE(fs::exists(tgt / "beam2009.xrv")) << out.str() << err.str();
  ASSERT_TRUE(fs::exists(tgt / "frame2009.xrv"));
  // The run wrote its results, but the source folder holds no references, and this alone makes it
  // return 1.
  EXPECT_NE(Read(tgt / "Compare.rpt").find("Missing reference file"), std::string::npos);

  // The results become the references: the same run agrees with them.
  for (const char* name : {"beam2009.xrv", "frame2009.xrv"}) fs::copy_file(tgt / name, src / name);
  EXPECT_EQ(Run(), 0) << out.str() << err.str() << Read(tgt / "Compare.rpt");
  EXPECT_NE(Read(tgt / "Compare.rpt").find("*Result : All files agree."), std::string::npos);

  // One reference number changed beyond the tolerance: the file and its line are named.
  std::vector<std::string> lines;
  {
    std::istringstream in(Read(src / "frame2009.xrv"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  size_t changed = 0;
  // Stops at the first match. The index counts from 0 and the report from 1, hence i + 1, which
  // also leaves 0 free to mean that nothing was found.
  for (size_t i = 0; i < lines.size() && !changed; ++i) {
    if (lines[i] == "*ANAL-TIME: 0") {
      // Measured against the larger number, 0 and 0.001 differ by the whole, far beyond the
      // tolerance of 1e-6.
      lines[i] = "*ANAL-TIME: 0.001";
      changed = i + 1;
    }
  }
  ASSERT_NE(changed, 0u) << Read(src / "frame2009.xrv");
  {
    std::ofstream f(src / "frame2009.xrv", std::ios::binary);
    for (const std::string& l : lines) f << l << '\n';
  }
  EXPECT_EQ(Run(), 1);
  const std::string compare = Read(tgt / "Compare.rpt");
  EXPECT_NE(compare.find("frame2009.xrv : Different at line " + std::to_string(changed) + "\n"), std::string::npos)
      << compare;
  // The untouched file still passes, so one difference neither ends the comparison nor spoils the
  // other result.
  EXPECT_NE(compare.find("  2:beam2009.xrv : Same"), std::string::npos) << compare;
}

TEST_F(VerifyCliTest, TheRoundTripTurnsModelsIntoTextModelsAndBack) {
  // The text models become model files first, as a conversion of their own.
  dir.Write("verify.cfg", "SRC=" + src.string() + "\nTGT=" + (dir.Path() / "models").string() + "\nCMD=RZT_TO_RZB\n");
  ASSERT_EQ(Run(), 0) << out.str() << err.str();
  EXPECT_EQ(out.str().find((dir.Path() / "models" / "Verify.rpt").string() + "\n") != std::string::npos, true)
      << "no display: the report's path is shown";
  src = dir.Path() / "models";
  // The target of the first conversion becomes the source of the second, and the removal leaves
  // just the models in it.
  fs::remove(src / "Verify.rpt");
  // Overwrites the same configuration file, whose path Run passes on each time.
  dir.Write("verify.cfg", "SRC=" + src.string() + "\nTGT=" + tgt.string() + "\nCMD=rzb_to_rzt_to_rzb\n");
  ASSERT_EQ(Run(), 0) << out.str() << err.str();
  const std::string report = Read(tgt / "Verify.rpt");
  EXPECT_NE(report.find("\nNumber of Binary Files=2\n*RzB -> RzT : No error.\n*RzT -> RzB : No error.\n"),
            std::string::npos)
      << report;
  for (const char* name : {"beam.kxf", "beam.tvlq", "frame.kxf", "frame.tvlq"}) EXPECT_TRUE(fs::exists(tgt / name)) << name;
  // The text model written from the model reads back into the same members.
  EXPECT_NE(Read(tgt / "frame.kxf").find("*MEMBER"), std::string::npos) << Read(tgt / "frame.kxf");
}

TEST_F(VerifyCliTest, TheCompareProgramGetsItsFullPathAndTheReportAsTwoArguments) {
  const fs::path bin = dir.Path() / "bin dir";
  const fs::path args = dir.Path() / "args.txt";
  // The script stands in for the compare program and writes down its own path, the number of
  // arguments and the first one. The count leaves out the program itself, so two entries in the
  // argument list show up as 1.
  dir.Write("bin dir/calyra-xrv-compare", "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" \"$1\" > '" + args.string() + "'\n");
  // The script has to be executable, or it could not be started.
  fs::permissions(bin / "calyra-xrv-compare", fs::perms::owner_all);
  CProduct::SetProgramPathForTest(bin);
  // There are no references here, yet the run returns 0, because the script ends with 0 and its
  // exit code decides the outcome.
  EXPECT_EQ(Run(), 0) << out.str() << err.str();
  // Both paths contain a blank and arrive whole, so they are not split on the way.
  EXPECT_EQ(Read(args), (bin / "calyra-xrv-compare").string() + "\n1\n" + (tgt / "Verify.rpt").string() + "\n");
}

}  // namespace
