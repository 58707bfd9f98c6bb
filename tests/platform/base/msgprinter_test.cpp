/*
 * Checks that message lines reach the printer installed at that moment, in order and with their
 * mode. The installed printer is one static pointer shared by the tests, so each test resets it to
 * null before its local printers go out of scope.
 */
#include "platform/base/msgprinter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class RecordingPrinter : public CMsgPrinter {
 public:
  void PrintMessage(const std::string& text, int mode) override { lines.emplace_back(text, mode); }
  std::vector<std::pair<std::string, int>> lines;
};

TEST(MsgPrinter, LinesGoToTheInstalledPrinter) {
  GMsgOutNF("nobody listens");  // no printer: nothing happens
  RecordingPrinter printer;
  CMsgPrinter::SetPrinter(&printer);
  EXPECT_EQ(CMsgPrinter::GetPrinter(), &printer);
  // Passed without arguments and expected back with its "%d" intact: this call does not format.
  GMsgOutNF("plain %d");
  GMsgOutError("파일이 없습니다.");
  GMsgOutFormatNF("@%g<%g %s %.3f", 1.5, 90.0, "끝", 2.0);
  CMsgPrinter::SetPrinter(nullptr);
  GMsgOutNF("after");

  const std::vector<std::pair<std::string, int>> expected = {
      {"plain %d", 0}, {"[오류] 파일이 없습니다.", 0}, {"@1.5<90 끝 2.000", 0}};
  EXPECT_EQ(printer.lines, expected);
}

TEST(MsgPrinter, ADeferredLineWaitsForTheNextPrinterAndIsPrintedOnce) {
  GMsgOutDeferredNF("before the window");
  RecordingPrinter first;
  CMsgPrinter::SetPrinter(&first);
  // With a printer installed the line goes to it and is not kept for the second one.
  GMsgOutDeferredNF("while shown");
  RecordingPrinter second;
  CMsgPrinter::SetPrinter(&second);
  CMsgPrinter::SetPrinter(nullptr);
  const std::vector<std::pair<std::string, int>> expected = {{"before the window", 0}, {"while shown", 0}};
  EXPECT_EQ(first.lines, expected);
  EXPECT_TRUE(second.lines.empty());
}

}  // namespace
