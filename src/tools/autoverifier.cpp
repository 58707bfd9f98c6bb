#include "autoverifier.h"

namespace {
std::vector<std::string>& Runs() {
  static std::vector<std::string> v;
  return v;
}
}  // namespace

BOOL CAutoVerifier::Run(const std::string& configFile) {
  Runs().push_back(configFile);
  return configFile.empty() ? FALSE : TRUE;
}

const std::vector<std::string>& CAutoVerifier::GetRunFiles() { return Runs(); }

void CAutoVerifier::ResetRuns() { Runs().clear(); }
