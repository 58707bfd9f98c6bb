// The prompt line: options parsed from the prompt, the word-wrapping layout, hit tests, the
// automatic height, hover and clicks on options, the drawn caret and the selection.
#include "src/command/commandlineedit.h"

#include <gtest/gtest.h>

#include "src/command/commandwnd.h"
#include "tests/command/commandline_fakes.h"

namespace {

const char* const kLinePrompt = "[선(L)/ 단면변경(S)/ 새 단면등록(N)]";

struct OptionCase {
  const char* prompt;
  std::vector<std::string> keywords;
};

TEST(CommandOptions, AreParsedOnlyInsideBrackets) {
  const OptionCase cases[] = {
      {kLinePrompt, {"L", "S", "N"}},
      {"명령 (A) 입력", {}},
      {"[A(X) B(Y)] C(Z)", {"X", "Y"}},
      {"[A(\vX\vY)]", {"XY"}},
      {"[A()]", {""}},
      {"[A(B]C)]", {"B]C"}},
      {"[A(B", {}},
  };
  for (const OptionCase& c : cases) {
    std::vector<std::string> got;
    for (const CCommandOption& o : ParseCommandOptions(ToCmdText(c.prompt))) got.push_back(o.strKeyword);
    EXPECT_EQ(got, c.keywords) << c.prompt;
  }
}

TEST(CommandOptions, SpanTheOptionWordAndTheKeyword) {
  const std::vector<CCommandOption> o = ParseCommandOptions(ToCmdText(kLinePrompt));
  ASSERT_EQ(o.size(), 3u);
  // "선(L)" from 1, "단면변경(S)" from 7, "새 단면등록(N)" from 16 (its box spans the blank).
  const int expected[3][4] = {{1, 4, 3, 1}, {7, 7, 12, 1}, {16, 9, 23, 1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(o[i].nOptionStart, expected[i][0]) << i;
    EXPECT_EQ(o[i].nOptionLength, expected[i][1]) << i;
    EXPECT_EQ(o[i].nKeywordStart, expected[i][2]) << i;
    EXPECT_EQ(o[i].nKeywordLength, expected[i][3]) << i;
  }
}

class PromptLine : public ::testing::Test {
 protected:
  void SetUp() override {
    line = wnd.GetCommandLineEdit();
    line->SetMeasurer(&measurer);
    line->SetView(&view);
    line->OnSize(200, 13);
  }
  std::vector<CTextRect> Layout(const std::string& text, int width = 200) {
    std::vector<CTextRect> runs;
    const CmdText t = ToCmdText(text);
    line->LayoutText(CPoint{0, 0}, t, 0, static_cast<int>(t.size()), runs, CRect{0, 0, width, 100});
    return runs;
  }
  static std::vector<std::tuple<int, int, int, int, int>> Flat(const std::vector<CTextRect>& runs) {
    std::vector<std::tuple<int, int, int, int, int>> out;
    for (const CTextRect& r : runs) out.emplace_back(r.nStart, r.nLength, r.rect.left, r.rect.top, r.rect.right);
    return out;
  }

  CTempProfile profile;
  CRecordingPort port;
  CFixedMeasurer measurer;
  CRecordingLineView view;
  CCommandWnd wnd;
  CCommandLineEdit* line = nullptr;
};

using Runs = std::vector<std::tuple<int, int, int, int, int>>;

TEST_F(PromptLine, AWordThatDoesNotFitMovesDown) {
  // Ten A, a blank and twelve B on a line of 20 characters.
  EXPECT_EQ(Flat(Layout("AAAAAAAAAA BBBBBBBBBBBB")), (Runs{{0, 11, 0, 0, 110}, {11, 12, 0, 13, 120}}));
}

TEST_F(PromptLine, AnOverLongWordBreaksBetweenCharacters) {
  EXPECT_EQ(Flat(Layout(std::string(25, 'C'))), (Runs{{0, 20, 0, 0, 200}, {20, 5, 0, 13, 50}}));
  // Even a character wider than the line is placed, one per line.
  EXPECT_EQ(Flat(Layout("WW", 5)), (Runs{{0, 1, 0, 0, 10}, {1, 1, 0, 13, 10}}));
}

TEST_F(PromptLine, TheVerticalTabBreaksTheLineAndIsNeverLaidOut) {
  EXPECT_EQ(Flat(Layout("AB\vCD")), (Runs{{0, 2, 0, 0, 20}, {3, 2, 0, 13, 20}}));
}

TEST_F(PromptLine, TheHeightIsTheNumberOfLinesTimesTheLineHeight) {
  line->SetPrompt("명령: ");  // the typed text starts 40 pixels in
  line->SetInputText("AB");
  EXPECT_EQ(line->GetHeight(), 13);
  line->SetInputText(std::string(25, 'X'));  // 16 on the first line, 9 on the second
  EXPECT_EQ(line->GetHeight(), 2 * 13);
  line->SetInputText(std::string(40, 'X'));
  EXPECT_EQ(line->GetHeight(), 3 * 13);
  // The line height is truncated: 1.3 x 15 gives 19.
  measurer.height = 15;
  line->SetInputText("A");
  EXPECT_EQ(line->GetHeight(), 19);
}

TEST_F(PromptLine, AGrowingLineShrinksTheHistoryAndKeepsTheBlackRow) {
  CRect history, prompt;
  line->SetInputText(std::string(25, 'X'));
  wnd.GetChildRects(200, 100, history, prompt);
  EXPECT_EQ(prompt, (CRect{0, 74, 200, 100}));
  EXPECT_EQ(history, (CRect{0, 0, 200, 73}));
}

TEST_F(PromptLine, HitTestsTheTypedText) {
  line->SetPrompt("명령: ");
  line->SetInputText("ABCD");
  struct Case {
    CPoint pt;
    int result;
  } cases[] = {
      {{35, 5}, -1},                               // over the prompt
      {{45, 5}, 0},  {{65, 5}, 2}, {{200, 5}, 4},  // right of the text: past the end
      {{45, 40}, 4},                               // below the text
  };
  for (const Case& c : cases) EXPECT_EQ(line->HitTestInput(c.pt), c.result) << c.pt.x << "," << c.pt.y;
  CPoint offset;
  line->HitTestInput(CPoint{67, 5}, &offset);
  EXPECT_EQ(offset, (CPoint{7, 5}));
  // The I-beam shows over and after the typed text only.
  line->OnMouseMove(CPoint{10, 5});
  EXPECT_FALSE(line->WantsIBeam());
  line->OnMouseMove(CPoint{45, 5});
  EXPECT_TRUE(line->WantsIBeam());
  line->OnMouseMove(CPoint{150, 5});
  EXPECT_TRUE(line->WantsIBeam());
}

TEST_F(PromptLine, HitTestsAWrappedTextLineByLine) {
  line->SetInputText(std::string(25, 'X'));  // 20 on the first line, 5 on the second
  EXPECT_EQ(line->HitTestInput(CPoint{15, 20}), (1 << 16) | 21);
  EXPECT_EQ(line->HitTestInput(CPoint{60, 15}), (1 << 16) | 25);
}

TEST_F(PromptLine, OptionBoxesAreAsHighAsTheTextAndOnePerVisualLine) {
  line->OnSize(400, 13);
  line->SetPrompt(kLinePrompt);
  const std::vector<CRect> n = line->GetOptionRects(line->GetOptions()[2]);
  EXPECT_EQ(n, (std::vector<CRect>{{160, 1, 250, 12}}));
  // On a line of 10 characters "단면변경(S)" wraps after "/ ": it moves down whole; the
  // longer "새 단면등록(N)" breaks over two lines.
  line->OnSize(100, 13);
  line->SetPrompt(kLinePrompt);
  EXPECT_EQ(line->GetOptionRects(line->GetOptions()[1]), (std::vector<CRect>{{0, 14, 70, 25}}));
  EXPECT_EQ(line->GetOptionRects(line->GetOptions()[2]).size(), 2u);
}

TEST_F(PromptLine, ClickingAnOptionSubmitsItsKeywordOnce) {
  line->OnSize(400, 13);
  line->SetPrompt(kLinePrompt);
  line->OnMouseMove(CPoint{200, 5});
  EXPECT_EQ(line->GetHoverOption(), 2);
  line->OnLButtonDown(CPoint{200, 5});
  line->OnLButtonUp(CPoint{200, 5});
  EXPECT_EQ(port.inputs, (std::vector<std::pair<std::string, BOOL>>{{"N", TRUE}}));
  EXPECT_FALSE(line->IsTypedInput());  // a click is no typed input
  EXPECT_EQ(line->GetInputText(), "");
  EXPECT_FALSE(view.capture);
  // A release without a press submits nothing.
  line->OnLButtonUp(CPoint{200, 5});
  EXPECT_EQ(port.inputs.size(), 1u);
}

TEST_F(PromptLine, PressingOnOneOptionAndReleasingOnAnotherSubmitsTheFirst) {
  line->OnSize(400, 13);
  line->SetPrompt(kLinePrompt);
  line->OnMouseMove(CPoint{100, 5});
  line->OnLButtonDown(CPoint{100, 5});
  line->OnMouseMove(CPoint{200, 5});  // the hover stays while the line holds the mouse
  EXPECT_EQ(line->GetHoverOption(), 1);
  line->OnLButtonUp(CPoint{200, 5});
  ASSERT_EQ(port.inputs.size(), 1u);
  EXPECT_EQ(port.inputs[0].first, "S");
}

TEST_F(PromptLine, LeavingTheLineDropsTheHoverAndThePress) {
  line->OnSize(400, 13);
  line->SetPrompt(kLinePrompt);
  line->OnMouseMove(CPoint{200, 5});
  line->OnLButtonDown(CPoint{200, 5});
  view.capture = false;
  line->OnMouseLeave();
  EXPECT_EQ(line->GetHoverOption(), -1);
  EXPECT_FALSE(line->IsOptionPressed());
  line->OnLButtonUp(CPoint{200, 5});
  EXPECT_TRUE(port.inputs.empty());
}

TEST_F(PromptLine, DrawsTheCaretAndTheSelectionOfTheTypedText) {
  line->SetPrompt("명령: ");
  line->SetInputText("ABCD");
  CRect caret;
  EXPECT_FALSE(line->GetCaretRect(caret));  // no caret without the focus
  line->OnInputFocus(true);
  line->GetInputEdit().SetSel(2, 2);
  ASSERT_TRUE(line->GetCaretRect(caret));
  EXPECT_EQ(caret, (CRect{60, 1, 61, 11}));
  line->OnBlinkTimer();
  EXPECT_FALSE(line->GetCaretRect(caret));
  // A drag from the first character to the fourth selects three.
  line->OnLButtonDown(CPoint{41, 5});
  line->OnMouseMove(CPoint{71, 5});
  line->OnLButtonUp(CPoint{71, 5});
  const std::vector<CTextRect> sel = line->GetSelectionRuns();
  ASSERT_EQ(sel.size(), 1u);
  EXPECT_EQ(sel[0].rect, (CRect{40, 0, 70, 13}));
  // Clicking past the end puts the caret at the end.
  line->OnLButtonDown(CPoint{190, 5});
  line->OnLButtonUp(CPoint{190, 5});
  int s = 0, e = 0;
  line->GetInputEdit().GetSel(s, e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 4);
}

TEST_F(PromptLine, TakesTheCommandFontFromTheProfile) {
  line->ApplyDisplayFont();
  EXPECT_EQ(view.face, "Courier New");
  EXPECT_EQ(view.tenths, 80);
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\DispOpt-Font", "IDS_DB_DispOptColorMgr_Message_Bar:Name",
                                 "NanumGothicCoding");
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\DispOpt-Font", "IDS_DB_DispOptColorMgr_Message_Bar:Size",
                                 "11");
  line->ApplyDisplayFont();
  EXPECT_EQ(view.face, "NanumGothicCoding");
  EXPECT_EQ(view.tenths, 110);
}

}  // namespace
