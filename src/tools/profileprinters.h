// The two sinks of the developer dialog's profiler output: both print every line to the command
// message window, CMyProfilePrinter as it stands, CProfileMsgOut through a "%s" format.
#pragma once

#include <string>

#include "platform/base/profilemgr.h"

class CMyProfilePrinter : public CProfilePrinterAdaptor {
 public:
  BOOL BeforePrint() override { return TRUE; }
  void PrintLine(const std::string& line) override;
  void AfterPrint() override {}
};

class CProfileMsgOut : public CProfilePrinterAdaptor {
 public:
  void PrintLine(const std::string& line) override;
};
