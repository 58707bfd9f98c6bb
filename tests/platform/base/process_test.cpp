/*
 * Checks that a program starts with its arguments untouched, that a failed start is reported, and
 * that opening an address on the desktop is a filtered start of xdg-open. The first two tests make
 * real start calls and look at the result, the file system and /proc; the last two install a
 * starter that only records argument lists. Starter, message printer and text loader are set
 * through static or free functions and outlast a test body, so the tests that set them put nullptr
 * back at the end.
 */
#include "platform/base/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/scopedenv.h"

namespace {

// The started program may still be running when StartProcess returns, so the file is polled: 200
// tries 10 ms apart, about two seconds, then false.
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
    // The kernel keeps this list per thread, so it is read for the thread that called
    // StartProcess. A list with pids in it is read again for about two seconds to give reaping
    // time; the last one is returned so that a failure shows the pids.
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
  // Both expected files exist by now. The pause gives a stray one, from an argument split at a
  // space, time to appear before the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.Path())) ++files;
  EXPECT_EQ(files, 2u);
  EXPECT_EQ(LiveChildren(), "") << "ended children are reaped, none is left a zombie";
}

// Covers an empty argument list, an empty program name, a missing path and a name not on PATH. The
// last two need the failed execution to come back to the caller.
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
  // Comes before the first ASSERT, which would leave the test at once: the starter refers to the
  // local list and must not outlive it.
  calyra::SetProcessStarterForTest(nullptr);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/a b?x=1&y=2"}));
  EXPECT_EQ(started[1], (std::vector<std::string>{"prog", "arg"}));
}

struct LinePrinter : CMsgPrinter {
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// Only http and https addresses with a host and no control characters reach xdg-open; anything
// else prints one line and starts nothing.
TEST(Process, DesktopOpenPassesOnlyWebAddressesWithAHost) {
  const struct {
    std::string address;
    bool opens;
  } cases[] = {
      {"https://manual.example/ko/100main.html", true},
      {"HTTP://Manual.Example:8080/a b?x=1#top", true},
      {"https://user@host/", true},
      {"https://[::1]:80/", true},
      {"http://host", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"mailto:a@b.example", false},
      {"ftp://host/x", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://user@/x", false},
      {"https:// /x", false},
      {"https://[]/", false},
      {"https:host/x", false},
      {"https://host/a\nb", false},
      {"https://host/\x7f", false},
      {"https://host/\xc2\x85", false},  // NEL, a C1 control
      {std::string("https://host/\0x", 15), false},
      {"", false},
  };
  std::vector<std::vector<std::string>> started;
  calyra::SetProcessStarterForTest([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  LinePrinter printer;
  CMsgPrinter::SetPrinter(&printer);
  // A fixed text for the one key keeps the expected line independent of the real message texts.
  CMsgDll::SetLoadStrFunc([](const std::string& key) -> std::string {
    return key == "IDS_MAIN_WEB_ADDRESS_REFUSED_s" ? "refused: %s" : key;
  });
  for (const auto& c : cases) {
    started.clear();
    printer.lines.clear();
    EXPECT_EQ(calyra::IsOpenableWebAddress(c.address), c.opens) << c.address;
    EXPECT_EQ(calyra::OpenWithDesktop(c.address), c.opens) << c.address;
    if (c.opens) {
      EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", c.address}}));
      EXPECT_TRUE(printer.lines.empty()) << c.address;
    } else {
      EXPECT_TRUE(started.empty()) << c.address;
      ASSERT_EQ(printer.lines.size(), 1u) << c.address;
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(printer.lines[0].rfind("[오류] refused: ", 0), 0u) << printer.lines[0];
      // Taken as unsigned char, the UTF-8 bytes of the Korean prefix are above 0x7F; as signed
      // ones they would be negative and fail.
      for (unsigned char ch : printer.lines[0]) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << c.address;
      // Both bytes of this control are 0x80 or more and pass the loop above, so the pair is
      // searched for.
      EXPECT_EQ(printer.lines[0].find("\xc2\x85"), std::string::npos);
    }
  }
  CMsgDll::SetLoadStrFunc(nullptr);
  CMsgPrinter::SetPrinter(nullptr);
  calyra::SetProcessStarterForTest(nullptr);
}

}  // namespace
