// Starting other programs: always an argument vector, never a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace calyra {

// Starts argv[0] with the arguments argv[1..] and does not wait; false when it could not start.
bool StartProcess(const std::vector<std::string>& argv);
// Opens a web address with the desktop's handler (xdg-open), the one place that starts it. Only
// an address that IsOpenableWebAddress accepts is passed; any other prints one message line
// (IDS_MAIN_WEB_ADDRESS_REFUSED_s) and opens nothing. False when nothing was started.
bool OpenWithDesktop(const std::string& target);
// An http or https address with a host and no control characters (C0, DEL or C1).
bool IsOpenableWebAddress(const std::string& address);

// Tests replace the starter to see what would be started (an empty function restores it).
void SetProcessStarterForTest(std::function<bool(const std::vector<std::string>&)> fn);

}  // namespace calyra
