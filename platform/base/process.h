// Starting other programs: always an argument vector, never a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace calyra {

// Starts argv[0] with the arguments argv[1..] and does not wait; false when it could not start.
bool StartProcess(const std::vector<std::string>& argv);
// Opens a link or a file with the desktop's handler (xdg-open).
bool OpenWithDesktop(const std::string& target);

// Tests replace the starter to see what would be started (an empty function restores it).
void SetProcessStarterForTest(std::function<bool(const std::vector<std::string>&)> fn);

}  // namespace calyra
