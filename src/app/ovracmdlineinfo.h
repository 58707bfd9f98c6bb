// The program's command line: a model file name and the start-mode switches.
#pragma once

#include "platform/base/docview.h"

// Start codes of the program's own switches.
inline constexpr int SHELL_START_WITH_WYK = 100;
inline constexpr int SHELL_AUTO_VERIFY = 101;
inline constexpr int SHELL_BATCH_REGRESS = 103;

class COvraCmdLineInfo : public CCommandLineInfo {
 public:
  // Switches (without their '/' or '-') are compared without regard to case:
  // "startwithwyk" 100, "v" 101, "batchregress" 103, "HideSplash" recorded; others are ignored.
  // A switch never reaches the base parser; anything else does.
  void ParseParam(const std::string& param, BOOL bFlag, BOOL bLast) override;

  bool m_bHideSplash = false;
};
