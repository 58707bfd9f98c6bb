// The prompt line: options parsed from the prompt, the word-wrapping layout, hit tests, the
// automatic height, hover and clicks on options, the drawn caret and the selection.
#include "src/command/commandlineedit.h"

#include <gtest/gtest.h>

#include <functional>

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

TEST_F(PromptLine, TheCaretBlinksOnlyWhileTheInputHasTheFocus) {
  CCommandInputEdit& edit = line->GetInputEdit();
  // Keys typed in a model view, and a click on the line, leave the timer off until the focus
  // arrives.
  edit.ForwardViewKey('A', false, false, "A");
  EXPECT_FALSE(view.blinking);
  line->OnLButtonDown(CPoint{60, 5});
  line->OnLButtonUp(CPoint{60, 5});
  EXPECT_FALSE(view.blinking);
  line->OnInputFocus(true);
  EXPECT_TRUE(view.blinking);
  line->OnInputFocus(false);
  EXPECT_FALSE(view.blinking);
  edit.ForwardViewKey('B', false, false, "B");
  EXPECT_FALSE(view.blinking);
  EXPECT_EQ(line->GetInputText(), "AB");
  // A tick that comes after the focus went stops the timer and hides the caret.
  view.blinking = true;
  line->OnBlinkTimer();
  EXPECT_FALSE(view.blinking);
  EXPECT_FALSE(line->IsCaretShown());
}

// Types the text into the input as the edit control reports it: one character at a time at
// the caret.
void TypeAtCaret(CCommandInputEdit& edit, const std::string& typed) {
  for (char32_t c : ToCmdText(typed)) {
    CmdText text = edit.GetCmdText();
    const int at = edit.GetCaret();
    text.insert(text.begin() + at, c);
    edit.SyncFromEdit(FromCmdText(text), at + 1, at + 1, at + 1);
  }
}

class TypedLine : public PromptLine {
 protected:
  void SetUp() override {
    PromptLine::SetUp();
    line->SetMeasurer(&proportional);
    line->OnSize(400, 13);
    line->SetPrompt("명령: ");
  }
  // The runs of a range of the typed text as the line keeps them, and as a fresh layout of a
  // copy of the text gives them.
  std::pair<Runs, Runs> KeptAndFresh(int nStart, int nCount) {
    const CmdText copy = line->GetInputEdit().GetCmdText();
    std::vector<CTextRect> kept, fresh;
    line->LayoutText(line->GetInputOrigin(), line->GetInputEdit().GetCmdText(), nStart, nCount, kept);
    line->LayoutText(line->GetInputOrigin(), copy, nStart, nCount, fresh);
    return {Flat(kept), Flat(fresh)};
  }
  CProportionalMeasurer proportional;
};

TEST_F(TypedLine, TheKeptLayoutOfTheTypedTextIsTheLayoutOfTheWholeTextAfterEveryEdit) {
  CCommandInputEdit& edit = line->GetInputEdit();
  auto check = [&](const std::string& what) {
    const int n = edit.GetLength();
    for (int limit : {n, n - 1, n / 2, n / 3, 1, 0}) {
      if (limit < 0) continue;
      const auto [kept, fresh] = KeptAndFresh(0, limit);
      ASSERT_EQ(kept, fresh) << what << ", up to " << limit;
    }
    const auto [kept, fresh] = KeptAndFresh(n / 4, n / 2);
    ASSERT_EQ(kept, fresh) << what << ", a range";
    CPoint end;
    line->MeasureText(line->GetInputOrigin(), CmdText(edit.GetCmdText()), n, end);
    EXPECT_EQ(line->GetHeight(), end.y + line->GetLineHeight()) << what;
  };
  // A word that grows over several lines, one key at a time.
  for (int k = 0; k < 160; ++k) {
    TypeAtCaret(edit, k % 7 == 0 ? "W" : k % 5 == 0 ? "i" : k % 3 == 0 ? "AV" : "x");
    check("typed " + std::to_string(k));
  }
  struct Edit {
    const char* what;
    std::function<void()> act;
  } edits[] = {
      {"backspace at the end",
       [&] {
         edit.SyncFromEdit(FromCmdText(edit.GetCmdText().substr(0, edit.GetLength() - 1)), -1, -1,
                           edit.GetLength() - 1);
       }},
      {"separators and words", [&] { TypeAtCaret(edit, " ab/cd  efgh WWWW iiii/ "); }},
      {"a line break", [&] { TypeAtCaret(edit, "x\vyz"); }},
      {"typed in the middle",
       [&] {
         edit.SetSel(37, 37);
         TypeAtCaret(edit, "MID DLE");
       }},
      {"typed at the start",
       [&] {
         edit.SetSel(0, 0);
         TypeAtCaret(edit, "가나 ");
       }},
      {"a long word cut so that it fits a line",
       [&] {
         edit.SyncFromEdit("ab " + std::string(60, 'x') + " cd", 0, 0, 0);
         edit.SyncFromEdit("ab " + std::string(30, 'x') + " cd", 0, 0, 0);
       }},
      {"a short word grown past the line",
       [&] {
         edit.SyncFromEdit("ab cd", 5, 5, 5);
         TypeAtCaret(edit, std::string(45, 'y'));
       }},
      {"all deleted", [&] { edit.SyncFromEdit("", 0, 0, 0); }},
  };
  for (const Edit& e : edits) {
    e.act();
    check(e.what);
  }
  // Another width or prompt lays the whole text out anew.
  TypeAtCaret(edit, std::string(100, 'z'));
  line->OnSize(300, 13);
  check("narrower");
  line->SetPrompt("다른 명령: ");
  check("another prompt");
}

TEST_F(TypedLine, AKeyAtTheEndOfALongTextMeasuresNoMoreThanOnAShortOneAndDrawsOnlyTheLastLines) {
  CCommandInputEdit& edit = line->GetInputEdit();
  auto measuredPerKey = [&](int keys) {
    proportional.measured = 0;
    TypeAtCaret(edit, std::string(static_cast<size_t>(keys), 'k'));
    CRect caret;
    line->GetCaretRect(caret);
    return proportional.measured / static_cast<size_t>(keys);
  };
  TypeAtCaret(edit, std::string(80, 'k'));
  const size_t shortText = measuredPerKey(20);
  TypeAtCaret(edit, std::string(3000, 'k'));
  const size_t longText = measuredPerKey(20);
  EXPECT_LE(longText, 2 * shortText) << shortText << " characters measured per key at 100";

  // One more key at the end: only the last lines are drawn again.
  view.rects.clear();
  TypeAtCaret(edit, "k");
  ASSERT_FALSE(view.rects.empty());
  const int lastLineTop = line->GetHeight() - line->GetLineHeight();
  for (const CRect& rc : view.rects) EXPECT_GE(rc.top, lastLineTop - 2 * line->GetLineHeight());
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
