#include "platform/base/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/base/scopedenv.h"

namespace {

bool WaitForFile(const std::filesystem::path& p) {
  for (int i = 0; i < 200; ++i) {
    if (std::filesystem::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Children of this thread that still exist (running or not yet reaped).
std::string LiveChildren() {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text = ReadWholeFile("/proc/self/task/" + std::to_string(gettid()) + "/children");
    if (text.find_first_not_of(' ') == std::string::npos) return "";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return text;
}

TEST(Process, StartsAProgramByPathOrNameWithEachArgumentWhole) {
  CTempFolder tmp;
  // Shell characters stay part of one argument: nothing is run, split or expanded.
  const std::filesystem::path odd = tmp.Path() / "a b; rm -rf x 'q' \"d\" $(id) *";
  const std::filesystem::path plain = tmp.Path() / "plain";
  ASSERT_TRUE(calyra::StartProcess({"/usr/bin/touch", odd.string()}));
  ASSERT_TRUE(calyra::StartProcess({"touch", plain.string()}));  // found on PATH
  EXPECT_TRUE(WaitForFile(odd));
  EXPECT_TRUE(WaitForFile(plain));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.Path())) ++files;
  EXPECT_EQ(files, 2u);
  EXPECT_EQ(LiveChildren(), "") << "ended children are reaped, none is left a zombie";
}

TEST(Process, ReportsWhatCannotStart) {
  EXPECT_FALSE(calyra::StartProcess({}));
  EXPECT_FALSE(calyra::StartProcess({""}));
  EXPECT_FALSE(calyra::StartProcess({"/nonexistent/calyra-no-such-program"}));
  EXPECT_FALSE(calyra::StartProcess({"calyra-no-such-program-on-path"}));
}

TEST(Process, DesktopOpenGoesThroughTheStarterAsXdgOpen) {
  std::vector<std::vector<std::string>> started;
  calyra::SetProcessStarterForTest([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  EXPECT_TRUE(calyra::OpenWithDesktop("https://example.com/a b?x=1&y=2"));
  EXPECT_TRUE(calyra::StartProcess({"prog", "arg"}));
  calyra::SetProcessStarterForTest(nullptr);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/a b?x=1&y=2"}));
  EXPECT_EQ(started[1], (std::vector<std::string>{"prog", "arg"}));
}

}  // namespace
