// Controls that keep their class's default look: they show what the toolkit would give them, ask
// the theme once for all controls of the class however often they draw, ask again once the
// system's colours change, and a class named apart keeps its own answer.
#include <gtest/gtest.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include "platform/ui/cachedlook.h"
#include "ui/toolkitfixture.h"

namespace {

class CountingControl : public wxControl {
 public:
  using wxControl::wxControl;
  wxVisualAttributes GetDefaultAttributes() const override {
    ++asked;
    return wxControl::GetDefaultAttributes();
  }
  static inline int asked = 0;
};

struct OtherTag;

class CachedLookTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "look");
  }
  void TearDown() override {
    frame->Destroy();
    ToolkitTest::TearDown();
  }

  wxFrame* frame = nullptr;
};

TEST_F(CachedLookTest, ControlsOfAClassAskTheThemeOnceUntilTheColoursChange) {
  auto* plain = new CountingControl(frame, wxID_ANY);
  auto* first = new TCachedDefaultLook<CountingControl>(frame, wxID_ANY);
  auto* second = new TCachedDefaultLook<CountingControl>(frame, wxID_ANY);
  auto* apart = new TCachedDefaultLook<CountingControl, OtherTag>(frame, wxID_ANY);

  // What the toolkit gives a control of the class, asked without the cache.
  const wxVisualAttributes expected = plain->GetDefaultAttributes();
  CountingControl::asked = 0;

  for (wxWindow* w : {static_cast<wxWindow*>(first), static_cast<wxWindow*>(second)}) {
    for (int i = 0; i < 3; ++i) wxClientDC dc(w);
    EXPECT_EQ(w->GetForegroundColour(), expected.colFg);
    EXPECT_EQ(w->GetBackgroundColour(), expected.colBg);
    EXPECT_TRUE(w->GetFont() == expected.font);
  }
  EXPECT_EQ(CountingControl::asked, 1);

  // A class named apart asks for itself.
  EXPECT_EQ(apart->GetBackgroundColour(), expected.colBg);
  EXPECT_EQ(CountingControl::asked, 2);

  // The system's colours change: the next control to draw asks again, once.
  wxSysColourChangedEvent changed;
  first->GetEventHandler()->ProcessEvent(changed);
  EXPECT_EQ(second->GetBackgroundColour(), expected.colBg);
  wxClientDC dc(first);
  EXPECT_EQ(CountingControl::asked, 3);
}

}  // namespace
