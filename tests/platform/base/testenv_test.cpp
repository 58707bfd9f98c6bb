/*
 * Checks the lookup of named switches, first among values set in the process and then in
 * calyra/testenv.json, and how the configuration and program folders are found. The fixture points
 * XDG_CONFIG_HOME at a temporary folder and resets the manager around each test, because its state
 * is shared by the whole process. A test has to write the file before its first lookup, or reset
 * before looking again.
 */
#include "platform/base/testenv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/scopedenv.h"

namespace {

class TestEnvTest : public ::testing::Test {
 protected:
  void SetUp() override { CTestEnvMgr::Reset(); }
  void TearDown() override { CTestEnvMgr::Reset(); }

  CTempFolder m_tmp;
  // Stays below m_tmp: members are built in declaration order and this one needs the folder's
  // path.
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
};

TEST_F(TestEnvTest, SwitchesComeFromTheFileAndInProcessValuesWin) {
  m_tmp.Write("calyra/testenv.json",
              R"({"SkipStartPage": "YES", "Hide Version": "no", "Ovra210": "yes", "Count": 3})");
  EXPECT_TRUE(CTestEnvMgr::IsTestEnvYes("SkipStartPage"));  // compared without regard to case
  EXPECT_TRUE(CTestEnvMgr::IsTestEnvST("SkipStartPage", "yes"));
  EXPECT_EQ(CProduct::GetTestEnvValue("SkipStartPage"), "YES");
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("Hide Version"));
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("Unknown"));
  EXPECT_EQ(CProduct::GetTestEnvValue("Unknown"), "");
  EXPECT_EQ(CProduct::GetTestEnvValue("Count"), "");         // not a text
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("skipstartpage"));  // names are exact

  CTestEnvMgr::Set("Ovra210", "no");
  CTestEnvMgr::Set("Hide Version", "Yes");
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("Ovra210"));
  EXPECT_TRUE(CTestEnvMgr::IsTestEnvYes("Hide Version"));
  CTestEnvMgr::Set("Ovra210", "");  // removes the in-process value: the file shows again
  EXPECT_TRUE(CTestEnvMgr::IsTestEnvYes("Ovra210"));
}

TEST_F(TestEnvTest, FileIsReadOnceUntilReset) {
  m_tmp.Write("calyra/testenv.json", R"({"RunToolBar": "yes"})");
  EXPECT_TRUE(CTestEnvMgr::IsTestEnvYes("RunToolBar"));
  m_tmp.Write("calyra/testenv.json", R"({"RunToolBar": "no"})");
  EXPECT_TRUE(CTestEnvMgr::IsTestEnvYes("RunToolBar"));
  CTestEnvMgr::Set("Other", "yes");
  // Drops both the loaded file, so RunToolBar is read again as "no", and the in-process values, so
  // Other is gone.
  CTestEnvMgr::Reset();
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("RunToolBar"));
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("Other"));
}

TEST_F(TestEnvTest, MissingOrDamagedFileSetsNothing) {
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("SkipStartPage"));
  // The lookup above has already settled that there is no file; without a reset the damaged one
  // might not be read.
  CTestEnvMgr::Reset();
  // The closing brace is missing, so even the complete pair before it must not count.
  m_tmp.Write("calyra/testenv.json", R"({"SkipStartPage": "yes")");
  EXPECT_FALSE(CTestEnvMgr::IsTestEnvYes("SkipStartPage"));
}

TEST(Product, ConfigFolderFollowsXdgElseHome) {
  CScopedEnv home("HOME", "/home/someone");
  {
    CScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(CProduct::GetConfigFolder(), std::filesystem::path("/tmp/cfg/calyra"));
  }
  {
    CScopedEnv xdg("XDG_CONFIG_HOME", "");
    EXPECT_EQ(CProduct::GetConfigFolder(), std::filesystem::path("/home/someone/.config/calyra"));
  }
  {
    CScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(CProduct::GetConfigFolder(), std::filesystem::path("/home/someone/.config/calyra"));
  }
}

TEST(Product, ProgramPathIsTheExecutablesFolderUnlessATestSetsOne) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  ASSERT_GT(n, 0);
  // readlink adds no terminating null, so the returned length bounds the string.
  const std::filesystem::path exe(std::string(buf, static_cast<size_t>(n)));
  EXPECT_EQ(CProduct::GetProgramFile(), exe);
  EXPECT_EQ(CProduct::GetProgramPath(), exe.parent_path().string() + "/");

  for (const char* folder : {"/opt/calyra/bin", "/opt/calyra/bin/"}) {
    CProduct::SetProgramPathForTest(folder);
    EXPECT_EQ(CProduct::GetProgramPath(), "/opt/calyra/bin/") << folder;
    EXPECT_EQ(CProduct::GetProgramFile().parent_path(), std::filesystem::path("/opt/calyra/bin"));
  }
  // An empty path brings back the executable's folder; otherwise the test value would stay for
  // later tests in this process.
  CProduct::SetProgramPathForTest({});
  EXPECT_EQ(CProduct::GetProgramPath(), exe.parent_path().string() + "/");
}

}  // namespace
