// calyra-batch output: the result-verify files of the listed model files, with the option words
// of the unattended batch output.
#include "batchcli.h"
#include "batchsubcommands.h"
#include "src/tools/batchoutputrun.h"

int RunOutputSubcommand(CBatchCli& cli, std::vector<std::string> args) {
  int nTimeout = 0;
  if (!CBatchCli::TakeTimeout(args, nTimeout)) return cli.Usage("--timeout takes a number of seconds");
  std::vector<std::string> words, files;
  // Options and files may be mixed, and each list keeps its order: a --opt X b gives the files a,
  // b and the word X.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--opt") {
      if (i + 1 >= args.size()) return cli.Usage("--opt takes a word");
      // The word is taken whatever it looks like, so one that begins with two dashes is not
      // refused as an unknown option.
      words.push_back(args[++i]);
    } else if (args[i].rfind("--", 0) == 0) {
      return cli.Usage("unknown option " + args[i]);
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) return cli.Usage("no model file given");
  cli.SetUp();
  const T_BATCH_OUTPUT_OPTIONS opt = ApplyBatchOutputWords(words);
  CBatchOutputRun run(cli.Host(), cli, cli);
  run.SetTimes(cli.GetTimes(nTimeout));
  // Written before Start, so the header stands in the output even when the run does not start.
  for (const std::string& line : CBatchOutputRun::MakeReportHeader(opt.nVersion, files)) cli.Out() << line;
  if (!run.Start(files, opt)) return CBatchCli::EXIT_FAILED;
  return cli.RunToEnd(run);
}
