// Opening a written file with the desktop's application for its type.
#pragma once

#include <filesystem>

namespace calyra {

// Starts xdg-open with the file's absolute path as its one argument (never through a shell);
// false when nothing was started.
bool OpenFileWithDesktop(const std::filesystem::path& file);

}  // namespace calyra
