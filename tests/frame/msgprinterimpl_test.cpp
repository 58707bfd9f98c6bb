// The message printer: one printer bound to the first frame, lines and clears to the frame's
// message pane, and the debug-output record.
#include "src/frame/msgprinterimpl.h"

#include <gtest/gtest.h>

#include "app/fakemainframe.h"

namespace {

// The printer is a single static object that keeps the address of its frame. TearDown destroys it
// while the fixture's frame is still alive, so the next test can bind a new one.
class MsgPrinterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CMsgPrinterImpl::DestroyInstance();
    SetDebugOutputWindow({});
  }
  FakeMainFrame frame;
};

// Joins the bytes in pairs, low byte first, so 0x61 0x00 becomes 'a'. The terminating zero stays
// in the result and an odd last byte would be dropped.
std::u16string UnitsOf(const T_DEBUGOUT_RECORD& rec) {
  std::u16string s;
  for (size_t i = 0; i + 1 < rec.data.size(); i += 2)
    s.push_back(static_cast<char16_t>(rec.data[i] | rec.data[i + 1] << 8));
  return s;
}

}  // namespace

TEST_F(MsgPrinterTest, TheFirstFrameKeepsThePrinterUntilItIsDestroyed) {
  FakeMainFrame second;
  CMsgPrinterImpl* p = CMsgPrinterImpl::Instance(&frame);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(CMsgPrinter::GetPrinter(), p);

  // While a printer exists, the frame passed here is ignored; it counts again only after
  // DestroyInstance.
  EXPECT_EQ(CMsgPrinterImpl::Instance(&second), p);
  EXPECT_EQ(p->GetMainFrame(), &frame);

  CMsgPrinterImpl::DestroyInstance();
  EXPECT_EQ(CMsgPrinter::GetPrinter(), nullptr);
  CMsgPrinterImpl::DestroyInstance();  // none left: nothing happens
  EXPECT_EQ(CMsgPrinterImpl::Instance(&second)->GetMainFrame(), &second);
}

TEST_F(MsgPrinterTest, LinesAndClearsReachTheMessagePane) {
  CMsgPrinterImpl* p = CMsgPrinterImpl::Instance(&frame);
  p->PrintLine("a");
  p->PrintLine2("b");
  p->PrintEmptyLine();
  p->PrintEmptyLine2();
  p->PrintLineInPlace("50%");
  GMsgOutNF("library line");
  GMsgOutFormatNF("%d%%", 60);  // through the base, mode 0
  p->PrintMessage("70%", 1);
  p->ClearOutput(7);

  // The two numbers show the route: PrintLine and mode 0 give 0,0, PrintLine2 gives 1,0, and
  // PrintLineInPlace and mode 1 both give 1,1.
  EXPECT_EQ(frame.printed, (std::vector<PrintedLine>{{0, 0, "a"},
                                                     {1, 0, "b"},
                                                     {0, 0, ""},
                                                     {1, 0, ""},
                                                     {1, 1, "50%"},
                                                     {0, 0, "library line"},
                                                     {0, 0, "60%"},
                                                     {1, 1, "70%"}}));
  EXPECT_EQ(frame.nClears, 1);

  // The call returns the previous setting, so the second call gives back the TRUE set by the
  // first.
  EXPECT_EQ(p->SetRepaintAfterPrint(TRUE), FALSE);
  EXPECT_EQ(p->SetRepaintAfterPrint(FALSE), TRUE);
  EXPECT_FALSE(frame.GetPaintPump());
}

TEST_F(MsgPrinterTest, AnUnboundPrinterSwallowsEverything) {
  CMsgPrinterImpl* p = CMsgPrinterImpl::Instance(nullptr);
  p->PrintLine("a");
  p->ClearOutput(0);
  EXPECT_EQ(p->SetRepaintAfterPrint(TRUE), FALSE);
  EXPECT_TRUE(frame.printed.empty());
  EXPECT_EQ(frame.nClears, 0);
}

TEST(DebugOutputTest, RecordCarriesTheUtf16TextAndItsTerminatingZero) {
  std::vector<T_DEBUGOUT_RECORD> sent;
  SetDebugOutputWindow([&](const T_DEBUGOUT_RECORD& r) { sent.push_back(r); });
  CMsgPrinterImpl* p = CMsgPrinterImpl::Instance(nullptr);
  p->PrintDebugText("부재 %d 𝄞");  // not a format: the text goes unchanged
  CMsgPrinterImpl::DestroyInstance();
  SetDebugOutputWindow({});

  ASSERT_EQ(sent.size(), 1u);
  const T_DEBUGOUT_RECORD& r = sent.front();
  const std::u16string expected = u"부재 %d 𝄞\n";  // 10 units: the clef is a surrogate pair
  EXPECT_EQ(r.dwData, 0xFEFFu);
  // Two syllables, a blank, "%d", a blank, the surrogate pair and the newline are 9 units; with
  // the zero that makes 10 units, or 20 bytes.
  EXPECT_EQ(r.cbData, (expected.size() + 1) * 2);
  ASSERT_EQ(r.data.size(), r.cbData);
  EXPECT_EQ(r.data[r.cbData - 1], 0);
  EXPECT_EQ(r.data[r.cbData - 2], 0);
  EXPECT_EQ(UnitsOf(r), expected + u'\0');

  // With the window function removed the text goes nowhere, so the count stays at one.
  SendDebugOutput("%s", "no window");
  EXPECT_EQ(sent.size(), 1u);
}

TEST(DebugOutputTest, TextIsBoundedToTheBufferWithoutSplittingAPair) {
  const T_DEBUGOUT_RECORD longText = BuildDebugOutputRecord(std::string(5000, 'x'));
  EXPECT_EQ(longText.cbData, DEBUGOUT_MAX_UNITS * 2);

  // 2046 units, then a pair that no longer fits whole.
  const T_DEBUGOUT_RECORD atEdge = BuildDebugOutputRecord(std::string(2046, 'x') + "𝄞");
  // The pair is dropped whole: 2046 units and the zero make 2047. Keeping half of it would have
  // given 2048.
  EXPECT_EQ(atEdge.cbData, 2047u * 2);
  EXPECT_EQ(UnitsOf(atEdge).back(), u'\0');

  // The byte 0xFF cannot occur in UTF-8, so it turns into the replacement character instead of
  // ending the text.
  EXPECT_EQ(UnitsOf(BuildDebugOutputRecord("a\xff")), std::u16string(u"a\uFFFD") + u'\0');
}
