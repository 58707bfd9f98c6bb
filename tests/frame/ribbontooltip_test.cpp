// The tooltip state that the tooltip window reports and the frame's help request reads: which
// command's tooltip is on screen, pops, destroyed controls, and the option that lets tooltips
// draw.
#include <gtest/gtest.h>

#include "app/fakemainframe.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "src/frame/ribbontooltipctrl.h"
#include "src/frame/tooltipbase.h"

namespace {

class RibbonTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CRegistry::Reload();
    CToolTipBase::ResetForTest();
    g_bRibbonTooltipShown = FALSE;
    g_nRibbonTooltipCmdID = 0;
    app.app.m_pszAppName = "Calyra";
    app.app.SetRegistryKey("VELOR");
  }
  void TearDown() override {
    CToolTipBase::ResetForTest();
    CRegistry::Reload();
  }

  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  FakeMainFrame frame;
  FrameApp app{&frame};
};

}  // namespace

TEST_F(RibbonTooltipTest, AShowRecordsTheToolbarButtonsElseTheElementsCommand) {
  CRibbonTooltipCtrl tooltip;
  const std::tuple<UINT, UINT, UINT> cases[] = {{0, 34724, 34724}, {33044, 34724, 33044}, {0, 0, 0}};
  for (const auto& [button, element, recorded] : cases) {
    g_bRibbonTooltipShown = FALSE;
    tooltip.OnShow(button, element);
    EXPECT_EQ(g_nRibbonTooltipCmdID, recorded);
    // A tooltip of any other window is shown all the same.
    EXPECT_TRUE(g_bRibbonTooltipShown);
    EXPECT_EQ(frame.m_pShownTooltip, &tooltip);
  }
  // A pop clears only the flag.
  tooltip.OnShow(0, 34725);
  tooltip.OnPop();
  EXPECT_FALSE(g_bRibbonTooltipShown);
  EXPECT_EQ(g_nRibbonTooltipCmdID, 34725u);
  EXPECT_EQ(frame.m_pShownTooltip, &tooltip);
}

TEST_F(RibbonTooltipTest, DestroyingAnyControlClearsTheFlagAndTheFrameForgetsTheOneItNames) {
  auto shown = std::make_unique<CRibbonTooltipCtrl>();
  auto other = std::make_unique<CRibbonTooltipCtrl>();
  shown->OnShow(0, 34724);
  other.reset();
  EXPECT_FALSE(g_bRibbonTooltipShown);
  EXPECT_EQ(frame.m_pShownTooltip, shown.get());
  shown->OnShow(0, 34724);
  shown.reset();
  EXPECT_FALSE(g_bRibbonTooltipShown);
  EXPECT_EQ(frame.m_pShownTooltip, nullptr);
}

TEST_F(RibbonTooltipTest, TooltipsDrawOnlyWithTheMenuTooltipOptionButAlwaysRecord) {
  CRibbonTooltipCtrl tooltip;
  EXPECT_TRUE(tooltip.ShouldPaint());  // on when the profile says nothing

  ASSERT_TRUE(CRegistry::WriteProfileInt("Software\\VELOR\\Calyra\\ENV_VIEW", "Tooltip_menu", 0));
  EXPECT_TRUE(tooltip.ShouldPaint());  // read once per run
  CToolTipBase::ResetForTest();
  tooltip.OnShow(0, 34859);
  EXPECT_FALSE(tooltip.ShouldPaint());
  EXPECT_EQ(g_nRibbonTooltipCmdID, 34859u);
  EXPECT_TRUE(g_bRibbonTooltipShown);
}
