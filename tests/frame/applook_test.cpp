// The application look: read from the profile, applied at frame creation and by the look
// command; the visual manager follows the skin, never the look id.
#include <gtest/gtest.h>

#include "frame/toolbar_fixture.h"
#include "platform/base/registry.h"
#include "src/command/commandinputedit.h"
#include "src/frame/applook.h"

namespace {

// Compares the look id, which the frame keeps and writes to the profile, with the visual manager
// in force, and shows that each is chosen on its own. Profile reads a stored number, with -1 for a
// missing entry. The frame tests change the look by a direct call or a command after Load; one
// test without a frame follows the old-skin switch between the profile and the process.
int Profile(const char* section, const char* value) {
  return CRegistry::GetProfileInt(GetAppProfileSection(section), value, -1);
}

}  // namespace

TEST_F(ToolBarFrameTest, FirstStartAppliesAndWritesTheDefaultLook) {
  // Nothing is stored yet, so the values found after Load were written by it.
  EXPECT_EQ(Profile("DispOpt-General", "ApplicationLook"), -1);
  Load();
  EXPECT_EQ(frame->m_nAppLook, 33071u);
  EXPECT_EQ(Profile("DispOpt-General", "ApplicationLook"), 33071);
  EXPECT_EQ(Profile("Workspace", "ApplicationLook"), 33071);
  EXPECT_EQ(CVisualManagerOvra2014::GetDefaultManager(), CVisualManagerOvra2014::MANAGER_STANDARD);

  // The caption starts at 5 so that the 0 below proves it was set.
  int nLook = 0, nCaption = 5;
  EXPECT_TRUE(frame->ReadApplicationLook(nLook, nCaption));
  EXPECT_EQ(nLook, 33071);
  EXPECT_EQ(nCaption, 0);
}

TEST_F(ToolBarFrameTest, ManagerFollowsTheSkinAndTheLookIsStoredUnchanged) {
  struct Case {
    BOOL bOldSkin;
    int nStyle;
    CVisualManagerOvra2014::EManager manager;
  };
  const Case cases[] = {{FALSE, 4, CVisualManagerOvra2014::MANAGER_STANDARD},
                        {TRUE, 5, CVisualManagerOvra2014::MANAGER_CLASSIC}};
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bOldSkin);
    CDBLib::SetUseOldSkin(c.bOldSkin);
    EXPECT_EQ(ChooseVisualManager(c.bOldSkin != FALSE), (T_VISUAL_MANAGER_CHOICE{c.nStyle, c.bOldSkin != FALSE}));
    CVisualManagerOvra2014::ResetForTest();
    // The same look id gives manager style 4 or 5, depending on the skin alone.
    frame->SetApplicationLook(33123, 0);
    EXPECT_EQ(CVisualManagerOvra2014::GetDefaultManager(), c.manager);
    // Without a manager before, the look number is only stored.
    EXPECT_EQ(CVisualManagerOvra2014::GetCurrentLook(), c.nStyle);
    EXPECT_EQ(frame->m_nAppLook, 33123u);
    EXPECT_EQ(Profile("DispOpt-General", "ApplicationLook"), 33123);
    EXPECT_EQ(Profile("Workspace", "ApplicationLook"), 33123);
  }
}

TEST(AppLookProfile, OldSkinIsAProfileValueUnlessTheProcessSetsIt) {
  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  // Reload comes after the folder change, so that values read from the former profile are dropped.
  CRegistry::Reload();
  CDBLib::ResetUseOldSkin();
  EXPECT_FALSE(CDBLib::UseOldSkin());
  CRegistry::WriteProfileInt(GetAppProfileSection("DispOpt-General"), "UseOldSkin", 1);
  EXPECT_TRUE(CDBLib::UseOldSkin());
  // The process value wins over the stored 1.
  CDBLib::SetUseOldSkin(FALSE);
  EXPECT_FALSE(CDBLib::UseOldSkin());
  CDBLib::ResetUseOldSkin();
  CRegistry::Reload();
}

TEST_F(ToolBarFrameTest, OnlyTheLookCommand33123IsRouted) {
  Load();
  frame->SendMessage(WM_COMMAND, 33123, 0);
  EXPECT_EQ(frame->m_nAppLook, 33123u);
  EXPECT_EQ(Profile("DispOpt-General", "ApplicationLook"), 33123);
  // 33071 is the default look, yet its command must change nothing.
  for (UINT id : {33070u, 33071u, 33072u}) {
    frame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(frame->m_nAppLook, 33123u) << id;
  }
}
