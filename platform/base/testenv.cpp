/*
 * Looks up test switches in two layers, the values set in this process and then the cached
 * configuration file, and works out the program's file and folders. The layers and the test
 * override of the program folder sit in one state object behind one mutex. The mutex is not
 * recursive, so code that runs under the lock must not call back into functions that take it.
 */
#include "testenv.h"

#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

struct TestEnvState {
  std::mutex mutex;
  std::map<std::string, std::string> values;               // set in this process
  std::optional<std::map<std::string, std::string>> file;  // testenv.json, read once
  std::filesystem::path programFolderForTest;
};
// Built at first use, so it also works when called while other static objects are being
// initialised.
TestEnvState& S() {
  static TestEnvState s;
  return s;
}

std::map<std::string, std::string> ReadTestEnvFile() {
  std::map<std::string, std::string> values;
  std::ifstream in(CProduct::GetConfigFolder() / "testenv.json", std::ios::binary);
  if (!in) return values;
  // With exceptions off, malformed text gives a discarded value, which is no object and so yields
  // no switches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return values;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Values that are not strings are skipped: true is ignored where "yes" would count.
    if (it.value().is_string()) values[it.key()] = it.value().get<std::string>();
  }
  return values;
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

bool CTestEnvMgr::IsTestEnvYes(const std::string& name) { return IsTestEnvST(name, "yes"); }

bool CTestEnvMgr::IsTestEnvST(const std::string& name, const std::string& value) {
  return strcasecmp(CProduct::GetTestEnvValue(name).c_str(), value.c_str()) == 0;
}

void CTestEnvMgr::Set(const std::string& name, const std::string& value) {
  TestEnvState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Erasing only uncovers the file's value again; an empty text cannot hide a switch that the file
  // sets.
  if (value.empty())
    s.values.erase(name);
  else
    s.values[name] = value;
}

// The file is read again at the next lookup that needs it. The program folder set for tests stays
// in force.
void CTestEnvMgr::Reset() {
  TestEnvState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.values.clear();
  s.file.reset();
}

std::string CProduct::GetTestEnvValue(const std::string& name) {
  TestEnvState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (auto it = s.values.find(name); it != s.values.end()) return it->second;
  // A missing or unreadable file is cached as an empty map too, so a file created later is not
  // seen before Reset.
  if (!s.file) s.file = ReadTestEnvFile();
  auto it = s.file->find(name);
  return it == s.file->end() ? std::string() : it->second;
}

std::string CProduct::GetProgramPath() { return WithSlash(GetProgramFile().parent_path().string()); }

std::filesystem::path CProduct::GetProgramFile() {
  // The running program's file, read once: the program's folder is asked for with every picture
  // and resource it reads.
  static const std::filesystem::path s_exe = [] {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
  }();
  const std::filesystem::path& exe = s_exe;
  std::filesystem::path folderForTest;
  {
    // The override is copied under the lock and used after it is released.
    TestEnvState& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    folderForTest = s.programFolderForTest;
  }
  // Only the folder is replaced: with "/tmp/x" set, a program named calyra is reported as
  // "/tmp/x/calyra".
  if (!folderForTest.empty()) return folderForTest / (exe.empty() ? std::filesystem::path("calyra") : exe.filename());
  return exe;
}

void CProduct::SetProgramPathForTest(const std::filesystem::path& folder) {
  TestEnvState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Kept without a trailing separator so that parent_path() of the program file gives it back.
  s.programFolderForTest = folder.empty() ? folder : folder.lexically_normal();
  // lexically_normal keeps a trailing slash, so it is cut off here, while the length check leaves
  // the root "/" whole.
  std::string text = s.programFolderForTest.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  s.programFolderForTest = text;
}

// An empty environment variable counts as unset, and the user database is asked only when HOME
// gives nothing. The folder is named here, not created.
std::filesystem::path CProduct::GetConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "calyra";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return std::filesystem::path(home) / ".config" / "calyra";
}
