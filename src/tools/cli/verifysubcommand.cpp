// calyra-batch verify: the automatic verifier without a display. The batch output runs here as
// the other subcommands run it, the compare program is waited for, and the exit status is 0
// only when no conversion, batch or comparison error occurred.
#include <chrono>
#include <fstream>
#include <thread>

#include "batchcli.h"
#include "batchsubcommands.h"
#include "platform/base/childprocess.h"
#include "platform/base/msgprinter.h"
#include "src/app/textmodeltargets.h"
#include "src/tools/autoverifier.h"
#include "src/tools/batchoutputrun.h"

namespace {

std::function<std::time_t()>& Clock() {
  static std::function<std::time_t()> fn;
  return fn;
}

class CCliVerifierHost : public CAutoVerifierHost {
 public:
  CCliVerifierHost(CBatchCli& cli, int nTimeout) : CAutoVerifierHost(&cli.Host(), false), m_cli(cli), m_nTimeout(nTimeout) {}

  std::time_t Now() override { return Clock() ? Clock()() : CAutoVerifierHost::Now(); }

  bool RunBatchOutput(const std::vector<std::string>& files, const std::vector<std::string>& words,
                      const std::string& reportPath) override {
    const T_BATCH_OUTPUT_OPTIONS opt = ApplyBatchOutputWords(words);
    // The unattended dialog lists the files from the last to the first; the run here does the
    // same, so that a report reads alike wherever it was made.
    const std::vector<std::string> list(files.rbegin(), files.rend());
    auto append = [&reportPath](const std::string& text) {
      std::ofstream(reportPath, std::ios::binary | std::ios::app) << text;
    };
    for (const std::string& line : CBatchOutputRun::MakeReportHeader(opt.nVersion, list)) append(line);
    CBatchOutputRun run(m_cli.Host(), m_cli, m_cli);
    run.SetUnattended(true);
    run.SetTimes(m_cli.GetTimes(m_nTimeout));
    // The kept error lines go to the report as well as to standard output.
    run.GetCollector().SetOutput([&](const std::string& line) {
      GMsgOutNF(line);
      append(line + "\n");
    });
    if (!run.Start(list, opt)) return false;
    return m_cli.RunToEnd(run) == CBatchCli::EXIT_ALL_DONE;
  }

  int StartCompare(const std::vector<std::string>& argv) override {
    calyra::CChildProcess child;
    if (child.Start(argv, false) != 0) return -1;
    while (child.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return child.GetExitStatus();
  }

  // No display: the report's path is all there is to show.
  void OpenReportViewer(const std::string& reportPath) override { m_cli.Out() << reportPath << '\n' << std::flush; }

  void EndProgram(bool) override {}

 private:
  CBatchCli& m_cli;
  int m_nTimeout;
};

}  // namespace

void SetVerifyClockForTest(std::function<std::time_t()> fn) { Clock() = std::move(fn); }

int RunVerifySubcommand(CBatchCli& cli, std::vector<std::string> args) {
  int nTimeout = 0;
  if (!CBatchCli::TakeTimeout(args, nTimeout)) return cli.Usage("--timeout takes a number of seconds");
  for (const std::string& a : args)
    if (a.rfind("--", 0) == 0) return cli.Usage("unknown option " + a);
  if (args.size() != 1) return cli.Usage("verify takes one configuration file");
  cli.SetUp();
  CTextModelTargets::Install();
  CCliVerifierHost host(cli, nTimeout);
  CAutoVerifier verifier(&host);
  return verifier.Run(args.front()) == 0 ? CBatchCli::EXIT_ALL_DONE : CBatchCli::EXIT_FAILED;
}
