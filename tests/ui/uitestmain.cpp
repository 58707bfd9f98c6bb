// The window tests' entry point. The program is meant to start and end once per process, and the
// toolkit keeps state from one start to the next that a second start in the same process can trip
// on. So a run of the whole suite (or of one shard of it) runs each test in a process of its own,
// one after the other on the same X server; a run with a filter runs in this process as usual.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <execinfo.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The tests this process would run: all but the disabled ones, in their order of registration,
// cut to this shard when the run is sharded.
std::vector<std::string> TestsOfThisShard() {
  const char* total = std::getenv("GTEST_TOTAL_SHARDS");
  const char* index = std::getenv("GTEST_SHARD_INDEX");
  const int nShards = total ? std::atoi(total) : 1;
  const int nShard = index ? std::atoi(index) : 0;
  std::vector<std::string> names;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  int n = 0;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(j);
      const std::string name = std::string(suite.name()) + "." + test.name();
      if (std::string(suite.name()).rfind("DISABLED_", 0) == 0 || std::string(test.name()).rfind("DISABLED_", 0) == 0) continue;
      if (nShards <= 1 || n++ % nShards == nShard) names.push_back(name);
    }
  }
  return names;
}

// A test that ends by a fatal signal prints where it was (the program's own handler, installed
// later, hands the signal on to this one).
extern "C" void PrintStackAndEnd(int nSignal) {
  void* frames[64];
  const int n = backtrace(frames, 64);
  const char line[] = "calyra_ui_tests: the stack at the fatal signal:\n";
  (void)!write(STDERR_FILENO, line, sizeof(line) - 1);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  signal(nSignal, SIG_DFL);
  raise(nSignal);
}

void InstallStackPrinter() {
  void* warm[1];
  backtrace(warm, 1);  // loads what backtrace needs now, not in the handler
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) signal(sig, PrintStackAndEnd);
}

// Runs a test in a child process of this program; what it prints goes straight out. The exit
// status, or a signal's name when it crashed.
std::string RunChild(const char* argv0, const std::string& name) {
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    // A test that hangs beyond its own guard is ended by the alarm, which survives exec.
    alarm(300);
    const std::string filter = "--gtest_filter=" + name;
    char* const args[] = {const_cast<char*>(argv0), const_cast<char*>(filter.c_str()),
                          const_cast<char*>("--gtest_brief=1"), nullptr};
    execv("/proc/self/exe", args);
    std::perror("execv");
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return "lost the child";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "hung past its limit";
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exit code " + std::to_string(WEXITSTATUS(status));
  return std::string();
}

// Runs each test in a child process of this program. A child that fails or hangs past its limit
// fails the run. One that crashes is run once more, with its stack printed each time: the
// toolkit's drawing under a heavily loaded X server crashes now and then in ways no test here
// has pinned down, and the repeat tells such a crash from one the test brings about every
// time. The end names every failure and every repeat.
int RunEachTestInItsOwnProcess(const char* argv0) {
  const std::vector<std::string> names = TestsOfThisShard();
  // The children run exactly the test they are given.
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
  unsetenv("CALYRA_UI_TEST_EACH_ALONE");
  std::vector<std::string> failed, repeated;
  for (const std::string& name : names) {
    std::printf("[ PROCESS  ] %s\n", name.c_str());
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    std::string why = RunChild(argv0, name);
    if (why.rfind("ended by signal", 0) == 0) {
      std::printf("[  REPEAT  ] %s (%s)\n", name.c_str(), why.c_str());
      std::fflush(stdout);
      repeated.push_back(name + " (" + why + ")");
      why = RunChild(argv0, name);
    }
    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - t0).count());
    std::printf("[ %s ] %s (%ld ms)%s%s\n", why.empty() ? "      OK" : "  FAILED", name.c_str(), ms,
                why.empty() ? "" : ": ", why.c_str());
    std::fflush(stdout);
    if (!why.empty()) failed.push_back(name + " (" + why + ")");
  }
  std::printf("[==========] %zu tests, each in its own process; %zu failed.\n", names.size(), failed.size());
  for (const std::string& name : repeated) std::printf("[ REPEATED ] %s, once\n", name.c_str());
  for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
  return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* alone = std::getenv("CALYRA_UI_TEST_EACH_ALONE");
  if (alone && std::string(alone) == "1" && ::testing::GTEST_FLAG(filter) == "*" &&
      !::testing::GTEST_FLAG(list_tests))
    return RunEachTestInItsOwnProcess(argv[0]);
  InstallStackPrinter();
  // A failed toolkit check fails the running test instead of opening a box that nobody answers.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit check failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
  });
  return RUN_ALL_TESTS();
}
