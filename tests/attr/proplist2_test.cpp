// The attribute grid's row model: what each row shows and when a commit is reported.
#include <gtest/gtest.h>

#include "platform/base/modal.h"
#include "src/attr/proplist2.h"

namespace {

// Counts the change reports and collects the posted button messages. The return value of an edit
// and the report are separate things, so the tests check both.
class PropList2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    list.SetNotifyWindow([this]() { ++notifications; }, [this](UINT n) { posted.push_back(n); });
    list.AddGroup("G", 0);
  }
  // Returns the index it was given, so a row can be added and made current in one expression.
  // Edits act on the current row.
  int Select(int i) {
    list.SetCurSel(i);
    return i;
  }
  CPropList2 list;
  int notifications = 0;
  std::vector<UINT> posted;
};

TEST_F(PropList2Test, ComboReportsOnlyAChangedChoiceAndClampsItsIndex) {
  const std::vector<std::string> options = {"a", "b", "c"};
  // An index outside the options, below or above, falls back to the first option.
  for (int nSel : {-1, 3, 99}) EXPECT_EQ(list.GetItem(list.AddComboItem("x", options, nullptr, nSel, TRUE)).strText, "a");
  const std::vector<UINT> twoCodes = {1, 2};
  // The codes must match the options one to one. Two codes for three options are refused with -1
  // and no row.
  EXPECT_EQ(list.AddComboItem("bad", options, &twoCodes, 0, TRUE), -1);
  // With nothing to choose from, the row turns into an empty read-only text, although it was added
  // as editable.
  const int empty = list.AddComboItem("empty", {}, nullptr, 0, FALSE);
  EXPECT_EQ(list.GetItem(empty).nKind, T_PROP2_ITEM::TEXT);
  EXPECT_TRUE(list.GetItem(empty).bReadOnly);
  EXPECT_EQ(list.GetItem(empty).strText, "");

  Select(list.AddComboItem("pick", options, nullptr, 1, TRUE));
  EXPECT_FALSE(list.SelectComboOption(1));  // the shown option
  EXPECT_EQ(notifications, 0);
  EXPECT_TRUE(list.SelectComboOption(2));
  EXPECT_FALSE(list.SelectComboOption(2));
  EXPECT_EQ(notifications, 1);
  // A typed value reports only when the text changed; a list-only combo takes no typing.
  EXPECT_FALSE(list.EndEditItem("zzz"));
  EXPECT_EQ(notifications, 1);
}

TEST_F(PropList2Test, TypedValuesReportOnlyModifiedEditableRows) {
  const int d = Select(list.AddDoubleItem("d", 2.5, 0, FALSE));
  EXPECT_EQ(list.GetItem(d).GetValueText(), "2.5");
  // True means that the text was accepted, not that it changed: 2.5 again succeeds without a
  // report.
  EXPECT_TRUE(list.EndEditItem("2.5"));
  EXPECT_EQ(notifications, 0);
  EXPECT_TRUE(list.EndEditItem("3"));
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(list.EndEditItem("x3"));  // keeps 3
  EXPECT_EQ(list.GetItem(d).GetValueText(), "3");
  Select(list.AddTextItem("ro", "t", 0, TRUE));
  EXPECT_FALSE(list.EndEditItem("u"));
  EXPECT_EQ(notifications, 1);
}

TEST_F(PropList2Test, ColourTextTakesThreeComponentsOrKeepsThePreviousText) {
  const int c = Select(list.AddColorItem("c", MakeRGB(1, 2, 3), "", "", kNoColor, 0));
  EXPECT_EQ(list.GetItem(c).GetValueText(), "1, 2, 3");
  EXPECT_TRUE(list.EndEditItem("10, 20, 30"));
  EXPECT_EQ(list.GetItem(c).nColor, MakeRGB(10, 20, 30));
  EXPECT_EQ(notifications, 1);
  // Covers text that is no number, a component above 255, too few, a negative one, too many and
  // none at all. Each keeps the previous colour.
  for (const char* bad : {"abc", "300, 0, 0", "1, 2", "-1, 2, 3", "1, 2, 3, 4", ""}) {
    EXPECT_FALSE(list.EndEditItem(bad)) << bad;
    EXPECT_EQ(list.GetItem(c).GetValueText(), "10, 20, 30") << bad;
  }
  EXPECT_EQ(notifications, 1);

  const int t = Select(list.AddColorItem("t", MakeRGB(0, 0, 0), "다양함", "", kNoColor, 0));
  EXPECT_EQ(list.GetItem(t).GetValueText(), "다양함");
  // A row showing a text in place of a colour accepts that same text back, unchanged and
  // unreported, though it is no colour.
  EXPECT_TRUE(list.EndEditItem("다양함"));
  EXPECT_EQ(notifications, 1);
}

TEST_F(PropList2Test, AChosenColourLeavesTextModeAndIsReportedOnce) {
  // The colour chooser answers with a colour, or is cancelled.
  std::vector<std::string> asked;
  // The handler reads this by reference, so changing it between calls changes what the next dialog
  // answers.
  ModalResult answer;
  const ModalHandler previous = SetModalHandler([&](const ModalRequest& req) {
    if (req.kind == CPropList2::kColorDialogKind) {
      auto it = req.params.find("color");
      asked.push_back(it == req.params.end() ? "-" : it->second);
    }
    return answer;
  });
  const int c = Select(list.AddColorItem("c", MakeRGB(1, 2, 3), "다양함", "자동", MakeRGB(9, 9, 9), 0));
  answer.code = IDCANCEL;
  EXPECT_FALSE(list.ChooseOtherColor());
  answer.code = IDOK;
  answer.values["color"] = "10, 20, 30";
  EXPECT_TRUE(list.ChooseOtherColor());
  EXPECT_FALSE(list.ChooseOtherColor());  // the same colour again
  EXPECT_EQ(list.GetItem(c).GetValueText(), "10, 20, 30");
  EXPECT_FALSE(list.GetItem(c).bTextMode);
  // The dialog was asked three times: cancelled, accepted, and accepted with the same colour. Only
  // the third request had a colour to start from.
  EXPECT_EQ(asked, (std::vector<std::string>{"-", "-", "10, 20, 30"}));  // the text is no colour to start from
  answer.values["color"] = "junk";
  EXPECT_FALSE(list.ChooseOtherColor());
  EXPECT_TRUE(list.ChooseColor(MakeRGB(9, 9, 9)));  // the automatic button
  EXPECT_EQ(list.GetItem(c).nColor, MakeRGB(9, 9, 9));
  // One report for 10, 20, 30 and one for the automatic colour; the cancelled, repeated and
  // unreadable answers add none.
  EXPECT_EQ(notifications, 2);
  Select(list.AddTextItem("t", "x", 0, FALSE));
  EXPECT_FALSE(list.ChooseColor(MakeRGB(1, 1, 1)));
  EXPECT_EQ(notifications, 2);
  // The handler refers to local variables of this test, so it has to be replaced before they go
  // out of scope.
  SetModalHandler(previous);
}

TEST_F(PropList2Test, AClickPostsTheMessageOfTheButtonHit) {
  const int b = list.AddTextButtonItem("b", "t", {101, 102, 103}, 0, 0, FALSE);
  // Buttons span [100, 160): three of width 20.
  EXPECT_TRUE(list.ClickButton(b, 125, 100, 160));
  EXPECT_TRUE(list.ClickButton(b, 100, 100, 160));
  EXPECT_FALSE(list.ClickButton(b, 160, 100, 160));
  // Position 125 is 25 into the buttons, and 25 / 20 gives index 1, so 102 is posted. Position 100
  // hits the first button, while 160 lies just past the last.
  EXPECT_EQ(posted, (std::vector<UINT>{102, 101}));
  EXPECT_FALSE(list.ClickButton(list.AddTextButtonItem("n", "t", {}, 0, 0, FALSE), 1, 0, 10));
}

}  // namespace
