/*
 * Holds the one table that both the dispatch in CBatchCli::Main and the usage text read, built on
 * first use.
 */
#include "batchsubcommands.h"

const std::vector<T_BATCH_SUBCOMMAND>& GetBatchSubcommands() {
  static const std::vector<T_BATCH_SUBCOMMAND> rows{
      {"analyse", "[--timeout SECONDS] FILE...", &RunAnalyseSubcommand},
      {"output", "[--timeout SECONDS] [--opt WORD]... FILE...", &RunOutputSubcommand},
      {"regress", "LIST", &RunRegressSubcommand},
      {"verify", "[--timeout SECONDS] CONFIG", &RunVerifySubcommand},
  };
  return rows;
}
