// The history pane: appended and overwritten lines, the selection, Copy, Select all, Clear,
// and what the pane shows.
#include "src/command/commandmsgedit.h"

#include <gtest/gtest.h>

#include "tests/command/commandline_fakes.h"

namespace {

using Lines = std::vector<std::string>;

// The window side: keeps the text it was told, as a text control would.
class FakeMsgView : public ICommandMsgView {
 public:
  // Offsets count characters, not UTF-8 bytes, so the text is widened to one unit per character
  // before the cut and narrowed afterwards. With "끝" shown, nFrom 1 keeps the whole syllable
  // although it takes three bytes. An nFrom past the end would pad with null characters and make
  // the comparisons with GetText fail.
  void ReplaceTail(int nFrom, const std::string& text) override {
    CmdText t = ToCmdText(shown);
    t.resize(static_cast<size_t>(nFrom));
    shown = FromCmdText(t) + text;
  }
  void SetHistorySelection(int s, int e) override { sel = {s, e}; }
  void ApplyFontAndColours(const std::string& f, int, COLORREF c) override {
    face = f;
    back = c;
  }
  std::string shown;
  std::pair<int, int> sel;
  std::string face;
  COLORREF back = 0;
};

// While busy is set, SetText refuses and leaves the earlier text in place, as when another program
// holds the clipboard open.
class FakeClipboard : public ICommandClipboard {
 public:
  bool SetText(const std::string& t) override {
    if (busy) return false;
    text = t;
    return true;
  }
  bool busy = false;
  std::string text;
};

// The view is declared before the history, so it is destroyed after it and the pointer given in
// SetUp holds for the history's whole life.
class History : public ::testing::Test {
 protected:
  void SetUp() override { history.SetView(&view); }
  CTempProfile profile;
  FakeMsgView view;
  CCommandMsgEdit history;
};

// An appended line ends with a line break, so the first overwrite has no open line to replace and
// begins a new one. "B" stays open, "C" takes its place, and the next append closes "C" before it
// writes "D".
TEST_F(History, OverwritingWritesOneLineAfterTheAppendedOnes) {
  history.AppendLine("A");
  history.ReplaceLastLine("B");
  history.ReplaceLastLine("C");
  history.AppendLine("D");
  EXPECT_EQ(history.GetLines(), (Lines{"A", "C", "D"}));
  EXPECT_EQ(history.GetText(), "A\nC\nD\n");
  EXPECT_EQ(view.shown, history.GetText());
}

TEST_F(History, OverwritingAnEmptyPaneWritesAtTheStart) {
  int lines = 0;
  history.ReplaceLastLine("10%", &lines);
  // An overwritten line gets no line break until something is appended after it.
  EXPECT_EQ(history.GetText(), "10%");
  EXPECT_EQ(lines, 1);
  history.ReplaceLastLine("100%  ");      // kept as given
  history.AppendLine("끝   \t", &lines);  // trailing blanks go
  EXPECT_EQ(history.GetText(), "100%  \n끝\n");
  EXPECT_EQ(history.GetLines(), (Lines{"100%  ", "끝"}));
  // The count includes the empty line behind the last line break, so it is 3 where GetLines gives
  // two.
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(view.shown, history.GetText());
}

TEST_F(History, AMultiLineTextGivesOneLineEach) {
  history.AppendLine("첫째\r\n둘째");
  EXPECT_EQ(history.GetLines(), (Lines{"첫째", "둘째"}));
  history.ReplaceLastLine("a\nb");
  // The overwrite replaces all that the previous one wrote, both "a" and "b", not just the last
  // line on screen.
  history.ReplaceLastLine("c");
  EXPECT_EQ(history.GetLines(), (Lines{"첫째", "둘째", "c"}));
}

TEST_F(History, CopyPutsTheSelectionOnTheClipboardAsUtf8) {
  history.AppendLine("[알림] 부재 생성");
  history.AppendLine("[경고] 단면 없음");
  FakeClipboard clip;
  EXPECT_FALSE(history.IsCopyEnabled());
  // Positions count characters and the end is exclusive: "[알림] " fills 0 to 4, "부재 생성" 5 to 9, the
  // line break is 10 and "[경고]" fills 11 to 14.
  history.SetSel(5, 15);  // from "부재" into the second line
  EXPECT_TRUE(history.IsCopyEnabled());
  EXPECT_TRUE(history.OnCommand(ID_CMDMSG_COPY, &clip));
  EXPECT_EQ(clip.text, "부재 생성\n[경고]");
  history.OnCommand(ID_CMDMSG_SELECT_ALL, &clip);
  EXPECT_EQ(view.sel, (std::pair<int, int>{0, history.GetLength()}));
  EXPECT_TRUE(history.Copy(clip));
  EXPECT_EQ(clip.text, "[알림] 부재 생성\n[경고] 단면 없음\n");
  clip.busy = true;
  EXPECT_FALSE(history.Copy(clip));
}

TEST_F(History, ClearEmptiesThePaneAndStartsAfresh) {
  history.AppendLine("A");
  history.ReplaceLastLine("B");
  history.SelectAll();
  // Clear does not use the clipboard, so null will do here.
  history.OnCommand(ID_CMDMSG_CLEAR, nullptr);
  EXPECT_TRUE(history.GetLines().empty());
  EXPECT_EQ(view.shown, "");
  EXPECT_FALSE(history.IsCopyEnabled());
  history.AppendLine("C");
  EXPECT_EQ(history.GetText(), "C\n");
}

TEST_F(History, FontAndBackgroundComeFromTheProfile) {
  history.ApplyFontAndColours();
  EXPECT_EQ(view.face, "Courier New");
  EXPECT_EQ(view.back, RGB(182, 182, 182));
  // The colour is stored as a decimal COLORREF, which has red in the low byte: 65280 is 255 * 256,
  // so green is 255 and the other two are 0. The reload notice alone must bring it to the view.
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\DispOpt-Color", "View\tMessage Background", "65280");
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);
  EXPECT_EQ(view.back, RGB(0, 255, 0));
}

}  // namespace
