// The update route's default: an item whose update handler sets nothing is enabled exactly
// when a command handler for its id lies on the command route.
#include "platform/base/cmdtarget.h"

#include <gtest/gtest.h>

#include "platform/base/docview.h"

namespace {

constexpr UINT kDocHandled = 1001;    // command on the document, update sets nothing
constexpr UINT kNoHandler = 1002;     // update sets nothing, no command anywhere
constexpr UINT kFrameHandled = 1003;  // command on the frame, update on the document sets nothing
constexpr UINT kDisabledByRule = 1004;  // command on the document, update disables
constexpr UINT kCommandOnly = 1005;   // command on the document, no update entry
constexpr UINT kNothing = 1006;       // nothing anywhere

struct Doc : CDocument {
  Doc() {
    AddCommandMap({{kDocHandled, kDocHandled, [this](UINT) { ++runs; }},
                   {kDisabledByRule, kCommandOnly, [this](UINT) { ++runs; }}});
    AddUpdateMap({{kDocHandled, kFrameHandled, [](CCmdUI*) {}},
                  {kDisabledByRule, kDisabledByRule, [](CCmdUI* p) { p->Enable(FALSE); }}});
  }
  int runs = 0;
};

struct Frame : CFrameWnd {
  Frame() { AddCommandMap({{kFrameHandled, kFrameHandled, [this](UINT) { ++runs; }}}); }
  int runs = 0;
};

struct RouteTest : ::testing::Test {
  void SetUp() override {
    doc.AddView(&view);
    frame.SetActiveView(&view);
  }
  void TearDown() override { doc.RemoveView(&view); }
  Doc doc;
  CView view;
  Frame frame;
};

TEST_F(RouteTest, ItemWithoutItsOwnStateIsEnabledExactlyWhenAHandlerLiesOnTheRoute) {
  struct Case {
    UINT nID;
    BOOL bTaken;
    bool bEnabled;
  };
  const Case cases[] = {
      {kDocHandled, TRUE, true},     {kNoHandler, TRUE, false},   {kFrameHandled, TRUE, true},
      {kDisabledByRule, TRUE, false}, {kCommandOnly, TRUE, true}, {kNothing, FALSE, false},
  };
  for (const Case& c : cases) {
    CCmdUI ui(c.nID);
    EXPECT_EQ(ui.DoUpdate(&frame, TRUE), c.bTaken) << c.nID;
    EXPECT_EQ(ui.m_bEnabled, c.bEnabled) << c.nID;
  }
  // Asking the route runs no command.
  EXPECT_EQ(doc.runs + frame.runs, 0);
}

TEST_F(RouteTest, WithoutTheDefaultAnItemKeepsItsState) {
  CCmdUI ui(kNoHandler);
  EXPECT_TRUE(ui.DoUpdate(&frame, FALSE));
  EXPECT_TRUE(ui.m_bEnabled);
}

}  // namespace
