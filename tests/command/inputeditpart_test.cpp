// The edit control of the input line holds only a part of a long text. Scripts of keys run on
// the input line with a stand-in control that edits only the part it is given, and on a plain
// editor of the whole text: after every key both hold the same text, caret, selection and
// copied text, and the control holds no more than a part.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "src/command/commandinputedit.h"
#include "src/command/commandwnd.h"
#include "tests/command/commandline_fakes.h"

namespace {

enum class K {
  Type,       // the text, typed one character at a time
  Back,       // Backspace
  Del,        // Delete
  Left,       // count times
  Right,      // count times
  ShiftLeft,  // count times
  Home,
  End,
  ShiftHome,
  ShiftEnd,
  SelectAll,
  WordBack,  // Ctrl+Left
  ShiftWordBack,
  WordForward,  // Ctrl+Right
  WordDelBack,  // Ctrl+Backspace
  Copy,
  Paste,    // what Copy took, or the text
  Drag,     // the mouse selects from count to count2 in the prompt line
  Compose,  // the input method begins (count 1) or ends (count 0) composing
};

struct Key {
  Key(K kind, std::string s = {}, int n = 1, int n2 = 0) : k(kind), text(std::move(s)), count(n), count2(n2) {}
  K k;
  std::string text;
  int count;
  int count2;
};

// A single-line editor: the stand-in control on its part, and the reference on the whole text.
struct Editor {
  CmdText t;
  int anchor = 0, caret = 0;
  int Lo() const { return std::min(anchor, caret); }
  int Hi() const { return std::max(anchor, caret); }
  int Length() const { return static_cast<int>(t.size()); }
  void Replace(const CmdText& s) {
    const int lo = Lo();
    t.replace(static_cast<size_t>(lo), static_cast<size_t>(Hi() - lo), s);
    anchor = caret = lo + static_cast<int>(s.size());
  }
  void MoveTo(int p, bool shift) {
    caret = std::clamp(p, 0, Length());
    if (!shift) anchor = caret;
  }
  int WordStartBefore() const {
    int p = caret;
    while (p > 0 && t[static_cast<size_t>(p - 1)] == U' ') --p;
    while (p > 0 && t[static_cast<size_t>(p - 1)] != U' ') --p;
    return p;
  }
  int WordEndAfter() const {
    int p = caret;
    while (p < Length() && t[static_cast<size_t>(p)] == U' ') ++p;
    while (p < Length() && t[static_cast<size_t>(p)] != U' ') ++p;
    return p;
  }
  // What the key does; the copied text goes to the clipboard.
  void Apply(const Key& key, CmdText& clipboard) {
    switch (key.k) {
      case K::Type:
        for (char32_t c : ToCmdText(key.text)) Replace(CmdText(1, c));
        break;
      case K::Back:
        if (Lo() == Hi()) MoveTo(caret - 1, true);
        Replace({});
        break;
      case K::Del:
        if (Lo() == Hi()) MoveTo(caret + 1, true);
        Replace({});
        break;
      case K::Left:
      case K::Right:
      case K::ShiftLeft:
        for (int i = 0; i < key.count; ++i) {
          const bool shift = key.k == K::ShiftLeft;
          if (!shift && Lo() != Hi())
            MoveTo(key.k == K::Left ? Lo() : Hi(), false);
          else
            MoveTo(caret + (key.k == K::Right ? 1 : -1), shift);
        }
        break;
      case K::Home:
      case K::ShiftHome:
        MoveTo(0, key.k == K::ShiftHome);
        break;
      case K::End:
      case K::ShiftEnd:
        MoveTo(Length(), key.k == K::ShiftEnd);
        break;
      case K::SelectAll:
        anchor = 0;
        caret = Length();
        break;
      case K::WordBack:
      case K::ShiftWordBack:
        MoveTo(WordStartBefore(), key.k == K::ShiftWordBack);
        break;
      case K::WordForward:
        MoveTo(WordEndAfter(), false);
        break;
      case K::WordDelBack:
        if (Lo() == Hi()) MoveTo(WordStartBefore(), true);
        Replace({});
        break;
      case K::Copy:
        clipboard = t.substr(static_cast<size_t>(Lo()), static_cast<size_t>(Hi() - Lo()));
        break;
      case K::Paste:
        Replace(key.text.empty() ? clipboard : ToCmdText(key.text));
        break;
      case K::Drag:
        anchor = key.count;
        caret = key.count2;
        break;
      case K::Compose:
        break;
    }
  }
};

// The stand-in control: it edits only the text it was given, as the toolkit's control does.
class CPartControl : public ICommandInputView {
 public:
  // A new text or selection would cut a composition of the input method short.
  void SetEditText(const std::string& text) override {
    cut += composing;
    ed.t = ToCmdText(text);
    ed.anchor = std::min(ed.anchor, ed.Length());
    ed.caret = std::min(ed.caret, ed.Length());
  }
  void SetEditSelection(int nStart, int nEnd) override {
    cut += composing;
    ed.anchor = std::clamp(nStart, 0, ed.Length());
    ed.caret = std::clamp(nEnd, 0, ed.Length());
  }
  bool IsEditVisible() const override { return true; }
  bool HasEditFocus() const override { return true; }
  bool IsEditComposing() const override { return composing; }
  void Sync(CCommandInputEdit& edit) const { edit.SyncFromEdit(FromCmdText(ed.t), ed.Lo(), ed.Hi(), ed.caret); }
  Editor ed;
  bool composing = false;
  int cut = 0;
};

std::optional<EInputEditKey> EditKeyOf(K k, bool& shift) {
  shift = k == K::ShiftHome || k == K::ShiftEnd || k == K::ShiftWordBack;
  switch (k) {
    case K::Home:
    case K::ShiftHome:
      return EInputEditKey::Home;
    case K::End:
    case K::ShiftEnd:
      return EInputEditKey::End;
    case K::SelectAll:
      return EInputEditKey::SelectAll;
    case K::WordBack:
    case K::ShiftWordBack:
    case K::WordDelBack:
      return EInputEditKey::WordBack;
    case K::WordForward:
      return EInputEditKey::WordForward;
    default:
      return std::nullopt;
  }
}

std::string Letters(int n, int blankEvery = 0) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += blankEvery && i % blankEvery == blankEvery - 1 ? ' ' : static_cast<char>('a' + i % 26);
  return s;
}

struct PartCase {
  const char* name;
  std::vector<Key> keys;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class InputLinePart : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = &wnd.GetCommandLineEdit()->GetInputEdit();
    edit->SetView(&control);
  }
  void TearDown() override { edit->SetView(nullptr); }

  // A key as the command pane's control hands it on: what the control did so far goes to the
  // line, the part follows the caret, the line handles the keys that reach beyond the part or
  // the control handles the key, and it reports what it did.
  void Press(const Key& key) {
    if (key.k == K::Compose) {
      control.composing = key.count != 0;
      control.Sync(*edit);
      edit->KeepEditPart();
      return;
    }
    if (key.k == K::Drag) {
      edit->SetSel(key.count, key.count2);
      ref.Apply(key, refClipboard);
      return;
    }
    // Typed text and repeated moves go a key at a time.
    if (key.k == K::Type && key.text.size() > 1) {
      for (char32_t c : ToCmdText(key.text)) Press(Key{K::Type, FromCmdText(CmdText(1, c))});
      return;
    }
    if (key.count > 1) {
      for (int i = 0; i < key.count; ++i) Press(Key{key.k, key.text, 1});
      return;
    }
    control.Sync(*edit);
    edit->KeepEditPart();
    bool shift = false;
    const std::optional<EInputEditKey> editKey = EditKeyOf(key.k, shift);
    if (!editKey || !edit->OnEditKey(*editKey, shift)) {
      control.ed.Apply(key, clipboard);
      control.Sync(*edit);
      edit->KeepEditPart();
    }
    ref.Apply(key, refClipboard);
    maxPart = std::max(maxPart, control.ed.Length());
  }

  void ExpectSame(const std::string& after) {
    int lo = 0, hi = 0;
    edit->GetSel(lo, hi);
    ASSERT_EQ(edit->GetCmdText(), ref.t) << after;
    EXPECT_EQ(control.cut, 0) << after << ": the control's text changed while the input method composed";
    // While the input method composes, a key that reaches beyond the part waits for its end.
    if (control.composing) return;
    EXPECT_EQ(edit->GetCaret(), ref.caret) << after;
    EXPECT_EQ(lo, ref.Lo()) << after;
    EXPECT_EQ(hi, ref.Hi()) << after;
    EXPECT_EQ(FromCmdText(clipboard), FromCmdText(refClipboard)) << after;
    // The control holds its part of the text, with the caret and selection in the same places.
    const int start = edit->GetEditPartStart();
    EXPECT_EQ(control.ed.t, ref.t.substr(static_cast<size_t>(start), static_cast<size_t>(edit->GetEditPartLength())))
        << after;
    EXPECT_EQ(start + control.ed.caret, ref.caret) << after;
    EXPECT_EQ(start + control.ed.Lo(), ref.Lo()) << after;
  }

  CTempProfile profile;
  CRecordingPort port;
  CCommandWnd wnd;
  CCommandInputEdit* edit = nullptr;
  CPartControl control;
  Editor ref;
  CmdText clipboard, refClipboard;
  int maxPart = 0;
};

class InputEditPart : public InputLinePart, public ::testing::WithParamInterface<PartCase> {};

TEST_P(InputEditPart, TheWholeTextCaretSelectionAndClipboardStayRight) {
  int step = 0;
  for (const Key& key : GetParam().keys) {
    Press(key);
    ExpectSame("after key " + std::to_string(step++));
    if (HasFatalFailure()) return;
  }
}

const int kLong = 1500;

INSTANTIATE_TEST_SUITE_P(
    Keys, InputEditPart,
    ::testing::Values(PartCase{"TypingPastThePart", {{K::Type, Letters(kLong)}, {K::Left, "", 700}, {K::Type, "xyz"}}},
                      PartCase{"HomeAndEnd",
                               {{K::Type, Letters(kLong, 40)},
                                {K::Home},
                                {K::Type, "X"},
                                {K::End},
                                {K::Type, "Y"},
                                {K::Left, "", 40},
                                {K::ShiftHome},
                                {K::Type, "Z"},
                                {K::ShiftEnd},
                                {K::Right},
                                {K::Back}}},
                      PartCase{"SelectAllAndCopy",
                               {{K::Type, Letters(kLong)}, {K::SelectAll}, {K::Copy}, {K::Type, "Q"}}},
                      PartCase{"BackspaceOverALongSelection",
                               {{K::Type, Letters(kLong)},
                                {K::Drag, "", 100, 1200},
                                {K::Back},
                                {K::Drag, "", 300, 50},
                                {K::ShiftLeft, "", 20},
                                {K::Del},
                                {K::Type, "k"}}},
                      PartCase{"PasteIntoTheMiddle",
                               {{K::Type, Letters(kLong, 7)},
                                {K::Drag, "", 300, 900},
                                {K::Copy},
                                {K::Drag, "", 750, 750},
                                {K::Paste},
                                {K::Right, "", 200},
                                {K::Paste, "~~"},
                                {K::Left, "", 400}}},
                      PartCase{"WordsReachingBeyondThePart",
                               {{K::Type, Letters(kLong)},
                                {K::WordBack},
                                {K::Type, "w "},
                                {K::WordForward},
                                {K::ShiftWordBack},
                                {K::Copy},
                                {K::WordDelBack},
                                {K::End},
                                {K::WordDelBack}}},
                      PartCase{"WhileTheInputMethodComposes",
                               {{K::Type, Letters(kLong)},
                                {K::Compose, "", 1},
                                {K::Type, Letters(600)},
                                {K::Home},
                                {K::Compose, "", 0},
                                {K::Type, "h"},
                                {K::Compose, "", 1},
                                {K::ShiftEnd},
                                {K::Compose, "", 0},
                                {K::Copy}}}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

TEST_F(InputLinePart, TheControlHoldsOnlyAPartOfALongText) {
  Press({K::Type, Letters(10000)});
  ExpectSame("after typing");
  EXPECT_LE(maxPart, CCommandInputEdit::kEditPartSlack + 1);
  // A short text is the control's whole.
  wnd.GetCommandLineEdit()->SetInputText("LINE");
  EXPECT_EQ(control.ed.t, U"LINE");
  EXPECT_EQ(control.ed.caret, 4);
}

}  // namespace
