#include "ovracmdlineinfo.h"

#include <strings.h>

void COvraCmdLineInfo::ParseParam(const std::string& param, BOOL bFlag, BOOL bLast) {
  if (!bFlag) {
    CCommandLineInfo::ParseParam(param, FALSE, bLast);
    return;
  }
  const char* p = param.c_str();
  if (strcasecmp(p, "startwithwyk") == 0)
    m_nShellCommand = SHELL_START_WITH_WYK;
  else if (strcasecmp(p, "v") == 0)
    m_nShellCommand = SHELL_AUTO_VERIFY;
  else if (strcasecmp(p, "batchregress") == 0)
    m_nShellCommand = SHELL_BATCH_REGRESS;
  else if (strcasecmp(p, "HideSplash") == 0)
    m_bHideSplash = true;
}
