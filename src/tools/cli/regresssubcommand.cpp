// calyra-batch regress: the regression runner over a list of models, one a line.
#include "batchcli.h"
#include "batchsubcommands.h"
#include "src/tools/regressionrunner.h"

int RunRegressSubcommand(CBatchCli& cli, std::vector<std::string> args) {
  for (const std::string& a : args)
    if (a.rfind("--", 0) == 0) return cli.Usage("unknown option " + a);
  if (args.size() != 1) return cli.Usage("regress takes one list file");
  CRegressionUtil* pRunner = cli.RegressionUtil();
  if (!pRunner) return CBatchCli::EXIT_FAILED;
  return RunRegressionList(*pRunner, args.front()) == 0 ? CBatchCli::EXIT_ALL_DONE : CBatchCli::EXIT_FAILED;
}
