// The regression wizard end to end: a separate wizard process links to the program over the
// socket, asks who it is, and sends an interface command that opens a model, runs the scripted
// analysis and design, writes the design reports and answers with the output file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/doccommandfixture.h"
#include "platform/base/scopedenv.h"
#include "platform/db/kxfimport.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/results/resultwriter.h"
#include "src/tools/regressionbatchreport.h"
#include "src/tools/regressioninterface.h"
#include "src/tools/regressionlink.h"
#include "src/tools/regressionsockettransport.h"
#include "src/tools/regressionutil.h"
#include "support/scriptedengine.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Member 1 of this model is the one that the scripted packages, the replaced member table and the
// report Beam_1.txt refer to.
constexpr const char* kModelText =
    "*POINT\n  1, 1F, 1, 0, 0, 0, 1\n  2, 1F, 2, 4, 0, 0, 1\n*MEMBER\n  1, 1F, 1, 201, 0, 0, , 0, 2, 1, 2, 0, 0, 0, "
    "0\n";

// Binary mode keeps the "\r\n" line ends that the answer file is compared with. A file that cannot
// be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RegressionWizardTest : public doccmd::DocCommandTest {
 protected:
  // The runtime directory is redirected before the transport starts, and the transport is
  // registered before a wizard can connect. The model has to be saved last, because the request in
  // in.txt names it by its path on disk.
  void SetUp() override {
    DocCommandTest::SetUp();
    env = std::make_unique<CScopedEnv>("XDG_RUNTIME_DIR", tmp.Path().string());
    SetRegressionProgramId(static_cast<DWORD>(getpid()));
    ASSERT_TRUE(transport.Start(GetRegressionProgramId()));
    IRegressionTransport::Set(&transport);
    // The hook runs while the interface command is still in progress, so it can try a nested
    // command and swap in the scripted engines before the run begins. It captures the fixture,
    // which is why TearDown clears it first.
    SetRegressionAfterOpenHook([this](CDBDoc* pDoc) {
      // A second command while this one runs is refused.
      std::string text;
      nestedCode = RunRegressionInterfaceCommand(0, text);
      nestedText = text;
      CRunCtrl* rc = pDoc->GetRunCtrl();
      rc->SetExecutor(std::make_unique<CRunSyncExecutor>());
      analysis = std::make_shared<CScriptedEngine>();
      analysis->SetPackage(CScriptedEngine::MakeStaticPackage({1}, 0.001));
      if (bFailAnalysis) analysis->SetAction(CScriptedEngine::EAction::Fail);
      auto design = std::make_shared<CScriptedEngine>();
      // The designed member 1 is a concrete beam of the analysis model.
      T_RUN_PACKAGE pkg = CScriptedEngine::MakeDesignPackage({1}, 0.5);
      // The capture copies the old writer before the new one is assigned, so the wrapper calls the
      // package's own function and not itself. The member table is replaced only if that first
      // write succeeded.
      pkg.fnWrite = [write = pkg.fnWrite](CResultWriter& w) {
        CClassPMemb::RecordMap members;
        members[1].nMembType = 201;
        members[1].strMatlType = "C";
        return write(w) && w.ReplaceTable<CClassPMemb>(members) != FALSE;
      };
      design->SetPackage(std::move(pkg));
      rc->SetEngine(CRunCtrl::SLOT_ANALYSIS, analysis);
      rc->SetEngine(CRunCtrl::SLOT_DESIGN, design);
    });
    CKxfImport(doc->GetMDBCtrl()->GetDB()).Execute(kModelText);
    model = tmp.Path() / "house.tvlq";
    ASSERT_TRUE(doc->OnSaveDocument(model.string()));
    // The request names the saved model, a reports folder and one output table. The model's base
    // name becomes a subfolder there, giving reports/house/Beam_1.txt.
    tmp.Write("in.txt", "*TestFile," + model.string() + "\n*Option,KR,HIS_EX_ROW,TRUE,TRUE,FALSE,0,," +
                            (tmp.Path() / "reports").string() + "\n*OutputFile\ntable," +
                            (tmp.Path() / "t.csv").string() + "\n*End\n");
  }
  // The hook goes first because it points into this object, and the global transport pointer is
  // cleared before the transport stops. The wait limits are process-wide, so the short ones of the
  // time-out test must not reach the next test.
  void TearDown() override {
    SetRegressionAfterOpenHook(nullptr);
    SetRegressionWaitLimits(4 * 60 * 60 * 1000, 60 * 1000);
    if (IRegressionInterface::m_pInstance) delete IRegressionInterface::m_pInstance;
    IRegressionTransport::Set(nullptr);
    transport.Stop();
    env.reset();
    DocCommandTest::TearDown();
  }
  // Runs the wizard with one request while the program handles its messages; its output lines.
  std::string Wizard(const std::string& request) {
    // Descriptor 1 of the child is opened on this file, which is how the wizard's printed lines
    // come back. The strings in args must outlive the spawn call, since argv only points into them
    // and needs its closing null.
    const std::string out = (tmp.Path() / "wizard.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {
        CALYRA_FAKEWIZARD, transport.GetSocketPath(),        "Regression Wizard - test",
        request,           (tmp.Path() / "in.txt").string(), (tmp.Path() / "out.txt").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(0, posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ));
    posix_spawn_file_actions_destroy(&fa);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    int status = 0;
    // waitpid gives 0 while the child still runs. This thread has to keep pumping messages
    // meanwhile, because a blocking wait would leave the wizard without an answer. After 90
    // seconds the child is killed and then reaped.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      if (CMsgQueue::Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ReadAll(out);
  }

  CTempFolder tmp;
  std::unique_ptr<CScopedEnv> env;
  CRegressionSocketTransport transport;
  // Set by the hook, so a null pointer means that no model was opened.
  std::shared_ptr<CScriptedEngine> analysis;
  bool bFailAnalysis = false;
  // Starts at -1, so the 0 of a refused nested command also proves that the hook ran.
  int nestedCode = -1;
  std::string nestedText;
  fs::path model;
};

TEST_F(RegressionWizardTest, ADesignCommandRunsWritesReportsAndAnswers) {
  const std::string pid = std::to_string(getpid());
  // The identity is the process id that SetUp registered, so the wizard has reached this very
  // process.
  EXPECT_EQ("identity " + pid + "\nVELOR_OVRA\n1000\nLINK_SUCCESS\nresult 1 Non\n", Wizard("1201"));
  EXPECT_NE(printer.lines.end(),
            std::find(printer.lines.begin(), printer.lines.end(), "Connected to Regression Wizard - test."));
  ASSERT_TRUE(analysis);
  EXPECT_EQ(1u, analysis->GetCalls().size());
  EXPECT_EQ("table,not support function," + (tmp.Path() / "t.csv").string() + "\r\n\r\n*End\r\n\r\n",
            ReadAll(tmp.Path() / "out.txt"));
  const fs::path report = tmp.Path() / "reports" / "house" / "Beam_1.txt";
  ASSERT_TRUE(fs::exists(report));
  EXPECT_NE(std::string::npos, ReadAll(report).find("Strength ratio: 0.5000"));
  EXPECT_EQ(0, nestedCode);
  EXPECT_EQ(kRegressionBusy, nestedText);
}

TEST_F(RegressionWizardTest, ARunThatNeverReachesResultModeAnswersATimeOut) {
  bFailAnalysis = true;
  // The second limit drops to 200 from the 60000 that TearDown puts back, so the failed run is
  // answered quickly.
  SetRegressionWaitLimits(20000, 200);
  const std::string answer = Wizard("1201");
  ASSERT_NE(std::string::npos, answer.find("result"));
  EXPECT_EQ("result 0 " + std::string(kRegifTimeOut) + "\n", answer.substr(answer.find("result")));
  EXPECT_FALSE(fs::exists(tmp.Path() / "out.txt"));
}

TEST(RegressionSocketTransportTest, SharedTextsFitTheirObjectsAndTheSocketIsPrivate) {
  CTempFolder tmp;
  CScopedEnv env("XDG_RUNTIME_DIR", tmp.Path().string());
  CRegressionSocketTransport t;
  ASSERT_TRUE(t.Start(4242));
  struct stat st {};
  ASSERT_EQ(0, stat(t.GetSocketPath().c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777u);
  const std::string name = "CALYRA_TEST_SHARED_" + std::to_string(getpid());
  // The process id in the name keeps parallel runs apart, and O_EXCL fails on a leftover object
  // instead of reusing it.
  const int fd = shm_open(("/" + name).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  // "LINK_SUCCESS" and its terminator take 26 bytes.
  ASSERT_EQ(0, ftruncate(fd, 25));
  EXPECT_FALSE(t.WriteSharedText(name, u"LINK_SUCCESS"));
  // Twelve characters and a terminator are 13 units of 2 bytes, so 26 bytes just fit while 25 do
  // not. At 24 bytes the terminator is cut off.
  ASSERT_EQ(0, ftruncate(fd, 26));
  EXPECT_TRUE(t.WriteSharedText(name, u"LINK_SUCCESS"));
  std::u16string text;
  EXPECT_TRUE(t.ReadSharedText(name, &text));
  EXPECT_EQ(u"LINK_SUCCESS", text);
  // A name without a terminator inside the object is refused.
  ASSERT_EQ(0, ftruncate(fd, 24));
  EXPECT_FALSE(t.ReadSharedText(name, &text));
  close(fd);
  shm_unlink(("/" + name).c_str());
  EXPECT_FALSE(t.ReadSharedText(name, &text));
  t.Stop();
  EXPECT_FALSE(fs::exists(t.SocketPath(4242)));
}

TEST_F(RegressionWizardTest, TheRefusedAnalysisOpensTheModelAndStartsNoRun) {
  // Only the part from "result" on is compared, since the link lines come before it. The engine
  // exists but has no calls: the hook ran, the analysis did not.
  const std::string answer = Wizard("1901");
  ASSERT_NE(std::string::npos, answer.find("result"));
  EXPECT_EQ("result 2 " + std::string(kRegifAnalysisNotSupported) + "\n", answer.substr(answer.find("result")));
  EXPECT_TRUE(analysis);  // the model was opened
  EXPECT_TRUE(analysis->GetCalls().empty());
  EXPECT_FALSE(fs::exists(tmp.Path() / "out.txt"));
}

}  // namespace
