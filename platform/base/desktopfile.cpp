#include "desktopfile.h"

#include "process.h"

namespace calyra {

bool OpenFileWithDesktop(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  if (ec || file.empty()) return false;
  // An absolute path starts with "/", so the opener never takes it for an option.
  return StartProcess({"xdg-open", absolute.string()});
}

}  // namespace calyra
