/*
 * Matches an argument against the program's own switch names, ignoring case, and turns each into a
 * start code or a flag, while a plain argument goes on to the base parser.
 */
#include "ovracmdlineinfo.h"

#include <strings.h>

namespace {
constexpr const char* kSwitches[] = {"startwithwyk", "v", "batchregress", "HideSplash"};
}  // namespace

bool COvraCmdLineInfo::IsSwitch(const std::string& arg) const {
  // The length test comes first: a lone "/" or "-" has no name to compare.
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  for (const char* name : kSwitches)
    if (strcasecmp(arg.c_str() + 1, name) == 0) return true;
  return false;
}

void COvraCmdLineInfo::ParseParam(const std::string& param, BOOL bFlag, BOOL bLast) {
  if (!bFlag) {
    CCommandLineInfo::ParseParam(param, FALSE, bLast);
    return;
  }
  // The name arrives here without its '/' or '-'; with one, no comparison below would match.
  const char* p = param.c_str();
  if (strcasecmp(p, "startwithwyk") == 0)
    m_nShellCommand = SHELL_START_WITH_WYK;
  else if (strcasecmp(p, "v") == 0)
    m_nShellCommand = SHELL_AUTO_VERIFY;
  else if (strcasecmp(p, "batchregress") == 0)
    m_nShellCommand = SHELL_BATCH_REGRESS;
  else if (strcasecmp(p, "HideSplash") == 0)
    m_bHideSplash = true;  // the only switch left: IsSwitch admits no other
}
