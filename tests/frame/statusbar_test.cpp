// The frame's status bar: its elements, the toggles' commands and the coordinate pane, which
// shows its text only while a handler of 8002 is on the command route.
#include <gtest/gtest.h>

#include "frame/toolbar_fixture.h"
#include "src/frame/statusbar.h"

// Loads the frame through the shared fixture and checks its status bar from outside: the fixed
// element list, the command that a snap toggle posts, and the coordinate text. The coordinate test
// depends on its order of calls, since the text is set once and then shown or hidden by
// UpdateStates as a model opens and closes.
TEST_F(ToolBarFrameTest, StatusBarHasItsFourElementsInOrder) {
  Load();
  const COvraStatusBar& bar = frame->GetStatusBar();
  EXPECT_EQ(bar.GetID(), 59393u);
  const std::vector<std::tuple<std::string, bool, bool>> expected = {
      {"Progress", false, false}, {"ButtonGroup", true, true}, {"Coordinate", true, true}, {"DivideSnap", true, true}};
  // An assertion rather than an expectation, because the loop below indexes both lists by i and
  // must not run on lengths that differ.
  ASSERT_EQ(bar.GetElements().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const T_STATUS_ELEMENT& e = bar.GetElements()[i];
    EXPECT_EQ(std::make_tuple(e.label, e.bExtended, e.bVisible), expected[i]) << i;
  }
  std::vector<std::pair<UINT, std::string>> buttons;
  for (const T_STATUS_SNAP_BUTTON& b : GetStatusSnapButtons()) buttons.emplace_back(b.nID, b.text);
  EXPECT_EQ(buttons, (std::vector<std::pair<UINT, std::string>>{{33054, "그리드스냅"},
                                                                {33052, "그리드표시"},
                                                                {34444, "직교모드"},
                                                                {34873, "도면스냅"},
                                                                {33146, "부재스냅"},
                                                                {34833, "3D스냅"}}));
}

TEST_F(ToolBarFrameTest, SnapToggleSendsTheMenuCommand) {
  Load();
  // Empties the queue so that the comparison below sees only what the click posts.
  CMsgQueue::Clear();
  frame->GetStatusBar().OnClickButton(33054);
  EXPECT_EQ(PostedCommands(), std::vector<UINT>{33054});
}

TEST_F(ToolBarFrameTest, CoordinatePaneShowsTextOnlyWithTheModelOnTheRoute) {
  Load();
  COvraStatusBar& bar = frame->GetStatusBar();
  bar.SetCoordinateText("12.5, 3.0, 0.0");
  // No model: nothing handles 8002, the pane is disabled and draws nothing.
  bar.UpdateStates();
  EXPECT_FALSE(bar.IsCoordinateEnabled());
  EXPECT_EQ(bar.GetCoordinateDisplayText(), "");

  ASSERT_TRUE(NewModel());
  // The text was set while the pane was disabled and is not set again, so the bar has to keep it
  // until the pane is enabled.
  EXPECT_TRUE(bar.UpdateStates());
  EXPECT_TRUE(bar.IsCoordinateEnabled());
  EXPECT_EQ(bar.GetCoordinateDisplayText(), "12.5, 3.0, 0.0");

  app.CloseAllDocuments();
  bar.UpdateStates();
  EXPECT_FALSE(bar.IsCoordinateEnabled());
}
