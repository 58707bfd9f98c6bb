// The selection bars under a real X server: with the maker's style off the frame shows the plain
// status bar with its six snap buttons, enabled once a model is open.
#include <gtest/gtest.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/frame/statusbar70.h"
#include "src/frame/ui/statusbar70wnd.h"
#include "src/frame/ui/stylepainter.h"
#include "ui/uitestapp.h"

TEST(SelectionBars, WithoutTheMakersStyleThePlainStatusBarShowsSixSnapButtons) {
  CUiTestProgram program("calyra-ui-test-plainstatusbar");
  COvraApp app;
  SetMakerVisualStyleHook([] { return false; });
  ASSERT_TRUE(program.Start());

  std::vector<std::string> captions;
  std::vector<bool> enabledWithoutModel, enabledWithModel;
  bool bFixSnap = false;
  wxTimer first;
  first.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    auto* bar = CMainFrameWnd::Get() ? dynamic_cast<CStatusBar70Wnd*>(CMainFrameWnd::Get()->GetStatusBar()) : nullptr;
    if (!bar) return;
    for (size_t i = 0; i < bar->GetSnapButtonCount(); ++i) {
      wxToggleButton* b = bar->GetSnapButton(i);
      if (b->IsShownOnScreen()) captions.push_back(b->GetLabel().ToStdString(wxConvUTF8));
      enabledWithoutModel.push_back(b->IsEnabled());
    }
    bFixSnap = bar->GetFixSnapButton() && bar->GetFixSnapButton()->GetParent() == bar->GetDivideSnapSlot();
    PostNewModel();
  });
  first.StartOnce(1000);
  wxTimer second;
  second.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* host = CMainFrameWnd::Get();
    auto* bar = host ? dynamic_cast<CStatusBar70Wnd*>(host->GetStatusBar()) : nullptr;
    for (size_t i = 0; bar && i < bar->GetSnapButtonCount(); ++i)
      enabledWithModel.push_back(bar->GetSnapButton(i)->IsEnabled());
    if (host) host->Close();
  });
  second.StartOnce(2500);
  EXPECT_EQ(program.RunUntilExit(), 0);
  SetMakerVisualStyleHook(nullptr);

  EXPECT_EQ(captions,
            (std::vector<std::string>{"그리드스냅", "그리드표시", "직교모드", "도면스냅", "부재스냅", "3D스냅"}));
  EXPECT_EQ(enabledWithoutModel, std::vector<bool>(6, false));
  EXPECT_EQ(enabledWithModel, std::vector<bool>(6, true));
  EXPECT_TRUE(bFixSnap) << "the fix-snap toggle stands in the divided-snap slot";
}
