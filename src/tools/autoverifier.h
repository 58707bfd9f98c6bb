// Automatic verification of results: runs the checks that a configuration file lists. The
// checks come with the result tables; for now a run is recorded with its file.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CAutoVerifier {
 public:
  // Verifies with the configuration file; FALSE without a file.
  BOOL Run(const std::string& configFile);

  // The configuration files of the runs of this process, in order.
  static const std::vector<std::string>& GetRunFiles();
  static void ResetRuns();
};
