// The program's command line: its own switches, and every other argument a file name.
#include "src/app/ovracmdlineinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rows show where the line runs between a switch and a file name. A leading / or - is not
// enough: /print, /dde, /vv and a lone / all come out as file names. Switch names match whatever
// their case, as /hidesplash and -HideSplash show, and of two file names the first is kept, so
// "/x" wins over "a.tvlq".
TEST(OvraCmdLineInfo, OnlyTheProgramsOwnSwitchesAreSwitches) {
  const struct {
    std::vector<std::string> args;
    int shell;
    // Stays empty when no file name is given; /hidesplash alone also leaves the shell command at
    // FileNew.
    std::string file;
    bool hideSplash;
  } cases[] = {
      {{"/nonexistent.tvlq"}, CCommandLineInfo::FileOpen, "/nonexistent.tvlq", false},
      {{"/x", "a.tvlq"}, CCommandLineInfo::FileOpen, "/x", false},
      {{"-x"}, CCommandLineInfo::FileOpen, "-x", false},
      {{"/print", "/dde"}, CCommandLineInfo::FileOpen, "/print", false},
      {{"/vv"}, CCommandLineInfo::FileOpen, "/vv", false},
      {{"/"}, CCommandLineInfo::FileOpen, "/", false},
      {{"/home/me/a.tvlq"}, CCommandLineInfo::FileOpen, "/home/me/a.tvlq", false},
      {{"-V", "cfg.txt"}, SHELL_AUTO_VERIFY, "cfg.txt", false},
      {{"/StartWithWyk", "a.wyk"}, SHELL_START_WITH_WYK, "a.wyk", false},
      {{"-batchregress", "list.txt"}, SHELL_BATCH_REGRESS, "list.txt", false},
      {{"/hidesplash"}, CCommandLineInfo::FileNew, "", true},
      {{"-HideSplash", "/m.tvlq"}, CCommandLineInfo::FileOpen, "/m.tvlq", true},
  };
  for (const auto& c : cases) {
    // A new app and info for each row keep one row's switches from leaking into the next.
    CWinApp app;
    COvraCmdLineInfo info;
    app.ParseCommandLine(info, c.args);
    EXPECT_EQ(info.m_nShellCommand, c.shell) << c.args[0];
    EXPECT_EQ(info.m_strFileName, c.file) << c.args[0];
    EXPECT_EQ(info.m_bHideSplash, c.hideSplash) << c.args[0];
  }
}

}  // namespace
