// The window tests' entry point. The program is meant to start and end once per process, and the
// toolkit keeps state from one start to the next that a second start in the same process can trip
// on. So a run of the whole suite (or of one shard of it) runs each test in a process of its own,
// one after the other on the same X server; a run with a filter runs in this process as usual.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <sys/wait.h>
#include <unistd.h>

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

// Runs each test in a child process of this program; what a child prints goes straight out. A
// child that crashes, hangs past its limit or fails fails the run, and the end names them all.
int RunEachTestInItsOwnProcess(const char* argv0) {
  const std::vector<std::string> names = TestsOfThisShard();
  // The children run exactly the test they are given.
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
  unsetenv("CALYRA_UI_TEST_EACH_ALONE");
  std::vector<std::string> failed;
  for (const std::string& name : names) {
    std::printf("[ PROCESS  ] %s\n", name.c_str());
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("fork");
      return 1;
    }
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
    while (waitpid(pid, &status, 0) < 0) {
    }
    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - t0).count());
    std::string why;
    if (WIFSIGNALED(status))
      why = "ended by signal " + std::to_string(WTERMSIG(status));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      why = "exit code " + std::to_string(WEXITSTATUS(status));
    std::printf("[ %s ] %s (%ld ms)%s%s\n", why.empty() ? "      OK" : "  FAILED", name.c_str(), ms,
                why.empty() ? "" : ": ", why.c_str());
    std::fflush(stdout);
    if (!why.empty()) failed.push_back(name + " (" + why + ")");
  }
  std::printf("[==========] %zu tests, each in its own process; %zu failed.\n", names.size(), failed.size());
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
  // A failed toolkit check fails the running test instead of opening a box that nobody answers.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit check failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
  });
  return RUN_ALL_TESTS();
}
