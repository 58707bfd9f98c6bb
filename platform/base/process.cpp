#include "process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

extern char** environ;

namespace calyra {
namespace {

struct Starter {
  std::mutex mutex;
  std::function<bool(const std::vector<std::string>&)> forTest;
};
Starter& S() {
  static Starter s;
  return s;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  const bool hasPath = argv.front().find('/') != std::string::npos;
  const int rc = hasPath ? posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ)
                         : posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return false;
  // Nobody waits for the child; a detached thread reaps it when it ends, so no zombie is left.
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool StartProcess(const std::vector<std::string>& argv) {
  std::function<bool(const std::vector<std::string>&)> fn;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    fn = S().forTest;
  }
  return fn ? fn(argv) : SpawnDetached(argv);
}

bool OpenWithDesktop(const std::string& target) { return StartProcess({"xdg-open", target}); }

void SetProcessStarterForTest(std::function<bool(const std::vector<std::string>&)> fn) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().forTest = std::move(fn);
}

}  // namespace calyra
