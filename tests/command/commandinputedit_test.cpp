// The input line: what the keys do, the texts of picked points, and the history of picked
// points of a line-member creation.
#include "src/command/commandinputedit.h"

#include <gtest/gtest.h>

#include <clocale>

#include "src/command/commandwnd.h"
#include "tests/command/commandline_fakes.h"

namespace {

class FakeInputView : public ICommandInputView {
 public:
  void SetEditText(const std::string& t) override { text = t; }
  void SetEditSelection(int, int) override {}
  bool IsEditVisible() const override { return visible; }
  bool HasEditFocus() const override { return false; }
  std::string text;
  bool visible = true;
};

class InputLine : public ::testing::Test {
 protected:
  void SetUp() override {
    line = wnd.GetCommandLineEdit();
    edit = &line->GetInputEdit();
    edit->SetView(&view);
  }
  void TearDown() override { CCommandInputEdit::SetPointHooks({}); }
  // Types the text as the edit control would, then the key.
  void Type(const std::string& text) { edit->ReplaceSel(text); }

  CTempProfile profile;
  CRecordingPort port;
  FakeInputView view;
  CCommandWnd wnd;
  CCommandLineEdit* line = nullptr;
  CCommandInputEdit* edit = nullptr;
};

TEST_F(InputLine, EnterAndSpaceFinishTheInputAsTyped) {
  EXPECT_FALSE(line->IsTypedInput());
  for (UINT key : {VK_RETURN, VK_SPACE}) {
    Type("LINE");
    EXPECT_FALSE(edit->PreTranslateKeyDown(key));
    EXPECT_TRUE(wnd.PreTranslateKeyDown(key));
    EXPECT_TRUE(line->IsTypedInput());
    line->SetTypedInput(FALSE);
  }
  EXPECT_EQ(port.inputs, (std::vector<std::pair<std::string, BOOL>>{{"LINE", TRUE}, {"LINE", TRUE}}));
  EXPECT_EQ(line->GetInputText(), "");
  EXPECT_EQ(view.text, "");
  // An empty line still reaches the interpreter.
  wnd.PreTranslateKeyDown(VK_RETURN);
  EXPECT_EQ(port.inputs.back(), (std::pair<std::string, BOOL>{"", TRUE}));
  // Other keys are the edit control's.
  EXPECT_FALSE(wnd.PreTranslateKeyDown('A'));
  EXPECT_TRUE(edit->OnKeyDown('A'));
}

TEST_F(InputLine, EscapeInTheInputLineAlwaysCancelsTheCommand) {
  line->SetEscapeEndsInput(TRUE);
  line->SetSectionNameExpected(TRUE);
  Type("10,20");
  edit->PushPoint(T_POINT3D{1, 2, 0}, FALSE);
  EXPECT_TRUE(edit->PreTranslateKeyDown(VK_ESCAPE));
  EXPECT_EQ(port.ends, (std::vector<std::pair<BOOL, BOOL>>{{TRUE, TRUE}}));
  EXPECT_EQ(line->GetInputText(), "");
  // ESC reaching the body (the history had the focus) cancels too, and the section flag goes.
  Type("X");
  line->SetSectionNameExpected(TRUE);
  EXPECT_TRUE(wnd.PreTranslateKeyDown(VK_ESCAPE));
  EXPECT_EQ(port.ends.size(), 2u);
  EXPECT_FALSE(line->IsSectionNameExpected());
  EXPECT_EQ(line->GetInputText(), "");
}

TEST_F(InputLine, EscapeFromAViewOnlyEndsTheInputWhenTheCommandAskedForIt) {
  Type("ABC");
  line->ActivateParamTool(TRUE);
  line->SetEscapeEndsInput(TRUE);
  edit->ForwardViewKey(VK_ESCAPE, false, false, "");
  EXPECT_TRUE(port.ends.empty());
  EXPECT_TRUE(port.inputs.empty());  // no model view control: nothing is submitted
  EXPECT_TRUE(line->IsTypedInput());
  EXPECT_TRUE(line->IsEscapePressed());
  EXPECT_FALSE(line->IsParamToolActive());
  EXPECT_EQ(line->GetInputText(), "");
  // Without the request ESC cancels.
  line->SetEscapeEndsInput(FALSE);
  edit->ForwardViewKey(VK_ESCAPE, false, false, "");
  EXPECT_EQ(port.ends.size(), 1u);
  // Any other key clears the ESC flag.
  edit->OnKeyDown('A');
  EXPECT_FALSE(line->IsEscapePressed());
}

TEST_F(InputLine, KeysTypedInAViewGoToTheCommandLine) {
  CRecordingMainWnd main;
  view.visible = false;
  edit->ForwardViewKey('C', false, false, "C");
  edit->ForwardViewKey('C', false, false, "C");
  edit->ForwardViewKey('S', false, true, "S");  // Ctrl and Alt shortcuts stay in the view
  edit->ForwardViewKey('S', true, false, "S");
  EXPECT_EQ(line->GetInputText(), "CC");
  EXPECT_EQ(main.commands, (std::vector<UINT>{kCmdFocusCommandPane, kCmdFocusCommandPane}));  // the pane comes up
  edit->ForwardViewKey(VK_RETURN, false, false, "\r");
  EXPECT_EQ(port.inputs, (std::vector<std::pair<std::string, BOOL>>{{"CC", TRUE}}));
  // A blank typed in a view is inserted and then finishes the input.
  edit->ForwardViewKey(VK_SPACE, false, false, "한 ");
  EXPECT_EQ(port.inputs.back().first, "한 ");
}

struct PickCase {
  int type;
  std::string written;
  std::string expected;
};

TEST_F(InputLine, PickedPointsBecomeTextAnswers) {
  const PickCase cases[] = {
      {27, "10, 20", "@10,20"},
      {26, "@5, 5, 0", "@5,5,0"},  // already relative: no second "@"
      {0, "1, 2, 3", "1,2,3"},
      {31, "1, 2", "1, 2"},  // polar without a base point: as written
  };
  for (const PickCase& c : cases) {
    line->SetParamType(c.type, 0, 0);
    edit->SetText(c.written);
    const T_POINT3D mouse{500, 0, 0};
    edit->OnPickFinished(&mouse);
    EXPECT_EQ(port.inputs.back().first, c.expected) << c.type;
    EXPECT_FALSE(line->IsTypedInput());
  }
}

TEST_F(InputLine, APolarPickIsTheDistanceAndAngleInPlanWhateverTheLocale) {
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // decimal comma, when installed
  line->SetParamType(31, 0, 0);
  struct Case {
    T_POINT3D base, mouse;
    std::string expected;
  } cases[] = {
      {{0, 0, 0}, {500, 0, 0}, "@500<0"},
      // A base point above height 0 changes nothing: the distance is in plan.
      {{100, 100, 3000}, {400, 500, 0}, "@500<53.1301"},
      {{0, 0, 0}, {0, -2.5, 0}, "@2.5<270"},
      {{1, 1, 0}, {1, 1, 7}, "@0<0"},
  };
  for (const Case& c : cases) {
    line->SetRelativeBasePoint(c.base);
    edit->SetText("x");
    edit->OnPickFinished(&c.mouse);
    EXPECT_EQ(port.inputs.back().first, c.expected);
  }
  std::setlocale(LC_NUMERIC, old.c_str());
}

class PointHistory : public InputLine {
 protected:
  void SetUp() override {
    InputLine::SetUp();
    CCommandInputEdit::PointHooks hooks;
    hooks.isLineMemberCommand = [this] { return lineMember; };
    hooks.setCreationPoint = [this](const T_POINT3D& p) { creation.push_back(p); };
    hooks.toStored = [](const T_POINT3D& p) { return T_POINT3D{p.x * 10, p.y * 10, p.z}; };
    hooks.fromStored = [](const T_POINT3D& p) { return T_POINT3D{p.x / 10, p.y / 10, p.z}; };
    CCommandInputEdit::SetPointHooks(hooks);
  }
  void Pick(double x) { edit->PushPoint(T_POINT3D{x, 0, 0}, TRUE); }
  void Notify(long code) { CNotifyCtrl::NotifyUpdate(nullptr, code, nullptr); }

  bool lineMember = true;
  std::vector<T_POINT3D> creation;
};

TEST_F(PointHistory, ANewPickAfterGoingBackDropsTheLaterPoints) {
  Pick(1);
  Pick(2);
  Pick(3);
  Notify(UPDATE_PICK_BACK);
  Notify(UPDATE_PICK_BACK);
  EXPECT_EQ(creation, (std::vector<T_POINT3D>{{20, 0, 0}, {10, 0, 0}}));
  EXPECT_EQ(line->GetPointHistoryCount(), 1);
  // The replayed point goes back to the collector in view coordinates.
  EXPECT_EQ(edit->GetParamTool().GetPolyTool().GetPoints(), (std::vector<T_POINT3D>{{1, 0, 0}}));
  Pick(4);
  EXPECT_EQ(edit->GetPointHistory(), (std::vector<T_POINT3D>{{10, 0, 0}, {40, 0, 0}}));
  Notify(UPDATE_PICK_FORWARD);  // nothing after the new point
  EXPECT_EQ(line->GetPointHistoryCount(), 2);
  EXPECT_EQ(creation.size(), 2u);
}

TEST_F(PointHistory, BackAtTheFirstPointIsOwedToTheNextForward) {
  Pick(1);
  Pick(2);
  Notify(UPDATE_PICK_BACK);
  Notify(UPDATE_PICK_BACK);  // already at the first point
  EXPECT_EQ(edit->GetPendingBackSteps(), 1);
  Notify(UPDATE_PICK_FORWARD);  // pays the debt only
  EXPECT_EQ(line->GetPointHistoryCount(), 1);
  Notify(UPDATE_PICK_FORWARD);
  EXPECT_EQ(line->GetPointHistoryCount(), 2);
  EXPECT_EQ(creation.back(), (T_POINT3D{20, 0, 0}));
}

TEST_F(PointHistory, OnlyLineMemberCommandsRecordAndCancellingForgets) {
  lineMember = false;
  EXPECT_EQ(edit->PushPoint(T_POINT3D{1, 0, 0}, TRUE), 0);
  EXPECT_TRUE(edit->GetPointHistory().empty());
  lineMember = true;
  Pick(1);
  Pick(2);
  lineMember = false;
  Notify(UPDATE_PICK_BACK);
  EXPECT_EQ(line->GetPointHistoryCount(), 2);
  line->CancelInput(TRUE);
  EXPECT_EQ(line->GetPointHistoryCount(), 0);
  EXPECT_TRUE(edit->GetPointHistory().empty());
}

TEST_F(InputLine, TheParamToolFollowsThePointInputType) {
  EXPECT_TRUE(wnd.SetParamType(27, 1, 2));
  EXPECT_TRUE(line->IsParamToolActive());
  EXPECT_EQ(CParamTool::GetCurParamTool(), &edit->GetParamTool());
  wnd.SetParamType(0, 0, 0);
  EXPECT_FALSE(line->IsParamToolActive());
  EXPECT_EQ(CParamTool::GetCurParamTool(), nullptr);
}

TEST_F(InputLine, TheBackgroundComesFromTheDisplayColours) {
  EXPECT_EQ(edit->GetBackgroundColour(), RGB(200, 200, 255));
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\DispOpt-Color", "View\tCommand Background", "255");
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_DISPLAY_OPTIONS, nullptr);
  EXPECT_EQ(edit->GetBackgroundColour(), RGB(255, 0, 0));
}

}  // namespace
