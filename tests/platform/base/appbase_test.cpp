// Keyed modules of the application's module manager.
#include "platform/base/appbase.h"

#include <gtest/gtest.h>

namespace {

// Counts its living instances in the caller's variable, which must outlive the module because the
// destructor still writes to it.
struct CCountedModule : CDynModule {
  explicit CCountedModule(int& n) : alive(n) { ++alive; }
  ~CCountedModule() override { --alive; }
  int& alive;
};

TEST(DynModuleMgr, KeysHaveFiveHexGroupsOf32Characters) {
  // The groups have 8, 4, 4, 4 and 8 digits, 28 in all, and four underscores make 32. Upper and
  // lower case both pass.
  EXPECT_TRUE(CDynModuleMgr::IsModuleKey("0A1B2C3D_4E5F_6789_abcd_EF012345"));
  for (const char* bad : {"", "0A1B2C3D_4E5F_6789_abcd_EF01234", "0A1B2C3D_4E5F_6789_abcd_EF0123456",
                          "0A1B2C3D-4E5F-6789-abcd-EF012345", "0A1B2C3D_4E5F_6789_abcg_EF012345"})
    EXPECT_FALSE(CDynModuleMgr::IsModuleKey(bad)) << bad;
}

TEST(DynModuleMgr, OwnsItsModulesAndKeepsTheFirstUnderAKey) {
  const std::string key = "00000001_0002_0003_0004_00000005";
  int alive = 0;
  {
    // The inner block ends the manager's life before the last check, which expects its destructor
    // to have deleted the first module.
    CDynModuleMgr mgr;
    auto* first = new CCountedModule(alive);
    EXPECT_TRUE(mgr.AddDynModule(key, first));
    EXPECT_EQ(mgr.GetDynModule(key), first);
    // A second module under the same key, or under a malformed one, is deleted at once.
    EXPECT_FALSE(mgr.AddDynModule(key, new CCountedModule(alive)));
    EXPECT_FALSE(mgr.AddDynModule("short", new CCountedModule(alive)));
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(mgr.GetDynModule(key), first);
    EXPECT_EQ(mgr.GetDynModule("00000001_0002_0003_0004_00000006"), nullptr);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
