// The program's command line: a model file name and the start-mode switches.
#pragma once

#include "platform/base/docview.h"

// Start codes of the program's own switches.
inline constexpr int SHELL_START_WITH_WYK = 100;
inline constexpr int SHELL_AUTO_VERIFY = 101;
inline constexpr int SHELL_BATCH_REGRESS = 103;

class COvraCmdLineInfo : public CCommandLineInfo {
 public:
  // A switch is '/' or '-' and one of the program's own names, without regard to case:
  // "startwithwyk" 100, "v" 101, "batchregress" 103, "HideSplash" recorded. Any other argument,
  // "/x" and "-x" included, is a file name (docs/commandline.md).
  bool IsSwitch(const std::string& arg) const override;
  // A switch never reaches the base parser; a file name does.
  void ParseParam(const std::string& param, BOOL bFlag, BOOL bLast) override;

  bool m_bHideSplash = false;
};
