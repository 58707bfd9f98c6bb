// The subcommands of calyra-batch: one row each, in the order the usage lists them. A new
// subcommand is a function in a file of its own and one row here.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CBatchCli;

struct T_BATCH_SUBCOMMAND {
  const char* name;
  const char* usage;  // the arguments, as the usage shows them
  // Runs with the arguments after the name; answers the exit status.
  int (*fn)(CBatchCli& cli, std::vector<std::string> args);
};

const std::vector<T_BATCH_SUBCOMMAND>& GetBatchSubcommands();

int RunAnalyseSubcommand(CBatchCli& cli, std::vector<std::string> args);
int RunOutputSubcommand(CBatchCli& cli, std::vector<std::string> args);
int RunRegressSubcommand(CBatchCli& cli, std::vector<std::string> args);
int RunVerifySubcommand(CBatchCli& cli, std::vector<std::string> args);
// The clock of the verifier's report (tests set a fixed one; an empty function: the system's).
void SetVerifyClockForTest(std::function<std::time_t()> fn);
