// calyra-batch analyse: the batch analysis of the listed model files.
#include "batchcli.h"
#include "batchsubcommands.h"
#include "src/tools/batchanalrun.h"

int RunAnalyseSubcommand(CBatchCli& cli, std::vector<std::string> args) {
  int nTimeout = 0;
  if (!CBatchCli::TakeTimeout(args, nTimeout)) return cli.Usage("--timeout takes a number of seconds");
  // TakeTimeout has already removed its own option, so a word that still begins with two dashes is
  // unknown here.
  for (const std::string& a : args)
    if (a.rfind("--", 0) == 0) return cli.Usage("unknown option " + a);
  if (args.empty()) return cli.Usage("no model file given");
  cli.SetUp();
  // cli is both the view and the timer of the run, so it must outlive it.
  CBatchAnalRun run(cli.Host(), cli, cli);
  run.SetTimes(cli.GetTimes(nTimeout));
  if (!run.Start(args)) return CBatchCli::EXIT_FAILED;
  return cli.RunToEnd(run);
}
